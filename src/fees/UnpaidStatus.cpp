/*
 * Builds the list of members who owe fees on a reference date. A single query selects the active
 * members who joined by the reference month. A subquery gathers each member's payment months, from
 * January of last year to the reference month, into one space-separated text. For each row, rowOf
 * copies the fields, listedWindow limits the months to check, and UnpaidMonths::among finds the
 * owed months, with the joining month counted as owed. Members who owe nothing are dropped, and
 * the result total adds up fee times owed months.
 */
#include "fees/UnpaidStatus.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"
#include "fees/UnpaidMonths.h"

#include <QSet>

#include <algorithm>

namespace UnpaidStatus {
namespace {

void addMemberCondition(Query& query, const Filter& filter)
{
    query.add(QStringLiteral(" WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL"));
    query.add(QStringLiteral(" AND m.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape));
    // The stored "yyyy-mm-dd" joining date becomes "yyyymm" through the two substr calls, e.g.
    // "2025-03-15" gives "202503". Members who join after the reference month are left out.
    query.add(QStringLiteral(" AND substr(m.입관일, 1, 4) || substr(m.입관일, 6, 2) <= :referenceMonth"));
    if (filter.currentMonthUnpaidOnly)
        query.add(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM T_수련비납부 c WHERE c.회원번호 = m.회원번호"
                                 " AND c.년월분 = :referenceMonth)"));
    if (filter.dayRange)
        query.add(QStringLiteral(" AND m.납부일자 BETWEEN :dayFrom AND :dayTo"));
    query.add(filter.division.andClause());
    query.setText(QStringLiteral("name"), SqlText::likeContains(filter.name.trimmed()))
        .setText(QStringLiteral("referenceMonth"), MonthKey::fromDate(filter.reference));
    if (filter.dayRange)
        query.setValue(QStringLiteral("dayFrom"), filter.dayFrom).setValue(QStringLiteral("dayTo"), filter.dayTo);
    query.bind(filter.division);
}

// The fee months a listed member paid from January of last year to the
// reference month, as one text per member ("202501 202502 …"): reading them
// with the member through his own key costs one row per member instead of
// one per payment, and no look-up of payments by month across the file.
QSet<QString> paidMonths(const Query& query)
{
    // A member with no payments in the window yields no text, and SkipEmptyParts turns that into
    // an empty set.
    const QStringList months = query.text(QStringLiteral("납부월")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(months.begin(), months.end());
}

Row rowOf(const Query& query)
{
    Row row;
    row.memberNumber = query.text(QStringLiteral("회원번호"));
    row.memberName = query.text(QStringLiteral("회원명"));
    row.division = query.text(QStringLiteral("부명"));
    row.divisionCode = query.text(QStringLiteral("부별코드"));
    row.joined = query.text(QStringLiteral("입관일"));
    row.phone = query.text(QStringLiteral("전화번호"));
    row.paymentDay = query.text(QStringLiteral("납부일자"));
    row.sex = query.text(QStringLiteral("성별"));
    row.birthDate = query.text(QStringLiteral("생년월일"));
    row.email = query.text(QStringLiteral("이메일"));
    row.mobile = query.text(QStringLiteral("핸드폰번호"));
    // A NULL fee is read as 0. Such a member is still listed if he owes months, but adds nothing
    // to the total.
    row.fee = query.isNull(QStringLiteral("수련비")) ? 0 : query.integer(QStringLiteral("수련비"));
    return row;
}

}

// Each owed month becomes its month number with no leading zero: "202511", "202512", "202601" give
// " 11 12 1".
QString Row::unpaidText() const
{
    QString text;
    for (const QString& month : owedMonths)
        text += QLatin1Char(' ') + QString::number(month.right(2).toInt());
    return text;
}

// Example: reference 2025-04-10. A member who joined 2023-06 gets max("202306", "202401") =
// "202401" to "202504". One who joined 2024-09 gets "202409" to "202504". Taking the max as a
// string is correct because both keys have fixed width.
QPair<QString, QString> listedWindow(const QDate& joined, const QDate& reference)
{
    const QString lastJanuary = QString::number(reference.year() - 1) + QStringLiteral("01");
    return {std::max(MonthKey::fromDate(joined), lastJanuary), MonthKey::fromDate(reference)};
}

Result find(Session& session, const Filter& filter)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, m.부별코드, COALESCE(b.부명, '') AS 부명, m.전화번호, m.입관일,"));
    query.add(QStringLiteral(" m.납부일자, m.성별, m.생년월일, m.수련비, m.이메일, m.핸드폰번호,"));
    query.add(QStringLiteral(" (SELECT group_concat(p.년월분, ' ') FROM T_수련비납부 p WHERE p.회원번호 = m.회원번호"));
    query.add(QStringLiteral("  AND p.년월분 BETWEEN :windowFrom AND :referenceMonth) AS 납부월"));
    query.add(QStringLiteral(" FROM T_회원 m LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    addMemberCondition(query, filter);
    query.add(QStringLiteral(" ORDER BY m.부별코드, m.회원명"));
    // windowFrom is the same January of last year that listedWindow never goes below, so the
    // subquery reads every month the window can ask about.
    query.setText(QStringLiteral("windowFrom"), QString::number(filter.reference.year() - 1) + QStringLiteral("01"));
    query.setForwardOnly(true);
    query.open();
    Result result;
    for (bool more = query.first(); more; more = query.next()) {
        Row row = rowOf(query);
        const QDate joined = DateText::toDate(row.joined);
        const auto [from, to] = listedWindow(joined, filter.reference);
        row.owedMonths = UnpaidMonths::among(joined, paidMonths(query), from, to, UnpaidMonths::JoiningMonth::Owed);
        if (row.owedMonths.isEmpty())
            continue;
        result.total += row.owed();
        result.rows << row;
    }
    return result;
}

}
