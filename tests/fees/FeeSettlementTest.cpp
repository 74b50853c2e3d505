/*
 * Tests the fee settlement flow. FeeSettlement::propose builds one row for each unpaid fee month
 * of each member in a period. FeeSettlement::confirm saves the ticked rows as zero-amount
 * payments. FeeSettlement::lookUp reads the saved rows back by fee month. The fixture enrols
 * members straight into T_회원 with a fee of 130000 and records payments through FeePayments::add.
 * It fixes "today" at 2009-06-15, so proposed payment dates and the closed month used in the last
 * test are known in advance.
 */
#include "common/Selectors.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/FeeSettlement.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using FeeRegister::Marker;
using FeeRegister::Row;

class FeeSettlementTest : public ::testing::Test {
protected:
    // Every member goes into division '03'. Only the state "rest" stores a rest date (2009-02-01);
    // any other state leaves 휴관일 NULL.
    void enrol(const char* number, const char* name, const char* joined, const char* state = "")
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 수련비, 납부은행, 휴관일) "
                                                    "VALUES (:n, :m, '03', :j, 130000, '국민', :rest)"));
        insert.setText(QStringLiteral("n"), QLatin1String(number)).setText(QStringLiteral("m"), QString::fromUtf8(name));
        insert.setText(QStringLiteral("j"), QLatin1String(joined));
        insert.setValue(QStringLiteral("rest"), QByteArray(state) == "rest" ? QVariant(QStringLiteral("2009-02-01")) : QVariant());
        insert.exec();
    }
    // The confirm test finds exactly one T_금전출납 row after one call here and one confirm, so that
    // row can only come from this call.
    void pay(const char* number, const char* month, QDate day, qint64 amount = 130000)
    {
        FeePayments::add(data.session(), {QLatin1String(number), QStringLiteral("회원"), QLatin1String(month), day, amount, QString()});
    }
    // Only the dates vary. The first field is empty, and the division condition is built from an
    // empty selection bound to m.부별코드 under the name "div".
    static FeeRegister::Filter period(QDate from, QDate to)
    {
        return {QString(), DivisionSelector::condition(QString(), QStringLiteral("m.부별코드"), QStringLiteral("div")), from, to};
    }
    // The fixture's today is passed through, and the first test checks that every proposed row
    // takes it as paidOn.
    FeeSettlement::Proposal propose(QDate from, QDate to)
    {
        return FeeSettlement::propose(data.session(), period(from, to), today);
    }
    // Joins member number and fee month as "member/month", so expectations check both content and
    // order.
    static QStringList keys(const QList<Row>& rows)
    {
        QStringList out;
        for (const Row& row : rows)
            out << row.memberNumber + QLatin1Char('/') + row.feeMonth;
        return out;
    }
    // COALESCE turns a NULL remark into an empty string, so a plain payment ends in "/" while a
    // settled one ends in its remark.
    QStringList payments()
    {
        return data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 납부일자 || '/' || 납부액 || '/' || COALESCE(비고, '') "
                                          "FROM T_수련비납부 ORDER BY 회원번호, 년월분"));
    }
    const QDate today{2009, 6, 15};
    TestData data;
};

TEST_F(FeeSettlementTest, ProposesTheUnpaidMonthsAfterJoiningTickedAtNothing)
{
    // The three members cover a joining inside the period, a partly paid member and a member on
    // rest.
    enrol("200902001", "가입2월", "2009-02-10");
    enrol("200812001", "나납부", "2008-12-01");
    enrol("200812002", "다휴관", "2008-12-01", "rest");
    pay("200812001", "200902", QDate(2009, 2, 5));

    // For January to March, 200902001 (joined 10 February) is proposed March only, not January or
    // February. 200812001 has paid February, so January and March remain. 200812002, who has a
    // rest date, gets no rows at all.
    const FeeSettlement::Proposal proposal = propose(QDate(2009, 1, 1), QDate(2009, 3, 31));
    EXPECT_EQ(keys(proposal.rows), (QStringList{"200902001/200903", "200812001/200901", "200812001/200903"}));
    // members counts distinct members (two), not rows (three).
    EXPECT_EQ(proposal.members, 2);
    for (const Row& row : proposal.rows) {
        // A proposed row carries no cash: its amount is 0, it is dated today, it carries the
        // settlement remark, and it starts ticked.
        EXPECT_EQ(row.amount, 0);
        EXPECT_EQ(row.paidOn, today);
        EXPECT_EQ(row.remark, FeeSettlement::kRemark);
        EXPECT_TRUE(row.ticked);
    }
}

TEST_F(FeeSettlementTest, RefusesAPeriodAcrossTwoYears)
{
    // December 2008 to January 2009 spans two years, so propose throws UserError carrying
    // kYearsDiffer. FAIL is reached only if it returns instead.
    try {
        propose(QDate(2008, 12, 1), QDate(2009, 1, 31));
        FAIL() << "a period across two years was proposed";
    } catch (const UserError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), FeeSettlement::kYearsDiffer);
    }
}

TEST_F(FeeSettlementTest, ConfirmSavesTickedRowsWithoutCashAndLooksThemUpByFeeMonth)
{
    enrol("200812001", "나정산", "2008-12-01");
    pay("200812001", "200902", today);   // a payment of the same day already holds a running number
    // The member joined in December and has paid February, so only January and March are proposed.
    QList<Row> rows = propose(QDate(2009, 1, 1), QDate(2009, 3, 31)).rows;
    ASSERT_EQ(keys(rows), (QStringList{"200812001/200901", "200812001/200903"}));
    // Unticking March means confirm must skip it; only January reaches T_수련비납부.
    rows[1].ticked = false;
    // An empty outcome message means every ticked row was saved.
    EXPECT_TRUE(FeeSettlement::confirm(data.session(), rows).message().isEmpty());
    // The settled January row has amount 0, today's date and the remark 정산처리. The February payment
    // keeps its full 130000 and an empty remark.
    EXPECT_EQ(payments(), (QStringList{"200812001/200901/2009-06-15/0/정산처리", "200812001/200902/2009-06-15/130000/"}));
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);
    // The settled row takes running number 2, after the 1 held by the same-day February payment.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 순번 FROM T_수련비납부 WHERE 년월분 = '200901'")).toInt(), 2);
    // lookUp matches on fee month, not payment date. Both rows were paid on 2009-06-15, yet the
    // range 20 January to 1 February returns the 200901 and 200902 fee months.
    EXPECT_EQ(keys(FeeSettlement::lookUp(data.session(), period(QDate(2009, 1, 20), QDate(2009, 2, 1)))),
              (QStringList{"200812001/200901", "200812001/200902"}));
}

TEST_F(FeeSettlementTest, AFailingRowFailsAloneAndAClosedMonthRefusesAll)
{
    enrol("200812001", "가", "2008-12-01");
    enrol("200812002", "나", "2008-12-01");
    QList<Row> rows = propose(QDate(2009, 1, 1), QDate(2009, 1, 31)).rows;
    ASSERT_EQ(rows.size(), 2);
    // The trigger aborts inserts for 200812001 only, so the other member's row is a control.
    data.exec(QStringLiteral("CREATE TRIGGER fail_one BEFORE INSERT ON T_수련비납부 WHEN NEW.회원번호 = '200812001' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // One row failing does not stop the other: 200812002's January is saved. The outcome message
    // starts with kSaveFailed, and the failing row is marked Failed.
    const FeeRegister::Outcome outcome = FeeSettlement::confirm(data.session(), rows);
    EXPECT_TRUE(outcome.message().startsWith(FeeRegister::kSaveFailed));
    EXPECT_EQ(rows[0].marker, Marker::Failed);
    EXPECT_EQ(payments(), QStringList{"200812002/200901/2009-06-15/0/정산처리"});

    data.exec(QStringLiteral("DROP TRIGGER fail_one"));
    // Closing 200906, the month of today's payment date, makes every row fall in a closed month.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200906', '1')"));
    QList<Row> again = propose(QDate(2009, 1, 1), QDate(2009, 1, 31)).rows;
    // confirm then throws RowRefused and writes nothing, so the one earlier settlement is still
    // the only payment.
    EXPECT_THROW(FeeSettlement::confirm(data.session(), again), FeeRegister::RowRefused);
    EXPECT_EQ(payments().size(), 1);
}

}
