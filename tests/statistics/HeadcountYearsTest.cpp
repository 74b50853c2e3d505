#include "statistics/HeadcountYears.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace HeadcountYears;

// 2009: March 입관 5, 복관 1, 휴관 2, 퇴관 1 and November 입관 7;
// 2010: February 입관 7, May 휴관 1; no row for 2008. Twenty trainees today,
// one of them back from a rest and another resting, neither in the tally.
class HeadcountYearsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도, 입관03, 복관03, 휴관03, 퇴관03, 입관11) VALUES (2009, 5, 1, 2, 1, 7)"));
        data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도, 입관02, 휴관05) VALUES (2010, 7, 1)"));
    }
    TestData data;
    const int training = 20;
    const QDate today{2010, 5, 20};
};

TEST_F(HeadcountYearsTest, ChangeSheetRowsAndRunningHeadcount)
{
    const Tally tally(data.session());
    struct Case {
        int year;
        int row;      // 0 입관 … 3 퇴관, 5 증감, 8 현재원
        QStringList cells;   // 1월 … 12월, 평균
    } const cases[] = {
        {2009, 0, {"0", "0", "5", "0", "0", "0", "0", "0", "0", "0", "7", "0", "1"}},
        {2009, 2, {"0", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0.2"}},
        {2009, 3, {"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0.1"}},
        // March rises by 3; the 현재원 line has no average.
        {2009, 5, {"0", "0", "3", "0", "0", "0", "0", "0", "0", "0", "7", "0", "0.8"}},
        {2009, 8, {"4", "4", "7", "7", "7", "7", "7", "7", "7", "7", "14", "14", ""}},
        // Today's month shows the trainees of today, whatever the tally missed.
        {2010, 8, {"14", "21", "21", "21", "20", "20", "20", "20", "20", "20", "20", "20", ""}},
        // A year without a row: zeros, and the headcount carried unchanged.
        {2008, 0, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {2008, 5, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {2008, 8, {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4", ""}},
        {2011, 8, {"20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "20", ""}},
    };
    for (const Case& c : cases) {
        const QList<QStringList> sheet = changeSheet(tally, c.year, today, training);
        ASSERT_EQ(sheet.size(), 9);
        EXPECT_EQ(sheet[c.row].mid(1), c.cells) << c.year << " row " << c.row;
    }
    const QList<QStringList> sheet = changeSheet(tally, 2009, today, training);
    EXPECT_EQ(sheet[0].first(), QStringLiteral("   입   관"));
    EXPECT_EQ(sheet[5].first(), QStringLiteral("   증   감"));
    EXPECT_EQ(sheet[8].first(), QStringLiteral("   현재원"));
    EXPECT_EQ(sheet[4], QStringList(14));
}

TEST_F(HeadcountYearsTest, ThreeYearsLeaveRestsOutOfGrowthAndTotals)
{
    const Comparison c = comparison(Tally(data.session()), 2010);
    EXPECT_EQ(c.yearCaptions, (QStringList{"2008       총원:  0", "2009       총원:  12", "2010       총원:  19"}));
    ASSERT_EQ(c.rows.size(), 14);
    for (const QStringList& row : c.rows)
        EXPECT_EQ(row.size(), comparisonColumns().size());
    // Month captions: two blanks before a one-digit month, one before 10-12.
    const struct {
        int row;
        const char* caption;
    } captions[] = {{0, "  1 월"}, {2, "  3 월"}, {8, "  9 월"}, {9, " 10 월"}, {10, " 11 월"}, {11, " 12 월"}};
    for (const auto& m : captions)
        EXPECT_EQ(c.rows[m.row].first(), QString::fromUtf8(m.caption)) << m.row;
    // 2009's March block: 입 복 휴 퇴 증 and the spacer.
    EXPECT_EQ(c.rows[2].mid(7, 6), (QStringList{"5", "1", "2", "1", "5", ""}));
    // Three-year averages of November: 입 7 / 3.
    EXPECT_EQ(c.rows[10].mid(19), (QStringList{"2.3", "0", "0", "0", "2.3"}));
    EXPECT_EQ(c.rows[12], QStringList(comparisonColumns().size()));
    // 평균: a year without a row shows "0"; 7 / 12 is 0.6, not 0.
    EXPECT_EQ(c.rows[13], (QStringList{" 평 균", "0", "0", "0", "0", "", "",
                                       "1.0", "0.1", "0.2", "0.1", "", "",
                                       "0.6", "0.0", "0.1", "0.0", "", "",
                                       "0.5", "0", "0.1", "0", ""}));
    EXPECT_EQ(c.yearTotals, (QStringList{"7", "0", "1", "0"}));
}

TEST(HeadcountYears, EmptyTallyReadsZeros)
{
    TestData data;
    const Comparison c = comparison(Tally(data.session()), 1996);
    EXPECT_EQ(c.yearTotals, (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(c.rows[13].mid(1, 4), (QStringList{"0", "0", "0", "0"}));
    const QList<QStringList> sheet = changeSheet(Tally(data.session()), 1996, QDate(1996, 1, 1), 0);
    EXPECT_EQ(sheet[8].mid(1, 12), QStringList(12, QStringLiteral("0")));
}

}
