/*
 * Covers certificate issuing: the helpers that lay out names and dates, issue(), the
 * ActiveTrainees listing and its filters. issue() numbers the ticked trainees from the dojang's
 * 급증발부 counter and writes their Print rows. The fixture starts the counter at 41 and adds three
 * members: an active one with grade code '05', one whose grade code '99' has no name, and one with
 * a 휴관일. A counter update that fails part way must leave the counter, Print and the session's
 * transaction state as they were.
 */
#include "common/Selectors.h"
#include "exams/GradeCertificates.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace GradeCertificates;
using ActiveTrainees::Trainee;
// Every listing call here uses this order.
constexpr auto kOrder = ActiveTrainees::Order::ByDivisionAndGrade;

// Joins with " / " into a std::string so that a failed EXPECT_EQ prints both lists whole.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" / ")).toStdString();
}

// Expected texts are compared whole, trailing spaces included. Names of up to four syllables put
// three spaces between syllables, and a fifth syllable is set off by a single space. Birth texts
// put two spaces before an unpadded month and day, while the exam date uses single spaces.
TEST(GradeCertificates, SpacedNamesKeepFivePlacesAndBirthTextsSpaceTheirNumbers)
{
    struct Case {
        const char* name;
        const char* spaced;
    };
    for (const Case& c : {Case{"김민", "김   민       "}, Case{"홍길동", "홍   길   동    "}, Case{"남궁민수", "남   궁   민   수 "},
                          Case{"황보세종대", "황   보   세   종 대"}})
        EXPECT_EQ(spacedName(QString::fromUtf8(c.name)), QString::fromUtf8(c.spaced)) << c.name;
    EXPECT_EQ(birthText(QStringLiteral("2001-03-05")), QStringLiteral("2001년  3월  5일 "));
    EXPECT_EQ(birthText(QStringLiteral("1999-12-25")), QStringLiteral("1999년  12월  25일 "));
    EXPECT_EQ(birthText(QString()), QString());
    EXPECT_EQ(examDateText(QDate(2009, 3, 5)), QStringLiteral("2009년 3월 5일 "));
}

class GradeCertificatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 급증발부 = 41"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 생년월일, 휴관일) VALUES "
                                 "('200903001', '홍길동', '03', '05', '2001-03-05', NULL), ('200903002', '김철수', '12', '99', NULL, NULL), "
                                 "('200903003', '쉬는이', '03', '05', NULL, '2009-01-01')"));
    }
    // 이영희 is no member, yet she is printed all the same, so the printed name, grade and birth come
    // from these ticked values.
    QList<Ticked> three() const
    {
        return {{QStringLiteral("홍길동"), QStringLiteral("6급"), QStringLiteral("2001-03-05")},
                {QStringLiteral("김철수"), QStringLiteral("1품"), QString()},
                {QStringLiteral("이영희"), QStringLiteral("5급"), QStringLiteral("2000-11-20")}};
    }
    TestData data;
};

TEST_F(GradeCertificatesTest, ThreeCertificatesAfterFortyOneAreNumberedOnWithTheirPageRows)
{
    // Numbers follow the counter one at a time, 42 to 44, and the counter is left at the last
    // number issued.
    EXPECT_EQ(issue(data.session(), three(), QStringLiteral("12"), QDate(2009, 3, 5)), (QList<int>{42, 43, 44}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 급증발부 FROM T_도장정보")).toInt(), 44);
    // Each Print row holds seqno, the certificate number, grade, spaced name, birth text, the exam
    // number with a trailing space, the exam date text and three dojang fields from TestData. One
    // more row follows the three, with seqno 100000 and empty fields.
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT printf('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', seqno, f01, f02, f03, f04, f05, f06, f07, f08, f09) "
                                                "FROM Print ORDER BY seqno"))),
              joined({QStringLiteral("1|42|6급|홍   길   동    |2001년  3월  5일 |12 |2009년 3월 5일 |한울태권도장|김정훈|Hanul Taekwondo"),
                      QStringLiteral("2|43|1품|김   철   수    ||12 |2009년 3월 5일 |한울태권도장|김정훈|Hanul Taekwondo"),
                      QStringLiteral("3|44|5급|이   영   희    |2000년  11월  20일 |12 |2009년 3월 5일 |한울태권도장|김정훈|Hanul Taekwondo"),
                      QStringLiteral("100000|||||||||")}));
    // No birth date prints an empty text, not a missing value.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno < 100000 AND f04 IS NULL")).toInt(), 0);
    // T_Temp gets one row per ticked trainee.
    EXPECT_EQ(data.count(QStringLiteral("T_Temp")), 3);
}

TEST_F(GradeCertificatesTest, AFailedNumberingLeavesTheCounterAndPrintAsTheyWere)
{
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (1, 'before')"));
    // The trigger aborts only when the counter would reach 44, so the first two increments succeed
    // and the third fails; the checks below show that all of it is undone.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE UPDATE OF 급증발부 ON T_도장정보 WHEN NEW.급증발부 = 44 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(issue(data.session(), three(), QStringLiteral("12"), QDate(2009, 3, 5)));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 급증발부 FROM T_도장정보")).toInt(), 41);
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT f01 FROM Print"))), joined({QStringLiteral("before")}));
    EXPECT_FALSE(data.session().inTransaction());
}

// 200903003 is left out although it shares division and grade with 200903001. The '99' member
// still appears, with an empty grade. total counts all three members, the resting one included.
TEST_F(GradeCertificatesTest, TheListHoldsActiveMembersWithOuterJoins)
{
    QStringList found;
    for (const Trainee& t : ActiveTrainees::list(data.session(), {}, QString(), kOrder))
        found << t.number + QLatin1Char(' ') + t.grade;
    EXPECT_EQ(joined(found), joined({QStringLiteral("200903001 6급"), QStringLiteral("200903002 ")}));
    // The division condition is built on the member's a.부별코드 with parameter name d; "     중고/일반"
    // keeps one of the two listed members.
    EXPECT_EQ(ActiveTrainees::list(data.session(), DivisionSelector::condition(QStringLiteral("     중고/일반"), QStringLiteral("a.부별코드"), QStringLiteral("d")),
                       QString(), kOrder).size(), 1);
    EXPECT_EQ(ActiveTrainees::list(data.session(), {}, QStringLiteral("홍길동"), kOrder).size(), 1);
    EXPECT_EQ(ActiveTrainees::total(data.session()), 3);
}

}
