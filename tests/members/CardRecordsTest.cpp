/*
 * Tests the member card's record tables: dated notes of three kinds through one parameterised
 * fixture, then awards and points. Each test reads one member's rows into a cached table, edits,
 * appends or removes rows, calls apply, and checks the stored rows with SQL. Sequence numbers for
 * new rows come from nextSequence. The tests expect it to give one more than the greatest number
 * still stored for that member, wherever that row sits. Rows removed in the cache but not yet
 * applied still count, and rows of other members never do.
 */
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "members/CardRecords.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using CardRecords::Notes;

// Each dated-text record kind on one fixture: the member holds rows 1 and 3,
// another member row 9.
class CardRecordsTest : public ::testing::TestWithParam<Notes> {
protected:
    // The member's two rows are inserted with sequence order opposite to date order (3 is dated
    // earlier than 1), so a read by date and a count by sequence give different answers. Row 9
    // belongs to another member and must be neither read nor counted. Table and column names come
    // from noteTable for the kind under test.
    void SetUp() override
    {
        const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
        data.exec(QStringLiteral("INSERT INTO %1 (회원번호, 순번, %2, %3) VALUES "
                                 "('200901001', 3, '2009-01-02', '둘째'), ('200901001', 1, '2009-02-01', '셋째'),"
                                 "('200901002', 9, '2009-01-01', '남의 것')")
                      .arg(t.table, t.dateColumn, t.textColumn));
    }
    // Lists the member's stored rows by sequence as "sequence date text". A NULL text becomes
    // empty, so a row appended without text still shows, with a trailing space.
    QStringList stored()
    {
        const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
        return data.column(QStringLiteral("SELECT 순번 || ' ' || %2 || ' ' || COALESCE(%3, '') FROM %1 WHERE 회원번호 = '200901001' "
                                          "ORDER BY 순번")
                               .arg(t.table, t.dateColumn, t.textColumn));
    }

    TestData data;
    const QString kMember = QStringLiteral("200901001");
};

// Row 0 is sequence 3 because its date, 2009-01-02, is the earlier one. The next number is 3 + 1 =
// 4, and the other member's 9 is ignored.
TEST_P(CardRecordsTest, ReadsByDateWritesByTheKeysAsReadAndNumbersAfterTheGreatest)
{
    const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
    auto rows = CardRecords::notesTable(data.session(), GetParam());
    CardRecords::readNotes(data.session(), *rows, GetParam(), kMember);
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->value(0, t.textColumn).toString(), QStringLiteral("둘째"));
    EXPECT_EQ(CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows), 4);

    rows->setValue(0, t.dateColumn, QStringLiteral("2009-01-05"));   // a key column: the row is found as read
    rows->setValue(1, t.textColumn, QStringLiteral("고침"));
    const int added = rows->appendRow();
    rows->setValue(added, QStringLiteral("회원번호"), kMember);
    // The appended row has no sequence yet when nextSequence runs, so it adds nothing and the
    // result is still 4, as checked below.
    rows->setValue(added, QStringLiteral("순번"), CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows));
    rows->setValue(added, t.dateColumn, QStringLiteral("2009-03-10"));
    EXPECT_EQ(rows->value(added, QStringLiteral("순번")).toInt(), 4);
    rows->apply();
    // The text of row 1 was changed and the date of row 0 was changed while its keys were kept, so
    // both rows are updated in place rather than duplicated.
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1 2009-02-01 고침"), QStringLiteral("3 2009-01-05 둘째"),
                                     QStringLiteral("4 2009-03-10 ")}));

    // The greatest row removed in this edit: its number is free again only once it is gone.
    CardRecords::readNotes(data.session(), *rows, GetParam(), kMember);
    // After the re-read, index 2 is sequence 4, the latest date (2009-03-10).
    rows->removeRow(2);
    // Sequence 4 is still in the file until apply, so the answer is 4 + 1 = 5.
    EXPECT_EQ(CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows), 5);
    rows->apply();
    // Once the removal is applied, the greatest stored number is 3, so 4 is offered again.
    EXPECT_EQ(CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows), 4);
}

// rowWithoutDate gives -1 while every row has a date, otherwise the index of the row whose date is
// NULL.
TEST_P(CardRecordsTest, ARowWithoutItsDateIsFound)
{
    const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
    auto rows = CardRecords::notesTable(data.session(), GetParam());
    CardRecords::readNotes(data.session(), *rows, GetParam(), kMember);
    EXPECT_EQ(CardRecords::rowWithoutDate(*rows, t.dateColumn), -1);
    rows->setValue(1, t.dateColumn, QVariant());
    EXPECT_EQ(CardRecords::rowWithoutDate(*rows, t.dateColumn), 1);
}

// Each TEST_P above runs once for every dated-text kind listed.
INSTANTIATE_TEST_SUITE_P(EveryDatedText, CardRecordsTest, ::testing::Values(Notes::Requests, Notes::LifeRecords, Notes::Notices));

TEST(CardRecordPhrasesTest, BehaviourNotesAndNoticesOfferTheirPhrasesInOrder)
{
    TestData data;
    // The table is emptied first so that only the two phrases inserted here can be offered.
    data.exec(QStringLiteral("DELETE FROM T_생활기록문항"));
    data.exec(QStringLiteral("INSERT INTO T_생활기록문항 (생활기록코드, 생활기록문항) VALUES (1, '예의 바름'), (2, '성실함')"));
    // The expected list puts code 2's phrase first, so the phrases are not returned in code order.
    // Requests offer no phrases at all.
    EXPECT_EQ(CardRecords::phrases(data.session(), Notes::LifeRecords), QStringList({QStringLiteral("성실함"), QStringLiteral("예의 바름")}));
    EXPECT_TRUE(CardRecords::phrases(data.session(), Notes::Requests).isEmpty());
}

}

namespace {

// The award list is inserted with code 02 before 01 to show that reads sort by code. Each given
// award stores its entry text, "code)  name" with two spaces, in 비고2.
class CardAwardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("DELETE FROM T_상장목록"));
        data.exec(QStringLiteral("INSERT INTO T_상장목록 (상장코드, 상장명) VALUES ('02', '개근상'), ('01', '모범상')"));
        data.exec(QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번, 비고, 비고2) VALUES "
                                 "('200901001', '2009-01-05', '02', 1, NULL, '02)  개근상'),"
                                 "('200901001', '2009-02-05', '01', 2, '학교', '01)  모범상')"));
    }
    QStringList stored()
    {
        return data.column(QStringLiteral("SELECT 순번 || ' ' || 지급일자 || ' ' || 상장코드 || ' ' || COALESCE(비고2, '') "
                                          "FROM T_상장지급 ORDER BY 순번"));
    }
    TestData data;
};

// Entries are listed by code in the stored "code)  name" form. Given awards are read by code too,
// so sequence 2 (code 01) comes first.
TEST_F(CardAwardsTest, AwardsAreReadByCodeAndStoreTheCodeOfTheirEntry)
{
    EXPECT_EQ(CardRecords::awardEntries(data.session()), QStringList({QStringLiteral("01)  모범상"), QStringLiteral("02)  개근상")}));
    auto rows = CardRecords::awardsTable(data.session());
    CardRecords::readAwards(data.session(), *rows, QStringLiteral("200901001"));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->value(0, QStringLiteral("순번")).toInt(), 2);   // code 01 first

    // The first award given is deleted: the new one still follows the greatest number.
    rows->removeRow(1);
    const int added = rows->appendRow();
    rows->setValue(added, QStringLiteral("회원번호"), QStringLiteral("200901001"));
    rows->setValue(added, QStringLiteral("순번"),
                   CardRecords::nextSequence(data.session(), RecordRules::MemberSequence::Awards, QStringLiteral("200901001"), *rows));
    rows->setValue(added, QStringLiteral("지급일자"), QStringLiteral("2009-03-10"));
    // Only the entry text is set. After apply the row holds code 02, so the code is taken from the
    // entry.
    rows->setValue(added, QStringLiteral("비고2"), QStringLiteral("02)  개근상"));
    // Free text that matches no entry stores an empty code, as the first expected line shows.
    rows->setValue(0, QStringLiteral("비고2"), QStringLiteral("직접 쓴 내역"));
    rows->apply();
    EXPECT_EQ(stored(), QStringList({QStringLiteral("2 2009-02-05  직접 쓴 내역"), QStringLiteral("3 2009-03-10 02 02)  개근상")}));
}

}

namespace {

// The point items are worth 3, -1 and 2. For member 200901001 this makes December 2008 worth 3,
// January 2009 worth 3 + 2 = 5 and March 2009 worth -1 + 2 = 1. Row 9 belongs to another member.
class CardPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("DELETE FROM T_벌점항목"));
        data.exec(QStringLiteral("INSERT INTO T_벌점항목 (벌점코드, 벌점명, 벌점수) VALUES ('01', '봉사', 3), ('02', '지각', -1), ('03', '칭찬', 2)"));
        data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) VALUES "
                                 "('200901001', 1, '2008-12-20', '01', '01)  봉사'),"
                                 "('200901001', 2, '2009-01-10', '01', '01)  봉사'),"
                                 "('200901001', 3, '2009-01-20', '03', '03)  칭찬'),"
                                 "('200901001', 4, '2009-03-02', '02', '02)  지각'),"
                                 "('200901001', 5, '2009-03-09', '03', '03)  칭찬'),"
                                 "('200901002', 9, '2009-03-09', '01', '01)  봉사')"));
    }
    TestData data;
    const QString kMember = QStringLiteral("200901001");
};

// The first number in the heading is the sum over every year (3 + 5 + 1 = 9) and the second is the
// chosen year's sum (6 for 2009, 3 for 2008). A month without points is empty, not zero.
TEST_F(CardPointsTest, TheSummaryGroupsTheYearByMonthAndCountsEveryYear)
{
    const CardRecords::PointSummary summary = CardRecords::pointSummary(data.session(), kMember, 2009);
    EXPECT_EQ(summary.heading, QStringLiteral("년 : 9  누적 : 6"));
    EXPECT_EQ(summary.months[0], 5);
    EXPECT_EQ(summary.months[2], 1);
    EXPECT_FALSE(summary.months[1].has_value());
    EXPECT_EQ(CardRecords::pointSummary(data.session(), kMember, 2008).heading, QStringLiteral("년 : 9  누적 : 3"));
}

// Reading month 200903 gives the member's two March rows, each joined with its item's points. The
// earlier one, 지각 on 2009-03-02, comes first with -1.
TEST_F(CardPointsTest, AMonthIsReadWithItsPointsAndANewPointFollowsTheGreatestNumberOfAnyMonth)
{
    auto rows = CardRecords::pointsTable(data.session());
    CardRecords::readPoints(data.session(), *rows, kMember, QStringLiteral("200903"));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->value(0, QStringLiteral("벌점수")).toInt(), -1);
    // A point of another month holds the greatest number.
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200901001', 7, '2008-06-01', '01')"));
    const int added = rows->appendRow();
    rows->setValue(added, QStringLiteral("회원번호"), kMember);
    // The row inserted just above, in June 2008, holds 7, so the next number is 8. This shows the
    // stored rows of every month are consulted, not just the cached month.
    rows->setValue(added, QStringLiteral("순번"), CardRecords::nextSequence(data.session(), RecordRules::MemberSequence::Points, kMember, *rows));
    rows->setValue(added, QStringLiteral("벌점일자"), QStringLiteral("2009-03-10"));
    rows->setValue(added, QStringLiteral("비고2"), QStringLiteral("03)  칭찬"));
    // The points of an entry are looked up from its text, and an unknown text gives 0.
    EXPECT_EQ(CardRecords::pointsOfEntry(data.session(), QStringLiteral("03)  칭찬")), 2);
    EXPECT_EQ(CardRecords::pointsOfEntry(data.session(), QStringLiteral("없는 것")), 0);
    rows->apply();
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || ' ' || 벌점코드 FROM T_벌점 WHERE 벌점일자 = '2009-03-10'")),
              QStringList{QStringLiteral("8 03")});
}

}
