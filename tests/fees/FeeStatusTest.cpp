/*
 * Tests two fee status screens. PaymentStatus lists, for a chosen month, the members who paid that
 * month, each with the earlier months of the same year they still owe. UnpaidStatus lists members
 * with the months they owe, counted from their joining, and totals the amount owed. The fixture
 * inserts members with a chosen fee, payment day, bank and division. It writes payments as raw
 * rows with running number 1, so these tests do not depend on the payment-entry code. Both helpers
 * flatten each result row into "number|months" text for comparison.
 */
#include "common/Selectors.h"
#include "datastore/Query.h"
#include "fees/PaymentStatus.h"
#include "fees/UnpaidStatus.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class FeeStatusTest : public ::testing::Test {
protected:
    // Defaults: payment day 5, bank 국민, fee 100000, division 03. The fee is a QVariant so a test
    // can pass an empty one and store a NULL fee.
    void enrol(const char* number, const char* name, const char* joined, int day = 5, const char* bank = "국민",
               QVariant fee = 100000, const char* division = "03")
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 수련비, 납부일자, 납부은행) "
                                                    "VALUES (:n, :m, :b, :j, :f, :d, :bank)"));
        insert.setText(QStringLiteral("n"), QLatin1String(number))
            .setText(QStringLiteral("m"), QString::fromUtf8(name))
            .setText(QStringLiteral("b"), QLatin1String(division))
            .setText(QStringLiteral("j"), QLatin1String(joined))
            .setText(QStringLiteral("bank"), QString::fromUtf8(bank));
        insert.setValue(QStringLiteral("f"), fee).setValue(QStringLiteral("d"), day);
        insert.exec();
    }
    // Each row gets running number 1, so each member-month can be paid once here. An amount of 0
    // records a waived month, which the screens count as paid.
    void pay(const char* number, const char* month, const char* on, qint64 amount = 100000)
    {
        data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES ('%1', '%2', 1, '%3', %4)")
                      .arg(QLatin1String(number), QLatin1String(month), QLatin1String(on))
                      .arg(amount));
    }
    // Each unpaid month in unpaidMonths starts with a space, as in "| 02 03"; a member owing
    // nothing gives "number|".
    QStringList monthList(PaymentStatus::Filter filter)
    {
        QStringList rows;
        for (const PaymentStatus::Row& row : PaymentStatus::find(data.session(), filter))
            rows << row.memberNumber + QLatin1Char('|') + row.unpaidMonths;
        return rows;
    }
    // Reads only the rows of the result and ignores its total.
    QStringList unpaidList(UnpaidStatus::Filter filter)
    {
        QStringList rows;
        for (const UnpaidStatus::Row& row : UnpaidStatus::find(data.session(), filter).rows)
            rows << row.memberNumber + QLatin1Char('|') + row.unpaidText();
        return rows;
    }
    TestData data;
};

// Five payments fall in 2009 and one in December 2008. The 2008 payment lies outside the year
// being examined.
TEST_F(FeeStatusTest, TheMonthPageListsThePaidWithTheYearsEarlierMonthsTheyOwe)
{
    enrol("200801001", "김가람", "2008-03-10");
    enrol("200902001", "이나래", "2009-02-14");
    enrol("200801002", "박다솜", "2008-05-01");
    pay("200801001", "200901", "2009-01-05", 0);   // waived: paid
    pay("200801001", "200904", "2009-04-05");
    pay("200902001", "200904", "2009-04-02");
    pay("200801001", "200812", "2008-12-05");
    pay("200801002", "200901", "2009-01-20");
    pay("200801002", "200904", "2009-04-03");

    const struct {
        QDate month;
        QStringList rows;
    } cases[] = {
        // Joined in February: January is not his; February and March are owed.
        {QDate(2009, 4, 1), {"200902001| 02 03", "200801002| 02 03", "200801001| 02 03"}},
        {QDate(2009, 1, 31), {"200801001|", "200801002|"}},   // January: nothing before it
        {QDate(2009, 2, 1), {}},                                // nobody paid February
    };
    for (const auto& c : cases)
        EXPECT_EQ(monthList({c.month, {}, {}, {}, PaymentStatus::Order::ByPaymentDate}), c.rows) << c.month.toString().toStdString();
}

TEST_F(FeeStatusTest, TheMonthPageFiltersAndOrdersAsChosen)
{
    // The first name holds a literal "%". The banks 국민 and 국민은행 test a partial bank match, and the
    // divisions 03, 01 and 02 test division order.
    enrol("200801001", "김%람", "2008-03-10", 5, "국민");
    enrol("200801002", "김가람", "2008-03-10", 5, "농협", 100000, "01");
    enrol("200801003", "최다솜", "2008-03-10", 5, "국민은행", 100000, "02");
    pay("200801001", "200903", "2009-03-02");
    pay("200801002", "200903", "2009-03-09");
    pay("200801003", "200903", "2009-03-05");
    using Order = PaymentStatus::Order;
    const auto numbers = [this](const QString& name, const QString& bank, Order order) {
        QStringList found;
        for (const QString& row : monthList({QDate(2009, 3, 15), {}, name, bank, order}))
            found << row.left(9);
        return found;
    };
    // Payment dates are 2 March (001), 5 March (003) and 9 March (002).
    EXPECT_EQ(numbers({}, {}, Order::ByPaymentDate), (QStringList{"200801001", "200801003", "200801002"}));
    // Divisions are 01 (002), 02 (003) and 03 (001).
    EXPECT_EQ(numbers({}, {}, Order::ByDivision), (QStringList{"200801002", "200801003", "200801001"}));
    // The banks sort as 국민 (001), 국민은행 (003), 농협 (002).
    EXPECT_EQ(numbers({}, {}, Order::ByBank), (QStringList{"200801001", "200801003", "200801002"}));
    EXPECT_EQ(numbers(QStringLiteral("%"), {}, Order::ByPaymentDate), QStringList{"200801001"});   // "%" typed is a letter
    // A name matches by part, so "람" finds both 김%람 and 김가람.
    EXPECT_EQ(numbers(QStringLiteral("람"), {}, Order::ByPaymentDate), (QStringList{"200801001", "200801002"}));
    // A bank matches by part too, so "국민" also finds 국민은행.
    EXPECT_EQ(numbers({}, QStringLiteral("국민"), Order::ByPaymentDate), (QStringList{"200801001", "200801003"}));
}

TEST_F(FeeStatusTest, TheUnpaidPageCountsMonthsByTheYearOfJoining)
{
    enrol("200811001", "김가람", "2008-11-20");   // last November, paid nothing
    enrol("200812001", "이나래", "2008-12-03");   // last December
    enrol("200503001", "박다솜", "2005-03-01");   // long ago
    enrol("200902001", "최라온", "2009-02-10");   // this year
    enrol("200903001", "정마루", "2009-03-02", 5, "국민", QVariant());   // no fee
    pay("200812001", "200812", "2008-12-03");
    pay("200812001", "200901", "2009-01-05", 0);   // waived
    for (const char* month : {"200801", "200802", "200803", "200805", "200806", "200807", "200808", "200809", "200810",
                              "200811", "200812", "200901", "200903"})
        pay("200503001", month, "2009-01-05");
    pay("200902001", "200902", "2009-02-10");

    // Reference date 15 March 2009, with no current-month restriction.
    const UnpaidStatus::Result march = UnpaidStatus::find(data.session(), {QDate(2009, 3, 15), {}, {}, false});
    QStringList rows;
    for (const UnpaidStatus::Row& row : march.rows)
        rows << row.memberNumber + QLatin1Char('|') + row.unpaidText();
    // 200811001 owes November and December of last year plus January to March: five months,
    // 500000. 200503001 paid every 2008 month but April, and 2009's January and March, so it owes
    // "4 2". 200812001 paid December and had January waived, so it owes February and March.
    EXPECT_EQ(rows, (QStringList{"200811001| 11 12 1 2 3", "200503001| 4 2", "200812001| 2 3", "200903001| 3",
                                 "200902001| 3"}));
    EXPECT_EQ(march.rows[0].owed(), 500000);
    // The total is 1000000. 200903001 is listed as owing March but has a NULL fee, so it adds
    // nothing.
    EXPECT_EQ(march.total, 500000 + 200000 + 200000 + 100000);   // no fee owes nothing

    // In January the member who joined in December shows December's months.
    EXPECT_EQ(unpaidList({QDate(2009, 1, 20), {}, QStringLiteral("이나래"), false}), QStringList{});
    // With February paid, 박다솜 owes only April 2008 in the next check. The name filter "박" again
    // matches by part.
    pay("200503001", "200902", "2009-02-05");
    EXPECT_EQ(unpaidList({QDate(2009, 3, 15), {}, QStringLiteral("박"), false}), QStringList{"200503001| 4"});
}

TEST_F(FeeStatusTest, TheUnpaidPageTakesTheCurrentMonthChoiceAndTheDayRange)
{
    enrol("200801001", "김가람", "2008-01-10", 5);
    enrol("200801002", "이나래", "2008-01-10", 25);
    // Both members pay every month of 2008, so only 2009 months can be owed.
    for (const char* number : {"200801001", "200801002"})
        for (int month = 1; month <= 12; ++month)
            pay(number, QStringLiteral("2008%1").arg(month, 2, 10, QLatin1Char('0')).toLatin1().constData(), "2008-12-01");
    pay("200801001", "200903", "2009-03-02");   // paid March, owes January and February

    const QDate reference(2009, 3, 15);
    // With the current-month choice true, only members who have not paid March appear. 200801001
    // paid March, so only 200801002 is left.
    EXPECT_EQ(unpaidList({reference, {}, {}, true}), QStringList{"200801002| 1 2 3"});   // 당월
    EXPECT_EQ(unpaidList({reference, {}, {}, false}), (QStringList{"200801001| 1 2", "200801002| 1 2 3"}));   // 미납월
    // The day range 20 to 31 keeps payment day 25 (200801002); the range 1 to 5 keeps day 5
    // (200801001).
    EXPECT_EQ(unpaidList({reference, {}, {}, false, true, 20, 31}), QStringList{"200801002| 1 2 3"});
    EXPECT_EQ(unpaidList({reference, {}, {}, false, true, 1, 5}), QStringList{"200801001| 1 2"});
    // Joined after the reference month: not yet a member then.
    enrol("200904001", "박다솜", "2009-04-01");
    // Joining on 1 April 2009 falls after the March reference, so the member owes nothing and is
    // not listed.
    EXPECT_EQ(unpaidList({reference, {}, QStringLiteral("박"), false}), QStringList{});
}

}
