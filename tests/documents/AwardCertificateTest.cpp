/*
 * Drives AwardCertificate against a file with one member, a father and a mother row, and a stored
 * counter of 41. compose builds a Page from a Request: the member, the award kind, an exam number,
 * a second count, the certificate date, a remark and a style. record writes the award row and
 * advances the counter, and for a kind named like a point item it also writes a merit row; a
 * failure undoes all of these. The tests cover the built-in kinds and their text, the Forms style
 * for pre-printed paper, kinds with stored lines, the numbering in old and new files, and the
 * lists the form offers.
 */
#include "datastore/RecordRules.h"
#include "datastore/SchemaUpgrade.h"
#include "documents/AwardCertificate.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Lists compare as one text, so a failure shows them readably.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" / ")).toStdString();
}

using namespace AwardCertificate;

// The fixture gives every test member 200903001 with a father and a mother row, and the
// certificate counter at 41.
class AwardCertificateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동')"));
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES "
                                 "('200903001', 1, '부', '홍판서'), ('200903001', 2, '모', '춘섬')"));
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = 41"));
    }

    // Finds the kind in the full list from awards. An unknown code yields a default-constructed
    // Award.
    Award award(const QString& code)
    {
        for (const Award& a : awards(data.session()))
            if (a.code == code)
                return a;
        return {};
    }

    // Every request is for the same member, with exam number 12, count 6, certificate date
    // 2009-03-05 and a remark. Only the kind and the style vary.
    Request request(const QString& code, Style style = Style::Formatted)
    {
        return {{QStringLiteral("200903001"), QStringLiteral("홍길동")}, award(code), QStringLiteral("12"), QStringLiteral("6"),
                QDate(2009, 3, 5), QStringLiteral("잘했음"), style};
    }

    // Reads the stored counter, which is the number the next certificate prints.
    int counter() { return data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt(); }

    TestData data;
    // The recording date differs from the certificate date in the request, so each test can tell
    // which column takes which date.
    const QDate today{2009, 3, 7};
};

TEST_F(AwardCertificateTest, TheDeliveredKindsOneToNineAreNamedAsTheyPrint)
{
    const QStringList names{QStringLiteral("품새상"), QStringLiteral("겨루기상"), QStringLiteral("우수상"),
                            QStringLiteral("최우수상"), QStringLiteral("개근상"), QStringLiteral("노력상"),
                            QStringLiteral("모범상"), QStringLiteral("표창장"), QStringLiteral("감사장")};
    for (int i = 0; i < names.size(); ++i) {
        // Codes are built as "0" plus the digit, which gives 01 to 09 for the nine names.
        const QString code = QStringLiteral("0%1").arg(i + 1);
        EXPECT_EQ(award(code).name, names[i]) << code.toStdString();
        Page page = compose(data.session(), request(code));
        // The printed title spaces its syllables, as in 겨 루 기 상, so the blanks are removed before
        // comparing it with the plain name.
        EXPECT_EQ(page.title.remove(QLatin1Char(' ')), names[i]) << code.toStdString();
    }
}

TEST_F(AwardCertificateTest, AFormattedBuiltInCertificateCarriesItsTitleBodyAndTheDojang)
{
    const Page page = compose(data.session(), request(QStringLiteral("02")));
    // The page prints the stored counter itself, 41, not the number after it.
    EXPECT_EQ(page.number, 41);
    EXPECT_EQ(page.title, QStringLiteral("겨 루 기 상"));
    EXPECT_EQ(joined(page.body), joined((QStringList{QStringLiteral("   위의  수련생은  본 체육관 제 12 회"),
                                      QStringLiteral("승급심사대회에서 겨루기부문에서 우수한"),
                                      QStringLiteral("성적을 거두었으므로 이 상장을 줌")})));
    // The name is printed with a blank between syllables, and the date in the Korean
    // year-month-day form.
    EXPECT_EQ(page.name, QStringLiteral("홍 길 동"));
    EXPECT_EQ(page.date, QStringLiteral("2009년 3월 5일"));
    EXPECT_EQ(page.dojang, QStringLiteral("한울태권도장"));
    EXPECT_EQ(page.master, QStringLiteral("김정훈"));

    // Kind 05 puts the request's second count, 6, into its first line instead of the exam number.
    EXPECT_EQ(compose(data.session(), request(QStringLiteral("05"))).body.first(),
              QStringLiteral("   위의 수련생은 6 개월간 개근 하였으므"));
}

TEST_F(AwardCertificateTest, TheThanksCertificateIsAddressedToTheMotherOnPlainPaperOnly)
{
    // Formatted 09 is addressed to the family row with relation 모. Forms keeps the member's own
    // name. With no mother row, the name is empty.
    EXPECT_EQ(compose(data.session(), request(QStringLiteral("09"))).name, QStringLiteral("춘 섬"));
    EXPECT_EQ(compose(data.session(), request(QStringLiteral("09"), Style::Forms)).name, QStringLiteral("홍 길 동"));
    data.exec(QStringLiteral("DELETE FROM T_가족사항 WHERE 관계 = '모'"));
    EXPECT_EQ(compose(data.session(), request(QStringLiteral("09"))).name, QString());
}

TEST_F(AwardCertificateTest, PrePrintedPaperGetsOnlyTheExamNumberAfterItsBlanksOrTheCustomLines)
{
    struct Case {
        const char* code;
        int blanks;   // -1: no body
    };
    // Forms pages have no title and no dojang. Kinds 01 to 04 get only the exam number 12 after a
    // run of blanks (32 for 02, 33 for 01 and 03, 34 for 04). Kinds 05 and 09 get no body.
    for (const Case& c : {Case{"02", 32}, Case{"01", 33}, Case{"03", 33}, Case{"04", 34}, Case{"05", -1}, Case{"09", -1}}) {
        const Page page = compose(data.session(), request(QString::fromLatin1(c.code), Style::Forms));
        EXPECT_TRUE(page.title.isEmpty());
        EXPECT_TRUE(page.dojang.isEmpty());
        if (c.blanks < 0)
            EXPECT_TRUE(page.body.isEmpty()) << c.code;
        else
            EXPECT_EQ(joined(page.body), joined(QStringList{QString(c.blanks, QLatin1Char(' ')) + QStringLiteral("12")})) << c.code;
    }
    // Kind 10 is not built in, so its body is its stored lines as they are.
    const Page custom = compose(data.session(), request(QStringLiteral("10"), Style::Forms));
    EXPECT_EQ(custom.body, award(QStringLiteral("10")).lines);
}

TEST_F(AwardCertificateTest, AKindOfTheDojangPrintsItsNameAndStoredLines)
{
    // The blank lines in the middle are kept in place, so five lines stored come back as five.
    storeLines(data.session(), QStringLiteral("10"),
               {QStringLiteral("첫 줄"), QStringLiteral("둘째 줄"), QString(), QString(), QStringLiteral("끝 줄")});
    // Lines stored for built-in kind 01 must not change it. The check below shows its first line
    // is still empty.
    storeLines(data.session(), QStringLiteral("01"), {QStringLiteral("바뀌면 안 됨")});
    const Page page = compose(data.session(), request(QStringLiteral("10")));
    EXPECT_EQ(page.title, QStringLiteral("으뜸상"));
    EXPECT_EQ(joined(page.body), joined((QStringList{QStringLiteral("첫 줄"), QStringLiteral("둘째 줄"), QString(), QString(), QStringLiteral("끝 줄")})));
    EXPECT_EQ(award(QStringLiteral("01")).lines.first(), QString());
}

TEST_F(AwardCertificateTest, RecordingWritesTheAwardTheNextNumberAndAMeritOnlyForAPointItemOfThatName)
{
    // Existing rows numbered 4 and 7 make record take the next number in each table: 5 in 상장지급 and
    // 8 in 벌점.
    data.exec(QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번) VALUES ('200903001', '2008-01-01', '05', 4)"));
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200903001', 7, '2009-01-01', '06')"));

    // Recording certificate 41 moves the counter to 42.
    record(data.session(), request(QStringLiteral("07")), 41, today);   // 모범상 is a point item
    EXPECT_EQ(counter(), 42);
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT 순번 || '|' || 지급일자 || '|' || 상장코드 || '|' || 비고 || '|' || 비고2 "
                                         "FROM T_상장지급 WHERE 순번 = 5"))), joined(QStringList{QStringLiteral("5|2009-03-05|07|잘했음|07)  모범상")}));
    // The merit row takes today's date and the code of the point item with the same name, 02, not
    // the award code 07.
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT 순번 || '|' || 벌점일자 || '|' || 벌점코드 || '|' || 비고2 FROM T_벌점 WHERE 순번 = 8"))), joined(QStringList{QStringLiteral("8|2009-03-07|02|02) 모범상")}));

    // No point item is named 우수상, so only an award row is added. That makes three award rows and
    // two merit rows in all.
    record(data.session(), request(QStringLiteral("03")), 42, today);   // 우수상 is none
    EXPECT_EQ(counter(), 43);
    EXPECT_EQ(data.count(QStringLiteral("T_상장지급")), 3);
    EXPECT_EQ(data.count(QStringLiteral("T_벌점")), 2);
}

TEST_F(AwardCertificateTest, AFailedRecordLeavesTheCounterAndTheRowsAsTheyWere)
{
    // The trigger aborts the merit insert. The checks below show the award row and the counter
    // change are undone with it, and no transaction is left open.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_merit BEFORE INSERT ON T_벌점 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(record(data.session(), request(QStringLiteral("07")), 41, today));
    EXPECT_EQ(counter(), 41);
    EXPECT_EQ(data.count(QStringLiteral("T_상장지급")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_벌점")), 0);
    EXPECT_FALSE(data.session().inTransaction());
}

// The counter holds the number the next certificate prints. A new data file
// starts at 1, and so does a file of the earlier program still holding its
// delivered 0; a file that already printed keeps counting where it stood.
TEST(AwardCertificateNumbers, TheFirstCertificatePrintsOneThenTwo)
{
    // storedBefore of -1 means the newly made file. Otherwise the counter is set and the file is
    // rewound to an earlier version, so reopening runs the later steps.
    struct Case {
        const char* file;
        int storedBefore;   // -1: the file as newly made
        int firstPrinted;
    };
    const Case cases[] = {
        {"fresh", -1, 1},
        {"earlier program, nothing printed", 0, 1},
        {"earlier program, 41 next", 41, 41},
    };
    for (const Case& c : cases) {
        TestData data;
        if (c.storedBefore >= 0) {
            // The file as the program before the corrected start left it.
            data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = %1").arg(c.storedBefore));
            // The cases show that the steps run on reopening raise a stored 0 to 1 but keep 41.
            data.exec(QStringLiteral("PRAGMA user_version = 16"));
            data.session().close();
            data.session().open();
        }
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동')"));
        Request request{{QStringLiteral("200903001"), QStringLiteral("홍길동")}, {QStringLiteral("07"), QStringLiteral("모범상"), {}},
                        QStringLiteral("12"), QString(), QDate(2009, 3, 5), QString(), Style::Formatted};
        // There are two rounds of compose then record. The page prints the counter and record
        // advances it, so the second page prints one more and the file ends at firstPrinted + 2.
        for (const int expected : {c.firstPrinted, c.firstPrinted + 1}) {
            const Page page = compose(data.session(), request);
            // layoutValues exposes the page's fields by name, and 번호 is the printed number.
            EXPECT_EQ(layoutValues(page).value(QStringLiteral("번호")).toString(), QString::number(expected)) << c.file;
            record(data.session(), request, page.number, QDate(2009, 3, 5));
        }
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt(), c.firstPrinted + 2) << c.file;
    }
}

TEST_F(AwardCertificateTest, TheProposedExamNumberIsTheLatestDojangExamCountedAsANumber)
{
    // With no exam rows, the proposed number is "0".
    EXPECT_EQ(defaultExamNumber(data.session()), QStringLiteral("0"));
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분) VALUES "
                             "('200903001', '2009-04-01', '9', '체육관'), ('200903001', '2009-05-01', '10', '체육관'), "
                             "('200903001', '2009-06-01', 57, '국기원')"));
    // Only 체육관 exams count, so the 국기원 row with 57 is ignored. '10' wins over '9', which it would
    // not do compared as text.
    EXPECT_EQ(defaultExamNumber(data.session()), QStringLiteral("10"));
}

TEST_F(AwardCertificateTest, TheListsHoldActiveMembersByNameAndTheAwardKindsByCode)
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 휴관일, 퇴관일) VALUES "
                             "('200903002', '가나다', NULL, NULL), ('200903003', '쉬는이', '2009-01-01', NULL), "
                             "('200903004', '떠난이', NULL, '2009-01-01')"));
    QStringList names;
    for (const Member& m : activeMembers(data.session()))
        names << m.number + m.name;
    // Members with a 휴관일 or a 퇴관일 are left out, and the rest are ordered by name, so 가나다 comes
    // first.
    EXPECT_EQ(joined(names), joined((QStringList{QStringLiteral("200903002가나다"), QStringLiteral("200903001홍길동")})));
    EXPECT_EQ(awards(data.session()).first().code, QStringLiteral("01"));
    // 09 counts as built in and 10 does not.
    EXPECT_TRUE(isBuiltIn(QStringLiteral("09")));
    EXPECT_FALSE(isBuiltIn(QStringLiteral("10")));
}

}
