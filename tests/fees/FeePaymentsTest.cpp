/*
 * Tests how FeePayments pairs each payment in T_수련비납부 with a line in T_금전출납. A paid amount gets a
 * line whose 수련비순번 link joins the member number and the payment sequence; an amount of 0 gets
 * none. Corrections and deletions from either side keep the pair in step. The tests also cover the
 * amount bounds that FeePayments, FeeRegister, FeeSettlement, CashBook and CardFees each enforce,
 * empty remarks, and rollback when the cash line fails. Two counters close the file:
 * DocumentCounter's monthly document numbers and HeadcountTally's monthly counts in T_인원현황.
 */
#include "cashbook/CashBook.h"
#include "common/FieldText.h"
#include "common/NumberFormat.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "fees/DocumentCounter.h"
#include "fees/FeePayments.h"
#include "fees/FeeRegister.h"
#include "fees/FeeSettlement.h"
#include "fees/HeadcountTally.h"
#include "members/CardFees.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using FeePayments::Payment;

class FeePaymentsTest : public ::testing::Test {
protected:
    Payment payment(const char* member, const char* month, QDate day, qint64 amount = 120000)
    {
        return {QLatin1String(member), QStringLiteral("홍길동"), QLatin1String(month), day, amount, QStringLiteral("현금")};
    }
    // "day/daySequence/link/amount" of every cash line.
    QStringList cashLines()
    {
        // Unlinked lines show '-', so typed lines and payment lines can be told apart.
        return data.column(QStringLiteral("SELECT 일자 || '/' || 순번 || '/' || COALESCE(수련비순번, '-') || '/' || 입금액 "
                                          "FROM T_금전출납 ORDER BY 일자, 순번"));
    }
    TestData data;
};

TEST_F(FeePaymentsTest, APaymentAndItsCashLineAreWrittenTogether)
{
    // Sequences run per fee month (1 and 2 in 200903, 1 in 200904, then 3 for the waived 200903
    // row). Line numbers run per day.
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5))), 1);
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903002", "200903", QDate(2009, 3, 5), 100000)), 2);
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903001", "200904", QDate(2009, 4, 1))), 1);
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903003", "200903", QDate(2009, 3, 6), 0)), 3);   // waived
    EXPECT_EQ(cashLines(), (QStringList{"2009-03-05/1/200903001-0001/120000", "2009-03-05/2/200903002-0002/100000",
                                        "2009-04-01/1/200903001-0001/120000"}));
    // 대항목 gets a fixed text, 소항목 the payment's member name, 출금액 0, and 적요 the remark.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 대항목 || '/' || 소항목 || '/' || 출금액 || '/' || 적요 FROM T_금전출납 LIMIT 1")).toString(),
              QStringLiteral("수련비/홍길동/0/현금"));
}

// One member paying two fee months on one day would get the same link
// twice under the plain "next number of the month" rule.
TEST_F(FeePaymentsTest, TwoMonthsPaidTheSameDayGetDistinctLinks)
{
    FeePayments::add(data.session(), payment("200903009", "200903", QDate(2009, 3, 2)));   // 200903 #1
    FeePayments::add(data.session(), payment("200903001", "200904", QDate(2009, 4, 9)));   // 200904 #1
    FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 4, 9)));   // 200903 #2
    // 200904's next number would be 2, whose link the day already holds.
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903001", "200905", QDate(2009, 4, 9))), 3);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT 수련비순번) FROM T_금전출납 WHERE 일자 = '2009-04-09'")).toInt(), 3);

    FeePayments::remove(data.session(), QStringLiteral("200903001"), QStringLiteral("200903"));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 3);
    EXPECT_EQ(cashLines(), (QStringList{"2009-03-02/1/200903009-0001/120000", "2009-04-09/1/200903001-0001/120000",
                                        "2009-04-09/3/200903001-0003/120000"}));
}

// A waived month has no cash line; it must neither share a number with a
// paid month of the same day nor take that month's line when it changes.
TEST_F(FeePaymentsTest, AWaivedPaymentNeverTouchesAnotherPaymentsLine)
{
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903001", "200902", QDate(2009, 3, 5), 0)), 1);
    EXPECT_EQ(FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5), 80000)), 2);
    const QStringList line{"2009-03-05/1/200903001-0002/80000"};
    // Correcting the waived month while it stays at 0 must leave the other month's line alone.
    FeePayments::correct(data.session(), payment("200903001", "200902", QDate(2009, 3, 5), 0));
    EXPECT_EQ(cashLines(), line);
    FeePayments::correct(data.session(), payment("200903001", "200902", QDate(2009, 3, 5), 50000));
    EXPECT_EQ(cashLines(), (QStringList{"2009-03-05/1/200903001-0002/80000", "2009-03-05/2/200903001-0001/50000"}));
    // Removing a linked line deletes its payment, here 200902, and leaves 200903 alone.
    FeePayments::removeCashLine(data.session(), QStringLiteral("2009-03-05"), 2);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 FROM T_수련비납부")), QStringList{"200903"});
    // A waived payment added and removed again must not take the -0002 line with it.
    FeePayments::add(data.session(), payment("200903001", "200901", QDate(2009, 3, 5), 0));
    FeePayments::remove(data.session(), QStringLiteral("200903001"), QStringLiteral("200901"));
    EXPECT_EQ(cashLines(), line);
}

TEST_F(FeePaymentsTest, CorrectingMovesTheCashLineWithThePayment)
{
    FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5)));
    Query(data.session(), QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 입금액, 출금액) VALUES ('2009-03-07', 1, '기타', 5, 0)")).exec();
    // The line leaves 2009-03-05 and becomes the next number on 2009-03-07, after the typed line.
    // The payment's date and amount follow.
    FeePayments::correct(data.session(), payment("200903001", "200903", QDate(2009, 3, 7), 110000));
    EXPECT_EQ(cashLines(), (QStringList{"2009-03-07/1/-/5", "2009-03-07/2/200903001-0001/110000"}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 납부일자 || '/' || 납부액 FROM T_수련비납부")).toString(), QStringLiteral("2009-03-07/110000"));

    // An amount of 0 drops the line; the typed line stays.
    FeePayments::correct(data.session(), payment("200903001", "200903", QDate(2009, 3, 7), 0));
    EXPECT_EQ(cashLines(), QStringList{"2009-03-07/1/-/5"});
}

TEST_F(FeePaymentsTest, DeletingEitherSideDeletesTheOther)
{
    FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5)));
    FeePayments::add(data.session(), payment("200903002", "200903", QDate(2009, 3, 5)));
    // A typed line with no link, used to show that deleting it touches no payment.
    Query(data.session(), QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 입금액, 출금액) VALUES ('2009-03-05', 3, '기타', 5, 0)")).exec();

    FeePayments::removeCashLine(data.session(), QStringLiteral("2009-03-05"), 3);   // a typed line: no payment touched
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 2);
    FeePayments::removeCashLine(data.session(), QStringLiteral("2009-03-05"), 1);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT group_concat(회원번호) FROM T_수련비납부")).toString(), QStringLiteral("200903002"));
    FeePayments::remove(data.session(), QStringLiteral("200903002"), QStringLiteral("200903"));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);
}

// Whoever calls it, no writer of money stores an amount the columns cannot
// hold or a negative one (which would count as money paid back): each
// refuses it by name before anything is written.
TEST_F(FeePaymentsTest, EveryMoneyWriterRefusesAnAmountOutsideTheColumnsBeforeWriting)
{
    // The member row that the card fee path works on.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 입관일) VALUES ('200903001', '홍길동', '2009-03-01')"));
    FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5)));
    CashBook::add(data.session(), QDate(2009, 3, 5), {QStringLiteral("운영비"), QStringLiteral("전기료"), false, QStringLiteral("100"), {}});
    const auto everything = [this] {
        return data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 납부일자 || '/' || 납부액 FROM T_수련비납부")) +
               cashLines();
    };
    const QStringList before = everything();

    // A ticked, Proposed row for a new April payment, used for confirmEntry and
    // FeeSettlement::confirm.
    const auto registerRow = [](qint64 amount) {
        FeeRegister::Row row;
        row.memberNumber = QStringLiteral("200903001");
        row.memberName = QStringLiteral("홍길동");
        row.paidOn = QDate(2009, 4, 5);
        row.amount = amount;
        row.feeMonth = QStringLiteral("200904");
        row.ticked = true;
        row.marker = FeeRegister::Marker::Proposed;
        return row;
    };
    // Stands for the stored March payment of 120000 with marker None, so confirmCorrection treats
    // it as a correction.
    const auto storedRow = [&registerRow](qint64 amount) {
        FeeRegister::Row row = registerRow(amount);
        row.paidOn = QDate(2009, 3, 5);
        row.storedMonth = row.feeMonth = QStringLiteral("200903");
        row.storedAmount = 120000;
        row.marker = FeeRegister::Marker::None;
        return row;
    };
    using Writer = std::function<void(qint64)>;
    const QList<std::pair<const char*, Writer>> writers = {
        {"payment", [&](qint64 a) { FeePayments::add(data.session(), payment("200903001", "200904", QDate(2009, 4, 5), a)); }},
        {"correction", [&](qint64 a) { FeePayments::correct(data.session(), payment("200903001", "200903", QDate(2009, 3, 5), a)); }},
        {"register entry", [&](qint64 a) { QList<FeeRegister::Row> rows{registerRow(a)}; FeeRegister::confirmEntry(data.session(), rows); }},
        {"register correction", [&](qint64 a) { QList<FeeRegister::Row> rows{storedRow(a)}; FeeRegister::confirmCorrection(data.session(), rows); }},
        {"settlement", [&](qint64 a) { QList<FeeRegister::Row> rows{registerRow(a)}; FeeSettlement::confirm(data.session(), rows); }},
        {"cash line", [&](qint64 a) {
             CashBook::add(data.session(), QDate(2009, 3, 6), {QStringLiteral("운영비"), QStringLiteral("x"), true, QString::number(a), {}});
         }},
        {"cash line change", [&](qint64 a) {
             CashBook::change(data.session(), QDate(2009, 3, 5), 2, {QStringLiteral("운영비"), QStringLiteral("x"), true, QString::number(a), {}});
         }},
        {"card fee tab", [&](qint64 a) {
             // check must point at the new row's 납부액 column; the write is then forced anyway.
             std::unique_ptr<CachedTable> rows = CardFees::table(data.session());
             CardFees::read(data.session(), *rows, QStringLiteral("200903001"), 2009);
             const int row = rows->appendRow();
             CardFees::fillNewRow(*rows, row, QStringLiteral("200903001"), a, QDate(2009, 4, 5));
             const CardFees::Refusal refusal = CardFees::check(data.session(), *rows, QStringLiteral("200903001"));
             EXPECT_EQ(refusal.row, row);
             EXPECT_EQ(refusal.column, QStringLiteral("납부액"));
             Transaction transaction(data.session());
             rows->write();   // the rule below the tab refuses it all the same
             transaction.commit();
         }},
    };
    // Two negatives and two values too large. 2147483648 is one past 2147483647, the largest
    // amount the columns take.
    for (const qint64 amount : {qint64(-5000), qint64(-1), qint64(2147483648), qint64(99999999999)}) {
        for (const auto& [name, write] : writers) {
            try {
                write(amount);
                ADD_FAILURE() << name << " stored " << amount;
            } catch (const FeeRegister::RowRefused& refused) {
                // The message must quote the amount as NumberFormat::won formats it.
                EXPECT_TRUE(refused.message().contains(NumberFormat::won(amount))) << name << refused.message().toStdString();
                EXPECT_EQ(refused.field, FeeRegister::Field::Amount);
            } catch (const UserError& refused) {
                EXPECT_TRUE(refused.message().contains(NumberFormat::won(amount))) << name << refused.message().toStdString();
            }
            // After each refusal, both tables must equal the starting state.
            EXPECT_EQ(everything(), before) << name << " " << amount;
        }
    }
    EXPECT_EQ(FieldText::moneyRefusal(-5000),
              QStringLiteral("금액 -5,000원은 입력할 수 없습니다.\r\r금액은 0원에서 2,147,483,647원 사이로 입력하세요."));
    // The bounds themselves are stored.
    FeePayments::add(data.session(), payment("200903001", "200904", QDate(2009, 4, 5), 2147483647));
    FeePayments::add(data.session(), payment("200903001", "200905", QDate(2009, 5, 5), 0));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 3);
}

// No remark is one value, '', on the payment and its cash line alike,
// whether the remark was never set or typed empty.
TEST_F(FeePaymentsTest, APaymentWithoutARemarkStoresEmptyTextOnBothSides)
{
    // One payment has a null remark and one a typed empty remark; the correction then sets a null
    // remark again.
    Payment none = payment("200903001", "200903", QDate(2009, 3, 5));
    none.remark = QString();
    Payment typedEmpty = payment("200903002", "200903", QDate(2009, 3, 5));
    typedEmpty.remark = QStringLiteral("");
    FeePayments::add(data.session(), none);
    FeePayments::add(data.session(), typedEmpty);
    Payment corrected = payment("200903002", "200903", QDate(2009, 3, 5), 90000);
    corrected.remark = QString();
    FeePayments::correct(data.session(), corrected);
    // Both payments, and both of their cash lines, hold '' rather than NULL.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_수련비납부 WHERE 비고 = ''")).toInt(), 2);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_금전출납 WHERE 적요 = ''")).toInt(), 2);
    CashBook::add(data.session(), QDate(2009, 3, 5), {QStringLiteral("운영비"), QStringLiteral("전기료"), false, QStringLiteral("100"), QString()});
    // A cash line added through CashBook with a null remark is not stored as NULL either.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_금전출납 WHERE 적요 IS NULL")).toInt(), 0);
}

TEST_F(FeePaymentsTest, AFailedCashLineLeavesNoPayment)
{
    // Every insert into T_금전출납 aborts, so the payment written with it must be rolled back too.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_금전출납 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(FeePayments::add(data.session(), payment("200903001", "200903", QDate(2009, 3, 5))));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
}

TEST_F(FeePaymentsTest, DocumentNumbersRestartEveryMonth)
{
    using DocumentCounter::Kind;
    // Numbers read "MM-nnnn" and count separately per kind, year and month. PaymentNotice starts
    // its own 0001, and March 2010 starts again at 0001. The 2009-03 counter row keeps the last
    // number issued, 0002.
    EXPECT_EQ(DocumentCounter::take(data.session(), Kind::Receipt, QDate(2009, 3, 5)), QStringLiteral("03-0001"));
    EXPECT_EQ(DocumentCounter::take(data.session(), Kind::Receipt, QDate(2009, 3, 31)), QStringLiteral("03-0002"));
    EXPECT_EQ(DocumentCounter::take(data.session(), Kind::PaymentNotice, QDate(2009, 3, 31)), QStringLiteral("03-0001"));
    EXPECT_EQ(DocumentCounter::take(data.session(), Kind::Receipt, QDate(2009, 4, 1)), QStringLiteral("04-0001"));
    EXPECT_EQ(DocumentCounter::take(data.session(), Kind::Receipt, QDate(2010, 3, 1)), QStringLiteral("03-0001"));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 일련번호 FROM T_영수증발급번호 WHERE 발부년도 = '2009' AND 발부월 = '03'")).toString(),
              QStringLiteral("0002"));
}

TEST_F(FeePaymentsTest, TallyAddsOneOrRecountsAMonth)
{
    using HeadcountTally::Kind;
    // Adds one to the 입관 column for March in 2009's row and leaves the other months and kinds at
    // 0.
    HeadcountTally::addOne(data.session(), Kind::Joining, QDate(2009, 3, 5));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 입관03 || '/' || 입관04 || '/' || 퇴관03 FROM T_인원현황 WHERE 년도 = 2009")).toString(),
              QStringLiteral("1/0/0"));
    HeadcountTally::addOne(data.session(), Kind::Joining, QDate(2009, 3, 6));
    HeadcountTally::addOne(data.session(), Kind::Return, QDate(2009, 12, 6));
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Joining, 2009, 3), 2);
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Return, 2009, 12), 1);
    // A year with no row counts 0.
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Joining, 2010, 1), 0);

    // An older file may hold NULL counts: one more still counts.
    data.exec(QStringLiteral("CREATE TABLE t AS SELECT * FROM T_인원현황"));
    data.exec(QStringLiteral("DROP TABLE T_인원현황"));
    data.exec(QStringLiteral("CREATE TABLE T_인원현황 (년도 INTEGER PRIMARY KEY, 입관03 INTEGER, 퇴관03 INTEGER, 휴관03 INTEGER)"));
    data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도) VALUES (2009)"));
    HeadcountTally::addOne(data.session(), Kind::Joining, QDate(2009, 3, 7));
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Joining, 2009, 3), 1);

    // Two leavings fall inside March 2009. The April 1 and February 28 rows lie outside it, so
    // recount gives 2.
    data.exec(QStringLiteral("INSERT INTO T_퇴관사유별현황 VALUES ('1', '2009-03-01', '01'), ('2', '2009-03-31', '02'), "
                             "('3', '2009-04-01', '01'), ('4', '2009-02-28', '01')"));
    HeadcountTally::recount(data.session(), Kind::Leaving, 2009, 3);
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 2);
    HeadcountTally::recount(data.session(), Kind::Rest, 2011, 3);   // a year without a row
    // recount creates the missing 2011 row and writes 0, not NULL; a NULL would read as -1 here.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COALESCE(휴관03, -1) FROM T_인원현황 WHERE 년도 = 2011")).toInt(), 0);
}

}
