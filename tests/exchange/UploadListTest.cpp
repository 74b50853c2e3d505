/*
 * Checks UploadList::look, total and names against six member rows that the fixture inserts. look
 * takes a DivisionSelector condition built on m.부별코드 and a name text, and each case compares the
 * returned member numbers in order. The rows mix a literal % and _ in names, a nameless row, and
 * one row each with 휴관일 and 퇴관일 set. So the expectations show that those last two are left out and
 * that wildcard characters match as plain text.
 */
#include "common/Selectors.h"
#include "exchange/UploadList.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class UploadListTest : public ::testing::Test {
protected:
    UploadListTest()
    {
        // Area code 1 is what row 200801001 points at, so its area comes out as 강남구. OR REPLACE
        // keeps the insert from failing if code 1 is already present.
        data.exec(QStringLiteral("INSERT OR REPLACE INTO T_지역코드 (지역코드, 지역명) VALUES (1, '강남구')"));
        // Member numbers end in 1 to 6. Rows 5 and 6 are resting and leaving, row 3 has no name,
        // and rows 1 and 2 hold % and _ in their names.
        data.exec(QStringLiteral(
            "INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 입관일, 주민등록번호, 성별, 생년월일, 학년, 반, 지역코드, 전화번호, "
            "이메일, 핸드폰번호, 휴관일, 퇴관일) VALUES "
            "('200801001', '김%민', '03', '05', '2008-01-02', '010101-3123456', '남', '2001-01-01', '초등 3', '2', 1, '555-1234', 'k@x.kr', '010-1', NULL, NULL), "
            "('200801002', '김_수', '03', '04', '2008-01-02', NULL, '여', NULL, '초등 2', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('200801003', NULL, '01', '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('200801004', '김민수', '12', '10', '2007-05-05', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('200801005', '김휴관', '03', '05', '2008-01-02', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2009-01-01', NULL), "
            "('200801006', '김퇴관', '03', '05', '2008-01-02', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2009-01-01')"));
    }
    QStringList numbers(const QString& division, const QString& name)
    {
        QStringList found;
        // Only the last digit of each member number is kept, so the cases read as short lists such
        // as 3, 2, 1, 4.
        for (const UploadList::Row& row : UploadList::look(data.session(), DivisionSelector::condition(division, QStringLiteral("m.부별코드"), QStringLiteral("div")), name))
            found << row.memberNumber.right(1);
        return found;
    }
    TestData data;
};

// Name texts are taken literally; with a name given, nameless trainees stay
// listed; resting and leaving trainees never are.
TEST_F(UploadListTest, ListsActiveTraineesByDivisionAndNameInDivisionJoiningGradeOrder)
{
    // The order 3, 2, 1, 4 follows division, then joining date, then grade. Row 3 has 부별코드 01.
    // Rows 2 and 1 share 03 and the same day, and grade 04 comes before 05. Row 4 is 12. With "%",
    // row 2 ("김_수") is not matched, so % is not a wildcard, while the nameless row 3 stays.
    const struct {
        const char* division;
        const char* name;
        QStringList numbers;
    } cases[] = {
        {"", "", {"3", "2", "1", "4"}},
        {"     초등부", "", {"2", "1"}},
        {"", "%", {"3", "1"}},
        {"", "_", {"3", "2"}},
        {"", "민", {"3", "1", "4"}},
        {"     중고/일반", "민", {"4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(QString::fromUtf8(c.division), QString::fromUtf8(c.name)), c.numbers) << c.division << "/" << c.name;
}

TEST_F(UploadListTest, RowsCarryTheListedColumns)
{
    // No division condition and name "%" give row 3 first (nameless) and row 1 second.
    const QList<UploadList::Row> rows = UploadList::look(data.session(), {}, QStringLiteral("%"));
    ASSERT_EQ(rows.size(), 2);
    const UploadList::Row& row = rows.at(1);
    // Codes come out as display texts, the resident number loses its dash, 학년 and 반 are joined
    // with '/', and 지역코드 1 resolves to its 지역명.
    EXPECT_EQ(QStringList({row.memberNumber, row.name, row.division, row.grade, row.joined, row.residentNumber, row.sex, row.birth,
                           row.schoolYear, row.area, row.phone, row.email, row.mobile}),
              QStringList({"200801001", "김%민", "초등 1시부", "6급", "2008-01-02", "0101013123456", "남", "2001-01-01", "초등 3/2",
                           "강남구", "555-1234", "k@x.kr", "010-1"}));
    // Row 3's NULL 입관일 yields an empty string.
    EXPECT_EQ(rows.at(0).joined, QString());
    EXPECT_EQ(UploadList::total(data.session()), 5);
    // Only names of listed rows appear: the resting, leaving and nameless rows are absent.
    EXPECT_EQ(UploadList::names(data.session()), QStringList({"김%민", "김_수", "김민수"}));
}

}
