#include "exchange/NoticeText.h"

#include "common/Cp949.h"

#include <QHash>

namespace NoticeText {
namespace {

bool isHangulSyllable(char32_t code)
{
    return code >= 0xAC00 && code <= 0xD7A3;
}

// Whether the code page holds the character; ASCII and the Hangul syllables,
// nearly everything a notice carries, are answered without asking iconv.
bool encodable(char32_t code)
{
    if (code < 0x80 || isHangulSyllable(code))
        return true;
    static QHash<char32_t, bool> known;
    const auto found = known.constFind(code);
    if (found != known.constEnd())
        return *found;
    const QString character = QString::fromUcs4(&code, 1);
    const bool held = Cp949::decode(Cp949::encode(character)) == character;
    known.insert(code, held);
    return held;
}

QString entity(char32_t code)
{
    return QStringLiteral("&#%1;").arg(uint(code));
}

// The text as it will be shown: line breaks (CR LF counting once) as blanks.
QString withoutBreaks(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// Nearly every value is plain ASCII or Hangul with nothing to escape: it is
// written as it is, without building a copy.
bool isPlain(const QString& text)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool plainAscii = code >= 0x20 && code < 0x80 && code != u'&' && code != u'<' && code != u'>';
        if (!plainAscii && !isHangulSyllable(code))
            return false;
    }
    return true;
}

}

QString value(const QString& text)
{
    if (isPlain(text))
        return text;
    const QString shown = withoutBreaks(text);
    QString out;
    out.reserve(shown.size() + 8);
    for (const char32_t code : shown.toUcs4()) {
        switch (code) {
        case U'&': out += QStringLiteral("&amp;"); break;
        case U'<': out += QStringLiteral("&lt;"); break;
        case U'>': out += QStringLiteral("&gt;"); break;
        case U'☆': out += entity(code); break;
        default:
            if (encodable(code))
                out += QString::fromUcs4(&code, 1);
            else
                out += entity(code);
        }
    }
    return out;
}

QString blankless(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (!c.isSpace())
            kept += c;
    return value(kept);
}

namespace {

int shownBytesOfAnyText(const QString& text)
{
    int bytes = 0;
    for (const char32_t code : withoutBreaks(text).toUcs4())
        bytes += code < 0x80 ? 1 : isHangulSyllable(code) ? 2 : std::max(1, int(Cp949::byteLength(QString::fromUcs4(&code, 1))));
    return bytes;
}

}

int shownBytes(const QString& text)
{
    // Plain ASCII and Hangul, nearly every value, are counted as they stand.
    int plain = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 && code != u'\r' && code != u'\n')
            plain += 1;
        else if (isHangulSyllable(code))
            plain += 2;
        else
            return shownBytesOfAnyText(text);
    }
    return plain;
}

// pad and rpad make each padded value with one allocation: a file pads
// hundreds of thousands of them.
QString pad(const QString& text, int bytes)
{
    const QString trimmed = text.trimmed();
    const int missing = bytes - shownBytes(trimmed);
    QString out = value(trimmed);
    if (missing > 0)
        out.resize(out.size() + missing, QLatin1Char(' '));
    return out;
}

QString rpad(const QString& text, int bytes)
{
    const QString trimmed = text.trimmed();
    const QString shown = value(trimmed);
    const int missing = std::max(0, bytes - shownBytes(trimmed));
    QString out;
    out.reserve(missing + shown.size());
    out.resize(missing, QLatin1Char(' '));
    out += shown;
    return out;
}

QString sp(int count)
{
    return QString(std::max(0, count), QLatin1Char(' '));
}

QString hyphens(int count)
{
    return QString(count, QLatin1Char('-'));
}

QString longDate(int year, int month, int day)
{
    return QStringLiteral("%1년 %2월 %3일").arg(year).arg(month).arg(day);
}

}

NoticeRecord& NoticeRecord::line(const QString& markup)
{
    text_ += markup;
    text_ += NoticeText::kStar;
    return *this;
}

NoticeRecord& NoticeRecord::text(const QString& markup)
{
    text_ += markup;
    return *this;
}
