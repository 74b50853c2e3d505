/*
 * Describes the twelve sections of the transfer file once, and uses that one description both to
 * write records as fixed-width CP949 lines and to read them back. Writing runs encode →
 * encodeRecord → field, which picks fixedText, dateField or numberField by the Field's kind; kinds
 * that are not carried are written as blanks, a NULL date or a zero. Reading runs decode → Reader,
 * which walks the lines with a single cursor. For each section in sections() order it takes a
 * header line and then that many record lines, turning each carried field back into a QVariant.
 * The first fault stops reading with Refused, which names the line and the section.
 */
#include "exchange/TransferFormat.h"

#include "common/Cp949.h"
#include "common/DateText.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace TransferFormat {
namespace {

// "NULL" and six blanks fill exactly kDateWidth bytes, so an empty date keeps every later field at
// its byte position; the reader recognises an empty date only by comparing against this value byte
// for byte.
const QByteArray kNullDate("NULL      ");
constexpr int kDateWidth = 10;
constexpr int kNumberWidth = 13;

// These shorthands build the field tables below; only date can set required, and every other kind
// leaves it false.
Field text(const char* column, int width)
{
    return {QString::fromUtf8(column), Kind::Text, width};
}
Field date(const char* column, bool required = false)
{
    return {QString::fromUtf8(column), Kind::Date, kDateWidth, required};
}
Field number(const char* column, int width = kNumberWidth)
{
    return {QString::fromUtf8(column), Kind::Number, width};
}
Field blank(const char* column, int width)
{
    return {QString::fromUtf8(column), Kind::Blank, width};
}
Field blankDate(const char* column)
{
    return {QString::fromUtf8(column), Kind::BlankDate, kDateWidth};
}
QStringList names(std::initializer_list<const char*> columns)
{
    QStringList list;
    for (const char* column : columns)
        list << QString::fromUtf8(column);
    return list;
}
// Each column becomes a Number field of the default width, kNumberWidth.
QList<Field> numbers(std::initializer_list<const char*> columns)
{
    QList<Field> list;
    for (const char* column : columns)
        list << number(column);
    return list;
}

// The member row travels without its number, status dates and fee details:
// the importing dojang enrols him afresh.
Section memberSection()
{
    return {QStringLiteral("T_회원"),
            {text("회원명", 10), text("회원명영", 30), text("회원명한문", 10), text("성별", 2), text("부별코드", 2),
             text("급품코드", 2), text("주민등록번호", 14), text("양력음력", 2), date("생년월일"),
             {QStringLiteral("지역코드"), Kind::Zero, 1}, date("최초입관일"), blankDate("입관일"), blankDate("퇴관일"),
             blankDate("휴관일"), blank("휴관사유코드", 2), blank("퇴관사유코드", 2), blankDate("복관일휴"),
             blankDate("복관일퇴"), text("전화번호", 9), text("우편번호", 7), text("주소", 50), text("학교", 20),
             text("학년", 10), text("반", 2), text("타학원수강", 200), text("기타사항", 255), number("납부일자", 3),
             text("입관동기코드", 2), blankDate("최종휴관일"), blankDate("최종퇴관일"), blank("최종휴관사유코드", 2),
             blank("최종퇴관사유코드", 2), number("수련비"), blank("납부은행", 10), blank("코스코드", 1),
             blank("장소코드", 2), blank("시간", 5)},
            {}};
}

// The eleven record sections, in file order after the member section. A field marked required is a
// date that is refused when it is read as NULL. The last list in each section names its identity
// columns, whose combined values may not repeat between rows of one section.
QList<Section> recordSections()
{
    QList<Field> exam = {date("승급일자", true), number("심사명"), text("심사구분", 6), text("단증번호", 8),
                         date("심사일자"), text("급품코드", 2)};
    exam += numbers({"E1", "E2", "E3", "E4", "E5", "E6", "출석률", "승벌점", "평균"});
    exam += {text("평가", 10), text("심사결과평가내용", 255)};
    QList<Field> concentration = {date("측정일자", true)};
    concentration += numbers({"시각본인평균", "시각나이평균", "시각기간평균", "시각전체평균", "청각본인평균",
                              "청각나이평균", "청각기간평균", "청각전체평균", "종합본인평균", "종합나이평균",
                              "종합기간평균", "종합전체평균"});
    QList<Field> fitness = {date("측정일자", true)};
    fitness += numbers({"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10", "A11", "A12", "비만도"});
    return {
        {QStringLiteral("T_가족사항"),
         {number("순번"), text("관계", 8), text("성명", 20), date("생일"), text("양력음력", 2), text("직업", 20),
          text("비고", 255), date("결혼기념일")},
         names({"순번"})},
        {QStringLiteral("T_건의사항"), {number("순번"), date("건의일자", true), text("건의사항", 255)},
         names({"순번", "건의일자"})},
        {QStringLiteral("T_결석"),
         {date("결석일자", true), text("결석사유코드", 2), text("비고", 255), text("비고2", 255)}, names({"결석일자"})},
        {QStringLiteral("T_뱃지지급"), {text("뱃지코드", 2), date("지급일자")}, names({"뱃지코드"})},
        {QStringLiteral("T_벌점"), {number("순번"), date("벌점일자", true), text("벌점코드", 2), text("비고2", 255)},
         names({"순번", "벌점일자"})},
        {QStringLiteral("T_상장지급"),
         {date("지급일자", true), text("상장코드", 2), number("순번"), text("비고", 255), text("비고2", 255)},
         names({"지급일자", "순번"})},
        {QStringLiteral("T_생활기록"), {number("순번"), date("기록일자", true), text("생활기록", 255)},
         names({"순번", "기록일자"})},
        {QStringLiteral("T_심사"), exam, names({"승급일자"})},
        {QStringLiteral("T_집중도"), concentration, names({"측정일자"})},
        {QStringLiteral("T_체력측정"), fitness, names({"측정일자"})},
        {QStringLiteral("T_행사참가"),
         {number("순번"), date("참가일자"), text("행사코드", 2), text("비고", 255), text("비고2", 25)}, names({"순번"})},
    };
}

// Replaces each control character with a blank rather than dropping it, so the character count
// stays the same.
QString withoutControls(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

// A null value, a text DateText cannot turn into a valid date, and DateText's zero date all go out
// as kNullDate; any other date goes out as DateText's text for it, taken as Latin-1.
QByteArray dateField(const QVariant& value)
{
    const QDate day = value.isNull() ? QDate() : DateText::toDate(value.toString());
    if (!day.isValid() || day == DateText::zeroDate())
        return kNullDate;
    return DateText::fromDate(day).toLatin1();
}

qint64 wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return ok && std::isfinite(number) ? qint64(std::nearbyint(number)) : 0;
}

QByteArray numberField(const Section& section, const Field& field, const QVariant& value)
{
    // Digits are left-aligned and padded with blanks on the right, and a minus sign counts toward
    // the width. For width 3, 42 gives "42 ", while 1234 gives four digits and is refused rather
    // than cut.
    const QByteArray digits = QByteArray::number(wholeNumber(value));
    if (digits.size() > field.width)
        throw UserError(QStringLiteral("%1의 %2 값 %3은(는) %4자리를 넘어 옮길 수 없습니다.")
                            .arg(section.table, field.column, QString::fromLatin1(digits))
                            .arg(field.width));
    return digits + QByteArray(field.width - digits.size(), ' ');
}

// Kinds that are not carried ignore the record. Zero always yields the single byte "0", so a Zero
// field needs width 1 for the line to match lineLength.
QByteArray field(const Section& section, const Field& field, const Record& record)
{
    switch (field.kind) {
    case Kind::Text: return fixedText(record.value(field.column).toString(), field.width);
    case Kind::Date: return dateField(record.value(field.column));
    case Kind::Number: return numberField(section, field, record.value(field.column));
    case Kind::Blank: return QByteArray(field.width, ' ');
    case Kind::BlankDate: return kNullDate;
    case Kind::Zero: return QByteArray("0");
    }
    return {};
}

// Reading ----------------------------------------------------------------

class Reader {
public:
    // Splitting on LF and chopping a trailing CR accepts both CR LF and bare LF line ends.
    explicit Reader(const QByteArray& bytes)
    {
        lines_ = bytes.split('\n');
        for (QByteArray& line : lines_)
            if (line.endsWith('\r'))
                line.chop(1);
        // The last line's CR LF leaves one empty piece; empty lines after the
        // last section are what some editors leave behind.
        while (!lines_.isEmpty() && lines_.last().isEmpty())
            lines_.removeLast();
    }

    // Sections must appear in sections() order. Because trailing empty lines were removed, any
    // line left after the last section is a real extra line, refused with its own number next_ +
    // 1.
    Contents read()
    {
        Contents contents;
        for (const Section& section : sections())
            contents << readSection(section);
        if (next_ < lines_.size())
            refuse(next_ + 1, sections().last().table, QStringLiteral("마지막 구역 뒤에 줄이 더 있습니다."));
        return contents;
    }

private:
    [[noreturn]] void refuse(int line, const QString& section, const QString& reason,
                             const QString& headline = kBadFile) const
    {
        throw Refused(headline, line, section, reason);
    }

    // Advancing next_ after the read makes next_ the 1-based number of the line just taken. That
    // is why refusals after a take pass next_, while a failure before any take passes next_ + 1.
    const QByteArray& take(const Section& section)
    {
        if (next_ >= lines_.size())
            refuse(next_ + 1, section.table, QStringLiteral("파일이 중간에 끝났습니다."));
        return lines_[next_++];
    }

    // Only the very first line gets the kNotTransferFile test: its first six bytes, trimmed, are
    // compared with the encoded member table name, which is two ASCII bytes and two two-byte
    // Hangul. The count must be one to five digits with no sign or other characters, so toInt
    // cannot overflow. For example, "T_결석,3" gives 3, while "T_결석,-1" or an empty count is
    // refused.
    int readCount(const Section& section)
    {
        const bool first = next_ == 0;
        const QByteArray& line = take(section);
        const QByteArray name = Cp949::encode(section.table) + ',';
        if (first && line.left(6).trimmed() != Cp949::encode(section.table))
            refuse(next_, section.table, QStringLiteral("첫 줄이 T_회원 머리줄이 아닙니다."), kNotTransferFile);
        if (!line.startsWith(name))
            refuse(next_, section.table, QStringLiteral("%1 머리줄이 있어야 할 자리입니다.").arg(section.table));
        const QByteArray count = line.mid(name.size()).trimmed();
        bool ok = !count.isEmpty() && count.size() <= 5;
        for (const char c : count)
            ok = ok && c >= '0' && c <= '9';
        if (!ok)
            refuse(next_, section.table, QStringLiteral("자료 수가 숫자가 아닙니다."));
        return count.toInt();
    }

    Records readSection(const Section& section)
    {
        const int count = readCount(section);
        // The member section must hold exactly one record: a count of 0 is refused under the
        // kNoMember headline and any other count under kBadFile.
        if (section.table == sections().first().table && count != 1)
            refuse(next_, section.table, QStringLiteral("회원 자료는 한 건이어야 합니다."), count == 0 ? kNoMember : kBadFile);
        Records records;
        QSet<QStringList> seen;
        for (int i = 0; i < count; ++i) {
            records << readRecord(section, take(section));
            // The identity is built from the values of the section's identity columns, with a null
            // value becoming an empty string. The member section has no identity columns, so it
            // skips the duplicate check. A repeat is refused at the line of its second occurrence.
            QStringList identity;
            for (const QString& column : section.identity)
                identity << records.last().value(column).toString();
            if (!identity.isEmpty() && seen.contains(identity))
                refuse(next_, section.table, QStringLiteral("같은 자료(%1)가 두 번 있습니다.").arg(identity.join(QLatin1Char('/'))));
            seen.insert(identity);
        }
        return records;
    }

    Record readRecord(const Section& section, const QByteArray& line)
    {
        // Checking the length first keeps every mid below inside the line. Each field after the
        // first must have a comma at start - 1. With widths 10, 2 and 10, the line is 24 bytes
        // long and the commas sit at bytes 10 and 13. Fields that are not carried get only their
        // comma checked, never their content.
        if (line.size() != section.lineLength())
            refuse(next_, section.table, QStringLiteral("줄의 길이가 %1바이트가 아니라 %2바이트입니다.")
                                             .arg(section.lineLength()).arg(line.size()));
        Record record;
        int start = 0;
        for (const Field& field : section.fields) {
            if (start > 0 && line.at(start - 1) != ',')
                refuse(next_, section.table, QStringLiteral("%1 앞에 쉼표가 없습니다.").arg(field.column));
            if (section.carries(field))
                record.insert(field.column, readField(section, field, line.mid(start, field.width)));
            start += field.width + 1;
        }
        return record;
    }

    // readRecord passes only carried kinds, so the default branch is not reached from there.
    QVariant readField(const Section& section, const Field& field, const QByteArray& bytes) const
    {
        switch (field.kind) {
        case Kind::Text: return readText(section, field, bytes);
        case Kind::Date: return readDate(section, field, bytes);
        case Kind::Number: return readNumber(section, field, bytes);
        default: return {};
        }
    }

    // Control characters are blanked before trimming. An empty text becomes NULL, except in an
    // identity column, where it stays an empty string.
    QVariant readText(const Section& section, const Field& field, const QByteArray& bytes) const
    {
        const std::optional<QString> decoded = Cp949::decodeField(bytes);
        if (!decoded)
            refuse(next_, section.table, QStringLiteral("%1에 CP949가 아닌 글자가 있습니다.").arg(field.column));
        const QString text = withoutControls(*decoded).trimmed();
        return text.isEmpty() && !section.identity.contains(field.column) ? QVariant() : QVariant(text);
    }

    QVariant readDate(const Section& section, const Field& field, const QByteArray& bytes) const
    {
        // Only the exact kNullDate bytes count as empty. Any other text must pass
        // DateText::isDateText and have dashes at positions 4 and 7. It is returned as text, not
        // as a QDate.
        if (bytes == kNullDate) {
            if (field.required)
                refuse(next_, section.table, QStringLiteral("%1이(가) 비어 있습니다.").arg(field.column));
            return {};
        }
        const QString text = QString::fromLatin1(bytes);
        if (!DateText::isDateText(text) || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
            refuse(next_, section.table, QStringLiteral("%1이(가) 날짜가 아닙니다.").arg(field.column));
        return text;
    }

    QVariant readNumber(const Section& section, const Field& field, const QByteArray& bytes) const
    {
        // The pattern allows an optional minus, then digits, then trailing blanks only, so leading
        // blanks are refused just as numberField never writes them. toLongLong fails on overflow,
        // so an oversized digit run is refused too.
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]+ *$"));
        bool ok = whole.match(QString::fromLatin1(bytes)).hasMatch();
        const qint64 value = ok ? bytes.trimmed().toLongLong(&ok) : 0;
        if (!ok)
            refuse(next_, section.table, QStringLiteral("%1이(가) 정수가 아닙니다.").arg(field.column));
        return value;
    }

    QList<QByteArray> lines_;
    int next_ = 0;   // index of the next line to read; after a take, the number of the line taken
};

}

// The sum of the field widths plus one comma between each pair of fields: widths 10, 2 and 10 give
// 22 + 2 = 24.
int Section::lineLength() const
{
    int length = int(fields.size()) - 1;
    for (const Field& field : fields)
        length += field.width;
    return length;
}

// Blank, BlankDate and Zero fields are written but never read back into a Record.
bool Section::carries(const Field& field) const
{
    return field.kind == Kind::Text || field.kind == Kind::Date || field.kind == Kind::Number;
}

QStringList Section::carriedColumns() const
{
    QStringList columns;
    for (const Field& field : fields)
        if (carries(field))
            columns << field.column;
    return columns;
}

// Built once on the first call, with the member section first. Both encode and Reader pair
// sections with Contents entries by index.
const QList<Section>& sections()
{
    static const QList<Section> all = QList<Section>{memberSection()} + recordSections();
    return all;
}

// Printable ASCII takes the fast path: one byte per character, cut at the width and padded with
// blanks. Any text holding a non-ASCII or control character goes to Cp949::padBytes after its
// controls are blanked.
QByteArray fixedText(const QString& text, int width)
{
    // Most fields are numbers, codes and dates in plain ASCII: one byte a character.
    bool plain = true;
    for (const QChar c : text)
        plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (plain) {
        const QByteArray bytes = text.left(width).toLatin1();
        return bytes + QByteArray(width - bytes.size(), ' ');
    }
    return Cp949::padBytes(withoutControls(text), width);
}

// Separators and control characters are dropped, not replaced.
QString fileNamePart(const QString& text)
{
    QString part;
    for (const QChar c : text)
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control)
            part += c;
    return part;
}

// A comma goes before every field after the first, so the line matches lineLength when each field
// returns its full width.
QByteArray encodeRecord(const Section& section, const Record& record)
{
    QByteArray line;
    line.reserve(section.lineLength());
    for (const Field& item : section.fields) {
        if (!line.isEmpty())
            line += ',';
        line += field(section, item, record);
    }
    return line;
}

// Every section header is written, with a count of 0 when it has no rows. Missing Contents entries
// become empty sections, and entries beyond the twelfth are ignored. The count is written without
// padding.
QByteArray encode(const Contents& contents)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < sections().size(); ++i) {
        const Section& section = sections().at(i);
        const Records& records = i < contents.size() ? contents.at(i) : Records();
        bytes += Cp949::encode(section.table) + ',' + QByteArray::number(records.size()) + "\r\n";
        for (const Record& record : records)
            bytes += encodeRecord(section, record) + "\r\n";
    }
    return bytes;
}

// The message is the headline, a CR, then "<line>번째 줄 (<section>): <reason>".
Refused::Refused(const QString& headline, int line, const QString& section, const QString& reason)
    : UserError(QStringLiteral("%1\r%2번째 줄 (%3): %4").arg(headline).arg(line).arg(section, reason)),
      line_(line), section_(section), reason_(reason)
{
}

// Nothing is returned until the whole file has passed every check.
Contents decode(const QByteArray& bytes)
{
    return Reader(bytes).read();
}

}
