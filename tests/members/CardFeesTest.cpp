/*
 * Checks CardFees over a member's fee payments and the cash-book lines linked to them through
 * 수련비순번. The tests cover reading a year, filling new rows, refusing changes dated in the closed
 * month, refusing a second payment for one fee month, numbering cash lines, deleting at once, and
 * the yearly paid summary. SetUp stores the fixture, closes 200901, and reads 2009 into rows.
 * save() writes the pending rows inside a Transaction and calls settle only after commit, so a
 * throw from write skips both. payments() and cashLines() render the file as strings for
 * comparison.
 */
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "fees/ClosedMonth.h"
#include "members/CardFees.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// 홍길동 paid January (a closed month), February and March of 2009 and
// December 2008; another member paid March.
class CardFeesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200901001', '홍길동'), ('200901002', '이몽룡')"));
        data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액, 비고) VALUES "
                                 "('200901001', '200812', 1, '2008-12-05', 100000, NULL),"
                                 "('200901001', '200901', 1, '2009-01-05', 100000, NULL),"
                                 "('200901001', '200902', 1, '2009-02-03', 100000, '현금'),"
                                 "('200901001', '200903', 2, '2009-03-02', 100000, NULL),"
                                 "('200901002', '200903', 1, '2009-03-02', 90000, NULL)"));
        data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요, 수련비순번) VALUES "
                                 "('2008-12-05', 1, '수련비', '홍길동', 100000, 0, NULL, '200901001-0001'),"
                                 "('2009-01-05', 1, '수련비', '홍길동', 100000, 0, NULL, '200901001-0001'),"
                                 "('2009-02-03', 1, '수련비', '홍길동', 100000, 0, '현금', '200901001-0001'),"
                                 "('2009-03-02', 1, '수련비', '이몽룡', 90000, 0, NULL, '200901002-0001'),"
                                 "('2009-03-02', 2, '수련비', '홍길동', 100000, 0, NULL, '200901001-0002')"));
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200901', '1')"));
        rows = CardFees::table(data.session());
        // Only 2009 is read, so the December 2008 payment is stored but never shown.
        CardFees::read(data.session(), *rows, kMember, 2009);
    }
    int rowOf(const char* month)
    {
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->value(row, QStringLiteral("년월분")).toString() == QLatin1String(month))
                return row;
        return -1;
    }
    // fillNewRow sets the fee month from the pay date, so 년월분 is overwritten afterwards to let a
    // case pay one month on a different day.
    int addRow(const char* month, const char* paidOn, qint64 amount = 100000)
    {
        const int row = rows->appendRow();
        CardFees::fillNewRow(*rows, row, kMember, amount, QDate::fromString(QLatin1String(paidOn), Qt::ISODate));
        rows->setValue(row, QStringLiteral("년월분"), QLatin1String(month));
        return row;
    }
    // "month day amount remark" of every payment of 홍길동; "-" for a NULL
    // remark (the fixture's, as older files hold them), "" for one saved without.
    QStringList payments()
    {
        return data.column(QStringLiteral("SELECT 년월분 || ' ' || 납부일자 || ' ' || 납부액 || ' ' || COALESCE(비고, '-') "
                                          "FROM T_수련비납부 WHERE 회원번호 = '200901001' ORDER BY 년월분"));
    }
    // "day/number/link/amount/remark" of every cash line.
    QStringList cashLines()
    {
        return data.column(QStringLiteral("SELECT 일자 || '/' || 순번 || '/' || 수련비순번 || '/' || 입금액 || '/' || COALESCE(적요, '-') "
                                          "FROM T_금전출납 ORDER BY 일자, 순번"));
    }
    void save()
    {
        Transaction transaction(data.session());
        rows->write();
        transaction.commit();
        rows->settle();
    }
    TestData data;
    std::unique_ptr<CachedTable> rows;
    const QString kMember = QStringLiteral("200901001");
};

TEST_F(CardFeesTest, TheYearIsReadLatestFirstAndANewRowIsThisMonthAtTheMonthlyFee)
{
    QStringList months;
    for (int row = 0; row < rows->rowCount(); ++row)
        months << rows->value(row, QStringLiteral("년월분")).toString();
    // The rows come latest month first, and 200812 is absent because it lies outside the year.
    EXPECT_EQ(months, QStringList({QStringLiteral("200903"), QStringLiteral("200902"), QStringLiteral("200901")}));

    const int row = rows->appendRow();
    // With no amount given, 납부액 comes out as 0 in this fixture. The date 2009-04-07 gives fee
    // month 200904 and pay date 2009-04-07.
    CardFees::fillNewRow(*rows, row, kMember, std::nullopt, QDate(2009, 4, 7));
    EXPECT_EQ(rows->value(row, QStringLiteral("년월분")).toString(), QStringLiteral("200904"));
    EXPECT_EQ(rows->value(row, QStringLiteral("납부일자")).toString(), QStringLiteral("2009-04-07"));
    EXPECT_EQ(rows->value(row, QStringLiteral("납부액")).toLongLong(), 0);
    EXPECT_EQ(rows->value(row, QStringLiteral("회원번호")).toString(), kMember);
}

TEST_F(CardFeesTest, TheClosedMonthRefusesAnAddARemarkChangeAndADeletion)
{
    // The refusal messages separate their lines with \r, so they must match character for
    // character.
    const QString paymentRefused = QStringLiteral("납부일자는 마감월 이후 이어야 합니다.\r2009-01 월 이후로 입력하세요.");
    const QString deletionRefused = QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\r\r마감취소후 작업하세요.");
    // Each case starts from cancel and makes one change. A pay date of 2009-01-31 is refused
    // though its fee month 200904 is open, because the check goes by pay date in the closed month;
    // 2009-02-01 passes. A remark change on the January payment is refused for its pay date, while
    // February's passes.
    const struct {
        const char* what;
        std::function<int()> change;   // the row changed
        QString refusal;
    } cases[] = {
        {"add in the closed month", [&] { return addRow("200904", "2009-01-31"); }, paymentRefused},
        {"add after it", [&] { return addRow("200904", "2009-02-01"); }, QString()},
        {"remark of a closed payment",
         [&] {
             rows->setValue(rowOf("200901"), QStringLiteral("비고"), QStringLiteral("정정"));
             return rowOf("200901");
         },
         paymentRefused},
        {"remark of an open payment",
         [&] {
             rows->setValue(rowOf("200902"), QStringLiteral("비고"), QStringLiteral("정정"));
             return rowOf("200902");
         },
         QString()},
    };
    // A refused case must also point at the changed row's 납부일자 with the 오류 caption.
    for (const auto& c : cases) {
        rows->cancel();
        const int row = c.change();
        const CardFees::Refusal refusal = CardFees::check(data.session(), *rows, kMember);
        EXPECT_EQ(refusal.message, c.refusal) << c.what;
        if (refusal.refused()) {
            EXPECT_EQ(refusal.row, row) << c.what;
            EXPECT_EQ(refusal.column, QStringLiteral("납부일자")) << c.what;
            EXPECT_EQ(refusal.caption, QStringLiteral("오류")) << c.what;
            // Written anyway, the payment rules refuse it inside the save.
            EXPECT_THROW(save(), ClosedMonth::Refused) << c.what;
        }
    }
    rows->cancel();
    // The saved January payment cannot be deleted, while February's can. A new row dated
    // 2009-01-02 can also be removed.
    EXPECT_EQ(CardFees::deletionRefusal(data.session(), *rows, rowOf("200901")), deletionRefused);
    EXPECT_EQ(CardFees::deletionRefusal(data.session(), *rows, rowOf("200902")), QString());
    EXPECT_EQ(CardFees::deletionRefusal(data.session(), *rows, addRow("200812", "2009-01-02")), QString());   // never saved
    // The checks themselves write nothing: the four payments and five cash lines of SetUp remain.
    EXPECT_EQ(payments().size(), 4);
    EXPECT_EQ(cashLines().size(), 5);
}

TEST_F(CardFeesTest, ASecondPaymentForOneFeeMonthIsNamedBeforeWriting)
{
    // Up to two fee months are added, and a nullptr entry is skipped. "2009" is refused as not
    // YYYYMM before any lookup.
    const struct {
        const char* months[2];
        const char* message;
    } cases[] = {
        {{"200904", nullptr}, ""},
        {{"200903", nullptr}, "2009-03 년월분은 이미 납부되어 있습니다."},   // shown and stored
        {{"200812", nullptr}, "2008-12 년월분은 이미 납부되어 있습니다."},   // stored, another year
        {{"200906", "200906"}, "2009-06 년월분은 이미 납부되어 있습니다."},  // twice in this edit
        {{"2009", nullptr}, "년월분을 바른 년월(YYYYMM)로 입력하세요."},
    };
    for (const auto& c : cases) {
        rows->cancel();
        int first = -1;
        for (const char* month : c.months)
            if (month) {
                const int row = addRow(month, "2009-03-10");
                // first keeps the earliest added row, where the refusal is expected to point, even
                // when the second row is the duplicate.
                first = first < 0 ? row : first;
            }
        const CardFees::Refusal refusal = CardFees::check(data.session(), *rows, kMember);
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.message)) << c.months[0];
        if (refusal.refused()) {
            EXPECT_EQ(refusal.row, first) << c.months[0];
            EXPECT_EQ(refusal.column, QStringLiteral("년월분")) << c.months[0];
        }
    }
}

// Under the plain "next number of the fee month" both would get number 1
// and one link on one day.
TEST_F(CardFeesTest, TwoMonthsPaidOnOneDayGetTwoCashLinks)
{
    // Both are paid on a day with no cash lines. They must get numbers 1 and 2 that day, and links
    // 0001 and 0002.
    addRow("200905", "2009-03-10", 100000);
    addRow("200906", "2009-03-10", 110000);
    save();
    // mid(5) skips the five fixture lines, which all sort before 2009-03-10. A remark saved empty
    // rather than NULL leaves nothing after the last slash.
    EXPECT_EQ(cashLines().mid(5), QStringList({QStringLiteral("2009-03-10/1/200901001-0001/100000/"),
                                               QStringLiteral("2009-03-10/2/200901001-0002/110000/")}));
    // Every line of that day carries the fee item and the member's 회원명 taken from T_회원.
    EXPECT_EQ(data.column(QStringLiteral("SELECT DISTINCT 대항목 || ' ' || 소항목 FROM T_금전출납 WHERE 일자 = '2009-03-10'")),
              QStringList{QStringLiteral("수련비 홍길동")});
}

// The deletion writes only its payment and line; the edit's new row and
// changed remark stay pending and are written, with the new row's line, at OK.
TEST_F(CardFeesTest, ADeletionAtOnceLeavesTheOtherPendingRowsToTheSave)
{
    addRow("200904", "2009-03-10", 120000);
    rows->setValue(rowOf("200902"), QStringLiteral("비고"), QStringLiteral("계좌"));
    // This deletes the 200903 payment and its 2009-03-02/2 cash line right away, outside any save.
    CardFees::removeAtOnce(data.session(), *rows, rowOf("200903"), kMember, 2009);
    EXPECT_EQ(payments(), QStringList({QStringLiteral("200812 2008-12-05 100000 -"), QStringLiteral("200901 2009-01-05 100000 -"),
                                       QStringLiteral("200902 2009-02-03 100000 현금")}));
    // Only the other member's 2009-03-02 line is left on that date.
    EXPECT_EQ(cashLines().filter(QStringLiteral("2009-03")), QStringList{QStringLiteral("2009-03-02/1/200901002-0001/90000/-")});
    // The two rows as read, minus 200903, plus the new 200904 row, give three rows. The new row
    // and the remark edit stay pending.
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->state(rowOf("200904")), CachedTable::RowState::Inserted);
    EXPECT_EQ(rows->state(rowOf("200902")), CachedTable::RowState::Modified);

    save();
    // mid(2) skips 200812 and 200901. The new row's remark is stored as an empty string, so it
    // renders as nothing rather than "-".
    EXPECT_EQ(payments().mid(2), QStringList({QStringLiteral("200902 2009-02-03 100000 계좌"),
                                              QStringLiteral("200904 2009-03-10 120000 ")}));
    // The changed remark also reaches the linked cash line's 적요. The new payment takes number 1 on
    // its own day.
    EXPECT_EQ(cashLines().mid(2), QStringList({QStringLiteral("2009-02-03/1/200901001-0001/100000/계좌"),
                                               QStringLiteral("2009-03-02/1/200901002-0001/90000/-"),
                                               QStringLiteral("2009-03-10/1/200901001-0001/120000/")}));
    // The deletion is not undone by a later cancel.
    rows->cancel();
    // The deleted row is not brought back by a cancel after the save.
    EXPECT_EQ(rowOf("200903"), -1);
}

TEST_F(CardFeesTest, ARowNeverSavedLeavesWithoutTouchingTheFile)
{
    const QStringList linesBefore = cashLines();
    const int row = addRow("200904", "2009-03-10");
    // A row never saved is simply dropped from the table and leaves no pending change.
    CardFees::removeAtOnce(data.session(), *rows, row, kMember, 2009);
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_FALSE(rows->hasChanges());
    save();
    EXPECT_EQ(cashLines(), linesBefore);
    EXPECT_EQ(payments().size(), 4);
}

TEST_F(CardFeesTest, AFailedDeletionKeepsThePaymentItsLineAndThePendingRows)
{
    // The trigger aborts every cash-line delete, so removeAtOnce throws partway through.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_line BEFORE DELETE ON T_금전출납 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    addRow("200904", "2009-03-10");
    // The payment delete is not kept either: four payments and five lines remain. In the table,
    // the 200903 row and the pending new row both survive.
    EXPECT_THROW(CardFees::removeAtOnce(data.session(), *rows, rowOf("200903"), kMember, 2009), DbError);
    EXPECT_EQ(payments().size(), 4);
    EXPECT_EQ(cashLines().size(), 5);
    ASSERT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(rows->state(rowOf("200904")), CachedTable::RowState::Inserted);
    EXPECT_NE(rowOf("200903"), -1);
}

TEST_F(CardFeesTest, TheSummaryMarksEachMonthWithExactlyOnePayment)
{
    const CardFees::Summary s2009 = CardFees::summary(data.session(), kMember, 2009);
    EXPECT_EQ(s2009.heading, QStringLiteral("2009 년"));
    // In 2009, January, February and March each have one payment; March's is numbered 2 in the
    // fixture.
    const std::array<bool, 12> paid2009{true, true, true, false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(s2009.paid, paid2009);
    const std::array<bool, 12> paid2008{false, false, false, false, false, false, false, false, false, false, false, true};
    // Only December counts for 2008.
    EXPECT_EQ(CardFees::summary(data.session(), kMember, 2008).paid, paid2008);
    // The other member's March payment counts for that member.
    EXPECT_EQ(CardFees::summary(data.session(), QStringLiteral("200901002"), 2009).paid[2], true);
}

}
