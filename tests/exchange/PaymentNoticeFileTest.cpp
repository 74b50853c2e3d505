/*
 * Checks the payment-notice writer by writing a file through PaymentNoticeFile::write and
 * comparing its bytes or decoded text with the expected letters. The fixture's pay adds fee
 * payments for the one member number that trainee gives its row, so within a test every case
 * shares that member's payment history. statusLines writes a file with a single row and cuts out
 * only its status block, so the month cases compare a few lines instead of a whole letter. The
 * Settings triple is the notice date, the issue date and the number of days to the due date.
 */
#include "exchange/PaymentNoticeFile.h"
#include "NoticeFixture.h"

namespace {

using PaymentNoticeFile::Row;
using PaymentNoticeFile::Settings;

class PaymentNoticeFileTest : public NoticeFixture {
protected:
    void pay(const char* month, const char* day, int amount)
    {
        // The first arg call fills %1 and %2 with the month and day, and the second fills the
        // remaining %3 with the amount; the member is always 200601001 with sequence 1.
        data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES ('200601001', '%1', 1, '%2', %3)")
                      .arg(QLatin1String(month), QLatin1String(day))
                      .arg(amount));
    }
    // The 5 is printed as the "납부일자 : 5일" line; a null QVariant passed as fee stands for a missing
    // fee, which the last month case expects to print as 0 원.
    static Row trainee(const QString& joined, QVariant fee = 100000)
    {
        return {QStringLiteral("200601001"), QStringLiteral("이영희"), joined, 5, fee, QStringLiteral("lee@x.kr"), QStringLiteral("010-1111-2222")};
    }
    // The logical lines of the one record's status block, from its heading to the amount due.
    QStringList statusLines(const Row& row, const QDate& current)
    {
        // The notice and issue dates are both current and the due date is three days later; the
        // file holds a header line and this single record.
        const QByteArray bytes = bytesOf(PaymentNoticeFile::write(data.session(), {row}, {current, current, 3}));
        const QStringList lines = Cp949::decode(bytes).split(QStringLiteral("\r\n")).value(1).split(QStringLiteral("☆"));
        // The block proper begins three logical lines after this heading, past the joining-date
        // and payment-day lines, at the first month line.
        const qsizetype from = lines.indexOf(QStringLiteral("<font color=\"#DE200F\">※.수련비 납부현황"));
        QStringList block;
        // The test looks at the previous line, so the "납부금액" line is still taken and the loop ends
        // right after it; the 14 characters cut are six, six and two.
        for (qsizetype i = from + 3; i < lines.size() && !lines.at(i - 1).contains(QStringLiteral("납부금액")); ++i)
            block << lines.at(i).mid(14);   // without "&nbsp;&nbsp;*."
        return block;
    }
};

// Of two rows only the one with an address is written: an email of blanks counts as none, so the
// file is the header and one letter.
TEST_F(PaymentNoticeFileTest, WritesTheLetterOfEveryTickedRowWithAnEmail)
{
    // January is paid on 1/5 and February with 0, which prints "면제"; March has no row and prints
    // "미납".
    pay("200901", "2009-01-05", 100000);
    pay("200902", "2009-02-03", 0);
    Row withoutEmail = trainee(QStringLiteral("2006-05-01"));
    withoutEmail.email = QStringLiteral("  ");
    const QString path = PaymentNoticeFile::write(data.session(), {withoutEmail, trainee(QStringLiteral("2006-05-01"))},
                                                  {QDate(2009, 4, 15), QDate(2009, 4, 15), 3});
    // The total of 300,000 is December 2008, March and the current April at 100,000 each; the due
    // date 4월18일 is 15 April plus the 3 days.
    EXPECT_EQ(bytesOf(path), fileOf({QStringLiteral("납부통지서☆"), head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + joined(R"(☆
<font color="#585F08">안녕 하세요. 항상 본 체육관에 많은 관심을 가지고 성원하여 주시는 부모님께 진심으로 감사를☆
드립니다. 그러한 부모님의 성원에 보답 드리고자 항상 수련생지도에 최선의 노력을 다 하도록 ☆
하겠습니다. 다름이 아니라 이영희 군(양)의<font color="fuchsia"> 수련비 납부일</font>이 오는<font color="blue">4월18일</font> 임을 알려 드립니다.☆
☆
납부내역은 아래와 같습니다. 궁금하신 점이 있으시면 체육관으로 연락해 주시면 자세히 안내☆
해 드리도록 하겠습니다. 아울러 이영희 군(양)의 체육관에서의 생활에 관한 모든 자료는 홈페☆
이지에서 열람하시거나 연락을 주시면 바로 자료를 보내(e-mail로) 드리도록 하겠습니다.</font>☆
☆
<font color="#DE200F">※.수련비 납부현황☆
&nbsp;&nbsp;*.입관일자 : 2006-05-01☆
&nbsp;&nbsp;*.납부일자 : 5일☆
&nbsp;&nbsp;*.1월 : 1/5☆
&nbsp;&nbsp;*.2월 : 면제☆
&nbsp;&nbsp;*.3월 : 미납☆
&nbsp;&nbsp;*.2008년 미납월 : 12월 / 100,000 원☆
&nbsp;&nbsp;*.당월회비: 4 월분 / 100,000 원☆
&nbsp;&nbsp;*.납부금액 : 300,000 원</font>☆
☆
<font color="fuchsia">※.위의 수련비를&nbsp;<font color="blue">2009년 4월 18일</font>&nbsp;까지 납부하여 주시기 바랍니다.</font>☆
☆
<font color="green">※.납부은행 : 국민 123-45</font>☆
010-1111-2222)")}));
}

// Which months a notice examines depends on the month of the notice and the
// year of joining; a paid current month is not due; a missing fee counts 0.
TEST_F(PaymentNoticeFileTest, ExaminesTheMonthsOfTheJoiningYearAndTheNoticeMonth)
{
    // With September 2008 paid, the January case lists only October to December of 2008 as unpaid.
    pay("200809", "2008-09-30", 100000);
    pay("200901", "2009-01-05", 100000);
    pay("200902", "2009-02-03", 0);
    // May 2009 is paid, so the May case leaves the current month out of the total: 200,000 is
    // March and April alone.
    pay("200905", "2009-05-02", 100000);
    // Totals follow the expected lines: April gives December, March and April; January, already
    // paid, gives only the three 2008 months; March with joining in November 2008 gives November,
    // December and March; joining in 2009 leaves no 2008 line at all.
    const struct {
        const char* joined;
        QDate current;
        QVariant fee;
        QStringList lines;
    } cases[] = {
        {"2006-05-01", QDate(2009, 4, 15), 100000,
         {"1월 : 1/5", "2월 : 면제", "3월 : 미납", "2008년 미납월 : 12월 / 100,000 원", "당월회비: 4 월분 / 100,000 원", "납부금액 : 300,000 원</font>"}},
        {"2006-05-01", QDate(2009, 5, 10), 100000,
         {"1월 : 1/5", "2월 : 면제", "3월 : 미납", "4월 : 미납", "당월회비: 5 월분 / 100,000 원", "납부금액 : 200,000 원</font>"}},
        {"2006-05-01", QDate(2009, 1, 20), 100000,
         {"2008년 미납월 : 10월,11월,12월 / 300,000 원", "당월회비: 1 월분 / 100,000 원", "납부금액 : 300,000 원</font>"}},
        {"2008-11-03", QDate(2009, 3, 15), 100000,
         {"1월 : 1/5", "2월 : 면제", "2008년 미납월 : 11월,12월 / 200,000 원", "당월회비: 3 월분 / 100,000 원", "납부금액 : 300,000 원</font>"}},
        {"2009-02-10", QDate(2009, 4, 1), 100000,
         {"2월 : 면제", "3월 : 미납", "당월회비: 4 월분 / 100,000 원", "납부금액 : 200,000 원</font>"}},
        {"2009-04-10", QDate(2009, 4, 1), QVariant(), {"당월회비: 4 월분 / 0 원", "납부금액 : 0 원</font>"}},
    };
    for (const auto& c : cases) {
        QStringList expected;
        for (const QString& line : c.lines)
            expected << line;
        // The joining date and notice date go into the failure message to tell which case broke.
        EXPECT_EQ(statusLines(trainee(QLatin1String(c.joined), c.fee), c.current), expected) << c.joined << " " << c.current.toString().toStdString();
    }
}

// The due date is the issue date plus the days, over a month's and a year's end.
TEST_F(PaymentNoticeFileTest, TheDueDateRunsOverMonthAndYearEnds)
{
    // The notice date stays 15 April 2009; only the issue date and the days vary, and both the
    // short date in the text and the long one in the closing sentence are checked.
    const struct {
        QDate issued;
        int days;
        const char* shortDue;
        const char* longDue;
    } cases[] = {
        {QDate(2009, 4, 29), 3, "5월2일", "2009년 5월 2일"},
        {QDate(2009, 12, 30), 3, "1월2일", "2010년 1월 2일"},
        {QDate(2009, 4, 15), 0, "4월15일", "2009년 4월 15일"},
    };
    for (const auto& c : cases) {
        const QString text = Cp949::decode(bytesOf(PaymentNoticeFile::write(
            data.session(), {trainee(QStringLiteral("2006-05-01"))}, {QDate(2009, 4, 15), c.issued, c.days})));
        EXPECT_TRUE(text.contains(QStringLiteral("<font color=\"blue\">") + QString::fromUtf8(c.shortDue) + QStringLiteral("</font> 임을")))
            << c.shortDue;
        EXPECT_TRUE(text.contains(QStringLiteral("<font color=\"blue\">") + QString::fromUtf8(c.longDue) + QStringLiteral("</font>&nbsp;까지")))
            << c.longDue;
    }
}

}
