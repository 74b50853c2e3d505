/*
 * Tests the Kukkiwon application: the grade title and code helpers, ageClass and masterDan, and
 * the Print rows fillPrint writes. It also covers the year, round and dan checks made before the
 * online file, the file's name, and its bytes against stored fixture files. SetUp pins Clock's
 * today and points ProgramFolder at the test data folder; TearDown resets both so that later tests
 * see neither. applicants() loads exam 12 and keeps the chosen member numbers in listed order,
 * which fillPrint and writeOnlineFile then receive.
 */
#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "common/UserError.h"
#include "datastore/CachedTable.h"
#include "exams/KukkiwonApplicants.h"
#include "exams/KukkiwonApplication.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace KukkiwonApplication;
using KukkiwonApplicants::Applicant;

// A file that cannot be opened gives an empty array, which the fixture test rejects before
// comparing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Four applicants of exam 12 and their earlier Kukkiwon exams; the poom
// grades are the association's names ("단보" … "4품단보") added to the
// delivered grades.
class KukkiwonApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed today keeps age classes and printed dates the same on every run.
        Clock::setToday(QDate(2026, 12, 12));
        ProgramFolder::setPath(data.folder());
        // The dojang and master names carry spaces, which Print keeps and the file name drops.
        data.exec("UPDATE T_도장정보 SET 도장명 = '한 울 태권도장', 단체가입번호 = '서울-0458', 전화번호 = '02-443-2000', "
                  "관장명 = '김 정훈', 단 = '7단', 단증번호 = '07-0123456', 구 = '송파구', 태권도협회 = '서울특별시태권도협회'");
        data.exec("INSERT INTO T_급품코드 (급품코드, 급품명) VALUES ('24', '단보'), ('25', '2품단보'), ('26', '3품단보'), "
                  "('27', '4품단보')");
        // 200901003 has a long name, English name and address for the cut fixture. 200901004 has
        // no Hanja or English name, resident number or address, and the birth 1899-12-30, which
        // ageClass treats like a missing date.
        data.exec("INSERT INTO T_회원 (회원번호, 회원명, 회원명한문, 회원명영, 주민등록번호, 성별, 우편번호, 주소, 생년월일, 부별코드) VALUES "
                  "('200901001', '홍길동', '洪吉童', 'HONG GILDONG', '130305-3123456', '남', '138-160', '서울 송파구 가락동 1', '2013-03-05', '03'), "
                  "('200901002', '김철수', '金哲洙', 'KIM CHEOLSU', '120707-4123456', '여', '138-161', '서울 송파구 문정동 22', '2012-07-07', '03'), "
                  "('200901003', '제니Kim하늘별', NULL, 'JENNY KIM HANEULBYEOL LONG', '100101-4000000', '여', NULL, "
                  "'서울 송파구 방이동 아주 긴 주소가 쉰 바이트를 넘어서 잘리는 경우입니다 101동', '2010-01-01', '12'), "
                  "('200901004', '박영희', NULL, NULL, NULL, '여', NULL, NULL, '1899-12-30', '12')");
        // Every exam-12 row has a null or empty 단증번호; the earlier rows with certificate numbers
        // supply each member's held grade.
        data.exec("INSERT INTO T_국기원승품 (회원번호, 급품코드, 부별코드, 회원명, 심사명, 심사일자, 응심번호, 단증번호, 생년월일) VALUES "
                  "('200901001', '24', '03', '홍길동', 12, '2026-12-20', 'A1', '', '2013-03-05'), "
                  "('200901002', '24', '03', '김철수', 5, '2020-05-01', 'B0', 'K-1001', '2012-07-07'), "
                  "('200901002', '25', '03', '김철수', 12, '2026-12-20', 'B1', NULL, '2012-07-07'), "
                  "('200901003', '24', '12', '제니Kim하늘별', 3, '2019-02-01', 'C0', 'K-0001', '2010-01-01'), "
                  "('200901003', '25', '12', '제니Kim하늘별', 7, '2021-03-01', 'C1', 'K-2002', '2010-01-01'), "
                  "('200901003', '26', '12', '제니Kim하늘별', 12, '2026-12-20', 'C2', '', '2010-01-01'), "
                  "('200901004', '26', '12', '박영희', 9, '2022-07-07', 'D0', 'K-3003', NULL), "
                  "('200901004', '27', '12', '박영희', 12, '2026-12-20', 'D1', NULL, NULL)");
    }
    void TearDown() override
    {
        Clock::setToday({});
        ProgramFolder::setPath({});
    }
    // Filter fields are positional: name, division condition, grade code, exam number and exam
    // date; only exam 12 is set.
    QList<Applicant> applicants(const QStringList& numbers)
    {
        CachedTable table(data.session(), {});
        KukkiwonApplicants::load(table, data.session(), {QString(), {}, QString(), QStringLiteral("12"), QString()});
        QList<Applicant> chosen;
        for (const Applicant& a : KukkiwonApplicants::listed(table))
            if (numbers.contains(a.memberNumber))
                chosen << a;
        return chosen;
    }
    // where defaults to a condition true for every row, and rows come back in seqno order.
    QStringList printed(const QString& columns, const QString& where = QStringLiteral("1 = 1"))
    {
        return data.column(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Print WHERE ") + where
                           + QStringLiteral(" ORDER BY seqno"));
    }
    QStringList writtenFiles() const
    {
        // Only plain files in the 심사접수 subfolder are listed, so the checks see every file
        // writeOnlineFile leaves there.
        return QDir(data.folder() + QStringLiteral("/심사접수")).entryList(QDir::Files);
    }
    TestData data;
};

TEST_F(KukkiwonApplicationTest, GradeTitlesAndCodesOfTheForm)
{
    struct Case {
        const char* grade;
        const char* held;
        const char* applied;
        const char* heldCode;
        const char* appliedCode;
    };
    // Poom grades hold and apply the same title, except 4품단보, which applies for 4단. N단 holds N단
    // and applies for N+1단, and 10단 applies for nothing. Codes are N-1 and N as two digits (5단: 04
    // and 05). 4단, 1품 and an empty grade give blank codes, though 4단 still has titles.
    const Case cases[] = {
        {"단보", "1품(단)", "1품(단)", "00", "01"},  {"2품단보", "2품(단)", "2품(단)", "01", "02"},
        {"3품단보", "3품(단)", "3품(단)", "02", "03"}, {"4품단보", "4품(단)", "4단", "03", "04"},
        {"4단", "4품(단)", "5단", "  ", "  "},        {"5단", "5단", "6단", "04", "05"},
        {"9단", "9단", "10단", "08", "09"},           {"10단", "10단", "", "09", "10"},
        {"1품", "1품", "", "  ", "  "},              {"", "", "", "  ", "  "},
    };
    for (const Case& c : cases) {
        const QString grade = QString::fromUtf8(c.grade);
        EXPECT_EQ(heldTitle(grade), QString::fromUtf8(c.held)) << c.grade;
        EXPECT_EQ(appliedTitle(grade), QString::fromUtf8(c.applied)) << c.grade;
        EXPECT_EQ(heldCode(grade), QString::fromUtf8(c.heldCode)) << c.grade;
        EXPECT_EQ(appliedCode(grade), QString::fromUtf8(c.appliedCode)) << c.grade;
    }
}

TEST_F(KukkiwonApplicationTest, AgeClassAndMastersDan)
{
    const QDate today(2026, 12, 12);
    // A poom applicant born in 2013 is class 1, and one born at the end of 2012 is class 2. A
    // missing birth and 1899-12-30 both fall to class 1. A dan grade gives 2 whatever the birth.
    EXPECT_EQ(ageClass(QStringLiteral("단보"), QStringLiteral("2013-01-01"), today), QStringLiteral("1"));     // age 14
    EXPECT_EQ(ageClass(QStringLiteral("4품단보"), QStringLiteral("2012-12-31"), today), QStringLiteral("2"));  // age 15
    EXPECT_EQ(ageClass(QStringLiteral("3품단보"), QString(), today), QStringLiteral("1"));                      // no birth date
    EXPECT_EQ(ageClass(QStringLiteral("2품단보"), QStringLiteral("1899-12-30"), today), QStringLiteral("1"));  // the zero date
    EXPECT_EQ(ageClass(QStringLiteral("4단"), QStringLiteral("2013-01-01"), today), QStringLiteral("2"));       // a dan applicant
    // masterDan reads the digits before 단, ignoring spaces, and pads them to two. Text with no 단
    // gives two spaces. Non-digits, a bare 단 or three digits give no value, and writeOnlineFile
    // refuses that.
    EXPECT_EQ(masterDan(QStringLiteral("6단")), QStringLiteral("06"));
    EXPECT_EQ(masterDan(QStringLiteral("10단")), QStringLiteral("10"));
    EXPECT_EQ(masterDan(QStringLiteral(" 7 단")), QStringLiteral("07"));
    EXPECT_EQ(masterDan(QString()), QStringLiteral("  "));
    EXPECT_EQ(masterDan(QStringLiteral("사범")), QStringLiteral("  "));
    EXPECT_FALSE(masterDan(QStringLiteral("칠단")).has_value());
    EXPECT_FALSE(masterDan(QStringLiteral("단")).has_value());
    EXPECT_FALSE(masterDan(QStringLiteral("100단")).has_value());
}

// F12 comes from the latest certificate, F13 from the highest certified
// grade, F14 from the row of this exam; "4단" reads 4품(단) held, 5단 applied.
TEST_F(KukkiwonApplicationTest, PrintRowsCarryHeldAndAppliedGrades)
{
    // Two dan members: 최사단 was certified at code 18 and applies at 19; 이삼단 was certified at 17 and
    // applies at 18.
    data.exec("INSERT INTO T_회원 (회원번호, 회원명, 성별, 생년월일, 부별코드) VALUES "
              "('200901005', '최사단', '남', '1990-01-02', '12'), ('200901006', '이삼단', '남', '1991-01-02', '12')");
    data.exec("INSERT INTO T_국기원승품 (회원번호, 급품코드, 심사명, 심사일자, 단증번호) VALUES "
              "('200901005', '18', 4, '2015-06-01', 'K-4444'), ('200901005', '19', 12, '2026-12-20', NULL), "
              "('200901006', '17', 3, '2014-02-03', 'K-3333'), ('200901006', '18', 12, '2026-12-20', NULL)");
    // Rows come out in listed order, grade code ascending: 18, 19, 24, 25, 26.
    const QList<Applicant> list = applicants({"200901001", "200901002", "200901003", "200901005", "200901006"});
    ASSERT_EQ(list.size(), 5);
    fillPrint(data.session(), list, QDate(2026, 12, 1), QStringLiteral("12"));
    // Traced: 이삼단's certificate K-3333 at code 17 gives F12 3단 and F13 its date, and code 18 (4단)
    // applies for 5단. 최사단 holds 4단, printed as 4품(단). 홍길동 has no certificate, so F01, F12 and F13
    // stay empty. 제니 gets her later certificate K-2002 and 2품(단).
    EXPECT_EQ(printed("printf('%s|%s|%s|%s|%s', seqno, f01, f12, f13, f14)"),
              QStringList({"1|K-3333|3단|2014 년 02 월 03 일|5단", "2|K-4444|4품(단)|2015 년 06 월 01 일|6단",
                           "3||||1품(단)", "4|K-1001|1품(단)|2020 년 05 월 01 일|2품(단)",
                           "5|K-2002|2품(단)|2021 년 03 월 01 일|3품(단)", "100000||||"}));
    // Every F field the rules leave empty (no certificate, no held or applied
    // grade, the other sex's brackets) is an empty text, not a missing value.
    for (int f = 1; f <= 22; ++f)
        EXPECT_EQ(printed(QStringLiteral("COUNT(*)"), QStringLiteral("seqno < 100000 AND f%1 IS NULL").arg(f, 2, 10, QLatin1Char('0'))),
                  QStringList{"0"})
            << f;
    // The dojang fields are name, phone, master, dan and certificate joined by " - ", district and
    // association, each printed with its stored spaces.
    const QString dojang = QStringLiteral("한 울 태권도장|02-443-2000|김 정훈|7단 - 07-0123456|송파구|서울특별시태권도협회");
    // For 홍길동 (남), F08 and F09 hold the brackets and F10 and F11 are empty. F06 is the birth text
    // with a trailing space, F15 repeats the name, and F16 is the date passed to fillPrint.
    EXPECT_EQ(printed("printf('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', f02, f03, f04, f05, f06, f07, "
                      "f08, f09, f10, f11, f15, f16, f17, f18, f19, f20, f21, f22)", "f03 = '홍길동'"),
              QStringList({"서울 송파구 가락동 1|홍길동|洪吉童|HONG GILDONG|2013 년 03 월 05 일 |130305-3123456|【 |】|||홍길동|"
                           "2026 년 12 월 01 일|" + dojang}));
    // 김철수 (여) gets the brackets in F10 and F11 instead.
    EXPECT_EQ(printed("printf('%s%s/%s%s', f08, f09, f10, f11)", "f03 = '김철수'"), QStringList({"/【 】"}));
}

TEST_F(KukkiwonApplicationTest, ABadYearRoundOrDanIsRefusedWithNothingWritten)
{
    const QList<Applicant> list = applicants({"200901001"});
    struct Case {
        const char* year;
        const char* round;
        Refusal::Field field;
    };
    // The year must be four digits, so two digits, a letter O, an empty year or five digits are
    // refused. The round refuses empty text, a non-digit or five digits. writeOnlineFile throws
    // UserError for each of these.
    const Case cases[] = {{"26", "12", Refusal::Field::Year},   {"2O26", "12", Refusal::Field::Year},
                          {"", "12", Refusal::Field::Year},     {"20261", "12", Refusal::Field::Year},
                          {"2026", "", Refusal::Field::Round},  {"2026", "1a", Refusal::Field::Round},
                          {"2026", "12345", Refusal::Field::Round}};
    for (const Case& c : cases) {
        const auto refusal = onlineRefusal(data.session(), QString::fromUtf8(c.year), QString::fromUtf8(c.round));
        ASSERT_TRUE(refusal.has_value()) << c.year << "/" << c.round;
        EXPECT_EQ(refusal->field, c.field) << c.year << "/" << c.round;
        EXPECT_THROW(writeOnlineFile(data.session(), list, QString::fromUtf8(c.year), QString::fromUtf8(c.round)), UserError);
    }
    EXPECT_EQ(onlineRefusal(data.session(), QStringLiteral("26"), QStringLiteral("12"))->message,
              QStringLiteral("해당년도를 4자리로 입력하세요."));
    // A dan that masterDan cannot read stops the write even with a good year and round.
    data.exec("UPDATE T_도장정보 SET 단 = '칠단'");
    EXPECT_THROW(writeOnlineFile(data.session(), list, QStringLiteral("2026"), QStringLiteral("12")), UserError);
    // No refused write leaves a file behind.
    EXPECT_TRUE(writtenFiles().isEmpty());
}

TEST_F(KukkiwonApplicationTest, TheFileNameHoldsOnlyWhatAFileNameMay)
{
    // The name joins dojang, master and district with their spaces removed, then the year and
    // round.
    EXPECT_EQ(onlineFileName(data.session(), QStringLiteral("2026"), QStringLiteral("12")),
              QStringLiteral("한울-김정훈-송파구-2026-12.txt"));
    data.exec("UPDATE T_도장정보 SET 도장명 = 'A/한:울', 관장명 = '김*정?훈\"', 구 = '송파<구>|'");
    // Characters a file name may not hold are dropped. The dojang part is cut to a byte limit
    // without splitting a character: 한울 fits whole, but from A한울 the 울 is dropped.
    EXPECT_EQ(onlineFileName(data.session(), QStringLiteral("2026"), QStringLiteral("12")),
              QStringLiteral("A한-김정훈-송파구-2026-12.txt"));   // "A한울" is 5 bytes: 울 is not split
}

// Byte for byte against files built from the association's field table.
TEST_F(KukkiwonApplicationTest, OnlineFilesMatchTheirFixtures)
{
    struct Case {
        QStringList members;
        const char* fixture;
    };
    // The cases cover one applicant, three together, the long fields that must be cut, and the
    // 1899-12-30 birth.
    const Case cases[] = {{{"200901001"}, "kukkiwon_one.txt"},
                          {{"200901001", "200901002", "200901003"}, "kukkiwon_three.txt"},
                          {{"200901003"}, "kukkiwon_cut.txt"},
                          {{"200901004"}, "kukkiwon_zero_birth.txt"}};
    for (const Case& c : cases) {
        const QByteArray golden = readFile(QStringLiteral(QUENMAR_TEST_DATA "/exams/data/") + QString::fromUtf8(c.fixture));
        ASSERT_FALSE(golden.isEmpty()) << c.fixture;
        // Every case writes the same file name, so each write has to replace the file from the
        // case before.
        const QString path = writeOnlineFile(data.session(), applicants(c.members), QStringLiteral("2026"), QStringLiteral("12"));
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("한울-김정훈-송파구-2026-12.txt"));
        EXPECT_EQ(readFile(path), golden) << c.fixture;
        // Every line after the first must be exactly kRecordBytes long, with a trailing CR not
        // counted.
        for (const QByteArray& record : readFile(path).split('\n').mid(1))
            EXPECT_EQ(record.size() - (record.endsWith('\r') ? 1 : 0), kRecordBytes) << c.fixture;
    }
    // Four writes under one name left a single file, so each replaced the last and no temporary
    // remained.
    EXPECT_EQ(writtenFiles(), QStringList({"한울-김정훈-송파구-2026-12.txt"}));   // replaced, no temporary left
}

}
