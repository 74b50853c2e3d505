/*
 * Runs one set of dated reason rows through each of the three logs. It checks the columns
 * ReasonCounts takes from the code tables and the sheet built for a chosen year. That sheet has a
 * total row, rows for the chosen year and the two before it, and a row for each month of the
 * chosen year.
 */
#include "statistics/ReasonCounts.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using ReasonCounts::Log;

struct LogTable {
    Log log;
    const char* insert;   // (회원번호, date, code)
};

// Each log's insert prefix, so the same four rows can be added to any of the three tables.
const LogTable kLogs[] = {
    {Log::Leaving, "INSERT INTO T_퇴관사유별현황 (회원번호, 퇴관일, 퇴관사유코드) VALUES "},
    {Log::Rest, "INSERT INTO T_휴관사유별현황 (회원번호, 휴관일, 휴관사유코드) VALUES "},
    {Log::Joining, "INSERT INTO T_입관동기별현황 (회원번호, 입관일, 입관동기코드) VALUES "},
};

// Both sides of New Year, two codes, and one code the code table does not know.
void fill(TestData& data, const LogTable& table)
{
    data.exec(QString::fromUtf8(table.insert) + QStringLiteral(
        "('a', '2009-12-31', '01'), ('b', '2010-01-01', '01'), ('c', '2010-03-15', '02'), ('d', '2007-05-05', '99')"));
}

// Returns a code's sheet column. Column 0 of a row is its caption, so the code at index 0 is
// column 1; the result is -1 when the code has no column.
int column(const QList<ReasonCounts::Column>& columns, const QString& code)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].code == code)
            return i + 1;
    return -1;
}

TEST(ReasonCounts, CountsByCodeYearAndMonthFromTheDateText)
{
    for (const LogTable& table : kLogs) {
        TestData data;
        fill(data, table);
        const auto columns = ReasonCounts::columns(data.session(), table.log);
        const int c01 = column(columns, QStringLiteral("01"));
        const int c02 = column(columns, QStringLiteral("02"));
        const int c11 = column(columns, QStringLiteral("11"));
        ASSERT_GT(c01, 0);
        ASSERT_GT(c11, 0);
        // Code 99 is not in the code table, so it gets no column; 11 has a column though no row
        // uses it.
        ASSERT_EQ(column(columns, QStringLiteral("99")), -1);

        // Rows: 0 is 전 체, 2-4 are the years Y-2 to Y, and 6-17 are January to December of Y; rows
        // 1 and 5 are spacers.
        struct Case {
            int year;
            int row;
            int in01;
            int in02;
        } const cases[] = {
            {2010, 0, 2, 1},     // 전  체
            {2010, 3, 1, 0},     // 2009 년
            {2010, 4, 1, 1},     // 2010 년
            {2010, 6, 1, 0},     // 1 월
            {2010, 8, 0, 1},     // 3 월
            {2010, 17, 0, 0},    // 12 월 of 2010
            {2009, 17, 1, 0},    // 12 월 of 2009
            {2009, 6, 0, 0},     // 1 월 of 2009
            {2011, 2, 1, 0},     // 2009 년 as Y - 2
        };
        for (const Case& c : cases) {
            const ReasonCounts::Sheet sheet = ReasonCounts::sheet(data.session(), table.log, c.year);
            ASSERT_EQ(sheet.rows.size(), 18);
            EXPECT_EQ(sheet.rows[c.row][c01], QString::number(c.in01)) << int(table.log) << " " << c.year << " row " << c.row;
            EXPECT_EQ(sheet.rows[c.row][c02], QString::number(c.in02)) << int(table.log) << " " << c.year << " row " << c.row;
        }

        const ReasonCounts::Sheet sheet = ReasonCounts::sheet(data.session(), table.log, 2009);
        // All four rows are counted, including d with its unknown code.
        EXPECT_EQ(sheet.total, 4);
        EXPECT_EQ(sheet.yearCaptions, (QStringList{"2007년", "2008년", "2009년"}));
        EXPECT_EQ(sheet.yearTotals, (QList<int>{1, 0, 1}));   // the unknown code still counts here
        QStringList captions;
        for (const QStringList& row : sheet.rows) {
            captions << row.first();
            EXPECT_EQ(row.size(), columns.size() + 1);
            // Spacer rows have an empty caption and are skipped; every captioned row must show 0
            // for the unused code 11.
            if (!row.first().isEmpty())
                EXPECT_EQ(row[c11], QStringLiteral("0")) << row.first().toStdString();
        }
        EXPECT_EQ(captions.mid(0, 7), (QStringList{"전  체", "", "2007 년", "2008 년", "2009 년", "", "1 월"}));
        EXPECT_EQ(captions.last(), QStringLiteral("12 월"));
    }
}

TEST(ReasonCounts, ColumnsFollowTheirCodeTable)
{
    TestData data;
    const auto reasons = ReasonCounts::columns(data.session(), Log::Rest);
    const auto motives = ReasonCounts::columns(data.session(), Log::Joining);
    // The first column follows the lowest code of each table.
    EXPECT_EQ(reasons.first().caption, data.scalar(QStringLiteral("SELECT 휴퇴사유 FROM T_휴퇴사유 ORDER BY 휴퇴사유코드")).toString());
    EXPECT_EQ(motives.first().caption, data.scalar(QStringLiteral("SELECT 사유명 FROM T_입관동기 ORDER BY 사유코드")).toString());
    EXPECT_EQ(reasons.size(), data.count(QStringLiteral("T_휴퇴사유")));
    EXPECT_EQ(motives.size(), data.count(QStringLiteral("T_입관동기")));
}

}
