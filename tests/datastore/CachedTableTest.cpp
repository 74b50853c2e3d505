/*
 * Tests CachedTable, which holds the rows loaded through a Query and keeps edits made by setValue,
 * appendRow and removeRow in memory until apply() writes them or cancel() drops them. The fixture
 * loads the family rows of one member and gives three statements: insert, update and delete. In
 * these statements the :OLD_ parameters carry a row's values as loaded, so an update or delete
 * still finds its row after the key was edited. The tests expect apply to be all or nothing: a
 * changed row that is no longer stored, a key clash or an exception from a hook leaves the
 * database and the pending edits as they were. A hook sees each row change inside the same
 * transaction, in the order removed, updated, inserted, and a table with no statements of its own
 * can be saved through its hook alone.
 */
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// The family grid of one trainee: edits stay in memory until apply().
class CachedTableTest : public ::testing::Test {
protected:
    // A third row belonging to another member is stored as well, and stored() shows it untouched
    // after every apply.
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES "
                                 "('200903001', 1, '부', '홍판서'), ('200903001', 2, '모', '춘섬'), "
                                 "('200903002', 1, '부', '다른집')"));
        // Rows load in 순번 order, so row 0 is the one with 순번 1 and row 1 the one with 순번 2.
        select.setSql(QStringLiteral("SELECT 회원번호, 순번, 관계, 성명 FROM T_가족사항 WHERE 회원번호 = :회원번호 ORDER BY 순번"));
        select.setText(QStringLiteral("회원번호"), QStringLiteral("200903001"));
        family.load(select);
    }

    // Returns the whole table as slash-joined strings sorted on that text. It reads the database
    // directly, so it shows only what apply has committed.
    QStringList stored()
    {
        return data.column(QStringLiteral("SELECT 회원번호 || '/' || 순번 || '/' || 관계 || '/' || 성명 FROM T_가족사항 ORDER BY 1"));
    }

    TestData data;
    Query select{data.session()};
    // The three statements are listed as insert, update, delete. The :OLD_ names bind a row's
    // loaded values and the plain names bind its current ones.
    CachedTable family{data.session(),
                       {QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES (:회원번호, :순번, :관계, :성명)"),
                        QStringLiteral("UPDATE T_가족사항 SET 순번 = :순번, 관계 = :관계, 성명 = :성명 "
                                       "WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번"),
                        QStringLiteral("DELETE FROM T_가족사항 WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번")}};
};

// Edits, a removal and an added row change only the cache. cancel() restores the loaded rows,
// including the one removed, so rowCount is back to 2.
TEST_F(CachedTableTest, NothingReachesTheDatabaseBeforeApply)
{
    const QStringList before = stored();
    family.setValue(0, QStringLiteral("성명"), QStringLiteral("홍대감"));
    family.removeRow(1);
    const int added = family.appendRow();
    family.setValue(added, QStringLiteral("회원번호"), QStringLiteral("200903001"));
    family.setValue(added, QStringLiteral("순번"), 3);
    EXPECT_TRUE(family.hasChanges());
    EXPECT_EQ(stored(), before);

    family.cancel();
    EXPECT_FALSE(family.hasChanges());
    EXPECT_EQ(family.rowCount(), 2);
    EXPECT_EQ(family.value(0, QStringLiteral("성명")).toString(), QStringLiteral("홍판서"));
    EXPECT_EQ(stored(), before);
}

// Row 1 is deleted, which frees 순번 2 for the new row. The update of row 0 is matched by OLD_순번 = 1
// even though its 순번 becomes 5.
TEST_F(CachedTableTest, ApplyWritesDeletesUpdatesAndInsertsByTheOldKeys)
{
    family.setValue(0, QStringLiteral("순번"), 5);   // a changed key still finds its row
    family.setValue(0, QStringLiteral("성명"), QStringLiteral("홍대감"));
    family.removeRow(1);
    const int added = family.appendRow();
    family.setValue(added, QStringLiteral("회원번호"), QStringLiteral("200903001"));
    family.setValue(added, QStringLiteral("순번"), 2);
    family.setValue(added, QStringLiteral("관계"), QStringLiteral("형제"));
    family.setValue(added, QStringLiteral("성명"), QStringLiteral("홍인형"));
    const int dropped = family.appendRow();   // added and removed again: never written
    family.removeRow(dropped);
    // The expected list is sorted as text: 200903001/2 comes before 200903001/5, and the other
    // member's row is unchanged.
    family.apply();

    EXPECT_FALSE(family.hasChanges());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("200903001/2/형제/홍인형"), QStringLiteral("200903001/5/부/홍대감"),
                                     QStringLiteral("200903002/1/부/다른집")}));
}

// Row 1 is deleted by another connection, so its update matches no row. apply treats that as a
// failure and throws, and the edit to row 0 is not kept in the database either.
TEST_F(CachedTableTest, ARowChangedElsewhereIsNotTakenAsSaved)
{
    family.setValue(1, QStringLiteral("성명"), QStringLiteral("춘향"));
    family.setValue(0, QStringLiteral("성명"), QStringLiteral("홍대감"));
    data.exec(QStringLiteral("DELETE FROM T_가족사항 WHERE 회원번호 = '200903001' AND 순번 = 2"));   // another screen
    const QStringList before = stored();
    EXPECT_THROW(family.apply(), DbError);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(family.hasChanges());
}

// The new row reuses a key that row 1 still holds in the database. The failed insert takes the
// update of row 0 down with it, and the edited name stays in the cache for a retry.
TEST_F(CachedTableTest, AFailedApplyKeepsTheDatabaseAndTheEdits)
{
    family.setValue(0, QStringLiteral("성명"), QStringLiteral("홍대감"));
    const int added = family.appendRow();
    family.setValue(added, QStringLiteral("회원번호"), QStringLiteral("200903001"));
    family.setValue(added, QStringLiteral("순번"), 2);   // taken by the mother's row
    const QStringList before = stored();
    EXPECT_THROW(family.apply(), DbError);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(family.hasChanges());
    EXPECT_EQ(family.value(0, QStringLiteral("성명")).toString(), QStringLiteral("홍대감"));
}

// Swapping 순번 1 and 2 one row at a time would clash on the key halfway through. With the key
// columns named, apply is expected to succeed and leave the two rows swapped.
TEST_F(CachedTableTest, TwoRowsSwapTheirKeysWhenTheKeyColumnsAreNamed)
{
    family.setKeyColumns({QStringLiteral("회원번호"), QStringLiteral("순번")});
    family.setValue(0, QStringLiteral("순번"), 2);
    family.setValue(1, QStringLiteral("순번"), 1);
    family.apply();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("200903001/1/모/춘섬"), QStringLiteral("200903001/2/부/홍판서"),
                                     QStringLiteral("200903002/1/부/다른집")}));
}

// A hook writes what belongs with a row in the same transaction: a refusal
// in the hook leaves neither the row nor anything the hook wrote.
TEST_F(CachedTableTest, HooksRunInsideTheApplyAndTheirFailureUndoesIt)
{
    // For each change, the hook writes a LOG row through the same session, numbered by how many
    // changes it has seen. The query at the end therefore shows both the order of calls and that
    // the hook's writes share the apply's transaction.
    QList<CachedTable::Change> seen;
    family.setHook([&](const CachedTable::RowChange& change) {
        seen << change.change;
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 성명) VALUES ('LOG', %1, '%2')")
                      .arg(seen.size()).arg(change.values.value(QStringLiteral("성명")).toString()));
        // A DbError thrown from the hook aborts apply. stored() reads the whole table, LOG rows
        // included, so its equality with the snapshot shows that the LOG rows written by earlier
        // hook calls were rolled back too.
        if (change.values.value(QStringLiteral("성명")) == QStringLiteral("거절"))
            throw DbError(QStringLiteral("refused"));
    });
    family.setValue(0, QStringLiteral("성명"), QStringLiteral("홍대감"));
    family.removeRow(1);
    const int added = family.appendRow();
    family.setValue(added, QStringLiteral("회원번호"), QStringLiteral("200903001"));
    family.setValue(added, QStringLiteral("순번"), 3);
    family.setValue(added, QStringLiteral("성명"), QStringLiteral("거절"));
    const QStringList before = stored();
    EXPECT_THROW(family.apply(), DbError);
    EXPECT_EQ(stored(), before);

    // Renaming the new row lets the retry succeed. The removal and the update from the failed
    // attempt are still pending, so all three changes run again.
    family.setValue(added, QStringLiteral("성명"), QStringLiteral("홍인형"));
    seen.clear();
    family.apply();
    // The edits were made in the order update, remove, insert, but the hook sees removed, then
    // updated, then inserted.
    EXPECT_EQ(seen, (QList<CachedTable::Change>{CachedTable::Change::Removed, CachedTable::Change::Updated,
                                                CachedTable::Change::Inserted}));
    // The LOG rows are numbered 1 to 3 by seen.size(), so ordering them by 순번 lists the names in
    // the order the hook was called.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 성명 FROM T_가족사항 WHERE 회원번호 = 'LOG' ORDER BY 순번")),
              (QStringList{QStringLiteral("춘섬"), QStringLiteral("홍대감"), QStringLiteral("홍인형")}));
}

// A fee grid has no statements of its own: its hook writes each payment
// with its cash line, and a failure anywhere leaves neither.
TEST(CachedTableHooks, FeeRowsAreWrittenWithTheirCashLinesByTheHook)
{
    TestData data;
    // There is an empty statement set, so nothing reaches the database except what the hook
    // writes.
    CachedTable fees(data.session(), {});
    fees.setHook([&](const CachedTable::RowChange& change) {
        // A removed row's payment is built from its values as loaded, and an inserted or updated
        // row's payment from its current values.
        const QVariantMap& row = change.change == CachedTable::Change::Removed ? change.loaded : change.values;
        // The member name and payment method are fixed texts here, and the date is parsed from ISO
        // text.
        const FeePayments::Payment payment{row.value(QStringLiteral("회원번호")).toString(), QStringLiteral("홍길동"),
                                           row.value(QStringLiteral("년월분")).toString(),
                                           QDate::fromString(row.value(QStringLiteral("납부일자")).toString(), Qt::ISODate),
                                           row.value(QStringLiteral("납부액")).toLongLong(), QStringLiteral("현금")};
        // Each kind of change maps to one FeePayments call. The checks below expect each call to
        // write or remove the payment together with its cash line.
        if (change.change == CachedTable::Change::Inserted)
            FeePayments::add(data.session(), payment);
        else if (change.change == CachedTable::Change::Updated)
            FeePayments::correct(data.session(), payment);
        else
            FeePayments::remove(data.session(), payment.memberNumber, payment.feeMonth);
    });
    Query select(data.session(), QStringLiteral("SELECT 회원번호, 년월분, 납부일자, 납부액 FROM T_수련비납부 ORDER BY 년월분"));
    fees.load(select);
    auto addRow = [&](const QVariant& member, const char* month, qint64 amount) {
        const int row = fees.appendRow();
        fees.setValue(row, QStringLiteral("회원번호"), member);
        fees.setValue(row, QStringLiteral("년월분"), QString::fromLatin1(month));
        fees.setValue(row, QStringLiteral("납부일자"), QStringLiteral("2009-03-05"));
        fees.setValue(row, QStringLiteral("납부액"), amount);
    };
    auto written = [&] {
        // Joins each payment to its cash line through 수련비순번. That key is the member number, a
        // dash, and the last four characters of '000' followed by the payment's 순번: 7 gives 0007
        // and 12 gives 0012. A '-' marks a payment without a cash line.
        return data.column(QStringLiteral("SELECT p.년월분 || '/' || p.납부액 || '/' || COALESCE(c.입금액, '-') FROM T_수련비납부 p "
                                          "LEFT JOIN T_금전출납 c ON c.수련비순번 = p.회원번호 || '-' || substr('000' || p.순번, -4) "
                                          "ORDER BY p.년월분"));
    };
    addRow(QStringLiteral("200903001"), "200903", 80000);
    addRow(QVariant(QMetaType(QMetaType::QString)), "200904", 80000);   // no member: the payment is refused
    // The first row's payment and cash line are rolled back along with the refused second row, so
    // both tables stay empty.
    EXPECT_THROW(fees.apply(), DbError);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);

    // Once row 1 has a member, both rows apply, and each payment gets a cash line equal to its
    // amount.
    fees.setValue(1, QStringLiteral("회원번호"), QStringLiteral("200903001"));
    fees.apply();
    EXPECT_EQ(written(), (QStringList{QStringLiteral("200903/80000/80000"), QStringLiteral("200904/80000/80000")}));
    // The new amount reaches both the payment and its cash line. Removing row 1 deletes its
    // payment and cash line, leaving one of each.
    fees.setValue(0, QStringLiteral("납부액"), 90000);
    fees.removeRow(1);
    fees.apply();
    EXPECT_EQ(written(), QStringList{QStringLiteral("200903/90000/90000")});
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);
}

}
