#include "common/Cp949.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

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

// The bytes of each character of the Basic Multilingual Plane, asked of
// iconv the first time it is met: the files repeat the same few thousand
// syllables and a handful of symbols ("☆" ends every logical line) hundreds
// of thousands of times. The code page keeps no state between characters,
// so a character's bytes are the same wherever it stands.
class CharacterTable {
public:
    // Puts down the bytes of `code`; false for a surrogate half, which only
    // a run through iconv can take.
    bool put(char16_t code, char*& out)
    {
        if (QChar::isSurrogate(code))
            return false;
        Entry& entry = entries_[code];
        if (entry.length == 0)
            entry = lookUp(code);
        *out++ = entry.bytes[0];
        if (entry.length == 2)
            *out++ = entry.bytes[1];
        return true;
    }

private:
    struct Entry {
        char bytes[2] = {0, 0};
        quint8 length = 0;
    };
    static Entry lookUp(char16_t code)
    {
        const QByteArray bytes = toCp949().run(QString(QChar(code)).toUtf8(), 0, '?');
        Entry entry;
        entry.length = bytes.size() == 2 ? 2 : 1;
        entry.bytes[0] = bytes.isEmpty() ? '?' : bytes[0];
        entry.bytes[1] = entry.length == 2 ? bytes[1] : 0;
        return entry;
    }
    std::vector<Entry> entries_ = std::vector<Entry>(0x10000);
};

CharacterTable& characterTable()
{
    static CharacterTable table;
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
    CharacterTable& table = characterTable();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
    // Two bytes at most for each character of the plane; characters beyond
    // it (surrogate pairs) are made room for as they come.
    QByteArray out(count * 2, Qt::Uninitialized);
    char* end = out.data();
    for (qsizetype i = 0; i < count;) {
        const char16_t code = units[i];
        if (code < 0x80) {
            *end++ = char(code);
            ++i;
        } else if (table.put(code, end)) {
            ++i;
        } else {
            qsizetype next = i + 1;
            while (next < count && QChar::isSurrogate(units[next]))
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
