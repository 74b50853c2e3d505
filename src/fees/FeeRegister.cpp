/*
 * Builds, checks and writes the rows of the fee payment register. `propose` turns each active
 * member's unpaid fee months in the period into unticked rows, using one read of the months
 * already paid. `lookUp` lists the stored payments made in the period. `confirmEntry` and
 * `confirmCorrection` first check every chosen row with `requireWritable`, which throws before
 * anything is written, and then save each row on its own through `saveEach`. The stored fields
 * that `markSaved` sets are what later corrections and deletions compare with and use as the key.
 */
#include "fees/FeeRegister.h"

#include "common/DateText.h"
#include "common/FieldText.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/UnpaidMonths.h"

#include <QHash>

namespace FeeRegister {
namespace {

// Active members (neither resting nor left) matching the name and division.
const QString kMemberCondition = QStringLiteral(" m.퇴관일 IS NULL AND m.휴관일 IS NULL AND m.회원명 LIKE :name")
                                 + QLatin1String(SqlText::kLikeEscape);

// Binds the parameters that `kMemberCondition` and the division's `andClause()` need. Every query
// built with them must call this after adding its text. The name is trimmed and made a LIKE
// prefix.
void bindMembers(Query& query, const Filter& filter)
{
    query.setText(QStringLiteral("name"), SqlText::likePrefix(filter.name.trimmed()));
    query.bind(filter.division);
}

// An invalid date on either side gets the same refusal as a period that spans two years. The year
// check runs before the order check, so a reversed period that also crosses years is reported as
// `kYearsDiffer`.
void requirePeriod(const Filter& filter)
{
    if (!filter.from.isValid() || !filter.to.isValid() || filter.from.year() != filter.to.year())
        throw UserError(kYearsDiffer);
    if (filter.from > filter.to)
        throw UserError(kReversed);
}

// The months already paid in the period, per member: one read for all.
QHash<QString, QSet<QString>> paidMonths(Session& session, const Filter& filter, const QString& from, const QString& to)
{
    // Filters on the fee month (년월분), not on the payment date. The result covers exactly the
    // months `propose` offers. It is keyed by member number, and a member with no payments has no
    // entry.
    Query query(session);
    query.add(QStringLiteral("SELECT p.회원번호, p.년월분 FROM T_수련비납부 p JOIN T_회원 m ON m.회원번호 = p.회원번호"));
    query.add(QStringLiteral("WHERE p.년월분 BETWEEN :fromMonth AND :toMonth AND") + kMemberCondition + filter.division.andClause());
    query.setText(QStringLiteral("fromMonth"), from).setText(QStringLiteral("toMonth"), to);
    bindMembers(query, filter);
    query.open();
    QHash<QString, QSet<QString>> paid;
    for (bool more = query.first(); more; more = query.next())
        paid[query.text(QStringLiteral("회원번호"))].insert(query.text(QStringLiteral("년월분")));
    return paid;
}

// The label used in the failure list: the member name followed by the fee month in parentheses,
// for example `(202403)` after the name.
QString failureName(const Row& row)
{
    return row.memberName + QLatin1Char('(') + row.feeMonth + QLatin1Char(')');
}

// Every row about to be written must be complete and in an open month;
// one that is not stops the whole confirmation before anything is written.
void requireWritable(Session& session, const QList<Row>& rows, const QList<int>& chosen)
{
    // All field checks run before any closed-month check. The first failing row stops the loop,
    // and its index and field go into `RowRefused` so the screen can point to that cell. An empty
    // amount means the member has no fee. An amount of 0 is a value, so it passes this first test
    // and goes on to `moneyRefusal`.
    for (int i : chosen) {
        if (!rows[i].amount)
            throw RowRefused(QStringLiteral("수련비를 입력하세요."), QStringLiteral("확인요망"), i, Field::Amount);
        if (const QString refusal = FieldText::moneyRefusal(*rows[i].amount); !refusal.isEmpty())
            throw RowRefused(refusal, QStringLiteral("확인요망"), i, Field::Amount);
        if (!MonthKey::isValid(rows[i].feeMonth))
            throw RowRefused(QStringLiteral("년월분을 바른 년월(YYYYMM)로 입력하세요."), QStringLiteral("확인요망"), i,
                             Field::FeeMonth);
    }
    // With nothing chosen, the closed-month table is never read. When rows are chosen, the latest
    // closed month is read once for all of them.
    if (chosen.isEmpty())
        return;
    const QString lastClosed = ClosedMonth::latest(session);
    for (int i : chosen)
        if (const QString refusal = ClosedMonth::paymentRefusal(rows[i].paidOn, lastClosed); !refusal.isEmpty())
            throw RowRefused(refusal, ClosedMonth::kRefusalCaption, i, Field::Amount);
}

FeePayments::Payment paymentOf(const Row& row)
{
    // A row that passed `requireWritable` always has an amount, so `value_or(0)` only guards the
    // type. The remark is written trimmed.
    return {row.memberNumber, row.memberName, row.feeMonth, row.paidOn, row.amount.value_or(0), row.remark.trimmed()};
}

// After a save, the row counts as stored (`isStored()` is true) and unchanged (`isChanged()` is
// false). Its stored month becomes the key that a later correction or `remove` uses.
void markSaved(Row& row)
{
    row.marker = Marker::Saved;
    row.remark = row.remark.trimmed();
    row.storedMonth = row.feeMonth;
    row.storedAmount = row.amount.value_or(0);
    row.storedRemark = row.remark;
}

// Rows are saved in the order of `chosen`. A row that throws is marked Failed and named in
// `outcome`, and the loop goes on, so the rows already saved stay saved.
template <typename Save>
void saveEach(QList<Row>& rows, const QList<int>& chosen, Outcome& outcome, Save save)
{
    for (int i : chosen) {
        try {
            save(rows[i]);
            markSaved(rows[i]);
        } catch (const std::exception&) {
            rows[i].marker = Marker::Failed;
            outcome.failed << failureName(rows[i]);
        }
    }
}

// Fills only the member columns shared by `propose` and `lookUp`. Each caller adds the payment
// part itself.
Row memberPart(const Query& query)
{
    Row row;
    row.memberNumber = query.text(QStringLiteral("회원번호"));
    row.memberName = query.text(QStringLiteral("회원명"));
    row.division = query.text(QStringLiteral("부명"));
    row.paymentDay = query.text(QStringLiteral("회원수련비납부일")).trimmed();
    row.bank = query.text(QStringLiteral("납부은행"));
    return row;
}

}

// The remark is compared trimmed, because `markSaved` stores it trimmed. A remark that only gains
// spaces therefore counts as unchanged.
bool Row::isChanged() const
{
    return amount != storedAmount || feeMonth != storedMonth || remark.trimmed() != storedRemark;
}

QString Outcome::message() const
{
    return failed.isEmpty() ? QString() : kSaveFailed + QStringLiteral("\r\r") + failed.join(QStringLiteral(", "));
}

// The period's dates are reduced to month keys both for the paid-month read and for the
// `UnpaidMonths` range.
QList<Row> propose(Session& session, const Filter& filter)
{
    requirePeriod(filter);
    const QString fromMonth = MonthKey::fromDate(filter.from);
    const QString toMonth = MonthKey::fromDate(filter.to);
    const QHash<QString, QSet<QString>> paid = paidMonths(session, filter, fromMonth, toMonth);

    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, m.수련비, COALESCE(b.부명, '') AS 부명, m.납부일자 AS 회원수련비납부일,"));
    query.add(QStringLiteral(" m.납부은행, m.입관일 FROM T_회원 m LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    query.add(QStringLiteral("WHERE") + kMemberCondition + filter.division.andClause());
    query.add(QStringLiteral("ORDER BY 부명, m.회원명, m.회원번호"));
    bindMembers(query, filter);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row member = memberPart(query);
        // A member whose fee column is NULL keeps an empty `amount`. If such a row is ticked,
        // `confirmEntry` refuses it with "수련비를 입력하세요.".
        if (!query.isNull(QStringLiteral("수련비")))
            member.amount = query.integer(QStringLiteral("수련비"));
        // Proposed rows are dated the period's last day and stay unticked, which is the default of
        // `Row::ticked`.
        member.paidOn = filter.to;
        member.marker = Marker::Proposed;
        const QDate joined = DateText::toDate(query.text(QStringLiteral("입관일")));
        // One copy of the member row is made per unpaid month. `paid.value` gives an empty set for
        // a member with no payments in the period.
        for (const QString& month : UnpaidMonths::among(joined, paid.value(member.memberNumber), fromMonth, toMonth)) {
            Row row = member;
            row.feeMonth = month;
            rows << row;
        }
    }
    return rows;
}

QList<Row> lookUp(Session& session, const Filter& filter)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, COALESCE(b.부명, '') AS 부명, m.납부일자 AS 회원수련비납부일, m.납부은행,"));
    query.add(QStringLiteral(" p.납부일자, p.납부액, p.년월분, p.비고"));
    query.add(QStringLiteral("FROM T_수련비납부 p JOIN T_회원 m ON m.회원번호 = p.회원번호"));
    query.add(QStringLiteral(" LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    // Unlike `paidMonths`, this filters on the payment date (납부일자), so the period's dates are
    // bound as dates rather than month keys.
    query.add(QStringLiteral("WHERE p.납부일자 BETWEEN :fromDate AND :toDate AND") + kMemberCondition + filter.division.andClause());
    query.add(QStringLiteral("ORDER BY 부명, m.회원명, p.년월분"));
    query.setDate(QStringLiteral("fromDate"), filter.from).setDate(QStringLiteral("toDate"), filter.to);
    bindMembers(query, filter);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row = memberPart(query);
        row.paidOn = DateText::toDate(query.text(QStringLiteral("납부일자")));
        row.amount = query.integer(QStringLiteral("납부액"));
        row.feeMonth = query.text(QStringLiteral("년월분"));
        row.remark = query.text(QStringLiteral("비고"));
        row.ticked = true;
        row.storedMonth = row.feeMonth;
        // `amount` was set on the line above, so dereferencing it is valid. Setting the stored
        // fields makes each looked-up row a stored, unchanged row.
        row.storedAmount = *row.amount;
        row.storedRemark = row.remark;
        rows << row;
    }
    return rows;
}

Outcome confirmEntry(Session& session, QList<Row>& rows)
{
    // Only ticked rows still marked Proposed are saved. Rows already Saved or Failed are never
    // chosen again here.
    QList<int> chosen;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].ticked && rows[i].marker == Marker::Proposed)
            chosen << i;
    requireWritable(session, rows, chosen);
    // Unticked proposals lose their marker only after the checks have passed. A refusal therefore
    // leaves every marker as it was.
    for (Row& row : rows)
        if (row.marker == Marker::Proposed && !row.ticked)
            row.marker = Marker::None;
    Outcome outcome;
    saveEach(rows, chosen, outcome, [&session](const Row& row) { FeePayments::add(session, paymentOf(row)); });
    return outcome;
}

Outcome confirmCorrection(Session& session, QList<Row>& rows)
{
    // `isChanged()` covers the amount, the fee month and the trimmed remark. A ticked stored row
    // with none of these changed is not written.
    QList<int> chosen;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].ticked && rows[i].isStored() && rows[i].isChanged())
            chosen << i;
    requireWritable(session, rows, chosen);
    Outcome outcome;
    saveEach(rows, chosen, outcome, [&session](const Row& row) {
        // When the fee month is unchanged, the payment key is the same, so the payment is
        // corrected in place.
        if (row.feeMonth == row.storedMonth) {
            FeePayments::correct(session, paymentOf(row));
            return;
        }
        // A new fee month is a new key: the old payment goes and the new one
        // comes in the same transaction.
        Transaction transaction(session);
        FeePayments::remove(session, row.memberNumber, row.storedMonth);
        FeePayments::addWithinSave(session, paymentOf(row));
        transaction.commit();
    });
    return outcome;
}

QString deletionRefusal(Session& session, const Row& row)
{
    if (!row.isStored())
        return {};
    // An unstored (proposed) row returns empty here; `remove` then does nothing for it.
    return ClosedMonth::deletionRefusal(row.paidOn, ClosedMonth::latest(session));
}

void remove(Session& session, const Row& row)
{
    // Uses `storedMonth`, not `feeMonth`, so an edited but unconfirmed month still deletes the
    // payment that is actually stored.
    if (row.isStored())
        FeePayments::remove(session, row.memberNumber, row.storedMonth);
}

QStringList memberNames(Session& session)
{
    // Only members who have left (퇴관일 set) are excluded. Resting members are listed, unlike under
    // `kMemberCondition`.
    Query query(session, QStringLiteral("SELECT 회원명 FROM T_회원 WHERE 퇴관일 IS NULL ORDER BY 회원명"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("회원명"));
    return names;
}

}
