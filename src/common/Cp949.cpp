#include "common/Cp949.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace Cp949 {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("CP949 conversion is not available on this system");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; an unconvertible or broken sequence becomes `replacement`
    // and the conversion goes on after it.
    QByteArray run(const QByteArray& input, int badSequenceLength, char replacement, int* badSequences = nullptr) const
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(input.size() * 2 + 16);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = size_t(input.size());
        char chunk[4096];
        while (inLeft > 0) {
            char* dst = chunk;
            size_t dstLeft = sizeof chunk;
            const size_t result = iconv(handle_, &in, &inLeft, &dst, &dstLeft);
            out.append(chunk, int(dst - chunk));
            if (result != size_t(-1) || errno == E2BIG)
                continue;
            const size_t skip = std::min(inLeft, size_t(badSequenceLength > 0 ? badSequenceLength : utf8Length(*in)));
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            if (badSequences)
                ++*badSequences;
        }
        return out;
    }

private:
    static int utf8Length(char lead)
    {
        const auto byte = static_cast<unsigned char>(lead);
        if (byte >= 0xF0) return 4;
        if (byte >= 0xE0) return 3;
        if (byte >= 0xC0) return 2;
        return 1;
    }
    iconv_t handle_;
};

const Converter& toCp949()
{
    static const Converter converter("CP949", "UTF-8");
    return converter;
}

const Converter& fromCp949()
{
    static const Converter converter("UTF-8", "CP949");
    return converter;
}

bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// Bytes up to the last whole character: a lead byte whose trail byte is
// missing at the end is left out.
qsizetype wholeCharacters(const QByteArray& bytes)
{
    qsizetype index = 0;
    while (index < bytes.size())
        index += isLeadByte(static_cast<unsigned char>(bytes[index])) ? 2 : 1;
    return index > bytes.size() ? bytes.size() - 1 : bytes.size();
}

// The two bytes of every Hangul syllable, asked of iconv once; empty when
// the system's code page lacks any of them, and then iconv is asked each time.
class HangulTable {
public:
    static constexpr char16_t kFirst = 0xAC00;
    static constexpr char16_t kLast = 0xD7A3;

    HangulTable()
    {
        QString syllables;
        for (char16_t code = kFirst; code <= kLast; ++code)
            syllables += QChar(code);
        const QByteArray bytes = toCp949().run(syllables.toUtf8(), 0, '?');
        if (bytes.size() == 2 * syllables.size() && !bytes.contains('?'))
            bytes_ = bytes;
    }
    bool has(char16_t code) const { return code >= kFirst && code <= kLast && !bytes_.isEmpty(); }
    char* put(char16_t code, char* out) const
    {
        const char* pair = bytes_.constData() + 2 * (code - kFirst);
        *out++ = pair[0];
        *out++ = pair[1];
        return out;
    }

private:
    QByteArray bytes_;
};

const HangulTable& hangulTable()
{
    static const HangulTable table;
    return table;
}

int charBytes(const QString& text, int index, int* units)
{
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size();
    *units = pair ? 2 : 1;
    return int(encode(text.mid(index, *units)).size());
}

}

QByteArray encode(const QString& text)
{
    // ASCII and Hangul syllables, nearly all the text of the files written,
    // are put down directly; only the rest goes through iconv, run by run
    // (the code page keeps no state between characters).
    const HangulTable& hangul = hangulTable();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
    QByteArray out(count * 2, Qt::Uninitialized);
    char* end = out.data();
    for (qsizetype i = 0; i < count;) {
        const char16_t code = units[i];
        if (code < 0x80) {
            *end++ = char(code);
            ++i;
        } else if (hangul.has(code)) {
            end = hangul.put(code, end);
            ++i;
        } else {
            qsizetype next = i + 1;
            while (next < count && units[next] >= 0x80 && !hangul.has(units[next]))
                ++next;
            const QByteArray converted = toCp949().run(QStringView(units + i, next - i).toUtf8(), 0, '?');
            const qsizetype at = end - out.data();
            out.resize(at + converted.size() + (count - next) * 2);
            end = std::copy(converted.cbegin(), converted.cend(), out.data() + at);
            i = next;
        }
    }
    out.truncate(end - out.data());
    return out;
}

QString decode(const QByteArray& bytes)
{
    return QString::fromUtf8(fromCp949().run(bytes, 1, '?'));
}

int byteLength(const QString& text)
{
    return int(encode(text).size());
}

QString cut(const QString& text, int maxBytes)
{
    if (byteLength(text) <= maxBytes)
        return text;
    int used = 0;
    int index = 0;
    while (index < text.size()) {
        int units = 1;
        const int bytes = charBytes(text, index, &units);
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        index += units;
    }
    return text.left(index);
}

QString pad(const QString& text, int bytes)
{
    const QString kept = cut(text, bytes);
    return kept + QString(bytes - byteLength(kept), QLatin1Char(' '));
}

QByteArray padBytes(const QString& text, int bytes)
{
    const QByteArray whole = encode(text);
    if (whole.size() <= bytes)
        return whole + QByteArray(bytes - whole.size(), ' ');
    return encode(pad(text, bytes));
}

std::optional<QString> decodeField(const QByteArray& bytes)
{
    int bad = 0;
    const QByteArray text = fromCp949().run(bytes.left(wholeCharacters(bytes)), 1, '?', &bad);
    if (bad > 0)
        return std::nullopt;
    return QString::fromUtf8(text);
}

}
