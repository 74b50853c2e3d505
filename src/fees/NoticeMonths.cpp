#include "fees/NoticeMonths.h"

#include "common/MonthKey.h"

namespace NoticeMonths {
namespace {

QString monthNumber(const QString& key)
{
    return QString::number(key.right(2).toInt());
}

QString statusOf(const Payment& payment)
{
    if (payment.amount == 0)
        return QStringLiteral("면제");
    return QStringLiteral("%1/%2").arg(payment.paidOn.month()).arg(payment.paidOn.day());
}

}

QString Account::lastYearLabels() const
{
    QStringList labels;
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
    const int year = reference.year();
    const QString lastJanuary = QString::number(year - 1) + QStringLiteral("01");
    const QString thisJanuary = QString::number(year) + QStringLiteral("01");
    const QString to = MonthKey::previous(MonthKey::fromDate(reference));
    const QString joiningMonth = MonthKey::fromDate(joined);
    if (joiningMonth >= lastJanuary)
        return {joiningMonth, to};
    if (reference.month() <= 4)
        return {MonthKey::add(thisJanuary, reference.month() + 8 - 13), to};
    return {thisJanuary, to};
}

Account account(const QDate& joined, qint64 fee, const QHash<QString, Payment>& payments, const QDate& reference)
{
    Account result;
    result.fee = fee;
    if (!joined.isValid())
        return result;
    const QString thisYear = QString::number(reference.year());
    const auto [from, to] = window(joined, reference);
    for (QString month = from; month <= to; month = MonthKey::next(month)) {
        const auto paid = payments.constFind(month);
        const bool lastYear = !month.startsWith(thisYear);
        if (paid != payments.constEnd()) {
            if (!lastYear)
                result.status[month.right(2).toInt() - 1] = statusOf(*paid);
            continue;
        }
        if (lastYear) {
            result.lastYearTotal += fee;
            result.lastYearMonths << monthNumber(month);
        } else {
            result.thisYearTotal += fee;
            result.thisYearMonths << monthNumber(month);
            result.status[month.right(2).toInt() - 1] = QStringLiteral("미납");
        }
    }
    const QString current = MonthKey::fromDate(reference);
    result.currentMonthUnpaid = MonthKey::fromDate(joined) <= current && !payments.contains(current);
    return result;
}

QString spokenDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral(" %1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString joiningDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

}
