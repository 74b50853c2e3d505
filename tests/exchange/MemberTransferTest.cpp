/*
 * Tests moving a member between dojangs: finding leavers, writing a leaver's file, and enrolling
 * what it holds in a second database. For the round trips, read gathers the leaver's rows and
 * encode and decode pass them through bytes as a file would, before enrol takes them. Helpers fill
 * one leaver with a row in every carried table, read those rows back per section, and count rows
 * everywhere. With those counts a refused or duplicate enrolment can be shown to write nothing.
 * Tests that set Clock's today reset it at the end.
 */
#include "common/Clock.h"
#include "common/Cp949.h"
#include "datastore/Query.h"
#include "exchange/MemberTransfer.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

using namespace TransferFormat;

// The member number fillLeaver is given in every test that uses it.
const QString kLeaver = QStringLiteral("200801005");

// An unreadable file gives an empty array, which is why the golden test first asserts the golden
// file is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the joining dojang stores of rows as they left: a blank text is '',
// a blank code stays NULL.
QList<QVariantList> asArriving(const Section& section, QList<QVariantList> rows)
{
    // Positions come from carriedColumns, the same order rowsOf selects, so `at` addresses
    // field.column in each row; a field that is not carried gives -1 and is skipped.
    const QStringList columns = section.carriedColumns();
    for (QVariantList& row : rows)
        for (const Field& field : section.fields)
            if (const qsizetype at = columns.indexOf(field.column);
                at >= 0 && field.kind == Kind::Text && !field.column.endsWith(QStringLiteral("코드")) && row[at].isNull())
                row[at] = QString(QLatin1String(""));
    return rows;
}

// One leaver with a row in every table: a Hangul name at its width, a Latin
// name, a remark with a comma and a line break, NULL and zero dates, and
// halves that round to the even neighbour.
void fillLeaver(TestData& data, const QString& number)
{
    // The number quoted once for every %1 in the inserts below.
    const QString n = QStringLiteral("'%1'").arg(number);
    data.exec(QStringLiteral(
        "INSERT INTO T_회원 (회원번호, 회원명, 회원명영, 회원명한문, 성별, 부별코드, 급품코드, 주민등록번호, 양력음력, "
        "생년월일, 지역코드, 입관일, 최초입관일, 퇴관일, 퇴관사유코드, 휴관일, 복관일퇴, 전화번호, 핸드폰번호, 이메일, "
        "우편번호, 주소, 학교, 학년, 반, 타학원수강, 기타사항, 납부일자, 수련비, 납부은행, 입관동기코드, 코스코드) "
        "VALUES (%1, '남궁민수아', 'Namgung Minsua', '南宮', '남', '03', '05', '010203-3045678', '양', NULL, 3, "
        "'2008-01-05', '2007-03-01', '2009-06-30', '02', '2009-02-01', '2009-03-01', '234-5678', '010-1234-5678', "
        "'a@b.kr', '123-456', '서울시 마포구 합정동 1-2', '합정초등학교', '초등 2', '3', '피아노, 수영', "
        "'형, 누나와 함께' || char(13) || char(10) || '다님', 25, 50000, '국민', '01', 'A')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_가족사항 VALUES (%1, 1, '부', '남궁아빠', '1970-05-06', '양', '회사원', "
                             "'연락은 저녁에, 늦게', '1899-12-30'), (%1, 2, '모', 'Kim Mother', NULL, '음', NULL, NULL, "
                             "'1998-10-10')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_건의사항 VALUES (%1, 1, '2008-02-01', '차량 시간을 당겨 주세요')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_결석 VALUES (%1, '2008-03-03', '01', '감기', NULL), "
                             "(%1, '2008-03-04', '02', NULL, '가족 여행')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_뱃지지급 VALUES (%1, '01', '2008-04-01'), (%1, '02', NULL)").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_벌점 VALUES (%1, 1, '2008-04-02', '03', '인사를 잘함')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_상장지급 VALUES (%1, '2008-05-05', '01', 1, '개근', NULL)").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_생활기록 VALUES (%1, 1, '2008-05-06', '친구를 도와줌')").arg(n));
    // The round-trip test overwrites these halves, and the A01 to A03 values below, with whole
    // numbers so they arrive unchanged.
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 단증번호, 심사일자, 급품코드, "
                             "E1, E2, E3, E4, E5, E6, 출석률, 승벌점, 평균, 평가, 심사결과평가내용) VALUES "
                             "(%1, '2008-06-01', 12, '체육관', NULL, '2008-05-30', '05', 80, 85, 90, 75, 70, 95, "
                             "37.5, 36.5, 82, '우수', '발차기가 좋음')").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_집중도 (회원번호, 측정일자, 시각본인평균, 종합전체평균) VALUES "
                             "(%1, '2008-07-01', 61, 70)").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, A04, A05, A06, A07, A08, A09, "
                             "A10, A11, A12, 비만도) VALUES (%1, '2008-08-01', 152.3, 37.5, 36.5, 4, 5, 6, 7, 8, 9, "
                             "10, 11, 12, NULL)").arg(n));
    data.exec(QStringLiteral("INSERT INTO T_행사참가 VALUES (%1, 1, '2008-09-01', '01', '여름 캠프', '1박 2일')").arg(n));
}

TEST(MemberTransfer, LeaverFileMatchesTheGoldenFileByteForByte)
{
    TestData data;
    fillLeaver(data, kLeaver);
    // An empty QDate puts no bound on the leaving day.
    const QList<MemberTransfer::Leaver> leavers = MemberTransfer::lookUp(data.session(), QStringLiteral("남궁"), {});
    ASSERT_EQ(leavers.size(), 1);
    const QString path = MemberTransfer::write(data.session(), leavers.first());
    // The name is the resident number without its dash followed by the member name.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("0102033045678남궁민수아.txt"));
    EXPECT_EQ(QFileInfo(path).dir().dirName(), QStringLiteral("퇴관자료"));
    const QByteArray golden = readFile(QStringLiteral(QUENMAR_TEST_DATA "/exchange/data/transfer.txt"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFile(path), golden);
}

TEST(MemberTransfer, LookUpFindsLeaversByEscapedNamePrefixAndDay)
{
    TestData data;
    data.exec(QStringLiteral(
        "INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 퇴관일, 주민등록번호) VALUES "
        "('200901001', '김철수', '03', '2009-01-02', '2009-05-01', '1'), ('200901002', '김영희', '01', NULL, "
        "'2009-05-02', '2'), ('200901003', '김민수', '01', '2009-01-02', NULL, '3'), "
        "('200901004', '%김', '01', NULL, '2009-05-01', '4'), ('200901005', '이김', '01', NULL, '2009-05-01', '5')"));
    // Collects the member numbers lookUp returns, in its order.
    const auto numbers = [&](const QString& prefix, const QDate& day) {
        QStringList found;
        for (const MemberTransfer::Leaver& leaver : MemberTransfer::lookUp(data.session(), prefix, day))
            found << leaver.memberNumber;
        return found;
    };
    // 김민수 has no 퇴관일 and is no leaver. In this and the next list, the member with 부별코드 '03' comes
    // last.
    EXPECT_EQ(numbers(QStringLiteral("김"), {}), (QStringList{"200901002", "200901001"}));
    EXPECT_EQ(numbers(QString(), QDate(2009, 5, 1)), (QStringList{"200901004", "200901005", "200901001"}));
    // "%" matches only the name beginning with it, so it is not taken as a wildcard; "이김" is never
    // found by "김", since only a leading match counts.
    EXPECT_EQ(numbers(QStringLiteral("%"), {}), QStringList{"200901004"});
    const MemberTransfer::Leaver first = MemberTransfer::lookUp(data.session(), QStringLiteral("김영"), {}).first();
    // A NULL 입관일 comes back as an empty string, while 부별코드 '01' fills the division.
    EXPECT_EQ(first.joinDate, QString());
    EXPECT_FALSE(first.division.isEmpty());
}

TEST(MemberTransfer, FileNameLosesPathSeparatorsAndControlCharacters)
{
    TestData data;
    // Spaces around name and resident number are trimmed, "/", "\" and the tab are dropped, and
    // the dash goes: " 010203-3045678 " gives "0102033045678".
    const MemberTransfer::Leaver leaver{"200901001", QStringLiteral(" 홍/길\\동\t "), {}, {}, QStringLiteral(" 010203-3045678 ")};
    EXPECT_EQ(QFileInfo(MemberTransfer::exportPath(leaver)).fileName(), QStringLiteral("0102033045678홍길동.txt"));
}

// Every row read back from the joining dojang's file, by section, without
// the member number and in a fixed order.
QList<QVariantList> rowsOf(TestData& data, const Section& section, const QString& number)
{
    // ORDER BY rowid keeps rows in insertion order on both sides, so lists compare position by
    // position.
    Query query(data.session(), QStringLiteral("SELECT %1 FROM %2 WHERE 회원번호 = :n ORDER BY rowid")
                                    .arg(section.carriedColumns().join(", "), section.table));
    query.setText("n", number);
    query.open();
    QList<QVariantList> rows;
    for (bool more = query.first(); more; more = query.next()) {
        QVariantList row;
        for (int i = 0; i < query.fieldCount(); ++i)
            row << (query.value(i).isNull() ? QVariant() : QVariant(query.value(i).toString()));
        rows << row;
    }
    return rows;
}

// A trainee with plain values (whole numbers, no line breaks, real dates)
// arrives with every carried column as it left.
TEST(MemberTransfer, ExportedTraineeArrivesWithEveryCarriedRow)
{
    // The joining day is 2009-07-15, so new numbers come from the 200907 series.
    Clock::setToday(QDate(2009, 7, 15));
    Contents contents;
    QHash<QString, QList<QVariantList>> leaving;
    {
        TestData from;
        fillLeaver(from, kLeaver);
        // The remark without its CR LF, a NULL in place of the zero date, and whole numbers in
        // place of the halves keep every value unchanged through the trip.
        from.exec("UPDATE T_회원 SET 기타사항 = '형, 누나와 함께' WHERE 회원번호 = '200801005'");
        from.exec("UPDATE T_가족사항 SET 결혼기념일 = NULL WHERE 순번 = 1");
        from.exec("UPDATE T_심사 SET 출석률 = 37, 승벌점 = 36");
        from.exec("UPDATE T_체력측정 SET A01 = 152, A02 = 37, A03 = 36, 비만도 = 0");
        // The leaving rows are taken while `from` is still open, inside this block.
        contents = decode(encode(MemberTransfer::read(from.session(), kLeaver)));
        for (const Section& section : sections())
            leaving[section.table] = rowsOf(from, section, kLeaver);
    }
    TestData to;
    // An existing 200907001 makes 200907002 the next number.
    to.exec("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200907001', '기존')");
    const MemberTransfer::Enrolled enrolled = MemberTransfer::enrol(to.session(), contents, Clock::today());
    EXPECT_EQ(enrolled.memberNumber, QStringLiteral("200907002"));
    EXPECT_EQ(enrolled.name, QStringLiteral("남궁민수아"));
    for (const Section& section : sections()) {
        EXPECT_FALSE(leaving[section.table].isEmpty()) << section.table.toStdString();
        EXPECT_EQ(rowsOf(to, section, enrolled.memberNumber), asArriving(section, leaving[section.table])) << section.table.toStdString();
    }
    Query member(to.session(), "SELECT * FROM T_회원 WHERE 회원번호 = '200907002'");
    member.open();
    ASSERT_TRUE(member.first());
    EXPECT_EQ(member.text("입관일"), QStringLiteral("2009-07-15"));
    // 지역코드 arrives as 0 though the leaver held 3, and each column below arrives NULL though
    // fillLeaver filled them.
    EXPECT_EQ(member.value("지역코드").toInt(), 0);
    for (const char* column : {"퇴관일", "휴관일", "퇴관사유코드", "복관일휴", "복관일퇴", "최종퇴관일", "핸드폰번호",
                               "이메일", "납부은행", "코스코드"})
        EXPECT_TRUE(member.isNull(column)) << column;
    // The leaver's motive '01' is logged with the day of joining here.
    EXPECT_EQ(to.scalar("SELECT 입관동기코드 || ' ' || 입관일 FROM T_입관동기별현황 WHERE 회원번호 = '200907002'"),
              QStringLiteral("01 2009-07-15"));
    // The July column of the year's counts rises by one.
    EXPECT_EQ(to.scalar("SELECT 입관07 FROM T_인원현황 WHERE 년도 = 2009").toInt(), 1);
    Clock::setToday({});
}

// Two files in one month are numbered one after the other, after the
// month's highest number, passing over a number a deleted member's payments
// still hold; a blank motive logs nothing but the joining still counts.
TEST(MemberTransfer, ImportsOfOneMonthTakeTheNextFreeNumbers)
{
    // The joining day is in May 2009, so numbers come from the 200905 series.
    Clock::setToday(QDate(2009, 5, 20));
    Contents contents;
    {
        TestData from;
        fillLeaver(from, kLeaver);
        // A NULL motive is the blank motive of the comment above.
        from.exec("UPDATE T_회원 SET 입관동기코드 = NULL");
        contents = decode(encode(MemberTransfer::read(from.session(), kLeaver)));
    }
    TestData to;
    to.exec("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200905001', '기존')");
    // A payment still held by 200905002 keeps that number taken though no member has it, so the
    // first import gets 200905003.
    to.exec("INSERT INTO T_수련비납부 (회원번호, 년월분, 납부액) VALUES ('200905002', '200905', 50000)");
    const QString first = MemberTransfer::enrol(to.session(), contents, Clock::today()).memberNumber;
    // A different resident number makes the second file another trainee rather than a duplicate.
    contents[0][0][QStringLiteral("주민등록번호")] = QStringLiteral("020304-4056789");   // his sister
    const QString second = MemberTransfer::enrol(to.session(), contents, Clock::today()).memberNumber;
    EXPECT_EQ(first, QStringLiteral("200905003"));
    EXPECT_EQ(second, QStringLiteral("200905004"));
    EXPECT_EQ(to.count("T_입관동기별현황"), 0);
    EXPECT_EQ(to.scalar("SELECT 입관05 FROM T_인원현황 WHERE 년도 = 2009").toInt(), 2);
    // The second member's two absences show the second enrolment carried its rows too.
    EXPECT_EQ(to.scalar("SELECT COUNT(*) FROM T_결석 WHERE 회원번호 = '200905004'").toInt(), 2);
    Clock::setToday({});
}

// Sums both statistics tables and every section's table.
int rowsEverywhere(TestData& data)
{
    int rows = data.count("T_입관동기별현황") + data.count("T_인원현황");
    for (const Section& section : sections())
        rows += data.count(section.table);
    return rows;
}

// The same file read twice, or another copy of it: the trainee is enrolled
// once and the second reading says who he is, writing nothing. Without a
// resident number his name, birth date and first joining date tell him
// apart; once he has left here he may come back with a new file.
TEST(MemberTransfer, ATraineeEnrolledAlreadyIsNotEnrolledTwice)
{
    Contents contents;
    {
        TestData from;
        fillLeaver(from, kLeaver);
        from.exec("UPDATE T_회원 SET 생년월일 = '2001-02-03'");
        contents = decode(encode(MemberTransfer::read(from.session(), kLeaver)));
    }
    Contents withoutResident = contents;
    withoutResident[0][0].remove(QStringLiteral("주민등록번호"));
    Contents otherBirthday = withoutResident;
    otherBirthday[0][0][QStringLiteral("생년월일")] = QStringLiteral("2001-02-04");
    Contents dashless = contents;
    dashless[0][0][QStringLiteral("주민등록번호")] = QStringLiteral("0102033045678");

    // Holds references to the Contents objects above, which outlive the loop.
    struct Case {
        const char* name;
        const Contents& first;
        const Contents& second;
        bool twice;
    };
    const Case cases[] = {
        {"same file", contents, contents, false},
        {"resident number written without its dash", contents, dashless, false},
        {"no resident number: name, birth date and first joining", withoutResident, withoutResident, false},
        {"no resident number, another birth date", withoutResident, otherBirthday, true},
    };
    for (const Case& c : cases) {
        TestData to;
        // Each case starts from a fresh database, so nothing carries over between cases.
        const MemberTransfer::Enrolled first = MemberTransfer::enrol(to.session(), c.first, QDate(2009, 5, 20));
        const int before = rowsEverywhere(to);
        // Another birth date with no resident number makes another trainee, so a second member is
        // enrolled.
        if (c.twice) {
            EXPECT_NO_THROW(MemberTransfer::enrol(to.session(), c.second, QDate(2009, 5, 20))) << c.name;
            EXPECT_EQ(to.count("T_회원"), 2) << c.name;
            continue;
        }
        try {
            MemberTransfer::enrol(to.session(), c.second, QDate(2009, 5, 20));
            ADD_FAILURE() << c.name << ": enrolled twice";
        } catch (const UserError& refused) {
            EXPECT_EQ(refused.message(), MemberTransfer::alreadyEnrolledMessage(first)) << c.name;
            EXPECT_TRUE(refused.message().contains(first.memberNumber)) << c.name;
            EXPECT_TRUE(refused.message().contains(QStringLiteral("남궁민수아"))) << c.name;
        }
        EXPECT_EQ(rowsEverywhere(to), before) << c.name;

        // Once he has left, a new file enrols him again.
        to.exec("UPDATE T_회원 SET 퇴관일 = '2009-06-30'");
        // A later day after the 퇴관일 set just above.
        EXPECT_NO_THROW(MemberTransfer::enrol(to.session(), c.second, QDate(2009, 7, 1))) << c.name;
    }
}

// Blank texts arrive as '', one value for "nothing" with what is typed here;
// a blank code stays NULL, naming no row of its list.
TEST(MemberTransfer, BlankTextsArriveEmptyAndBlankCodesNull)
{
    Contents contents;
    {
        TestData from;
        fillLeaver(from, kLeaver);
        // A NULL text, a blank text, a NULL code and an empty code.
        from.exec("UPDATE T_회원 SET 학교 = NULL, 반 = '  ', 부별코드 = NULL, 급품코드 = ''");
        contents = decode(encode(MemberTransfer::read(from.session(), kLeaver)));
    }
    TestData to;
    const QString number = MemberTransfer::enrol(to.session(), contents, QDate(2009, 5, 20)).memberNumber;
    Query member(to.session(), "SELECT 학교, 반, 부별코드, 급품코드 FROM T_회원 WHERE 회원번호 = :n");
    member.setText("n", number);
    member.open();
    ASSERT_TRUE(member.first());
    EXPECT_FALSE(member.isNull("학교"));
    EXPECT_EQ(member.text("학교"), QString());
    // The blank 반 is kept rather than turned NULL.
    EXPECT_FALSE(member.isNull("반"));
    EXPECT_TRUE(member.isNull("부별코드"));
    // The empty 급품코드 arrives NULL, as a blank code.
    EXPECT_TRUE(member.isNull("급품코드"));
    // Only the second family row held NULL 직업 and 비고, and both arrive as ''.
    EXPECT_EQ(to.scalar("SELECT COUNT(*) FROM T_가족사항 WHERE 직업 = '' AND 비고 = ''").toInt(), 1);
    // Each absence row held one NULL remark; none stays NULL.
    EXPECT_EQ(to.scalar("SELECT COUNT(*) FROM T_결석 WHERE 비고 IS NULL OR 비고2 IS NULL").toInt(), 0);
}

// Mutated files: each is read whole and enrolled, or refused with nothing
// written at all.
TEST(MemberTransfer, RefusedFilesWriteNothing)
{
    QByteArray good;
    {
        TestData from;
        fillLeaver(from, kLeaver);
        good = encode(MemberTransfer::read(from.session(), kLeaver));
    }
    TestData to;
    // A fixed seed makes the 400 mutations the same on every run.
    QRandomGenerator random(2026);
    int refusedFiles = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        const int at = random.bounded(int(bytes.size()));
        // Overwrite one byte, drop one to four bytes, or cut the file short.
        switch (random.bounded(3)) {
        case 0: bytes[at] = char(random.bounded(256)); break;
        case 1: bytes.remove(at, 1 + random.bounded(4)); break;
        default: bytes.truncate(at); break;
        }
        const int before = rowsEverywhere(to);
        try {
            // Every outcome is either an enrolment that adds rows or a Refused that adds none.
            MemberTransfer::enrol(to.session(), decode(bytes), QDate(2009, 5, 20));
            EXPECT_GT(rowsEverywhere(to), before);
            to.exec("UPDATE T_회원 SET 퇴관일 = '2009-05-21'");   // gone again: the next copy is no duplicate
        } catch (const Refused&) {
            ++refusedFiles;
            EXPECT_EQ(rowsEverywhere(to), before);
        }
    }
    // At least one refusal shows the mutations do reach the file checks.
    EXPECT_GT(refusedFiles, 0);
}

TEST(MemberTransfer, IncomingFilesAreTheTextFilesOfTheFolderInAnyCase)
{
    TestData data;
    const QDir folder(data.folder() + "/입관자료");
    // Empty files suffice, since only names are listed.
    for (const char* name : {"b.TXT", "a.txt", "c.csv"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Both cases of the .txt extension are taken and the .csv skipped; names come sorted, a.txt
    // first though b.TXT was made first.
    EXPECT_EQ(MemberTransfer::incomingFiles(), (QStringList{"a.txt", "b.TXT"}));
}

}
