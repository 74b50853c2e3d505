#include "common/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace NumberFormat {
namespace {

struct Mask {
    int minIntDigits = 0;
    bool grouped = false;
    bool hasPoint = false;
    int requiredPlaces = 0;
    int optionalPlaces = 0;
    int places() const { return requiredPlaces + optionalPlaces; }
};

Mask parse(const QString& text)
{
    Mask mask;
    for (const QChar c : text) {
        if (c == u'.' && !mask.hasPoint) {
            mask.hasPoint = true;
        } else if (!mask.hasPoint) {
            mask.grouped = mask.grouped || c == u',';
            mask.minIntDigits += c == u'0' ? 1 : 0;
        } else {
            mask.requiredPlaces += c == u'0' ? 1 : 0;
            mask.optionalPlaces += c == u'#' ? 1 : 0;
        }
    }
    return mask;
}

// Writes |value| with `places` decimals, rounded half up on its decimal
// digits. The double is first written with 15 significant digits, which is
// what a person typed; only then is it rounded. Plain characters, not
// QString: tens of thousands of numbers go into one notice file.
std::string roundedDigits(double magnitude, int places)
{
    const int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int precision = std::max(places + 1, 15 - intDigits);
    // to_chars writes what printf's "%.*f" writes, many times faster.
    std::string written(size_t(intDigits + precision + 8), '\0');
    const auto end = std::to_chars(written.data(), written.data() + written.size(), magnitude, std::chars_format::fixed, precision);
    written.resize(size_t(end.ptr - written.data()));
    const size_t dot = written.find('.');
    std::string digits = written;
    digits.erase(dot + 1 + size_t(places));
    digits.erase(dot, 1);
    if (written[dot + 1 + size_t(places)] >= '5') {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[size_t(i)] == '9'; --i)
            digits[size_t(i)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    if (places > 0)
        digits.insert(digits.size() - size_t(places), 1, '.');
    return digits;
}

std::string grouped(const std::string& digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}

double round(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    const std::string digits = roundedDigits(std::fabs(value), places);
    double magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return value < 0 ? -magnitude : magnitude;
}

QString format(double value, const QString& maskText)
{
    // A division by zero upstream (a fitness ratio over no days) shows as a
    // blank cell, like a missing value, rather than as "inf" or "nan".
    if (!std::isfinite(value))
        return {};
    const Mask mask = parse(maskText);
    const std::string digits = roundedDigits(std::fabs(value), mask.places());
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);

    while (int(fraction.size()) > mask.requiredPlaces && fraction.back() == '0')
        fraction.pop_back();
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (int(whole.size()) < mask.minIntDigits)
        whole.insert(0, size_t(mask.minIntDigits) - whole.size(), '0');
    if (mask.grouped)
        whole = grouped(whole);

    const bool isZero = digits.find_first_of("123456789") == std::string::npos;
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out += whole;
    if (mask.hasPoint)
        out += '.' + fraction;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString format(const QVariant& value, const QString& mask)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? format(number, mask) : QString();
}

QString won(qint64 amount)
{
    return format(double(amount), QStringLiteral(",##0")) + QStringLiteral("원");
}

QString str(double value)
{
    if (!std::isfinite(value))
        return {};
    const QString number = QString::number(value, 'g', 15);
    return value < 0 ? number : QLatin1Char(' ') + number;
}

}
