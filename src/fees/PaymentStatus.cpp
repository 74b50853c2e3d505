/*
 * Lists the members who have a payment row for one fee month and, for each, the months of that
 * year before it that are still unpaid. find turns the filter's date into a "yyyymm" key and first
 * reads every payment of that year for the matching members in one query (paidThisYear). It then
 * runs the listing query and hands each member's joining date and paid set to unpaidText, which
 * counts the joining month as owed. Both queries are built from kPaidMembers, kActiveMatching, the
 * division clause and bindFilter, so they select the same members; a filter change must go into
 * these shared parts.
 */
#include "fees/PaymentStatus.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"
#include "fees/UnpaidMonths.h"

#include <QHash>

namespace PaymentStatus {
namespace {

// Members paid for the fee month; the year's payments join in between.
const QString kPaidMembers = QStringLiteral(
    " FROM T_회원 m JOIN T_수련비납부 p ON p.회원번호 = m.회원번호 AND p.년월분 = :feeMonth"
    " LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드");
// Only members with neither 퇴관일 nor 휴관일 set are listed. COALESCE turns a NULL bank into '' so that
// LIKE can still be true for such a member; NULL LIKE anything is never true.
const QString kActiveMatching = QStringLiteral(
    " WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL AND m.회원명 LIKE :name ESCAPE '\\'"
    " AND COALESCE(m.납부은행, '') LIKE :bank ESCAPE '\\'");

// ByPaymentDate falls out of the switch to the payment-date order below. All three orders end with
// the member name, which fixes the order of rows that tie on the earlier keys.
QString orderBy(Order order)
{
    switch (order) {
    case Order::ByDivision:
        return QStringLiteral(" ORDER BY m.부별코드, p.납부일자, m.회원명");
    case Order::ByBank:
        return QStringLiteral(" ORDER BY m.납부은행, p.납부일자, m.부별코드, m.회원명");
    case Order::ByPaymentDate:
        break;
    }
    return QStringLiteral(" ORDER BY p.납부일자, m.부별코드, m.회원명");
}

// Both callers put filter.division.andClause() into the text before calling this, so the division
// parameters bound here have placeholders. Name and bank are trimmed first; the name may match
// anywhere, the bank only at its start.
void bindFilter(Query& query, const Filter& filter, const QString& feeMonth)
{
    query.setText(QStringLiteral("feeMonth"), feeMonth)
        .setText(QStringLiteral("name"), SqlText::likeContains(filter.name.trimmed()))
        .setText(QStringLiteral("bank"), SqlText::likePrefix(filter.bank.trimmed()));
    query.bind(filter.division);
}

// The year's payments of the listed members, read once for all.
QHash<QString, QSet<QString>> paidThisYear(Session& session, const Filter& filter, const QString& feeMonth)
{
    Query query(session);
    query.add(QStringLiteral("SELECT y.회원번호, y.년월분") + kPaidMembers);
    // The second join on y gives one row per payment of the year, for each member who paid in the
    // fee month.
    query.add(QStringLiteral(" JOIN T_수련비납부 y ON y.회원번호 = m.회원번호 AND y.년월분 BETWEEN :yearFrom AND :yearTo"));
    query.add(kActiveMatching + filter.division.andClause());
    bindFilter(query, filter, feeMonth);
    // The range covers the whole calendar year of the fee month, e.g. "202503" gives
    // "202501".."202512". The later months are read as well, but unpaidText only checks January
    // through the month before.
    query.setText(QStringLiteral("yearFrom"), feeMonth.left(4) + QStringLiteral("01"))
        .setText(QStringLiteral("yearTo"), feeMonth.left(4) + QStringLiteral("12"));
    query.setForwardOnly(true);
    query.open();
    QHash<QString, QSet<QString>> paid;
    for (bool more = query.first(); more; more = query.next())
        paid[query.text(QStringLiteral("회원번호"))].insert(query.text(QStringLiteral("년월분")));
    return paid;
}

}

QString unpaidText(const QDate& joined, const QSet<QString>& paid, const QString& feeMonth)
{
    QString text;
    // Example: feeMonth "202504", joined 2025-02-10, paid {202503, 202504}. The months checked are
    // 202501..202503. 202501 falls before the joining month, 202502 is the joining month and is
    // counted as owed, and 202503 is paid, so the text is " 02". If the joining date is not valid,
    // among returns nothing and the text is empty.
    const QString january = feeMonth.left(4) + QStringLiteral("01");
    for (const QString& month : UnpaidMonths::among(joined, paid, january, MonthKey::previous(feeMonth),
                                                    UnpaidMonths::JoiningMonth::Owed))
        text += QLatin1Char(' ') + month.right(2);
    return text;
}

QList<Row> find(Session& session, const Filter& filter)
{
    const QString feeMonth = MonthKey::fromDate(filter.month);
    const QHash<QString, QSet<QString>> paid = paidThisYear(session, filter, feeMonth);
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, COALESCE(b.부명, '') AS 부명, m.입관일, m.전화번호,"));
    query.add(QStringLiteral(" m.납부일자 AS 일자, m.납부은행, p.납부일자") + kPaidMembers);
    query.add(kActiveMatching + filter.division.andClause());
    query.add(orderBy(filter.order));
    bindFilter(query, filter, feeMonth);
    query.setForwardOnly(true);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row;
        row.memberNumber = query.text(QStringLiteral("회원번호"));
        row.memberName = query.text(QStringLiteral("회원명"));
        row.division = query.text(QStringLiteral("부명"));
        row.joined = query.text(QStringLiteral("입관일"));
        row.phone = query.text(QStringLiteral("전화번호"));
        row.paymentDay = query.text(QStringLiteral("일자"));
        row.bank = query.text(QStringLiteral("납부은행"));
        row.paidOn = query.text(QStringLiteral("납부일자"));
        // paid.value gives an empty set for a member with no entry, so every month the window
        // allows is reported as owed.
        row.unpaidMonths = unpaidText(DateText::toDate(row.joined), paid.value(row.memberNumber), feeMonth);
        rows << row;
    }
    return rows;
}

}
