/*
 * Builds and binds the member filter shared by the attendance lists, and checks that a look-up
 * period is valid and in order.
 */
#include "attendance/AbsenceFilter.h"

#include "common/UserError.h"
#include "datastore/Query.h"

QString AbsenceFilter::andClause() const
{
    // COALESCE lets a nameless member match an empty prefix; the division's own clause follows.
    return QStringLiteral(" AND m.퇴관일 IS NULL AND m.휴관일 IS NULL AND COALESCE(m.회원명, '') LIKE :namePrefix")
           + QString::fromLatin1(SqlText::kLikeEscape) + division.andClause();
}

void AbsenceFilter::bind(Query& query) const
{
    query.setText(QStringLiteral("namePrefix"), SqlText::likePrefix(name.trimmed()));
    query.bind(division);
}

void requirePeriod(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        throw UserError(QStringLiteral("날짜를 YYYY-MM-DD로 바르게 입력하세요."));
    // Equal dates pass, giving a one-day period.
    if (from > to)
        throw UserError(QStringLiteral("조회 기간의 시작일이 종료일보다 늦습니다."));
}
