/*
 * Holds one year of the member's fee payments in a working copy whose changes are written only by
 * the hook, through FeePayments: addWithinSave for inserts, correct for edits and remove for
 * removals. check returns the first refusal of three checks in a fixed order: bad or doubled new
 * months, amounts out of range, then dates in a closed month. removeAtOnce instead writes a
 * deletion immediately, takes a snapshot of the other pending rows, rereads the year and replays
 * them onto the fresh rows.
 */
#include "members/CardFees.h"

#include "common/DateText.h"
#include "common/FieldText.h"
#include "common/MonthKey.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"

namespace CardFees {
namespace {

const QString kMember = QStringLiteral("회원번호");
const QString kFeeMonth = QStringLiteral("년월분");
const QString kPaidOn = QStringLiteral("납부일자");
const QString kAmount = QStringLiteral("납부액");
const QString kRemark = QStringLiteral("비고");

// The cash line carries the member's name as saved by the same OK, whose
// member row is written first.
QString memberName(Session& session, const QString& memberNumber)
{
    Query query(session, QStringLiteral("SELECT 회원명 FROM T_회원 WHERE 회원번호 = :회원번호"));
    query.setText(kMember, memberNumber);
    return query.scalar().toString();
}

// Turns a row's values into a Payment: the member, his name as now stored, the trimmed fee month,
// the paid date parsed from its text and the amount as a 64-bit integer.
FeePayments::Payment paymentOf(Session& session, const QVariantMap& values)
{
    const QString memberNumber = values.value(kMember).toString();
    return {memberNumber,
            memberName(session, memberNumber),
            values.value(kFeeMonth).toString().trimmed(),
            DateText::toDate(values.value(kPaidOn).toString()),
            values.value(kAmount).toLongLong(),
            values.value(kRemark).toString()};
}

void write(Session& session, const CachedTable::RowChange& change)
{
    switch (change.change) {
    case CachedTable::Change::Inserted:
        FeePayments::addWithinSave(session, paymentOf(session, change.values));
        break;
    case CachedTable::Change::Updated:
        FeePayments::correct(session, paymentOf(session, change.values));
        break;
    case CachedTable::Change::Removed:
        // A removal uses the loaded member and month, the key the stored payment was read under.
        FeePayments::remove(session, change.loaded.value(kMember).toString(), change.loaded.value(kFeeMonth).toString());
        break;
    }
}

bool isNew(const CachedTable& rows, int row)
{
    return rows.state(row) == CachedTable::RowState::Inserted;
}

QString feeMonth(const CachedTable& rows, int row)
{
    return rows.value(row, kFeeMonth).toString().trimmed();
}

bool isStored(Session& session, const QString& memberNumber, const QString& month)
{
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부 WHERE 회원번호 = :회원번호 AND 년월분 = :년월분"));
    query.setText(kMember, memberNumber).setText(kFeeMonth, month);
    return query.scalar().toInt() > 0;
}

Refusal refusal(int row, const QString& column, const QString& message, const QString& caption)
{
    return {row, column, message, caption};
}

Refusal doubledMonth(Session& session, const CachedTable& rows, const QString& memberNumber)
{
    const QString caption = QStringLiteral("확인");
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!isNew(rows, row))
            continue;
        const QString month = feeMonth(rows, row);
        // A malformed month is refused before the doubling check ever compares or queries it.
        if (!MonthKey::isValid(month))
            return refusal(row, kFeeMonth, QStringLiteral("년월분을 바른 년월(YYYYMM)로 입력하세요."), caption);
        // The count includes the row itself, so more than one means another row shows the same
        // month; the stored check catches months of other years, which this tab does not read.
        // Example: a new 200903 beside a read 200903 gives 2.
        int shown = 0;
        for (int other = 0; other < rows.rowCount(); ++other)
            shown += feeMonth(rows, other) == month ? 1 : 0;
        if (shown > 1 || isStored(session, memberNumber, month))
            return refusal(row, kFeeMonth, MonthKey::dashed(month) + QStringLiteral(" 년월분은 이미 납부되어 있습니다."), caption);
    }
    return {};
}

// A new or changed row whose amount no money column can hold.
Refusal amountOutOfRange(const CachedTable& rows)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.state(row) == CachedTable::RowState::Unchanged)
            continue;
        if (const QString text = FieldText::moneyRefusal(rows.value(row, kAmount).toString()); !text.isEmpty())
            return refusal(row, kAmount, text, QStringLiteral("확인요망"));
    }
    return {};
}

Refusal closedMonth(Session& session, const CachedTable& rows)
{
    QString lastClosed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.state(row) == CachedTable::RowState::Unchanged)
            continue;
        // The last closed month is read only when the first new or changed row is reached, so an
        // edit with nothing pending runs no query.
        if (lastClosed.isNull())
            lastClosed = ClosedMonth::latest(session);
        const QDate paidOn = DateText::toDate(rows.value(row, kPaidOn).toString());
        if (const QString text = ClosedMonth::paymentRefusal(paidOn, lastClosed); !text.isEmpty())
            return refusal(row, kPaidOn, text, ClosedMonth::kRefusalCaption);
    }
    return {};
}

// The pending rows of the edit, to be put back after the year is read anew.
struct Pending {
    QList<QVariantMap> added;
    QList<QVariantMap> changed;
};

QVariantMap valuesOf(const CachedTable& rows, int row)
{
    QVariantMap values;
    for (const QString& column : rows.columns())
        values.insert(column, rows.value(row, column));
    return values;
}

// Rows that are neither new nor modified are skipped, since the reread returns them as stored.
Pending pendingOf(const CachedTable& rows)
{
    Pending pending;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (isNew(rows, row))
            pending.added << valuesOf(rows, row);
        else if (rows.state(row) == CachedTable::RowState::Modified)
            pending.changed << valuesOf(rows, row);
    }
    return pending;
}

void setValues(CachedTable& rows, int row, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rows.setValue(row, it.key(), it.value());
}

void putBack(CachedTable& rows, const Pending& pending)
{
    // Changed rows are matched by trimmed fee month and get every column back; this loop runs
    // before new rows are appended, so a new row sharing a month is never overwritten. A changed
    // row whose month the reread no longer holds is dropped.
    for (const QVariantMap& values : pending.changed)
        for (int row = 0; row < rows.rowCount(); ++row)
            if (feeMonth(rows, row) == values.value(kFeeMonth).toString().trimmed())
                setValues(rows, row, values);
    for (const QVariantMap& values : pending.added)
        setValues(rows, rows.appendRow(), values);
}

}

std::unique_ptr<CachedTable> table(Session& session)
{
    // No statements: FeePayments writes each payment with its cash line.
    auto rows = std::make_unique<CachedTable>(session, CachedTable::Statements{});
    rows->setHook([&session](const CachedTable::RowChange& change) { write(session, change); });
    return rows;
}

void read(Session& session, CachedTable& rows, const QString& memberNumber, int year)
{
    Query select(session);
    select.add(QStringLiteral("SELECT 회원번호, 년월분, 순번, 납부일자, 납부액, 비고 FROM T_수련비납부"));
    // The year is the first four characters of 년월분 as an integer, so "200903" belongs to 2009.
    select.add(QStringLiteral("WHERE 회원번호 = :회원번호 AND CAST(substr(년월분, 1, 4) AS INTEGER) = :년"));
    select.add(QStringLiteral("ORDER BY 년월분 DESC"));
    select.setText(kMember, memberNumber).setInt(QStringLiteral("년"), year);
    rows.load(select);
}

void fillNewRow(CachedTable& rows, int row, const QString& memberNumber, std::optional<qint64> monthlyFee, const QDate& today)
{
    rows.setValue(row, kMember, memberNumber);
    // New rows default to the current month and today; check refuses the month later if it is
    // already paid.
    rows.setValue(row, kFeeMonth, MonthKey::fromDate(today));
    rows.setValue(row, kPaidOn, DateText::fromDate(today));
    rows.setValue(row, kAmount, monthlyFee.value_or(0));
}

Refusal check(Session& session, const CachedTable& rows, const QString& memberNumber)
{
    // The first refusal wins, so a bad month hides an amount problem in another row until it is
    // settled.
    if (const Refusal doubled = doubledMonth(session, rows, memberNumber); doubled.refused())
        return doubled;
    if (const Refusal amount = amountOutOfRange(rows); amount.refused())
        return amount;
    return closedMonth(session, rows);
}

QString deletionRefusal(Session& session, const CachedTable& rows, int row)
{
    // A row never saved has no stored payment, so no closed-month rule applies to it.
    if (isNew(rows, row))
        return {};
    return ClosedMonth::deletionRefusal(DateText::toDate(rows.value(row, kPaidOn).toString()), ClosedMonth::latest(session));
}

void removeAtOnce(Session& session, CachedTable& rows, int row, const QString& memberNumber, int year)
{
    if (isNew(rows, row)) {
        rows.removeRow(row);
        return;
    }
    // The stored payment is removed first; if that throws, the snapshot, reread and replay below
    // never run.
    FeePayments::remove(session, memberNumber, feeMonth(rows, row));
    // The snapshot must come before the reread, which replaces the rows; if the deleted row was
    // modified, putBack drops it because its month is no longer read.
    const Pending pending = pendingOf(rows);
    read(session, rows, memberNumber, year);
    putBack(rows, pending);
}

Summary summary(Session& session, const QString& memberNumber, int year)
{
    Summary result;
    result.heading = QStringLiteral("%1 년").arg(year);
    Query query(session);
    // The month is characters five and six of 년월분, so "200903" gives 3 and index 2; rows are
    // counted per month.
    query.add(QStringLiteral("SELECT CAST(substr(년월분, 5, 2) AS INTEGER) AS 월, COUNT(년월분) AS 건수 FROM T_수련비납부"));
    query.add(QStringLiteral("WHERE 회원번호 = :회원번호 AND CAST(substr(년월분, 1, 4) AS INTEGER) = :년"));
    query.add(QStringLiteral("GROUP BY 1"));
    query.setText(kMember, memberNumber).setInt(QStringLiteral("년"), year);
    query.open();
    for (bool more = query.first(); more; more = query.next()) {
        const int month = int(query.integer(QStringLiteral("월")));
        if (month >= 1 && month <= 12)
            result.paid[month - 1] = query.integer(QStringLiteral("건수")) == 1;
    }
    return result;
}

}
