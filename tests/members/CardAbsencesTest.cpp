/*
 * Checks CardAbsences against six absences for two members across 2008 and 2009. The tests cover
 * the two-year monthly summary, reading and writing one month's rows through a CachedTable, and
 * naming a day absent twice before writing. SetUp replaces the reason table with two codes and
 * gives each absence a 비고2 entry that pairs its code with its reason. Rows come from
 * CardAbsences::table and are filled by read for a member and a yyyymm month.
 */
#include "datastore/CachedTable.h"
#include "members/CardAbsences.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class CardAbsencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("DELETE FROM T_결석사유"));
        data.exec(QStringLiteral("INSERT INTO T_결석사유 (결석사유코드, 결석사유) VALUES ('1', '감기'), ('2', '여행')"));
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고, 비고2) VALUES "
                                 "('200901001', '2008-01-15', '1', '본인', '1)  감기'),"
                                 "('200901001', '2008-12-31', '2', NULL, '2)  여행'),"
                                 "('200901001', '2009-01-02', '1', NULL, '1)  감기'),"
                                 "('200901001', '2009-01-20', '1', NULL, '1)  감기'),"
                                 "('200901001', '2009-12-01', '2', '부모', '2)  여행'),"
                                 "('200901002', '2009-01-02', '1', NULL, '1)  감기')"));
    }
    TestData data;
    const QString kMember = QStringLiteral("200901001");
};

TEST_F(CardAbsencesTest, TheSummaryCountsJanuaryAndDecemberOfBothYears)
{
    // Asking for 2009 also returns the year before: headings[0] is 2008 and headings[1] is 2009.
    const CardAbsences::Summary s = CardAbsences::summary(data.session(), kMember, 2009);
    EXPECT_EQ(s.headings[0], QStringLiteral("2008 년"));
    EXPECT_EQ(s.headings[1], QStringLiteral("2009 년"));
    // Worked from the fixture for 200901001: 2008 has 01-15 and 12-31, so January and December
    // count 1 each. 2009 has 01-02 and 01-20 in January (2) and 12-01 in December (1). The other
    // member's 2009-01-02 does not count.
    const std::array<int, 12> before{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const std::array<int, 12> chosen{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(s.counts[0], before);
    EXPECT_EQ(s.counts[1], chosen);
}

TEST_F(CardAbsencesTest, AMonthIsReadAndWrittenWithTheCodeOfItsReasonEntry)
{
    EXPECT_EQ(CardAbsences::reasonEntries(data.session()), QStringList({QStringLiteral("1)  감기"), QStringLiteral("2)  여행")}));
    auto rows = CardAbsences::table(data.session());
    // Reading month 200901 gives the member's two January rows, 01-02 and 01-20.
    CardAbsences::read(data.session(), *rows, kMember, QStringLiteral("200901"));
    ASSERT_EQ(rows->rowCount(), 2);
    // Only 비고2 is changed, yet the stored code becomes 2, so the code is taken from the entry text
    // on write. The re-dated row keeps code 1.
    rows->setValue(0, QStringLiteral("비고2"), QStringLiteral("2)  여행"));
    rows->setValue(1, QStringLiteral("결석일자"), QStringLiteral("2009-01-21"));
    rows->apply();
    EXPECT_EQ(data.column(QStringLiteral("SELECT 결석일자 || ' ' || 결석사유코드 FROM T_결석 WHERE 회원번호 = '200901001' "
                                         "AND 결석일자 LIKE '2009-01%' ORDER BY 1")),
              QStringList({QStringLiteral("2009-01-02 2"), QStringLiteral("2009-01-21 1")}));
}

TEST_F(CardAbsencesTest, ASecondAbsenceOnOneDayIsFoundBeforeWriting)
{
    auto rows = CardAbsences::table(data.session());
    CardAbsences::read(data.session(), *rows, kMember, QStringLiteral("200901"));
    // An empty doubled value means no clash. 01-25 and 11-30 are free. 01-20 clashes with a shown
    // row, and 12-01 clashes with a stored row outside the shown month.
    const struct {
        const char* day;
        const char* doubled;
    } cases[] = {{"2009-01-25", ""}, {"2009-01-20", "2009-01-20"}, {"2009-12-01", "2009-12-01"}, {"2009-11-30", ""}};
    for (const auto& c : cases) {
        // Re-reading before each case drops the row appended by the previous case.
        CardAbsences::read(data.session(), *rows, kMember, QStringLiteral("200901"));
        const int added = rows->appendRow();
        rows->setValue(added, QStringLiteral("회원번호"), kMember);
        rows->setValue(added, QStringLiteral("결석일자"), QString::fromUtf8(c.day));
        EXPECT_EQ(CardAbsences::doubledDay(data.session(), *rows, kMember, QStringLiteral("200901")), QString::fromUtf8(c.doubled))
            << c.day;
    }
}

}
