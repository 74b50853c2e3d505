/*
 * Checks HeadcountToday::read against a small member table. Every row of the division, grade and
 * school-year code tables becomes a group, and the expected counts take in only members without a
 * 퇴관일. The totals are read for the dojang as a whole.
 */
#include "statistics/HeadcountToday.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using HeadcountToday::Group;

// Linear search by name; ADD_FAILURE records a miss without stopping, and -1 makes the caller's
// EXPECT fail too.
int countOf(const QList<Group>& groups, const QString& name)
{
    for (const Group& group : groups)
        if (group.name == name)
            return group.count;
    ADD_FAILURE() << "no group " << name.toStdString();
    return -1;
}

// Division 02 has only leavers, a resting trainee still counts, a returned one
// counts once, and a school year outside the code table appears nowhere.
TEST(HeadcountToday, EveryCodeRowShowsItsActiveMembers)
{
    TestData data;
    data.exec(QStringLiteral(
        "INSERT INTO T_회원 (회원번호, 성별, 부별코드, 급품코드, 학년, 퇴관일, 휴관일, 복관일휴, 복관일퇴) VALUES "
        "('200901001', '남', '01', '01', '초등 1', NULL, NULL, NULL, NULL), "
        "('200901002', '여', '01', '02', '초등 1', NULL, '2009-05-01', NULL, NULL), "
        "('200901003', '남', '01', '02', '고등 9', NULL, NULL, '2009-06-01', NULL), "
        "('200901004', '여', '02', '03', '초등 2', '2009-04-01', NULL, NULL, '2009-02-01'), "
        "('200901005', '남', '02', '01', '초등 2', '2009-04-02', NULL, NULL, NULL)"));
    data.exec(QStringLiteral("INSERT INTO T_입관동기별현황 (회원번호, 입관일, 입관동기코드) VALUES "
                             "('200901001', '2009-01-02', '01'), ('200901002', '2009-01-03', '02')"));
    const HeadcountToday::Blocks blocks = HeadcountToday::read(data.session());

    EXPECT_EQ(blocks.divisions.size(), data.count(QStringLiteral("T_부별코드")));
    EXPECT_EQ(blocks.grades.size(), data.count(QStringLiteral("T_급품코드")));
    EXPECT_EQ(blocks.schoolYears.size(), data.count(QStringLiteral("T_학년코드")));
    const QString division01 = data.scalar(QStringLiteral("SELECT 부명 FROM T_부별코드 WHERE 부별코드 = '01'")).toString();
    const QString division02 = data.scalar(QStringLiteral("SELECT 부명 FROM T_부별코드 WHERE 부별코드 = '02'")).toString();
    // Division 01 holds the three members with no 퇴관일; both of 02's members have left.
    EXPECT_EQ(blocks.divisions.first(), (Group{division01, 3}));
    EXPECT_EQ(blocks.divisions.at(1), (Group{division02, 0}));
    // Active members hold grade code 01 once and 02 twice; 03 appears only on a leaver.
    EXPECT_EQ(countOf(blocks.grades, QStringLiteral("10급")), 1);
    EXPECT_EQ(countOf(blocks.grades, QStringLiteral("9급")), 2);
    EXPECT_EQ(countOf(blocks.grades, QStringLiteral("8급")), 0);
    EXPECT_EQ(countOf(blocks.schoolYears, QStringLiteral("초등 1")), 2);
    EXPECT_EQ(countOf(blocks.schoolYears, QStringLiteral("초등 2")), 0);
    int inSchoolYears = 0;
    for (const Group& group : blocks.schoolYears)
        inSchoolYears += group.count;
    // There are three active members, but 고등 9 is not a school-year row, so the groups sum to 2.
    EXPECT_EQ(inSchoolYears, 2);

    const HeadcountToday::Totals& t = blocks.totals;
    // Counts the two T_입관동기별현황 rows, not the five members.
    EXPECT_EQ(t.everJoined, 2);
    EXPECT_EQ(t.male, 2);
    EXPECT_EQ(t.female, 1);
    EXPECT_EQ(t.resting, 1);
    EXPECT_EQ(t.left, 2);
    // Both members with a 복관일 column set are counted, including 200901004, who has since left.
    EXPECT_EQ(t.returned, 2);
    EXPECT_EQ(t.active, 3);
    EXPECT_EQ(HeadcountToday::active(data.session()), 3);
    // 2 equals the three active members less the one with a 휴관일.
    EXPECT_EQ(HeadcountToday::training(data.session()), 2);
}

TEST(HeadcountToday, AnEmptyDojangShowsZeros)
{
    TestData data;
    const HeadcountToday::Blocks blocks = HeadcountToday::read(data.session());
    // Code rows still appear, with zero counts, when there are no members.
    for (const Group& group : blocks.divisions + blocks.grades + blocks.schoolYears)
        EXPECT_EQ(group.count, 0) << group.name.toStdString();
    EXPECT_EQ(blocks.totals.active, 0);
    EXPECT_EQ(blocks.totals.everJoined, 0);
}

}
