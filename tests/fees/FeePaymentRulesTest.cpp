/*
 * Tests the rules FeePayments keeps around money writes: nothing is added, corrected or removed in
 * a closed month; the fee month must be a real month; and a missing or duplicate payment is an
 * error. It also checks how a correction edits the paired line in T_금전출납. The fixture builds
 * payments with payment(), and snapshot() or per-case before strings capture both tables, so a
 * refused write can be shown to change nothing. Months are closed through MonthClosing. One test
 * closes a month from a second Session on the same file and checks that ClosedMonth's listener
 * hands the new value to the first.
 */
#include "common/UserError.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/MonthClosing.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using FeePayments::Payment;

class FeePaymentRulesTest : public ::testing::Test {
protected:
    // The member number and fee month form the payment's key. The member name is fixed, and the
    // amount and remark default to 120000 and "현금".
    Payment payment(const char* member, const char* month, QDate day, qint64 amount = 120000, const char* remark = "현금")
    {
        return {QLatin1String(member), QStringLiteral("홍길동"), QString::fromUtf8(month), day, amount, QString::fromUtf8(remark)};
    }
    // Stands for a line typed straight into the cash book: no 수련비순번 link, 입금액 5, at the given day
    // and number.
    void typedLine(const char* day, int sequence)
    {
        data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 입금액, 출금액) VALUES ('%1', %2, '기타', 5, 0)")
                      .arg(QLatin1String(day))
                      .arg(sequence));
    }
    // "day/line/link/amount/remark" of every cash line, then every payment.
    QStringList snapshot()
    {
        // COALESCE turns an unlinked line into '-' and a NULL remark into '', so every row becomes
        // comparable text. Cash lines are ordered by day and number, payments by member and fee
        // month.
        return data.column(QStringLiteral("SELECT 일자 || '/' || 순번 || '/' || COALESCE(수련비순번, '-') || '/' || 입금액 || '/' || "
                                          "COALESCE(적요, '') FROM T_금전출납 ORDER BY 일자, 순번"))
               + data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 순번 || '/' || 납부일자 || '/' || 납부액 "
                                            "FROM T_수련비납부 ORDER BY 회원번호, 년월분"));
    }
    TestData data;
};

// March 2009 is closed; one payment lies in it, one after it.
TEST_F(FeePaymentRulesTest, NoPaymentIsAddedChangedOrDeletedInAClosedMonth)
{
    // \r separates message lines. The payment refusal names the closed month as 2009-03.
    const QString paymentRefused = QStringLiteral("납부일자는 마감월 이후 이어야 합니다.\r2009-03 월 이후로 입력하세요.");
    const QString deletionRefused = QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\r\r마감취소후 작업하세요.");
    struct Case {
        const char* what;
        std::function<void(Session&)> write;
        QString refusal;   // empty: goes through
    };
    // The two correction cases show that both dates are checked. The stored 2009-03-20 payment is
    // refused even when moved to April, and the stored April payment is refused when moved to
    // March 31.
    const Case cases[] = {
        {"add, date closed", [&](Session& s) { FeePayments::add(s, payment("200901003", "200904", QDate(2009, 3, 31))); }, paymentRefused},
        {"add, date open", [&](Session& s) { FeePayments::add(s, payment("200901003", "200904", QDate(2009, 4, 1))); }, {}},
        {"correct, stored date closed", [&](Session& s) { FeePayments::correct(s, payment("200901001", "200903", QDate(2009, 4, 5))); },
         paymentRefused},
        {"correct, new date closed", [&](Session& s) { FeePayments::correct(s, payment("200901002", "200904", QDate(2009, 3, 31))); },
         paymentRefused},
        {"correct, both open", [&](Session& s) { FeePayments::correct(s, payment("200901002", "200904", QDate(2009, 4, 9), 90000)); }, {}},
        {"remove, date closed", [&](Session& s) { FeePayments::remove(s, QStringLiteral("200901001"), QStringLiteral("200903")); },
         deletionRefused},
        {"remove, date open", [&](Session& s) { FeePayments::remove(s, QStringLiteral("200901002"), QStringLiteral("200904")); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh data, so a write that goes through cannot disturb the next
        // case.
        TestData fresh;
        FeePayments::add(fresh.session(), payment("200901001", "200903", QDate(2009, 3, 20)));
        FeePayments::add(fresh.session(), payment("200901002", "200904", QDate(2009, 4, 2)));
        // After this, the cases expect dates in March 2009 to be refused and dates from April on
        // to be allowed.
        MonthClosing(fresh.session()).saveOpening({QStringLiteral("200903"), QStringLiteral("0"), QStringLiteral("0")});
        const QString before = fresh.column(QStringLiteral("SELECT 회원번호 || 년월분 || 납부일자 || 납부액 FROM T_수련비납부")).join(',')
                               + fresh.column(QStringLiteral("SELECT 일자 || 순번 || 입금액 FROM T_금전출납")).join(',');
        // Cases with an empty refusal must simply not throw; their effect on the tables is not
        // compared.
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(c.write(fresh.session())) << c.what;
            continue;
        }
        try {
            c.write(fresh.session());
            // Reached only if the write threw nothing.
            ADD_FAILURE() << c.what << ": went through";
        } catch (const ClosedMonth::Refused& refused) {
            EXPECT_EQ(refused.message(), c.refusal) << c.what;
        }
        // A refused write must leave both tables exactly as before.
        EXPECT_EQ(fresh.column(QStringLiteral("SELECT 회원번호 || 년월분 || 납부일자 || 납부액 FROM T_수련비납부")).join(',')
                      + fresh.column(QStringLiteral("SELECT 일자 || 순번 || 입금액 FROM T_금전출납")).join(','),
                  before)
            << c.what;
        // A refused write must not leave a transaction open on the session, where it would take in
        // later writes.
        EXPECT_FALSE(fresh.session().inTransaction()) << c.what;
    }
}

// Another copy of the program closes March after this one read the closed
// month at start: the payment is refused all the same, and the value held
// for the screens follows.
TEST_F(FeePaymentRulesTest, AMonthClosedByAnotherCopyRefusesThePayment)
{
    // held stands for the value a screen read at start; nothing is closed yet.
    QString held = ClosedMonth::latest(data.session());
    ASSERT_EQ(held, QString());
    // Installs the listener for the length of the test and clears it on destruction, so no later
    // call reaches a lambda whose locals are gone.
    struct Listening {
        Listening(ClosedMonth::Listener listener) { ClosedMonth::setListener(std::move(listener)); }
        ~Listening() { ClosedMonth::setListener({}); }
    } listening([&](Session& session, const QString& lastClosed) {
        // Only notices for this test's own session update held; the other copy's notices are
        // ignored.
        if (&session == &data.session())
            held = lastClosed;
    });
    {
        // A second session on the same file. The block ends it before the payment is tried.
        Session other(data.session().filePath(), QStringLiteral("otherCopy"));
        other.open();
        MonthClosing closing(other);
        // An opening month of 200902 followed by closing 200903 leaves March closed.
        closing.saveOpening({QStringLiteral("200902"), QStringLiteral("0"), QStringLiteral("0")});
        closing.close(QStringLiteral("200903"));
    }
    // This session read nothing closed, yet the add must see March as closed. By the time it
    // fails, the listener must have passed 200903 on to held.
    EXPECT_THROW(FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 31))), ClosedMonth::Refused);
    EXPECT_EQ(held, QStringLiteral("200903"));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
    // The refused add stored nothing, so an April date goes through and gets sequence 1.
    EXPECT_EQ(FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 4, 1))), 1);
}

// A closed month that cannot be read closes every month.
TEST_F(FeePaymentRulesTest, AnUnreadableClosedMonthRefusesEveryMoneyWrite)
{
    // Two ways to break the closed month: a malformed month text, or no table at all.
    for (const char* broken : {"UPDATE T_금전출납마감 SET 마감연월 = '2009-1'", "DROP TABLE T_금전출납마감"}) {
        TestData fresh;
        // The payment is stored first so that the correct and remove calls have a row to act on.
        FeePayments::add(fresh.session(), payment("200901001", "201001", QDate(2010, 1, 5)));
        // A readable closed row is needed so the UPDATE has something to make malformed.
        fresh.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200901', '1')"));
        fresh.exec(QString::fromUtf8(broken));
        const int lines = fresh.count(QStringLiteral("T_금전출납"));
        // Every write targets 2010, long after the closed 200901, so only the unreadable value can
        // refuse it.
        const std::function<void()> writes[] = {
            [&] { FeePayments::add(fresh.session(), payment("200901001", "201002", QDate(2010, 2, 5))); },
            [&] { FeePayments::correct(fresh.session(), payment("200901001", "201001", QDate(2010, 1, 5), 1)); },
            [&] { FeePayments::remove(fresh.session(), QStringLiteral("200901001"), QStringLiteral("201001")); },
        };
        for (const auto& write : writes) {
            try {
                write();
                ADD_FAILURE() << broken << ": went through";
            } catch (const ClosedMonth::Refused& refused) {
                EXPECT_EQ(refused.message(), ClosedMonth::kUnreadableMessage) << broken;
            }
        }
        // The stored payment keeps 120000 although the correction tried 1.
        EXPECT_EQ(fresh.column(QStringLiteral("SELECT 년월분 || '/' || 납부액 FROM T_수련비납부")), QStringList{"201001/120000"});
        EXPECT_EQ(fresh.count(QStringLiteral("T_금전출납")), lines);
    }
}

// A remark or amount edit leaves the day's cash book as it was: the line
// keeps its day and number and so do the others around it.
TEST_F(FeePaymentRulesTest, ACorrectionUpdatesTheCashLineWhereItStands)
{
    typedLine("2009-03-05", 1);
    FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 5)));            // line 2
    FeePayments::add(data.session(), payment("200901002", "200903", QDate(2009, 3, 5)));            // line 3
    typedLine("2009-03-05", 4);
    FeePayments::add(data.session(), payment("200901003", "200903", QDate(2009, 3, 5), 0, "정산처리"));   // no line

    FeePayments::correct(data.session(), payment("200901001", "200903", QDate(2009, 3, 5), 110000, "카드"));
    // The first four entries are the day's four cash lines; the payments follow them.
    EXPECT_EQ(snapshot().mid(0, 4), (QStringList{"2009-03-05/1/-/5/", "2009-03-05/2/200901001-0001/110000/카드",
                                                 "2009-03-05/3/200901002-0002/120000/현금", "2009-03-05/4/-/5/"}));

    // Money corrected to 0 loses its line; the others keep their numbers.
    FeePayments::correct(data.session(), payment("200901001", "200903", QDate(2009, 3, 5), 0, "면제"));
    // A settlement row given money gains a line, the day's next one.
    FeePayments::correct(data.session(), payment("200901003", "200903", QDate(2009, 3, 5), 70000, "현금"));
    EXPECT_EQ(snapshot(), (QStringList{"2009-03-05/1/-/5/", "2009-03-05/3/200901002-0002/120000/현금", "2009-03-05/4/-/5/",
                                       "2009-03-05/5/200901003-0003/70000/현금", "200901001/200903/1/2009-03-05/0",
                                       "200901002/200903/2/2009-03-05/120000", "200901003/200903/3/2009-03-05/70000"}));
    // The free number 2 is not reused, so the day's next number is 6. A day with no lines starts
    // at 1.
    EXPECT_EQ(FeePayments::nextCashLineNumber(data.session(), QDate(2009, 3, 5)), 6);
    EXPECT_EQ(FeePayments::nextCashLineNumber(data.session(), QDate(2009, 3, 6)), 1);
}

TEST_F(FeePaymentRulesTest, TheFeeMonthMustBeARealMonth)
{
    FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 5)));
    const QStringList before = snapshot();
    // Refused forms: a dash, month 13 or 00, too few or too many digits, and full-width digits.
    for (const char* month : {"2009-1", "200913", "200900", "20093", "2009033", "", "２００９０３"}) {
        EXPECT_THROW(FeePayments::add(data.session(), payment("200901002", month, QDate(2009, 3, 5))), UserError) << month;
        EXPECT_THROW(FeePayments::correct(data.session(), payment("200901001", month, QDate(2009, 3, 5))), UserError) << month;
    }
    EXPECT_EQ(snapshot(), before);
    // A valid 200912 goes through even though it lies after the payment date. Sequences are
    // counted per fee month, so this first 200912 payment gets 1.
    EXPECT_EQ(FeePayments::add(data.session(), payment("200901002", "200912", QDate(2009, 3, 5))), 1);
}

TEST_F(FeePaymentRulesTest, AMissingOrDoublePaymentIsAnError)
{
    FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 5)));
    const QStringList before = snapshot();
    // Correcting or removing a key that is not stored, and adding a key twice, each throw
    // UserError with its own message and leave both tables alone.
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* message;
    } const cases[] = {
        {"correct", [&] { FeePayments::correct(data.session(), payment("200901001", "200904", QDate(2009, 3, 5))); },
         "수정할 납부 자료가 없습니다."},
        {"remove", [&] { FeePayments::remove(data.session(), QStringLiteral("200901002"), QStringLiteral("200903")); },
         "삭제할 납부 자료가 없습니다."},
        {"add twice", [&] { FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 9))); },
         "이미 납부된 년월분입니다."},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.what << ": reported success";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.what;
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FeePaymentRulesTest, AStoredPaymentIsReadByItsKey)
{
    FeePayments::add(data.session(), payment("200901009", "200903", QDate(2009, 3, 2)));
    FeePayments::add(data.session(), payment("200901001", "200903", QDate(2009, 3, 5), 80000, "카드"));
    // Found by member number and fee month. Its sequence is 2 because it is the second 200903
    // payment.
    const auto stored = FeePayments::find(data.session(), QStringLiteral("200901001"), QStringLiteral("200903"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->sequence, 2);
    EXPECT_EQ(stored->paidOn, QDate(2009, 3, 5));
    EXPECT_EQ(stored->amount, 80000);
    EXPECT_EQ(stored->remark, QStringLiteral("카드"));
    EXPECT_FALSE(FeePayments::find(data.session(), QStringLiteral("200901001"), QStringLiteral("200904")).has_value());
}

}
