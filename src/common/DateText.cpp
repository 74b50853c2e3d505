/*
 * Converts between QDate and the "YYYY-MM-DD" text dates are stored as, and hides the 1899-12-30
 * zero date when a stored value is shown.
 */
#include "common/DateText.h"

#include <QRegularExpression>

namespace DateText {

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QString fromDate(const QDate& date)
{
    return date.isValid() ? date.toString(kFormat) : QString();
}

QString weekdayName(const QDate& date)
{
    static const char* const kNames[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so subtracting 1 indexes the names.
    return date.isValid() ? QString::fromUtf8(kNames[date.dayOfWeek() - 1]) : QString();
}

namespace {

// The digits at `from`, `count` of them, or -1 when one is not an ASCII digit.
int digitsAt(const QString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}

QDate toDate(const QString& text)
{
    // Stored dates are read by the ten thousand in the fee lists and nearly
    // all are exactly "YYYY-MM-DD": those are read without the pattern.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        const int year = digitsAt(text, 0, 4);
        const int month = digitsAt(text, 5, 2);
        const int day = digitsAt(text, 8, 2);
        // A well-formed text can still name no real day: "2024-02-30" gives an invalid QDate
        // straight away, without trying the pattern.
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    // The slow path trims the text and allows a time after a blank or "T", so "2024-03-05 10:00"
    // reads as 5 March 2024.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T].*)?$"));
    const auto match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

bool isDateText(const QString& text)
{
    // The size check rules out the trimmed and time-suffixed forms that toDate accepts.
    return text.size() == 10 && toDate(text).isValid();
}

QString display(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QDate date = stored.typeId() == QMetaType::QDate ? stored.toDate() : toDate(stored.toString());
    if (!date.isValid() || date == zeroDate())
        return {};
    return fromDate(date);
}

QVariant storable(const QString& typed)
{
    const QDate date = toDate(typed);
    // Anything that does not read as a date, "" included, becomes a NULL string value.
    return date.isValid() ? QVariant(fromDate(date)) : QVariant(QMetaType(QMetaType::QString));
}

}
