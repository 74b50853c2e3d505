/*
 * Checks the fitness-test functions against six trainees and four tests seeded in SetUp. proposal
 * builds the day's entry rows from each active trainee's latest earlier test, and save writes them
 * back as one unit. lookUp lists the tests in a period, history gives one item's values over time,
 * and FitnessItems turns item codes into headings. Every call filters by the selector condition
 * that the division helper builds.
 */
#include "common/Selectors.h"
#include "datastore/DbError.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessTests.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace FitnessTests;

// The test day: 다 joins the day after it, 라's rest and 마's leaving both fall before it, and 가's
// 2009-09-01 test lies after it.
const QDate kTestDay(2009, 3, 10);

// Four trainees of division 03 and one of 05: 가 tested twice, 나 never,
// 다 joined after the test day, 라 resting, 마 left, 바 in another division.
class FitnessTestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral(
            "INSERT INTO T_회원 (회원번호, 회원명, 성별, 부별코드, 입관일, 휴관일, 퇴관일) VALUES "
            "('200801001', '가', '남', '03', '2008-01-05', NULL, NULL), ('200801002', '나', '여', '03', '2008-01-05', NULL, NULL), "
            "('200903001', '다', '남', '03', '2009-03-11', NULL, NULL), ('200801004', '라', '남', '03', '2008-01-05', '2009-01-01', NULL), "
            "('200801005', '마', '남', '03', '2008-01-05', NULL, '2009-02-01'), ('200801006', '바', '여', '05', '2008-01-05', NULL, NULL)"));
        data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, 비만도) VALUES "
                                 "('200801001', '2008-03-01', 140, 40, 20, 111.1), ('200801001', '2008-09-01', 150, 45, 25, 100.0), "
                                 "('200801001', '2009-09-01', 160, 50, 30, 92.6), ('200801006', '2008-09-01', 140, 35, 15, 111.1)"));
    }
    // The default item picks division 03; the indented "전체" item widens the condition to every
    // division, which is how 바 enters the counts.
    SqlCondition division(const QString& item = QStringLiteral("03)  초등1"))
    {
        return DivisionSelector::condition(item, QStringLiteral("a.부별코드"), QStringLiteral("bu"));
    }
    QStringList stored()
    {
        // One line per stored test, sorted, with '-' for an empty value, so a whole table state
        // compares as a string list.
        return data.column(QStringLiteral("SELECT 회원번호 || ' ' || 측정일자 || ' ' || COALESCE(A01, '-') || '/' || COALESCE(A02, '-') || '/' "
                                          "|| COALESCE(A03, '-') || ' ' || COALESCE(비만도, '-') FROM T_체력측정 ORDER BY 1"));
    }
    TestData data;
};

TEST_F(FitnessTestsTest, TheEntryListCarriesTheLatestValuesForward)
{
    const QList<Row> rows = proposal(data.session(), division(), kTestDay);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("가"));
    EXPECT_EQ(rows[0].date, QStringLiteral("2009-03-10"));
    // The test of 2008-09-01, not the later one of 2009-09-01.
    EXPECT_DOUBLE_EQ(*rows[0].measures.values[2], 25.0);
    EXPECT_FALSE(rows[0].measures.values[3]);
    // Never tested: nothing made up.
    EXPECT_EQ(rows[1].name, QStringLiteral("나"));
    EXPECT_FALSE(rows[1].measures.hasValue());

    // Asking for all divisions adds 바; moving the day to 다's joining day adds 다, so a trainee
    // counts from the day he joins.
    EXPECT_EQ(proposal(data.session(), division(QStringLiteral("     전체")), kTestDay).size(), 3);
    EXPECT_EQ(proposal(data.session(), division(), QDate(2009, 3, 11)).size(), 3);
}

TEST_F(FitnessTestsTest, SavingAddsOrReplacesTheTestOfTheDayOnly)
{
    QList<Row> rows = proposal(data.session(), division(), kTestDay);
    save(data.session(), rows);
    // Only the carried row is stored; the empty one is not.
    EXPECT_EQ(data.count(QStringLiteral("T_체력측정")), 5);
    EXPECT_TRUE(stored().contains(QStringLiteral("200801001 2009-03-10 150.0/45.0/25.0 100.0")));

    // The same day again: the values and a height changed alone replace
    // the day's test, with the index worked out again; 나 gets her first test.
    rows[0].measures.values[0] = 160.0;
    rows[1].measures.values[0] = 150.0;
    rows[1].measures.values[1] = 45.0;
    rows[1].measures.obesity = 3.0;   // whatever the cell held
    save(data.session(), rows);
    // The count rises only by 나's new row, so saving 가 again on the same day replaced his row.
    EXPECT_EQ(data.count(QStringLiteral("T_체력측정")), 6);
    const QStringList after = stored();
    // 83.3 comes from the new height 160 with 45, where 150 with 45 stood at 100.0; 나's 3.0 is
    // overwritten by the worked-out 111.1.
    EXPECT_TRUE(after.contains(QStringLiteral("200801001 2009-03-10 160.0/45.0/25.0 83.3")));
    EXPECT_TRUE(after.contains(QStringLiteral("200801002 2009-03-10 150.0/45.0/- 111.1")));
    EXPECT_TRUE(after.contains(QStringLiteral("200801001 2008-09-01 150.0/45.0/25.0 100.0")));
}

TEST_F(FitnessTestsTest, AFailedSaveLeavesEveryTestAsItWas)
{
    const QStringList before = stored();
    // The trigger aborts only 나's insert, yet stored() matches the state before, so 가's carried
    // row from the same save is undone too.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_na BEFORE INSERT ON T_체력측정 WHEN NEW.회원번호 = '200801002' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QList<Row> rows = proposal(data.session(), division(), kTestDay);
    rows[1].measures.values[0] = 130.0;
    EXPECT_THROW(save(data.session(), rows), DbError);
    EXPECT_EQ(stored(), before);
    // The caller's rows keep what was typed, so the entry can be retried.
    EXPECT_DOUBLE_EQ(*rows[1].measures.values[0], 130.0);
}

TEST_F(FitnessTestsTest, LookUpListsTheTestsOfActiveTraineesInThePeriod)
{
    data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01) VALUES ('200801005', '2008-09-01', 150), "
                             "('200801002', '2008-09-01', 130)"));
    // From 2008-03-02 to 2008-09-01 with both ends included: 가's 2008-03-01 test is out, 마's test
    // is left out because he has left, and 바 counts because every division is asked for.
    const QList<Row> rows = lookUp(data.session(), division(QStringLiteral("     전체")), QDate(2008, 3, 2), QDate(2008, 9, 1));
    QStringList found;
    for (const Row& row : rows)
        found << row.date + QLatin1Char(' ') + row.name;
    EXPECT_EQ(found, (QStringList{"2008-09-01 가", "2008-09-01 나", "2008-09-01 바"}));
    EXPECT_TRUE(lookUp(data.session(), division(), QDate(2007, 1, 1), QDate(2007, 12, 31)).isEmpty());
}

TEST_F(FitnessTestsTest, HistoryOfOneItemAscendingWithoutEmptyDays)
{
    // A day with an empty A03, which the A03 history below must skip.
    data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A03) VALUES ('200801001', '2008-06-01', 145, NULL)"));
    const auto days = [](const QList<Point>& points) {
        QStringList list;
        for (const Point& p : points)
            list << p.date.toString(Qt::ISODate) + QLatin1Char('=') + QString::number(p.value);
        return list;
    };
    EXPECT_EQ(days(history(data.session(), QStringLiteral("200801001"), QStringLiteral("A03"), SqlCondition{})),
              (QStringList{"2008-03-01=20", "2008-09-01=25", "2009-09-01=30"}));
    EXPECT_EQ(days(history(data.session(), QStringLiteral("200801006"), QStringLiteral("A01"), division(QStringLiteral("     전체")))),
              (QStringList{"2008-09-01=140"}));
    // 바 is outside division 03, so the division condition empties her history.
    EXPECT_TRUE(history(data.session(), QStringLiteral("200801006"), QStringLiteral("A01"), division()).isEmpty());
    // A column that is not a measured item gives no points.
    EXPECT_TRUE(history(data.session(), QStringLiteral("200801001"), QStringLiteral("회원번호"), SqlCondition{}).isEmpty());
}

TEST_F(FitnessTestsTest, HeadingsFollowTheItemCodes)
{
    data.exec(QStringLiteral("DELETE FROM T_체력측정항목"));
    // The codes arrive out of order, A13 has no place among the twelve headings, and A03's name
    // starts with a space.
    data.exec(QStringLiteral("INSERT INTO T_체력측정항목 (측정항목코드, 측정항목명) VALUES "
                             "('A03', ' 1000m오래달리기'), ('A01', '신장'), ('A13', '넘치는항목'), ('A02', '윗몸일으키기')"));
    EXPECT_EQ(FitnessItems::headings(data.session()),
              (QStringList{"신장", "윗몸일", "1000m", "", "", "", "", "", "", "", "", ""}));
    // names keeps the stored name as it is, leading space included, at the code's slot.
    EXPECT_EQ(FitnessItems::names(data.session()).value(2), QStringLiteral(" 1000m오래달리기"));
}

}
