/*
 * Checks TransferFormat, the fixed-width CP949 layout of the member transfer file: sections()
 * gives the sections in a fixed order, each a table with fields of set widths. encodeRecord lays
 * out one record as a line, encode and decode turn whole Contents into file bytes and back, and
 * decode throws Refused naming the line and section at fault. sectionOf, startOf and fieldBytes
 * find a field's place by adding each width plus one separator byte, the same arithmetic the
 * expected line lengths rest on.
 */
#include "common/Cp949.h"
#include "exchange/TransferFormat.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>

namespace {

using namespace TransferFormat;

// Throws instead of returning when the table is unknown, so a misspelt table name in a case fails
// the test loudly.
const Section& sectionOf(const QString& table)
{
    for (const Section& section : sections())
        if (section.table == table)
            return section;
    throw std::logic_error("no such section");
}

// Positions are 1-based and each field is followed by one separator byte: a first field ten bytes
// wide puts the next at 1 + 10 + 1 = 12, where 회원명영 is expected. Returns -1 for a column the
// section lacks.
int startOf(const Section& section, const QString& column)
{
    int start = 1;
    for (const Field& field : section.fields) {
        if (field.column == column)
            return start;
        start += field.width + 1;
    }
    return -1;
}

// The line lengths and positions the joining dojang's reader relies on.
TEST(TransferFormat, SectionsKeepTheirOrderAndLineLengths)
{
    // Each length is the field widths plus one separator between fields: T_뱃지지급's 13 is two bytes,
    // the comma at index 2, then ten.
    const QList<QPair<QString, int>> expected = {
        {"T_회원", 796},     {"T_가족사항", 345}, {"T_건의사항", 280}, {"T_결석", 525},
        {"T_뱃지지급", 13},  {"T_벌점", 283},     {"T_상장지급", 539}, {"T_생활기록", 280},
        {"T_심사", 447},     {"T_집중도", 178},   {"T_체력측정", 192}, {"T_행사참가", 309},
    };
    ASSERT_EQ(sections().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sections().at(i).table, expected[i].first);
        EXPECT_EQ(sections().at(i).lineLength(), expected[i].second) << expected[i].first.toStdString();
    }
    const Section& member = sections().first();
    // These starts are 1-based, as startOf counts, and pin fields deep into the 796-byte member
    // line.
    const QList<QPair<QString, int>> starts = {{"회원명영", 12}, {"생년월일", 81}, {"지역코드", 92}, {"전화번호", 166},
                                               {"타학원수강", 270}, {"납부일자", 727}, {"입관동기코드", 731},
                                               {"수련비", 762}, {"시간", 792}};
    for (const auto& [column, start] : starts)
        EXPECT_EQ(startOf(member, column), start) << column.toStdString();
}

// One column written alone through encodeRecord, with the bytes expected in that column's slot;
// every other column is left out of the record.
struct FieldCase {
    const char* what;
    const char* table;
    const char* column;
    QVariant value;
    QByteArray expected;   // the field's bytes, CP949
};

// Same walk as startOf but 0-based, returning the field's width of bytes, or empty when the column
// is missing.
QByteArray fieldBytes(const Section& section, const QString& column, const QByteArray& line)
{
    int start = 0;
    for (const Field& field : section.fields) {
        if (field.column == column)
            return line.mid(start, field.width);
        start += field.width + 1;
    }
    return {};
}

TEST(TransferFormat, FieldsAreWrittenAtTheirWidths)
{
    // A Hangul syllable takes two CP949 bytes, so 회원명's ten bytes hold five.
    const auto cp = [](const char* text) { return Cp949::encode(QString::fromUtf8(text)); };
    // A sixth syllable is cut off whole; after a leading "a" only four fit in the nine bytes left
    // and a blank fills the tenth. CR, LF and tab each become one blank. Missing, empty and
    // 1899-12-30 dates all write NULL; numbers round half to even, also below zero. 입관일 is always
    // NULL, 지역코드 always 0 and 퇴관사유코드 always blank, whatever the value.
    const FieldCase cases[] = {
        {"Hangul name at its width", "T_회원", "회원명", QStringLiteral("남궁민수아"), cp("남궁민수아")},
        {"Hangul cut between characters", "T_회원", "회원명", QStringLiteral("남궁민수아름"), cp("남궁민수아")},
        {"cut never splits a character", "T_회원", "회원명", QStringLiteral("a남궁민수아"), cp("a남궁민수 ")},
        {"Latin padded", "T_회원", "회원명영", QStringLiteral("Kim"), "Kim" + QByteArray(27, ' ')},
        {"NULL text", "T_회원", "성별", QVariant(), "  "},
        {"line break and tab become blanks", "T_결석", "비고", QStringLiteral("a\r\nb\tc"),
         "a  b c" + QByteArray(249, ' ')},
        {"comma kept", "T_건의사항", "건의사항", QStringLiteral("a,b"), "a,b" + QByteArray(252, ' ')},
        {"date", "T_회원", "생년월일", QStringLiteral("2001-02-03"), "2001-02-03"},
        {"NULL date", "T_회원", "생년월일", QVariant(), "NULL      "},
        {"empty date", "T_회원", "생년월일", QStringLiteral(""), "NULL      "},
        {"zero date", "T_회원", "생년월일", QStringLiteral("1899-12-30"), "NULL      "},
        {"half up to even", "T_심사", "평균", 37.5, "38           "},
        {"half down to even", "T_심사", "평균", 36.5, "36           "},
        {"negative half", "T_심사", "승벌점", -2.5, "-2           "},
        {"NULL number", "T_심사", "E1", QVariant(), "0            "},
        {"narrow number", "T_회원", "납부일자", 25, "25 "},
        {"not carried", "T_회원", "입관일", QStringLiteral("2009-01-01"), "NULL      "},
        {"region always 0", "T_회원", "지역코드", 7, "0"},
        {"status code blank", "T_회원", "퇴관사유코드", QStringLiteral("03"), "  "},
    };
    for (const FieldCase& c : cases) {
        const Section& section = sectionOf(QString::fromUtf8(c.table));
        const QByteArray line = encodeRecord(section, {{QString::fromUtf8(c.column), c.value}});
        // Every line has its section's full length whichever single column was set, so absent
        // columns are filled too.
        EXPECT_EQ(line.size(), section.lineLength()) << c.what;
        EXPECT_EQ(fieldBytes(section, QString::fromUtf8(c.column), line), c.expected) << c.what;
    }
}

// 1000 needs four digits and 납부일자 is three wide, as "25 " shows, so writing throws rather than
// cutting the number.
TEST(TransferFormat, NumberTooWideForItsFieldIsRefusedOnWriting)
{
    EXPECT_THROW(encodeRecord(sectionOf("T_회원"), {{"납부일자", 1000}}), UserError);
}

// Contents holds one record list for each section in sections() order: index 0 members, 1 family,
// 3 absences, 4 badges; the others, 2 included, stay empty.
Contents sample()
{
    Contents contents(sections().size());
    // 기타사항 carries a comma inside a field, and 생일 is given only for the second family row.
    contents[0] << Record{{"회원명", QStringLiteral("홍길동")}, {"입관동기코드", QStringLiteral("01")},
                          {"기타사항", QStringLiteral("형, 누나")}, {"생년월일", QStringLiteral("2001-02-03")},
                          {"수련비", 50000}};
    contents[1] << Record{{"순번", 1}, {"성명", QStringLiteral("홍아빠")}}
                << Record{{"순번", 2}, {"성명", QStringLiteral("홍엄마")}, {"생일", QStringLiteral("1970-05-06")}};
    contents[3] << Record{{"결석일자", QStringLiteral("2009-03-02")}, {"비고", QStringLiteral("감기")}};
    contents[4] << Record{{"뱃지코드", QStringLiteral("01")}, {"지급일자", QStringLiteral("2009-04-01")}};
    return contents;
}

TEST(TransferFormat, DecodeGivesBackWhatWasEncoded)
{
    // Columns never set come back null, dates as text and 수련비 as a number; 입관일 is not carried, so
    // its key is absent rather than null.
    const Contents read = decode(encode(sample()));
    ASSERT_EQ(read.size(), sections().size());
    EXPECT_EQ(read[0].size(), 1);
    EXPECT_EQ(read[0][0].value("회원명"), QStringLiteral("홍길동"));
    EXPECT_EQ(read[0][0].value("기타사항"), QStringLiteral("형, 누나"));
    EXPECT_EQ(read[0][0].value("생년월일"), QStringLiteral("2001-02-03"));
    EXPECT_TRUE(read[0][0].value("최초입관일").isNull());
    EXPECT_TRUE(read[0][0].value("학교").isNull());
    EXPECT_EQ(read[0][0].value("수련비").toLongLong(), 50000);
    EXPECT_FALSE(read[0][0].contains("입관일"));
    ASSERT_EQ(read[1].size(), 2);
    EXPECT_EQ(read[1][1].value("생일"), QStringLiteral("1970-05-06"));
    EXPECT_TRUE(read[1][0].value("생일").isNull());
    EXPECT_EQ(read[3][0].value("비고"), QStringLiteral("감기"));
    EXPECT_EQ(read[4][0].value("뱃지코드"), QStringLiteral("01"));
    EXPECT_TRUE(read[2].isEmpty());
}

// An older writer cut a Hangul character in half at a field's end: the half
// is dropped, the rest of the name kept.
TEST(TransferFormat, HalfCharacterAtAFieldEndIsDropped)
{
    // The first line is the T_회원 header, so name is the offset of the member line, where the
    // ten-byte name field begins.
    QByteArray bytes = encode(sample());
    const qsizetype name = bytes.indexOf("\r\n") + 2;
    const QByteArray hangul = Cp949::encode(QStringLiteral("가나다라마"));
    // Four syllables fill eight bytes, a blank follows, and the first byte of the fifth syllable
    // sits last without its second byte.
    bytes.replace(name, 10, hangul.left(8) + ' ' + hangul.at(8));   // a lead byte alone in the last place
    const Contents read = decode(bytes);
    EXPECT_EQ(read[0][0].value("회원명"), QStringLiteral("가나다라"));
}

// Edits the CR-free lines of sample(); line is the 1-based line decode must name, section the
// section it must name, headline the start of its message.
struct Mutation {
    const char* what;
    std::function<void(QList<QByteArray>&)> apply;   // on the lines, without CR LF
    int line;
    const char* section;
    const char* headline = nullptr;   // the general one when unset
};

// Start is 1-based like startOf, and the bytes replace as many as they are long, so the line keeps
// its length.
void replaceAt(QByteArray& line, int start, const QByteArray& bytes)
{
    line.replace(start - 1, bytes.size(), bytes);
}

// Lines of sample(): 1 T_회원,1  2 member  3 T_가족사항,2  4-5 family
// 6 T_건의사항,0  7 T_결석,1  8 absence  9 T_뱃지지급,1  10 badge  11 T_벌점,0 ...
TEST(TransferFormat, AFaultyFileIsRefusedNamingItsLineAndSection)
{
    const Mutation cases[] = {
        {"bad first header", [](auto& l) { l[0] = "회원,1"; }, 1, "T_회원", "입관자료 파일인지 확인하세요."},
        {"no member", [](auto& l) { l[0] = Cp949::encode(QStringLiteral("T_회원,0")); l.removeAt(1); }, 1, "T_회원",
         "입관자료가 존재하지 않는 파일입니다."},
        {"two members", [](auto& l) { l[0] = Cp949::encode(QStringLiteral("T_회원,2")); l.insert(1, l[1]); }, 1,
         "T_회원"},
        {"wrong section name", [](auto& l) { l[5] = Cp949::encode(QStringLiteral("T_건의,0")); }, 6, "T_건의사항"},
        {"sections out of order",
         [](auto& l) { l[5] = Cp949::encode(QStringLiteral("T_결석,0")); }, 6, "T_건의사항"},
        {"count not a number", [](auto& l) { l[2] = Cp949::encode(QStringLiteral("T_가족사항,x")); }, 3, "T_가족사항"},
        {"count above the lines", [](auto& l) { l[2] = Cp949::encode(QStringLiteral("T_가족사항,3")); }, 6,
         "T_가족사항"},
        {"count below the lines", [](auto& l) { l[2] = Cp949::encode(QStringLiteral("T_가족사항,1")); }, 5,
         "T_건의사항"},
        {"short record", [](auto& l) { l[7].chop(1); }, 8, "T_결석"},
        {"long record", [](auto& l) { l[7] += ' '; }, 8, "T_결석"},
        {"comma missing", [](auto& l) { l[9][2] = ' '; }, 10, "T_뱃지지급"},
        {"bad date", [](auto& l) { replaceAt(l[7], 1, "2009-02-30"); }, 8, "T_결석"},
        {"slashed date", [](auto& l) { replaceAt(l[7], 1, "2009/03/02"); }, 8, "T_결석"},
        {"empty key date", [](auto& l) { replaceAt(l[7], 1, "NULL      "); }, 8, "T_결석"},
        {"bad number", [](auto& l) { replaceAt(l[1], 762, "5000x"); }, 2, "T_회원"},
        {"blank number", [](auto& l) { replaceAt(l[3], 1, "             "); }, 4, "T_가족사항"},
        {"same row twice", [](auto& l) { replaceAt(l[4], 1, "1 "); }, 5, "T_가족사항"},
        {"cut short", [](auto& l) { l = l.mid(0, 12); }, 13, "T_생활기록"},
        {"cut inside a section", [](auto& l) { l = l.mid(0, 4); }, 5, "T_가족사항"},
        // The last header announces one record more than the file holds:
        // the line named is the one where that record is missing.
        {"last count above the lines",
         [](auto& l) {
             const QByteArray header = Cp949::encode(QStringLiteral("T_행사참가,"));
             for (QByteArray& line : l)
                 if (line.startsWith(header))
                     line = header + QByteArray::number(line.mid(header.size()).trimmed().toInt() + 1);
         },
         18, "T_행사참가"},
        {"invalid CP949", [](auto& l) { replaceAt(l[7], 15, "\x80\x80"); }, 8, "T_결석"},
        {"trailing lines", [](auto& l) { l << "extra"; }, 18, "T_행사참가"},
    };
    // Splitting on LF leaves each line ending in CR and an empty piece after the final CR LF.
    QList<QByteArray> lines = encode(sample()).split('\n');
    lines.removeLast();   // after the last CR LF
    for (const Mutation& c : cases) {
        QList<QByteArray> mutated = lines;
        // Drops each CR so the mutations see bare lines; join puts CR LF back before decoding.
        for (QByteArray& line : mutated)
            line.chop(1);
        c.apply(mutated);
        try {
            decode(mutated.join("\r\n") + "\r\n");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Refused& refused) {
            EXPECT_EQ(refused.line(), c.line) << c.what;
            EXPECT_EQ(refused.section(), QString::fromUtf8(c.section)) << c.what;
            EXPECT_TRUE(refused.message().startsWith(c.headline ? QString::fromUtf8(c.headline) : kBadFile)) << c.what;
            EXPECT_TRUE(refused.message().contains(QStringLiteral("%1번째 줄").arg(c.line))) << c.what;
        }
    }
}

// Random damage never crashes the reader: every mutant is read whole or
// refused with a line inside the file.
TEST(TransferFormat, DamagedFilesAreReadOrRefusedNeverCrash)
{
    // The fixed seed makes the 3000 rounds the same on every run.
    const QByteArray good = encode(sample());
    QRandomGenerator random(26);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // One to four edits a round, each overwriting a byte, removing up to eight, inserting one,
        // or truncating; the loop stops once the file is empty.
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = random.bounded(int(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + random.bounded(8)); break;
            case 2: bytes.insert(at, char(random.bounded(256))); break;
            default: bytes.truncate(at); break;
            }
        }
        // A file read whole must still have every section and exactly one member.
        try {
            const Contents read = decode(bytes);
            EXPECT_EQ(read.size(), sections().size());
            EXPECT_EQ(read.first().size(), 1);
        } catch (const Refused& refused) {
            // A file with n line feeds has at most n + 1 lines; one more allows a record found
            // missing after the last line.
            EXPECT_GE(refused.line(), 1);
            EXPECT_LE(refused.line(), bytes.count('\n') + 2);
        }
    }
}

}
