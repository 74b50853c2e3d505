/*
 * Reads, for the calendar month before an exam day, each member's absence count and summed merit
 * points, and pairs them as the two exam terms. Both public calls go through read. It runs one
 * grouped query per term over the same date range, and can narrow both queries to one member.
 */
#include "exams/ExamTerms.h"

#include "common/MonthKey.h"
#include "datastore/Query.h"

namespace ExamTerms {
namespace {

const char* const kAbsences = "SELECT 회원번호, COUNT(*) AS 결석수 FROM T_결석 "
                              "WHERE 결석일자 BETWEEN :first AND :last %1GROUP BY 회원번호";
const char* const kPoints = "SELECT p.회원번호, COALESCE(SUM(i.벌점수), 0) AS 점수 FROM T_벌점 p "
                            "LEFT JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 "
                            "WHERE p.벌점일자 BETWEEN :first AND :last %1GROUP BY p.회원번호";

QHash<QString, Terms> read(Session& session, const QDate& day, const QString& member)
{
    const Range range = monthBefore(day);
    QHash<QString, Terms> terms;
    // The %1 slot takes the member clause or nothing. The clause's trailing blank keeps it apart
    // from GROUP BY.
    Query absences(session, QString::fromUtf8(kAbsences).arg(member.isEmpty() ? QString() : QStringLiteral("AND 회원번호 = :n ")));
    Query points(session, QString::fromUtf8(kPoints).arg(member.isEmpty() ? QString() : QStringLiteral("AND p.회원번호 = :n ")));
    for (Query* query : {&absences, &points}) {
        query->setText(QStringLiteral("first"), range.first).setText(QStringLiteral("last"), range.last);
        if (!member.isEmpty())
            query->setText(QStringLiteral("n"), member);
        query->open();
    }
    for (bool row = absences.first(); row; row = absences.next())
        terms[absences.text(QStringLiteral("회원번호"))].attendance = -int(absences.integer(QStringLiteral("결석수")));
    for (bool row = points.first(); row; row = points.next())
        terms[points.text(QStringLiteral("회원번호"))].merit = int(points.integer(QStringLiteral("점수")));
    return terms;
}

}

Range monthBefore(const QDate& day)
{
    const QString key = MonthKey::previous(MonthKey::fromDate(day));
    return {MonthKey::firstDayText(key), MonthKey::lastDayText(key)};
}

QHash<QString, Terms> monthBeforeOf(Session& session, const QDate& day)
{
    return read(session, day, {});
}

Terms ofMember(Session& session, const QString& memberNumber, const QDate& day)
{
    // value() gives zero terms to a member without rows.
    return read(session, day, memberNumber).value(memberNumber);
}

}
