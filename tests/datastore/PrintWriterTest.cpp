/*
 * Checks that the print table writer replaces the last printout with new rows only on commit(). A
 * writer left without commit leaves the old rows and no open transaction. Each row is added with
 * its own list of column names, and addEndRow() closes the table.
 */
#include "datastore/DbError.h"
#include "datastore/PrintTable.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Left and right address labels share a row; the end row closes the table.
void writeLabels(PrintTable::Writer& writer)
{
    // A row names only the columns it fills; the third label row below leaves the right-hand label
    // out.
    const QStringList both{"seqno", "f01", "가정통신1", "f05", "가정통신2", "구분5"};
    writer.add(both, {1, "001", "서울 송파구", "138-100", "부산 해운대구", "612-010"});
    writer.add(both, {1, "002", "대구 중구", "700-010", "광주 북구", "500-100"});
    writer.add({"seqno", "f01", "가정통신1", "f05"}, {2, "001", "인천 남동구", "405-200"});
    writer.addEndRow();
}

TEST(PrintWriter, RebuildsPrintInOneGoWithTheEndRowLast)
{
    TestData data;
    // The old row stands for the last printout, which a committed writer must replace.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (7, '지난 인쇄')"));
    {
        PrintTable::Writer writer(data.session());
        writeLabels(writer);
        writer.commit();
    }
    // The end row reads seqno 100000 with 999 in G01, and it comes last in rowid order.
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '/' || COALESCE(f01, '') || '/' || COALESCE(가정통신2, '') || '/' || COALESCE(G01, '') "
                                         "FROM Print ORDER BY rowid")),
              (QStringList{"1/001/부산 해운대구/", "1/002/광주 북구/", "2/001//", "100000///999"}));
}

TEST(PrintWriter, AnUnfinishedFillLeavesTheLastPrintoutAlone)
{
    TestData data;
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (7, '지난 인쇄')"));
    {
        PrintTable::Writer writer(data.session());
        writeLabels(writer);
        // An unknown column and fewer values than names each throw, and the writer is then dropped
        // without commit().
        EXPECT_THROW(writer.add({"seqno", "없는칸"}, {3, "x"}), DbError);
        EXPECT_THROW(writer.add({"seqno", "f01"}, {3}), DbError);
    }
    EXPECT_EQ(data.column(QStringLiteral("SELECT f01 FROM Print")), QStringList{"지난 인쇄"});
    EXPECT_FALSE(data.session().inTransaction());
}

}
