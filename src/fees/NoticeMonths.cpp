/*
 * Works out a member's fee arrears for notices. Months become integer indices so the examined
 * window can be walked one month at a time. `Ledger` holds the payments by month index. `account`
 * walks the window from `examined`: an unpaid month adds the fee to last year's or this year's
 * total, and each month of this year gets a status text. The date helpers format dates in Korean
 * for the notice text.
 */
#include "fees/NoticeMonths.h"

#include "common/MonthKey.h"

namespace NoticeMonths {
namespace {

// Months are counted from year 0 ("yyyymm" month m of year y is y * 12 + m - 1):
// an account steps through every examined month of thousands of members.
int monthIndex(int year, int month)
{
    // For example, year 2024, month 3 gives 2024 * 12 + 2 = 24290. `index / 12` and `index % 12 +
    // 1` reverse it.
    return year * 12 + month - 1;
}

int monthIndex(const QDate& date)
{
    return monthIndex(date.year(), date.month());
}

// -1 unless six digits with a month 01..12.
int monthIndex(const QString& key)
{
    // Parses the six digits by hand, without building a date. Any non-digit character or a month
    // outside 01..12 gives -1.
    if (key.size() != 6)
        return -1;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        digits[i] = c - u'0';
    }
    const int month = digits[4] * 10 + digits[5];
    if (month < 1 || month > 12)
        return -1;
    return monthIndex(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], month);
}

QString monthKey(int index)
{
    return MonthKey::fromDate(QDate(index / 12, index % 12 + 1, 1));
}

QString statusOf(const Payment& payment)
{
    // An amount of 0 shows as "면제". Any other amount shows the payment date as month/day, without
    // padding.
    if (payment.amount == 0)
        return QStringLiteral("면제");
    return QString::number(payment.paidOn.month()) + QLatin1Char('/') + QString::number(payment.paidOn.day());
}

// The examined months as indices, from after to when there are none.
QPair<int, int> examined(const QDate& joined, const QDate& reference)
{
    const int lastJanuary = monthIndex(reference.year() - 1, 1);
    const int thisJanuary = monthIndex(reference.year(), 1);
    const int to = monthIndex(reference) - 1;
    const int joiningMonth = monthIndex(joined);
    // A member who joined on or after last January is examined from the joining month on. If the
    // joining month is after the month before the reference, `from` is greater than `to` and
    // nothing is examined.
    if (joiningMonth >= lastJanuary)
        return {joiningMonth, to};
    // Otherwise, before May the window reaches back into last year: reference March gives
    // thisJanuary + 3 - 5, which is last November. From May on, it starts at this January.
    if (reference.month() <= 4)
        return {thisJanuary + reference.month() + 8 - 13, to};
    return {thisJanuary, to};
}

}

Ledger::Ledger(const QHash<QString, Payment>& byMonth)
{
    for (auto paid = byMonth.constBegin(); paid != byMonth.constEnd(); ++paid)
        add(paid.key(), paid.value());
}

void Ledger::add(const QString& month, const Payment& payment)
{
    const int index = monthIndex(month);
    // Keys that are not a valid "yyyymm" are dropped silently. A month added twice keeps the last
    // payment added.
    if (index < 0)
        return;
    for (Entry& entry : entries_)
        if (entry.month == index) {
            entry.payment = payment;
            return;
        }
    entries_.append({index, payment});
}

const Payment* Ledger::find(int year, int month) const
{
    const int index = monthIndex(year, month);
    for (const Entry& entry : entries_)
        if (entry.month == index)
            return &entry.payment;
    // The pointer refers into `entries_` and stays valid only while the ledger is not changed.
    return nullptr;
}

QString Account::lastYearLabels() const
{
    QStringList labels;
    // Last year's unpaid months as labels, for example months 11 and 12 give "11월,12월".
    for (const QString& month : lastYearMonths)
        labels << month + QStringLiteral("월");
    return labels.join(QLatin1Char(','));
}

QString Account::monthsText() const
{
    return (lastYearMonths + thisYearMonths).join(QLatin1Char(' '));
}

QPair<QString, QString> window(const QDate& joined, const QDate& reference)
{
    const auto [from, to] = examined(joined, reference);
    return {monthKey(from), monthKey(to)};
}

Account account(const QDate& joined, qint64 fee, const Ledger& payments, const QDate& reference)
{
    Account result;
    result.fee = fee;
    // An invalid joining date leaves the result empty apart from the fee: no months, zero totals,
    // and `currentMonthUnpaid` false.
    if (!joined.isValid())
        return result;
    const auto [from, to] = examined(joined, reference);
    for (int index = from; index <= to; ++index) {
        const int year = index / 12;
        const int month = index % 12 + 1;
        const Payment* paid = payments.find(year, month);
        const bool lastYear = year != reference.year();
        // A payment in last year counts for nothing. A payment in this year sets that month's
        // status.
        if (paid) {
            if (!lastYear)
                result.status[month - 1] = statusOf(*paid);
            continue;
        }
        if (lastYear) {
            result.lastYearTotal += fee;
            result.lastYearMonths << QString::number(month);
        } else {
            result.thisYearTotal += fee;
            result.thisYearMonths << QString::number(month);
            result.status[month - 1] = QStringLiteral("미납");
        }
    }
    // The reference month lies outside the examined window, so it is judged on its own. It is
    // unpaid if the member had joined by then and the ledger holds no payment for it.
    result.currentMonthUnpaid = monthIndex(joined) <= monthIndex(reference) && !payments.find(reference.year(), reference.month());
    return result;
}

QString spokenDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // The only difference from `joiningDate` is the leading space.
    return QStringLiteral(" %1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString joiningDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

}
