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
    void SetUp() override
    {
        const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
        data.exec(QStringLiteral("INSERT INTO %1 (회원번호, 순번, %2, %3) VALUES "
                                 "('200901001', 3, '2009-01-02', '둘째'), ('200901001', 1, '2009-02-01', '셋째'),"
                                 "('200901002', 9, '2009-01-01', '남의 것')")
                      .arg(t.table, t.dateColumn, t.textColumn));
    }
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
    rows->setValue(added, QStringLiteral("순번"), CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows));
    rows->setValue(added, t.dateColumn, QStringLiteral("2009-03-10"));
    EXPECT_EQ(rows->value(added, QStringLiteral("순번")).toInt(), 4);
    rows->apply();
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1 2009-02-01 고침"), QStringLiteral("3 2009-01-05 둘째"),
                                     QStringLiteral("4 2009-03-10 ")}));

    // The greatest row removed in this edit: its number is free again only once it is gone.
    CardRecords::readNotes(data.session(), *rows, GetParam(), kMember);
    rows->removeRow(2);
    EXPECT_EQ(CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows), 5);
    rows->apply();
    EXPECT_EQ(CardRecords::nextSequence(data.session(), t.sequence, kMember, *rows), 4);
}

TEST_P(CardRecordsTest, ARowWithoutItsDateIsFound)
{
    const CardRecords::NoteTable& t = CardRecords::noteTable(GetParam());
    auto rows = CardRecords::notesTable(data.session(), GetParam());
    CardRecords::readNotes(data.session(), *rows, GetParam(), kMember);
    EXPECT_EQ(CardRecords::rowWithoutDate(*rows, t.dateColumn), -1);
    rows->setValue(1, t.dateColumn, QVariant());
    EXPECT_EQ(CardRecords::rowWithoutDate(*rows, t.dateColumn), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDatedText, CardRecordsTest, ::testing::Values(Notes::Requests, Notes::LifeRecords, Notes::Notices));

TEST(CardRecordPhrasesTest, BehaviourNotesAndNoticesOfferTheirPhrasesInOrder)
{
    TestData data;
    data.exec(QStringLiteral("DELETE FROM T_생활기록문항"));
    data.exec(QStringLiteral("INSERT INTO T_생활기록문항 (생활기록코드, 생활기록문항) VALUES (1, '예의 바름'), (2, '성실함')"));
    EXPECT_EQ(CardRecords::phrases(data.session(), Notes::LifeRecords), QStringList({QStringLiteral("성실함"), QStringLiteral("예의 바름")}));
    EXPECT_TRUE(CardRecords::phrases(data.session(), Notes::Requests).isEmpty());
}

}
