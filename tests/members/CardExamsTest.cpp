/*
 * Checks CardExams: reading a member's exams into a CachedTable, writing changes back by each
 * row's promotion date as read, deleting and cancelling, and naming a promotion date held twice.
 * SetUp inserts the fixture and reads member 200901001 into rows before each test. stored()
 * renders one member's file rows as strings ordered by 승급일자, so whole expected lists can be
 * compared. rowOf finds a shown row by its current 승급일자 and gives -1 when no shown row has it. The
 * row with grade code 99 stays in the file but is not among the shown rows.
 */
#include "datastore/CachedTable.h"
#include "members/CardExams.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// One member with three exams of which two share the exam number 7 (a
// dojang exam, zero exam date, and a Kukkiwon exam), one row whose grade
// code is gone, and another member's row of the same exam.
class CardExamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral(
            "INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 단증번호, 심사일자, 급품코드, E1, E2, 평균, 심사결과평가내용) VALUES "
            "('200901001', '2009-01-20', 7, '체육관', NULL, '1899-12-30', '02', 80, 70, 75, '자세가 좋음'),"
            "('200901001', '2009-06-20', 7, '국기원', 'A123', '2009-06-13', '11', 90, 85, 88, NULL),"
            "('200901001', '2008-11-02', 3, '체육관', NULL, '1899-12-30', '01', 60, 60, 60, NULL),"
            "('200901001', '2008-05-01', 1, '체육관', NULL, '1899-12-30', '99', 0, 0, 0, NULL),"
            "('200901002', '2009-01-20', 7, '체육관', NULL, '1899-12-30', '02', 50, 50, 50, NULL)"));
        rows = CardExams::table(data.session());
        CardExams::read(data.session(), *rows, kMember);
    }
    QStringList stored(const QString& member = QStringLiteral("200901001"))
    {
        // COALESCE turns a NULL exam name or certificate into an empty field, which gives the
        // double spaces in the expected strings. A NULL exam date would show as the word NULL, so
        // writing NULL over the zero date would be visible.
        return data.column(QStringLiteral("SELECT 승급일자 || ' ' || COALESCE(심사명, '') || ' ' || COALESCE(심사일자, 'NULL') || ' ' || "
                                          "COALESCE(단증번호, '') || ' ' || E1 || ' ' || 평균 FROM T_심사 WHERE 회원번호 = '%1' "
                                          "ORDER BY 승급일자").arg(member));
    }
    int rowOf(const QString& promotionDate)
    {
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->value(row, QStringLiteral("승급일자")).toString() == promotionDate)
                return row;
        return -1;
    }

    TestData data;
    const QString kMember = QStringLiteral("200901001");
    std::unique_ptr<CachedTable> rows;
};

TEST_F(CardExamsTest, ReadsTheHighestGradeFirstWithBeltAndNameAndLeavesOutRemovedGrades)
{
    QStringList shown;
    // Each row is rendered as grade name and belt. The expected order puts the code 11 row first,
    // then 02, then 01.
    for (int row = 0; row < rows->rowCount(); ++row)
        shown << rows->value(row, QStringLiteral("급품명")).toString() + QLatin1Char('/') + rows->value(row, QStringLiteral("띠색")).toString();
    // Three of the four stored rows are shown; the code 99 row is left out.
    EXPECT_EQ(shown, QStringList({QStringLiteral("1품/품띠"), QStringLiteral("9급/노란띠"), QStringLiteral("10급/흰띠")}));
    // Row 1 is the code 02 exam, the only one stored with an evaluation text.
    EXPECT_EQ(rows->value(1, QStringLiteral("심사결과평가내용")).toString(), QStringLiteral("자세가 좋음"));
    EXPECT_EQ(CardExams::scoreHeadings(data.session()).first(), QStringLiteral("품새"));
}

TEST_F(CardExamsTest, ChangesAreWrittenByThePromotionDateAsReadAndKeepTheZeroExamDate)
{
    struct Case {
        const char* name;
        const char* promotionDate;   // the row changed
        const char* column;
        QVariant value;
        QStringList expected;
    };
    // The file is snapshotted before any change. After each case restores the fixture, stored()
    // must match this snapshot again.
    const QStringList untouched = stored();
    const Case cases[] = {
        // A re-dated promotion: the row as read moves, its namesake of exam 7 stays.
        {"re-dated", "2009-01-20", "승급일자", QStringLiteral("2009-01-27"),
         {QStringLiteral("2008-05-01 1 1899-12-30  0 0"), QStringLiteral("2008-11-02 3 1899-12-30  60 60"),
          QStringLiteral("2009-01-27 7 1899-12-30  80 75"), QStringLiteral("2009-06-20 7 2009-06-13 A123 90 88")}},
        // The exam date of a dojang exam emptied in the grid: the zero date stays.
        {"zero date kept", "2009-01-20", "심사일자", QVariant(QMetaType(QMetaType::QString)),
         {QStringLiteral("2008-05-01 1 1899-12-30  0 0"), QStringLiteral("2008-11-02 3 1899-12-30  60 60"),
          QStringLiteral("2009-01-20 7 1899-12-30  80 75"), QStringLiteral("2009-06-20 7 2009-06-13 A123 90 88")}},
        {"exam dated", "2008-11-02", "심사일자", QStringLiteral("2008-10-30"),
         {QStringLiteral("2008-05-01 1 1899-12-30  0 0"), QStringLiteral("2008-11-02 3 2008-10-30  60 60"),
          QStringLiteral("2009-01-20 7 1899-12-30  80 75"), QStringLiteral("2009-06-20 7 2009-06-13 A123 90 88")}},
        // A blanked score is written as 0, never NULL.
        {"score blanked", "2009-06-20", "E1", QVariant(QMetaType(QMetaType::LongLong)),
         {QStringLiteral("2008-05-01 1 1899-12-30  0 0"), QStringLiteral("2008-11-02 3 1899-12-30  60 60"),
          QStringLiteral("2009-01-20 7 1899-12-30  80 75"), QStringLiteral("2009-06-20 7 2009-06-13 A123 0 88")}},
        {"certificate", "2009-06-20", "단증번호", QStringLiteral("B777"),
         {QStringLiteral("2008-05-01 1 1899-12-30  0 0"), QStringLiteral("2008-11-02 3 1899-12-30  60 60"),
          QStringLiteral("2009-01-20 7 1899-12-30  80 75"), QStringLiteral("2009-06-20 7 2009-06-13 B777 90 88")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-reading at the start of each case makes the change apply to rows whose promotion
        // dates match the restored file.
        CardExams::read(data.session(), *rows, kMember);
        rows->setValue(rowOf(QString::fromLatin1(c.promotionDate)), QString::fromUtf8(c.column), c.value);
        rows->apply();
        EXPECT_EQ(stored(), c.expected);
        // The other member's exam 7 row shares 2009-01-20 and is never touched, so a write matches
        // member as well as date.
        EXPECT_EQ(stored(QStringLiteral("200901002")), QStringList{QStringLiteral("2009-01-20 7 1899-12-30  50 50")});
        // The restore leaves out the evaluation text. stored() does not render that column, so the
        // snapshot still matches.
        data.exec(QStringLiteral("DELETE FROM T_심사 WHERE 회원번호 = '200901001'"));
        data.exec(QStringLiteral(
            "INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 단증번호, 심사일자, 급품코드, E1, E2, 평균) VALUES "
            "('200901001', '2009-01-20', 7, '체육관', NULL, '1899-12-30', '02', 80, 70, 75),"
            "('200901001', '2009-06-20', 7, '국기원', 'A123', '2009-06-13', '11', 90, 85, 88),"
            "('200901001', '2008-11-02', 3, '체육관', NULL, '1899-12-30', '01', 60, 60, 60),"
            "('200901001', '2008-05-01', 1, '체육관', NULL, '1899-12-30', '99', 0, 0, 0)"));
        EXPECT_EQ(stored(), untouched);
    }
}

TEST_F(CardExamsTest, DeleteRemovesOnlyThatRowAndCancelBringsItBack)
{
    // The cancel brings the deleted row back, giving three rows again before the real deletion.
    rows->removeRow(rowOf(QStringLiteral("2009-01-20")));
    rows->cancel();
    EXPECT_EQ(rows->rowCount(), 3);
    rows->removeRow(rowOf(QStringLiteral("2009-01-20")));
    rows->apply();
    // Only this member's 2009-01-20 row is gone. Ordering by member and then date lists its
    // 2009-06-20 row first, then the other member's 2009-01-20 row of the same exam.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 승급일자 FROM T_심사 WHERE 심사명 = 7 ORDER BY 회원번호, 승급일자")),
              QStringList({QStringLiteral("2009-06-20"), QStringLiteral("2009-01-20")}));
}

TEST_F(CardExamsTest, APromotionDateHeldTwiceIsNamed)
{
    // With nothing edited, no date is held twice, and an empty string means no clash.
    EXPECT_EQ(CardExams::doubledPromotionDate(data.session(), *rows, kMember), QString());
    // Onto another shown row's date.
    rows->setValue(rowOf(QStringLiteral("2008-11-02")), QStringLiteral("승급일자"), QStringLiteral("2009-01-20"));
    EXPECT_EQ(CardExams::doubledPromotionDate(data.session(), *rows, kMember), QStringLiteral("2009-01-20"));
    // Onto the date of the row whose grade is gone, which the tab does not show.
    rows->cancel();
    rows->setValue(rowOf(QStringLiteral("2008-11-02")), QStringLiteral("승급일자"), QStringLiteral("2008-05-01"));
    EXPECT_EQ(CardExams::doubledPromotionDate(data.session(), *rows, kMember), QStringLiteral("2008-05-01"));
    // Onto the date of a row deleted in the same edit: free.
    rows->cancel();
    rows->removeRow(rowOf(QStringLiteral("2009-01-20")));
    rows->setValue(rowOf(QStringLiteral("2008-11-02")), QStringLiteral("승급일자"), QStringLiteral("2009-01-20"));
    // A pending deletion of the 2009-01-20 row frees that date for another row.
    EXPECT_EQ(CardExams::doubledPromotionDate(data.session(), *rows, kMember), QString());
    rows->apply();
    // The four stored rows minus the deleted one leave three.
    EXPECT_EQ(stored().size(), 3);
}

}
