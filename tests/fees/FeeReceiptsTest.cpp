/*
 * Tests for FeeReceipts: looking up fee payments in a date range, filling the Print table with
 * receipts numbered per month, and writing a CP949 text file of ticked rows. The fixture sets the
 * T_도장정보 values, enrols members straight into T_회원 and records payments through FeePayments::add.
 * Tests then pass rows from FeeReceipts::lookUp to fillPrint or writeFile and read the results
 * back. Receipt numbering is expected to carry over between fillPrint calls within one test, and a
 * fillPrint call that fails must leave Print and the counter as they were.
 */
#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/Selectors.h"
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "fees/FeeReceipts.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using FeeReceipts::Row;

class FeeReceiptsTest : public ::testing::Test {
protected:
    FeeReceiptsTest()
    {
        // Sets 도장명, 관장명 and 전화번호 on every row of T_도장정보; the receipt and file tests expect exactly
        // these values in their output.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한국 태권도', 관장명 = '홍길동', 전화번호 = '02-123-4567'"));
    }
    // state "rest" fills 휴관일 and "left" fills 퇴관일, both with 2009-02-01; any other state leaves
    // both unset, which the lookup treats as an active member.
    void enrol(const QString& number, const QString& name, const QString& division = QStringLiteral("03"),
               const QString& email = {}, const QString& state = {})
    {
        // 입관일 and the phone number are fixed; the file test expects this phone number at the end
        // of its record.
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 이메일, 핸드폰번호, 휴관일, 퇴관일) "
                                                    "VALUES (:n, :m, :b, '2008-01-02', :e, '010-1111-2222', :rest, :left)"));
        insert.setText(QStringLiteral("n"), number).setText(QStringLiteral("m"), name).setText(QStringLiteral("b"), division);
        insert.setText(QStringLiteral("e"), email);
        insert.setValue(QStringLiteral("rest"), state == QLatin1String("rest") ? QVariant(QStringLiteral("2009-02-01")) : QVariant());
        insert.setValue(QStringLiteral("left"), state == QLatin1String("left") ? QVariant(QStringLiteral("2009-02-01")) : QVariant());
        insert.exec();
    }
    // Records a payment with source "회원" and an empty remark; the amount defaults to 130000, which
    // amountText renders as "130,000".
    void pay(const QString& number, const QString& month, QDate day, qint64 amount = 130000)
    {
        FeePayments::add(data.session(), {number, QStringLiteral("회원"), month, day, amount, QString()});
    }
    // Turns division selector text into a condition on m.부별코드 bound as :div; the tests expect an
    // empty division to leave the lookup unrestricted.
    QList<Row> lookUp(QDate from, QDate to, const QString& name = {}, const QString& division = {})
    {
        return FeeReceipts::lookUp(data.session(),
                                   {from, to, name, DivisionSelector::condition(division, QStringLiteral("m.부별코드"), QStringLiteral("div"))});
    }
    // Seven payments of April 2009 by seven members.
    QList<Row> seven()
    {
        // i runs 1..7, giving members 200901001 to 200901007, each paying month 200903 on April i,
        // so all seven fall inside the April lookup.
        for (int i = 1; i <= 7; ++i) {
            const QString number = QStringLiteral("20090100%1").arg(i);
            enrol(number, QStringLiteral("회원%1").arg(i));
            pay(number, QStringLiteral("200903"), QDate(2009, 4, i));
        }
        return lookUp(QDate(2009, 4, 1), QDate(2009, 4, 30));
    }
    void issue(const QList<Row>& rows, QDate today, const QString& footer = {})
    {
        // The third value is the text the receipt test later reads from the association column of
        // Print.
        FeeReceipts::fillPrint(data.session(), rows, {today, footer, QStringLiteral("한국 태권도")});
    }
    QStringList printed(const QString& columns)
    {
        // columns is pasted into the SQL unescaped, so callers may pass expressions. seqno <
        // 100000 leaves out the single row counted at seqno 100000, and ORDER BY rowid keeps
        // insertion order.
        return data.column(QStringLiteral("SELECT %1 FROM Print WHERE seqno < 100000 ORDER BY rowid").arg(columns));
    }
    TestData data;
};

// Resting (김휴) and left (김퇴) members are excluded, as is the May payment. The zero payment is
// still listed as "0". Each row returned is ticked.
TEST_F(FeeReceiptsTest, LooksUpThePaymentsOfActiveMembersInThePeriodByDivisionNameAndMonth)
{
    // INSERT OR REPLACE makes sure codes 01 and 03 carry the division names that the keys compare.
    data.exec(QStringLiteral("INSERT OR REPLACE INTO T_부별코드 (부별코드, 부명) VALUES ('01', '유년부'), ('03', '초등부')"));
    enrol(QStringLiteral("200901001"), QStringLiteral("박민"));
    enrol(QStringLiteral("200901002"), QStringLiteral("김영"), QStringLiteral("01"));
    enrol(QStringLiteral("200901003"), QStringLiteral("김휴"), QStringLiteral("03"), {}, QStringLiteral("rest"));
    enrol(QStringLiteral("200901004"), QStringLiteral("김퇴"), QStringLiteral("03"), {}, QStringLiteral("left"));
    enrol(QStringLiteral("200901005"), QStringLiteral("김%"));
    pay(QStringLiteral("200901001"), QStringLiteral("200904"), QDate(2009, 4, 30));
    pay(QStringLiteral("200901001"), QStringLiteral("200903"), QDate(2009, 4, 1));
    pay(QStringLiteral("200901001"), QStringLiteral("200905"), QDate(2009, 5, 1));   // after the period
    pay(QStringLiteral("200901002"), QStringLiteral("200904"), QDate(2009, 4, 2), 0);
    for (const char* number : {"200901003", "200901004", "200901005"})
        pay(QLatin1String(number), QStringLiteral("200904"), QDate(2009, 4, 3));

    // Builds "name/division/month/amount" and appends "/v" only for ticked rows, so one string
    // checks both the values and the tick.
    const auto keys = [](const QList<Row>& rows) {
        QStringList out;
        for (const Row& row : rows)
            out << row.memberName + QLatin1Char('/') + row.division + QLatin1Char('/') + row.feeMonth + QLatin1Char('/')
                       + FeeReceipts::amountText(row.amount) + (row.ticked ? QStringLiteral("/v") : QString());
        return out;
    };
    const QDate from(2009, 4, 1), to(2009, 4, 30);
    EXPECT_EQ(keys(lookUp(from, to)), (QStringList{QStringLiteral("김영/유년부/200904/0/v"), QStringLiteral("김%/초등부/200904/130,000/v"),
                                                   QStringLiteral("박민/초등부/200903/130,000/v"),
                                                   QStringLiteral("박민/초등부/200904/130,000/v")}));
    // "김%" matches only the member literally named 김%, not 김영, so the % is not treated as a
    // wildcard.
    EXPECT_EQ(keys(lookUp(from, to, QStringLiteral("김%"))), QStringList{QStringLiteral("김%/초등부/200904/130,000/v")});
    // This selector text picks out division 01, which leaves only 김영.
    EXPECT_EQ(keys(lookUp(from, to, {}, QStringLiteral("01)  유년부"))), QStringList{QStringLiteral("김영/유년부/200904/0/v")});
    EXPECT_TRUE(lookUp(QDate(2009, 6, 1), QDate(2009, 6, 30)).isEmpty());
}

TEST_F(FeeReceiptsTest, SevenReceiptsFillThreePagesAndNumbersContinueWithinTheMonth)
{
    QList<Row> rows = seven();
    // Inserts a copy of row 3 at index 3, making 8 rows. The copy is unticked and the original
    // moves to index 4, so 7 rows are ticked.
    rows.insert(3, rows[3]);
    rows[3].ticked = false;   // an unticked row takes neither a place nor a number
    issue(rows, QDate(2009, 4, 20));
    // The seven ticked receipts are grouped three per page: seqno values 1,1,1,2,2,2,3.
    EXPECT_EQ(printed(QStringLiteral("seqno")), (QStringList{"1", "1", "1", "2", "2", "2", "3"}));
    // The number is the issue month ("04" for April 20) followed by a four-digit counter, running
    // 04-0001 to 04-0007.
    EXPECT_EQ(printed(QStringLiteral("f01")).first(), QStringLiteral("04-0001"));
    EXPECT_EQ(printed(QStringLiteral("f01")).last(), QStringLiteral("04-0007"));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno = 100000")).toInt(), 1);

    // printed() now returns only two rows, so each issue replaces the previous Print rows, while
    // the counter continues at 0008 for the same month.
    issue(rows.mid(0, 2), QDate(2009, 4, 30));
    EXPECT_EQ(printed(QStringLiteral("f01")), (QStringList{"04-0008", "04-0009"}));
    // The prefix follows the issue date, not the payment date, so a May 1 issue of an April
    // payment restarts at 05-0001.
    issue(rows.mid(0, 1), QDate(2009, 5, 1));
    EXPECT_EQ(printed(QStringLiteral("f01")), QStringList{"05-0001"});
}

TEST_F(FeeReceiptsTest, AFailingIssueConsumesNoNumberAndLeavesPrintAsItWas)
{
    const QList<Row> rows = seven();
    issue(rows.mid(0, 1), QDate(2009, 4, 20));
    // The trigger aborts the insert of the fifth receipt of the full run, after four receipts have
    // already been inserted.
    data.exec(QStringLiteral("CREATE TRIGGER fail_fifth BEFORE INSERT ON Print WHEN NEW.f01 = '04-0005' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(issue(rows, QDate(2009, 4, 20)));
    // Those four inserts are undone and the earlier 04-0001 row stays in place.
    EXPECT_EQ(printed(QStringLiteral("f01")), QStringList{"04-0001"});
    data.exec(QStringLiteral("DROP TRIGGER fail_fifth"));
    issue(rows.mid(0, 1), QDate(2009, 4, 20));
    // The failed run used up no numbers, so the next number is 04-0002.
    EXPECT_EQ(printed(QStringLiteral("f01")), QStringList{"04-0002"});
}

TEST_F(FeeReceiptsTest, AReceiptCarriesItsDatesMonthAmountAndTwoFooterLinesCut)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("박민"));
    pay(QStringLiteral("200901001"), QStringLiteral("200903"), QDate(2009, 4, 5), 90000);
    // 115 characters, five more than the 110 expected in 가정통신1.
    const QString longLine = QString(115, QChar(u'가'));
    issue(lookUp(QDate(2009, 4, 1), QDate(2009, 4, 30)), QDate(2009, 4, 7),
          longLine + QStringLiteral("\n둘째 줄\n셋째 줄"));
    const QString columns = QStringLiteral("회원명 || '|' || 발부일자 || '|' || 관장명 || '|' || f01 || '|' || f02 || '|' || f03 "
                                           "|| '|' || f04 || '|' || association || '|' || 가정통신2");
    // Expected formats: issue date padded with a space on each side, fee month "200903" shown as
    // "3 ", the amount as "90,000원", and the payment date with a trailing space. 가정통신2 holds the
    // second footer line and the third line is dropped.
    EXPECT_EQ(printed(columns), QStringList{QStringLiteral("박민| 2009년 4월 7일 |홍길동|04-0001|3 |90,000원|2009년 4월 5일 |한국 태권도|둘째 줄")});
    EXPECT_EQ(printed(QStringLiteral("가정통신1")), QStringList{longLine.left(110)});
}

TEST_F(FeeReceiptsTest, TheFileHoldsTheTickedRowsWithEmailAndMoney)
{
    // Fixes Clock's today so that 작성일 in the file reads 2009-04-15.
    Clock::setToday(QDate(2009, 4, 15));
    enrol(QStringLiteral("200901001"), QStringLiteral("박민"), QStringLiteral("03"), QStringLiteral("park@x.kr"));
    enrol(QStringLiteral("200901002"), QStringLiteral("김영"), QStringLiteral("03"));
    enrol(QStringLiteral("200901003"), QStringLiteral("면제"), QStringLiteral("03"), QStringLiteral("zero@x.kr"));
    enrol(QStringLiteral("200901004"), QStringLiteral("안틱"), QStringLiteral("03"), QStringLiteral("no@x.kr"));
    pay(QStringLiteral("200901001"), QStringLiteral("200904"), QDate(2009, 4, 10), 130000);
    pay(QStringLiteral("200901002"), QStringLiteral("200904"), QDate(2009, 4, 10));
    pay(QStringLiteral("200901003"), QStringLiteral("200904"), QDate(2009, 4, 10), 0);
    pay(QStringLiteral("200901004"), QStringLiteral("200904"), QDate(2009, 4, 10));
    QList<Row> rows = lookUp(QDate(2009, 4, 1), QDate(2009, 4, 30));
    // Ticks every row except 안틱's.
    for (Row& row : rows)
        row.ticked = row.memberName != QStringLiteral("안틱");

    // Only 박민 appears in the expected file: 김영 has no email, 면제 paid 0, and 안틱 is unticked.
    QFile file(FeeReceipts::writeFile(data.session(), rows));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Passing a null QDate clears the fixed date before the checks run.
    Clock::setToday(QDate());
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral("인터넷통보자료/납부영수증/납부영수증.txt")));
    const QString rule = QString(35, QLatin1Char('-')) + QStringLiteral("☆");
    // A header line, then one record per receipt, each CP949-encoded and ended with CRLF. Fields
    // are joined by ☆ with 35-dash rules between them, the dojo name appears without its space,
    // and 200904 is written as 2009-04.
    EXPECT_EQ(bytes, Cp949::encode(QStringLiteral("납부영수증☆")) + "\r\n"
                         + Cp949::encode(QStringLiteral("park@x.kr☆") + rule + QStringLiteral("*.도장명 : 한국태권도☆*.관장명 : 홍길동☆"
                                         "*.전&nbsp;&nbsp;&nbsp;화 : 02-123-4567☆*.수련생 : 박민☆*.작성일 : 2009-04-15☆")
                                         + rule + QStringLiteral("<font color=\"#C0230D\">*.납부일 : 2009-04-10☆*.납부액 : <font color=\"blue\">"
                                         "130,000</font> 원☆*.납부월 : 2009-04☆</font>") + rule
                                         + QStringLiteral("*.위와 같이 수련비를 수납하였습니다.☆") + rule + QStringLiteral("010-1111-2222"))
                         + "\r\n");
}

}
