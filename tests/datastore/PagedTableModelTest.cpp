/*
 * Checks that the paged grid model shows a first batch of rows and reads the rest in order on
 * fetchMore. It also checks that it holds no open statement between batches, that it reruns its
 * query on refresh and that it refuses a statement carrying its own LIMIT. The fixture writes one
 * member's absences on consecutive days, with 비고 holding each day's index. showAbsencesFrom binds
 * a start date and hands the query to the model.
 */
#include "datastore/DbError.h"
#include "datastore/PagedTableModel.h"
#include "datastore/Query.h"
#include "support/TestData.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class PagedTableModelTest : public ::testing::Test {
protected:
    // Absences of one member on `days` consecutive days from 2010-01-01.
    void addAbsences(int days)
    {
        // All inserts go in one transaction and only reach the file on commit().
        Transaction transaction(data.session());
        Query insert(data.session(), QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 비고) VALUES ('200903001', :일자, :비고)"));
        for (int i = 0; i < days; ++i) {
            const QDate day = QDate(2010, 1, 1).addDays(i);
            // 비고 holds the day's index i as text, so a row's 비고 tells which day it is.
            insert.setDate(QStringLiteral("일자"), day).setText(QStringLiteral("비고"), QString::number(i)).exec();
        }
        transaction.commit();
    }

    void showAbsencesFrom(PagedTableModel& model, const QDate& from)
    {
        Query query(data.session(), QStringLiteral("SELECT 결석일자, 비고 FROM T_결석 WHERE 결석일자 >= :from ORDER BY 결석일자"));
        query.setDate(QStringLiteral("from"), from);
        model.setQuery(query);
    }

    TestData data;
};

TEST_F(PagedTableModelTest, ShowsTheFirstBatchAndReadsTheRestInOrderWhenAskedFor)
{
    // Starting from 2010-01-03 skips the first two days, so total - 2 rows must be read in the
    // end.
    const int total = PagedTableModel::kFirstBatch * 5 + 7;
    addAbsences(total);
    PagedTableModel model(data.session());
    showAbsencesFrom(model, QDate(2010, 1, 3));
    EXPECT_EQ(model.rowCount(), PagedTableModel::kFirstBatch);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("결석일자"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("2010-01-03"));
    EXPECT_TRUE(model.canFetchMore());

    int batches = 0;
    while (model.canFetchMore()) {
        model.fetchMore();
        ++batches;
    }
    ASSERT_EQ(model.rowCount(), total - 2);
    // Doubling from kFirstBatch, fetches of 2 and 4 times that bring the total to 7 times, past
    // the 5 times plus 5 rows to read, so 3 calls leave room for one spare.
    EXPECT_LE(batches, 3);   // each batch twice the one before
    for (int row = 0; row < model.rowCount(); ++row)
        ASSERT_EQ(model.valueAt(row, QStringLiteral("비고")).toInt(), row + 2) << row;
    // A row one past the end gives an invalid QVariant rather than an error.
    EXPECT_FALSE(model.data(model.index(model.rowCount(), 0)).isValid());
}

// Between two batches the grid holds no statement open: a save made meanwhile
// is on the disk at once, where a second copy of the program reads it.
TEST_F(PagedTableModelTest, BetweenBatchesSavesReachTheFileAndTheListCanBeReadAgain)
{
    addAbsences(PagedTableModel::kFirstBatch * 2);
    PagedTableModel model(data.session());
    showAbsencesFrom(model, QDate(2000, 1, 1));
    ASSERT_TRUE(model.canFetchMore());

    // The new absence is dated before every shown row, so after refresh() it must come first.
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200903002', '2009-12-31')"));
    {
        // A separate connection on the same file stands for the second copy; its objects live in
        // this block so that no query still uses the connection when removeDatabase is called.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherCopy"));
        other.setDatabaseName(data.session().filePath());
        ASSERT_TRUE(other.open());
        QSqlQuery read(QStringLiteral("SELECT COUNT(*) FROM T_결석 WHERE 회원번호 = '200903002'"), other);
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otherCopy"));

    // refresh() runs the query again from its start, so the list shrinks back to one first batch.
    model.refresh();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("2009-12-31"));
    EXPECT_EQ(model.rowCount(), PagedTableModel::kFirstBatch);
}

TEST_F(PagedTableModelTest, AnEmptyListHasItsColumnsAndAStatementWithItsOwnLimitIsRefused)
{
    PagedTableModel model(data.session());
    showAbsencesFrom(model, QDate(2000, 1, 1));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_FALSE(model.canFetchMore());

    // The refusal comes from setQuery itself, before any row is read.
    EXPECT_THROW(model.setQuery(Query(data.session(), QStringLiteral("SELECT * FROM T_결석 LIMIT 5"))), DbError);
}

}
