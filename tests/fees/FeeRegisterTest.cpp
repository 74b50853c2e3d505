/*
 * Tests FeeRegister. It proposes unpaid months for active members, rejects periods that are
 * reversed or span two years, and saves ticked rows as payments in T_수련비납부 with cash lines in
 * T_금전출납. It also corrects and deletes stored payments while refusing changes to months closed in
 * T_금전출납마감. The fixture inserts members directly, records payments through FeePayments::add and
 * closes months. Helpers tick chosen proposed rows and read both tables back as slash-joined
 * strings, so one comparison checks every stored field.
 */
#include "common/Selectors.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/FeeRegister.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using FeeRegister::Marker;
using FeeRegister::Row;

class FeeRegisterTest : public ::testing::Test {
protected:
    // joined fills both 입관일 and 최초입관일, 납부일자 is always 5, and the fee is a QVariant so that a test
    // can pass a null fee.
    void enrol(const char* number, const char* name, const char* joined, const char* division = "03",
               QVariant fee = 130000, const char* state = "")
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 최초입관일, 수련비, 납부일자, "
                                                    "납부은행, 휴관일, 퇴관일) VALUES (:n, :m, :b, :j, :j, :f, 5, '국민', :rest, :left)"));
        const QString s = QLatin1String(state);
        insert.setText(QStringLiteral("n"), QLatin1String(number))
            .setText(QStringLiteral("m"), QString::fromUtf8(name))
            .setText(QStringLiteral("b"), QLatin1String(division))
            .setText(QStringLiteral("j"), QLatin1String(joined));
        insert.setValue(QStringLiteral("f"), fee);
        insert.setValue(QStringLiteral("rest"), s == QLatin1String("rest") ? QVariant(QStringLiteral("2009-02-01")) : QVariant());
        insert.setValue(QStringLiteral("left"), s == QLatin1String("left") ? QVariant(QStringLiteral("2009-02-01")) : QVariant());
        insert.exec();
    }
    void pay(const char* number, const char* month, QDate day, qint64 amount = 130000)
    {
        FeePayments::add(data.session(), {QLatin1String(number), QStringLiteral("회원"), QLatin1String(month), day, amount, QString()});
    }
    void closeMonth(const char* month)
    {
        // The month text is pasted into the SQL and marked with 마감여부 '1'.
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('%1', '1')").arg(QLatin1String(month)));
    }
    // Field order here is name, division condition, from, to.
    static FeeRegister::Filter period(QDate from, QDate to, const QString& name = {}, const QString& division = {})
    {
        return {name, DivisionSelector::condition(division, QStringLiteral("m.부별코드"), QStringLiteral("div")), from, to};
    }
    // "number/month" of every proposed row.
    QStringList proposed(const FeeRegister::Filter& filter)
    {
        QStringList keys;
        for (const Row& row : FeeRegister::propose(data.session(), filter))
            keys << row.memberNumber + QLatin1Char('/') + row.feeMonth;
        return keys;
    }
    QList<Row> ticked(const FeeRegister::Filter& filter, const QList<int>& which)
    {
        // Each index in which must be within the proposed rows; only those rows are ticked.
        QList<Row> rows = FeeRegister::propose(data.session(), filter);
        for (int i : which)
            rows[i].ticked = true;
        return rows;
    }
    QStringList payments()
    {
        // COALESCE turns a missing 비고 into an empty last field; rows are sorted by member number,
        // then by month.
        return data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 순번 || '/' || 납부일자 || '/' || 납부액 || '/' || "
                                          "COALESCE(비고, '') FROM T_수련비납부 ORDER BY 회원번호, 년월분"));
    }
    QStringList cashLines()
    {
        // 수련비순번 links a cash line to its payment; sorting is by date, then by the per-day 순번.
        return data.column(QStringLiteral("SELECT 일자 || '/' || 순번 || '/' || 수련비순번 || '/' || 입금액 || '/' || COALESCE(적요, '') "
                                          "FROM T_금전출납 ORDER BY 일자, 순번"));
    }
    TestData data;
};

TEST_F(FeeRegisterTest, ProposesTheUnpaidMonthsAfterJoiningOfActiveMembers)
{
    // Members are proposed only for months after their joining month. 200903001 joined in March
    // and gets April and May; 200905001 joined in May, the last month of the period, and gets
    // nothing.
    enrol("200903001", "김민수", "2009-03-10");
    enrol("200903002", "김영희", "2009-03-11", "01");
    enrol("200905001", "박철수", "2009-05-02");            // joined in the to-month
    enrol("200901001", "김휴관", "2009-01-05", "03", 130000, "rest");
    enrol("200901002", "김퇴관", "2009-01-05", "03", 130000, "left");
    enrol("200901003", "%할인", "2009-01-05", "12");
    // The paid April is left out, so 200903002 is proposed only for May.
    pay("200903002", "200904", QDate(2009, 4, 3));
    const QDate jan(2009, 1, 1), may(2009, 5, 31);
    struct Case {
        const char* name;
        const char* division;
        QStringList expected;
    } cases[] = {
        {"", "", {"200903002/200905", "200901003/200902", "200901003/200903", "200901003/200904", "200901003/200905",
                  "200903001/200904", "200903001/200905"}},
        {"김", "", {"200903002/200905", "200903001/200904", "200903001/200905"}},
        {"%", "", {"200901003/200902", "200901003/200903", "200901003/200904", "200901003/200905"}},
        {"", "     유치부", {"200903002/200905"}},
        {"", "     초등부", {"200903001/200904", "200903001/200905"}},
        {"", "12)  중등부", {"200901003/200902", "200901003/200903", "200901003/200904", "200901003/200905"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposed(period(jan, may, QString::fromUtf8(c.name), QString::fromUtf8(c.division))), c.expected)
            << c.name << c.division;

    // "김민" matches only 김민수, whose two rows are April and May.
    const QList<Row> rows = FeeRegister::propose(data.session(), period(jan, may, QStringLiteral("김민")));
    ASSERT_EQ(rows.size(), 2);
    // A proposed row carries the period's end date as its payment date, the member's 수련비 as its
    // amount, is unticked, and copies 납부일자 as text.
    EXPECT_EQ(rows[0].paidOn, may);
    EXPECT_EQ(rows[0].amount, 130000);
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_EQ(rows[0].marker, Marker::Proposed);
    EXPECT_EQ(rows[0].paymentDay, QStringLiteral("5"));

    // The name selectors list resting members too, never those who left.
    EXPECT_EQ(FeeRegister::memberNames(data.session()),
              (QStringList{"%할인", "김민수", "김영희", "김휴관", "박철수"}));
}

// Each case must throw UserError with exactly the given constant as its message; if the call
// returns, the test records a failure.
TEST_F(FeeRegisterTest, RefusesAPeriodAcrossYearsOrReversed)
{
    enrol("200903001", "김민수", "2009-03-10");
    struct Case {
        QDate from, to;
        QString message;
    } cases[] = {
        {QDate(2009, 12, 1), QDate(2010, 1, 31), FeeRegister::kYearsDiffer},
        {QDate(2009, 6, 1), QDate(2009, 5, 1), FeeRegister::kReversed},
    };
    for (const Case& c : cases) {
        try {
            FeeRegister::propose(data.session(), period(c.from, c.to));
            ADD_FAILURE() << "not refused";
        } catch (const UserError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
    }
}

TEST_F(FeeRegisterTest, AMemberWithoutAFeeIsProposedEmptyAndNeverStoredAsNull)
{
    // A null fee leaves the proposed amount empty; confirmEntry must refuse it rather than store
    // it.
    enrol("200903001", "김민수", "2009-03-10", "03", QVariant());
    QList<Row> rows = ticked(period(QDate(2009, 4, 1), QDate(2009, 4, 30)), {0});
    EXPECT_FALSE(rows[0].amount.has_value());
    try {
        FeeRegister::confirmEntry(data.session(), rows);
        ADD_FAILURE() << "not refused";
    } catch (const FeeRegister::RowRefused& refused) {
        // The refusal names the offending row index and field.
        EXPECT_EQ(refused.row, 0);
        EXPECT_EQ(refused.field, FeeRegister::Field::Amount);
    }
    // Month 13 is refused even with an amount present, and nothing at all is stored from either
    // attempt.
    rows[0].feeMonth = QStringLiteral("200913");
    rows[0].amount = 1;
    EXPECT_THROW(FeeRegister::confirmEntry(data.session(), rows), FeeRegister::RowRefused);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
}

TEST_F(FeeRegisterTest, AClosedMonthRefusesTheWholeConfirmation)
{
    enrol("200901001", "김민수", "2009-01-10");
    enrol("200901002", "이영희", "2009-01-10");
    struct Case {
        const char* closed;
        QDate paidOn;
        int saved;
    } cases[] = {{"200904", QDate(2009, 4, 30), 0}, {"200904", QDate(2009, 5, 1), 2}, {nullptr, QDate(2009, 4, 1), 2}};
    for (const Case& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_금전출납마감"));
        if (c.closed)
            closeMonth(c.closed);
        // The period runs from the first of paidOn's month to paidOn, so both members get one
        // proposed row, dated paidOn.
        QList<Row> rows = ticked(period(QDate(c.paidOn.year(), c.paidOn.month(), 1), c.paidOn), {0, 1});
        ASSERT_EQ(rows.size(), 2);
        try {
            FeeRegister::confirmEntry(data.session(), rows);
            // Reaching this line means the case was accepted, which only the saving cases allow.
            EXPECT_EQ(c.saved, 2);
        } catch (const FeeRegister::RowRefused& refused) {
            EXPECT_EQ(c.saved, 0);
            EXPECT_EQ(QString::fromUtf8(refused.what()),
                      QStringLiteral("납부일자는 마감월 이후 이어야 합니다.\r2009-04 월 이후로 입력하세요."));
            EXPECT_EQ(refused.caption, QStringLiteral("오류"));
            // After a refusal the row keeps its Proposed marker, and neither table gets any row.
            EXPECT_EQ(rows[0].marker, Marker::Proposed);
        }
        EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), c.saved) << c.paidOn.toString().toStdString();
        EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), c.saved);
        // Both tables are cleared so the next case starts from an empty state.
        data.exec(QStringLiteral("DELETE FROM T_수련비납부"));
        data.exec(QStringLiteral("DELETE FROM T_금전출납"));
    }
}

TEST_F(FeeRegisterTest, ConfirmSavesTickedRowsWithNumbersAndCashLines)
{
    enrol("200901001", "김민수", "2009-01-10");
    enrol("200901002", "이영희", "2009-01-10", "03", 120000);
    // Both members, March and April; ticked: 김민수 March and April, 이영희 March.
    QList<Row> rows = ticked(period(QDate(2009, 3, 1), QDate(2009, 4, 9)), {0, 1, 2});
    // The surrounding spaces are expected to be trimmed, so the stored remark reads "현금".
    rows[2].remark = QStringLiteral(" 현금 ");
    const FeeRegister::Outcome outcome = FeeRegister::confirmEntry(data.session(), rows);
    EXPECT_TRUE(outcome.message().isEmpty());
    // Payments are dated with the period end, 2009-04-09, and use each member's own fee. 이영희's
    // March payment gets 순번 2.
    EXPECT_EQ(payments(), (QStringList{"200901001/200903/1/2009-04-09/130000/", "200901001/200904/2/2009-04-09/130000/",
                                       "200901002/200903/2/2009-04-09/120000/현금"}));
    // Cash-line 순번 counts 1..3 within the day, and 수련비순번 is the member number plus the payment's
    // 순번 padded to four digits.
    EXPECT_EQ(cashLines(), (QStringList{"2009-04-09/1/200901001-0001/130000/", "2009-04-09/2/200901001-0002/130000/",
                                        "2009-04-09/3/200901002-0002/120000/현금"}));
    // Saved rows are marked Saved; the unticked row ends up marked None.
    const QList<Marker> markers{Marker::Saved, Marker::Saved, Marker::Saved, Marker::None};
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].marker, markers[i]) << i;
    EXPECT_TRUE(rows[0].isStored());
    EXPECT_FALSE(rows[3].isStored());
    // What was saved is no longer proposed.
    EXPECT_EQ(proposed(period(QDate(2009, 3, 1), QDate(2009, 4, 9))), QStringList{"200901002/200904"});
}

TEST_F(FeeRegisterTest, AFailedRowIsNamedAndTheOthersAreSaved)
{
    enrol("200901001", "가나", "2009-01-10");
    enrol("200901002", "다라", "2009-01-10");
    enrol("200901003", "마바", "2009-01-10");
    // The trigger makes the cash-line insert fail for 다라, whose name is stored in 소항목.
    data.exec(QStringLiteral("CREATE TRIGGER fail_second BEFORE INSERT ON T_금전출납 WHEN NEW.소항목 = '다라' "
                             "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    QList<Row> rows = ticked(period(QDate(2009, 4, 1), QDate(2009, 4, 9)), {0, 1, 2});
    const FeeRegister::Outcome outcome = FeeRegister::confirmEntry(data.session(), rows);
    // The outcome message names each failed row as name(month) rather than throwing an exception.
    EXPECT_EQ(outcome.message(), QStringLiteral("저장 에러 입니다.\r\r다라(200904)"));
    EXPECT_EQ(rows[0].marker, Marker::Saved);
    EXPECT_EQ(rows[1].marker, Marker::Failed);
    EXPECT_EQ(rows[2].marker, Marker::Saved);
    // 다라's payment is not kept either, so a payment and its cash line are stored together or not
    // at all, while the other rows are still saved.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_수련비납부 ORDER BY 1")), (QStringList{"200901001", "200901003"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 소항목 FROM T_금전출납 ORDER BY 순번")), (QStringList{"가나", "마바"}));
}

TEST_F(FeeRegisterTest, CorrectionWritesOnlyChangedRows)
{
    enrol("200901001", "김민수", "2009-01-10");
    enrol("200901002", "이영희", "2009-01-10");
    // A payment dated inside 200903, which is closed below.
    pay("200901001", "200902", QDate(2009, 3, 31));   // in the month closed below
    pay("200901001", "200904", QDate(2009, 4, 9));
    pay("200901002", "200904", QDate(2009, 4, 9));
    closeMonth("200903");
    const auto lookUp = [this] { return FeeRegister::lookUp(data.session(), period(QDate(2009, 3, 1), QDate(2009, 4, 30))); };

    QList<Row> rows = lookUp();
    ASSERT_EQ(rows.size(), 3);
    // Rows looked up from storage come back ticked.
    EXPECT_TRUE(rows[0].ticked);
    rows[1].remark = QStringLiteral("카드");   // 김민수 April: remark only
    // Row 0 belongs to a closed month but is unchanged, and the correction still succeeds.
    EXPECT_TRUE(FeeRegister::confirmCorrection(data.session(), rows).message().isEmpty());
    EXPECT_EQ(payments(), (QStringList{"200901001/200902/1/2009-03-31/130000/", "200901001/200904/1/2009-04-09/130000/카드",
                                       "200901002/200904/2/2009-04-09/130000/"}));
    // Only 김민수's April line gains the remark; the cash lines keep their dates and 순번.
    EXPECT_EQ(cashLines(), (QStringList{"2009-03-31/1/200901001-0001/130000/", "2009-04-09/1/200901001-0001/130000/카드",
                                        "2009-04-09/2/200901002-0002/130000/"}));

    rows = lookUp();
    rows[0].amount = 1;   // the closed payment
    // Changing the amount of a closed payment refuses the whole correction.
    EXPECT_THROW(FeeRegister::confirmCorrection(data.session(), rows), FeeRegister::RowRefused);
    rows[0].amount = 130000;
    rows[2].feeMonth = QStringLiteral("200905");
    EXPECT_TRUE(FeeRegister::confirmCorrection(data.session(), rows).message().isEmpty());
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 FROM T_수련비납부 WHERE 회원번호 = '200901002'")), QStringList{"200905"});
    // Moving the month updates the existing cash line instead of adding a new one, so there are
    // still 3.
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 3);

    rows = lookUp();
    // "2009-5" is refused as a malformed month, and the refusal names row 2 and the FeeMonth
    // field.
    rows[2].feeMonth = QStringLiteral("2009-5");
    try {
        FeeRegister::confirmCorrection(data.session(), rows);
        ADD_FAILURE() << "not refused";
    } catch (const FeeRegister::RowRefused& refused) {
        EXPECT_EQ(refused.row, 2);
        EXPECT_EQ(refused.field, FeeRegister::Field::FeeMonth);
    }
}

TEST_F(FeeRegisterTest, DeletionRemovesExactlyOnePaymentAndItsLine)
{
    enrol("200901001", "김민수", "2009-01-10");
    for (const char* month : {"200903", "200904", "200905"})
        pay("200901001", month, QDate(2009, 5, 2));
    // The 200902 payment is dated in closed 200903; the other three share one day, so their cash
    // lines are numbered 0001 to 0003.
    pay("200901001", "200902", QDate(2009, 3, 2));
    closeMonth("200903");
    const QList<Row> rows = FeeRegister::lookUp(data.session(), period(QDate(2009, 3, 1), QDate(2009, 5, 31)));
    ASSERT_EQ(rows.size(), 4);
    // A payment in a closed month gets a refusal text, and an empty string means deletion is
    // allowed.
    EXPECT_EQ(FeeRegister::deletionRefusal(data.session(), rows[0]), QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\r\r마감취소후 작업하세요."));
    EXPECT_TRUE(FeeRegister::deletionRefusal(data.session(), rows[2]).isEmpty());
    FeeRegister::remove(data.session(), rows[2]);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 FROM T_수련비납부 ORDER BY 1")), (QStringList{"200902", "200903", "200905"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 수련비순번 FROM T_금전출납 WHERE 일자 = '2009-05-02' ORDER BY 순번")),
              (QStringList{"200901001-0001", "200901001-0003"}));
}

}
