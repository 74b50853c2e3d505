#include "common/MonthKey.h"

#include "common/DateText.h"

namespace MonthKey {
namespace {
QDate firstDay(const QString& key)
{
    return isValid(key) ? QDate(key.left(4).toInt(), key.mid(4, 2).toInt(), 1) : QDate();
}
}

QString fromDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Month keys are made by the ten thousand in the fee lists: a year of
    // four digits, which every fee month has, is written without the
    // locale's formatting.
    if (date.year() >= 1000 && date.year() <= 9999)
        return QString::number(date.year() * 100 + date.month());
    return date.toString(QStringLiteral("yyyyMM"));
}

bool isValid(const QString& key)
{
    if (key.size() != 6)
        return false;
    for (const QChar c : key)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    const int month = key.mid(4, 2).toInt();
    return month >= 1 && month <= 12;
}

QString add(const QString& key, int months)
{
    // Counted in months from year 0 rather than through a date: the fee
    // lists step through every month of every member.
    if (isValid(key)) {
        const int index = key.left(4).toInt() * 12 + key.mid(4, 2).toInt() - 1 + months;
        const int year = index / 12;
        if (key.left(4).toInt() >= 1000 && year >= 1000 && year <= 9999)
            return QString::number(year * 100 + index % 12 + 1);
    }
    return fromDate(firstDay(key).addMonths(months));
}

QString next(const QString& key)
{
    return add(key, 1);
}

QString previous(const QString& key)
{
    return add(key, -1);
}

QString firstDayText(const QString& key)
{
    return DateText::fromDate(firstDay(key));
}

QString lastDayText(const QString& key)
{
    const QDate first = firstDay(key);
    return first.isValid() ? DateText::fromDate(first.addMonths(1).addDays(-1)) : QString();
}

QString monthBefore(const QDate& date)
{
    return date.isValid() ? date.addMonths(-1).toString(QStringLiteral("yyyy-MM")) : QString();
}

QString dashed(const QString& key)
{
    return key.left(4) + QLatin1Char('-') + key.mid(4, 2);
}

}
