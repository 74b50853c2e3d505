/*
 * Tests how fee notices are built. NoticeMonths::window chooses the span of earlier months a
 * notice looks at, and NoticeMonths::account turns a member's payments into per-month status, last
 * year's total and the amount due. PaymentNotices::fillPrint writes one Print row per ticked
 * member for the chosen variant, plus a row with seqno 100000. It also puts the ticked member
 * numbers into T_Temp and fills columns from payments, exams, absences, points, notices and
 * measurements. The fixture gives T_도장정보 known values, so the columns drawn from it are
 * predictable. member() inserts a member and returns the UnpaidStatus::Row that a screen would
 * pass in.
 */
#include "datastore/Query.h"
#include "fees/NoticeMonths.h"
#include "fees/PaymentNotices.h"
#include "fees/UnpaidStatus.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using NoticeMonths::Payment;
using PaymentNotices::Variant;

TEST(NoticeMonths, TheNoticeLooksAtLastYearOnlyEarlyInTheYear)
{
    const struct {
        QDate joined, reference;
        const char* from;
        const char* to;
    } cases[] = {
        {QDate(2005, 3, 1), QDate(2009, 4, 10), "200812", "200903"},   // April: December of last year
        {QDate(2005, 3, 1), QDate(2009, 1, 10), "200809", "200812"},   // January: September on
        {QDate(2005, 3, 1), QDate(2009, 5, 10), "200901", "200904"},   // May: this year only
        {QDate(2008, 6, 9), QDate(2009, 5, 10), "200806", "200904"},   // joined last year: from his month
        {QDate(2009, 2, 9), QDate(2009, 5, 10), "200902", "200904"},
        {QDate(2009, 5, 9), QDate(2009, 5, 10), "200905", "200904"},   // joined this month: nothing before it
    };
    for (const auto& c : cases) {
        const auto [from, to] = NoticeMonths::window(c.joined, c.reference);
        EXPECT_EQ(from, QLatin1String(c.from)) << c.reference.toString().toStdString();
        EXPECT_EQ(to, QLatin1String(c.to)) << c.reference.toString().toStdString();
    }
}

TEST(NoticeMonths, AnAccountNamesLastYearsMonthsAndEveryMonthOfThisYear)
{
    // 15 March, joined last November, paid nothing.
    NoticeMonths::Account none = NoticeMonths::account(QDate(2008, 11, 20), 80000, {}, QDate(2009, 3, 15));
    // Reference 15 March 2009, fee 80000. Last year holds November and December, totalling 160000.
    EXPECT_EQ(none.lastYearLabels(), QStringLiteral("11월,12월"));
    EXPECT_EQ(none.lastYearTotal, 160000);
    EXPECT_EQ(none.status[0], QStringLiteral("미납"));
    EXPECT_EQ(none.status[1], QStringLiteral("미납"));
    EXPECT_EQ(none.status[2], QString());   // the current month stands apart
    EXPECT_TRUE(none.currentMonthUnpaid);
    // Due is 5 × 80000: two months of last year, January, February and the current March.
    EXPECT_EQ(none.due(), 5 * 80000);
    EXPECT_EQ(none.monthsText(), QStringLiteral("11 12 1 2"));

    const QHash<QString, Payment> paid{{"200811", {QDate(2008, 11, 20), 80000}},
                                       {"200812", {QDate(2008, 12, 5), 0}},
                                       {"200901", {QDate(2009, 1, 7), 80000}},
                                       {"200902", {QDate(2009, 2, 3), 0}},
                                       {"200903", {QDate(2009, 3, 2), 80000}}};
    NoticeMonths::Account all = NoticeMonths::account(QDate(2008, 11, 20), 80000, paid, QDate(2009, 3, 15));
    EXPECT_EQ(all.lastYearTotal, 0);
    // A paid month shows the payment's month/day (7 January gives "1/7"), and a zero amount shows
    // 면제. The zero December leaves last year's total at 0.
    EXPECT_EQ(all.status[0], QStringLiteral("1/7"));
    EXPECT_EQ(all.status[1], QStringLiteral("면제"));
    EXPECT_FALSE(all.currentMonthUnpaid);
    EXPECT_EQ(all.due(), 0);
}

class PaymentNoticesTest : public ::testing::Test {
protected:
    PaymentNoticesTest()
    {
        // Sets the dojang details that the notice columns f37, f38, 관장명 and L04 copy.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한울 태권도장', 관장명 = '김관장', 전화번호 = '02-123-4567', "
                                 "납부은행 = '국민 123-45'"));
    }
    UnpaidStatus::Row member(const char* number, const char* joined, const char* day = "25", qint64 fee = 80000)
    {
        // An empty day stores a NULL payment day; the name is "회원" followed by the number.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 입관일, 수련비, 납부일자, 성별) VALUES ('%1', '회원%1', '%2', %3, %4, '남')")
                      .arg(QLatin1String(number), QLatin1String(joined))
                      .arg(fee)
                      .arg(QString::fromLatin1(day).isEmpty() ? QStringLiteral("NULL") : QLatin1String(day)));
        UnpaidStatus::Row row;
        row.memberNumber = QLatin1String(number);
        row.memberName = QStringLiteral("회원") + row.memberNumber;
        row.joined = QLatin1String(joined);
        row.paymentDay = QLatin1String(day);
        row.fee = fee;
        row.sex = QStringLiteral("남");
        return row;
    }
    PaymentNotices::Settings settings(Variant variant, QDate reference = QDate(2009, 3, 15), QDate issued = QDate(2009, 3, 15),
                                      int days = 3)
    {
        PaymentNotices::Settings s;
        s.reference = reference;
        s.issueDate = issued;
        s.daysUntilDue = days;
        s.variant = variant;
        // today stays 15 March whatever reference or issue date a test passes.
        s.today = QDate(2009, 3, 15);
        return s;
    }
    // The Print row of a member as column -> text ("" for NULL).
    QString cell(const char* number, const QString& column)
    {
        // NULL comes back as "<NULL>", so a missing value can be told apart from an empty string.
        return data.scalar(QStringLiteral("SELECT COALESCE(%1, '<NULL>') FROM Print WHERE 회원번호 = '%2'").arg(column, QLatin1String(number)))
            .toString();
    }
    TestData data;
};

TEST_F(PaymentNoticesTest, ANoticeRowCarriesTheMonthsTheDueDateAndTheDojang)
{
    const UnpaidStatus::Row late = member("200811001", "2008-11-20");
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200811001', '200811', 1, '2008-11-20', 80000), ('200811001', '200901', 1, '2009-01-05', 0)"));
    // The member joined November 2008, paid November and had January waived. The notice uses
    // reference 15 March, issue date 30 March and 3 days until due.
    PaymentNotices::fillPrint(data.session(), {late}, settings(Variant::Notice, QDate(2009, 3, 15), QDate(2009, 3, 30), 3));

    const struct {
        const char* column;
        const char* text;
    } expected[] = {
        {"seqno", "1"},
        {"f01", "회원200811001"},
        {"전년도분", "80,000 원"},
        {"미납년도", "2008년 미납월 : 12월"},
        {"미납월분라벨", "미납월분"},
        {"f35", "80,000 원"},
        {"m01", "면제"},
        {"m02", "미납"},
        {"m03", "<NULL>"},
        {"f34", "80,000 원"},
        {"당월", "3 월분"},
        {"f33", "240,000 원"},
        {"mm", "4"},   // 30 March + 3 days
        {"dd", "2"},
        {"f36", " 2009년 4월 2일 "},
        {"발부일자", " 2009년 3월 30일 "},
        {"입관일자", "2008년 11월 20일 "},
        {"f32", "25일"},
        {"f02", "<NULL>"},   // no exam yet
        {"f37", "국민 123-45"},
        {"f38", "한울 태권도장"},
        {"관장명", "김관장"},
        {"k01", "상벌점수:   당해년도: 0점,  누적: 0점"},
        {"L01", "<NULL>"},   // the receipt variant only
        {"결석일", "<NULL>"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(cell("200811001", QString::fromUtf8(e.column)), QString::fromUtf8(e.text)) << e.column;
    // Whatever is printed, exactly one row with seqno 100000 is written besides the members' rows.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno = 100000")).toInt(), 1);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_Temp")), QStringList{"200811001"});
}

TEST_F(PaymentNoticesTest, ReceiptsShareAPageThreeByThreeWithConsecutiveNumbers)
{
    QList<UnpaidStatus::Row> ticked;
    for (const char* number : {"200801001", "200801002", "200801003", "200801004"})
        ticked << member(number, "2005-01-10", "31");
    // Three receipts share a page, so four members get page numbers 1, 1, 1, 2 but consecutive
    // receipt numbers in L03.
    PaymentNotices::fillPrint(data.session(), ticked, settings(Variant::Receipt, QDate(2009, 1, 15)));
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print WHERE seqno < 100000 ORDER BY 회원번호")),
              (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT L03 FROM Print WHERE seqno < 100000 ORDER BY 회원번호")),
              (QStringList{"03-0001", "03-0002", "03-0003", "03-0004"}));
    // A payment day of 31 becomes 28 February at the end of the span, the last day of that month.
    EXPECT_EQ(cell("200801001", QStringLiteral("L01")), QStringLiteral("1월31일 ~ 2월28일"));
    // The months follow the January window, September to December.
    EXPECT_EQ(cell("200801001", QStringLiteral("L02")), QStringLiteral("9 10 11 12"));
    // The dojang name appears here without its inner space, followed by the phone number.
    EXPECT_EQ(cell("200801001", QStringLiteral("L04")), QStringLiteral("한울태권도장  02-123-4567"));
    // The span crosses into the next year, 10 December to 10 January. A member without a payment
    // day gets no span.
    EXPECT_EQ(PaymentNotices::paymentDays(QStringLiteral("10"), QDate(2009, 12, 1)), QStringLiteral("12월10일 ~ 1월10일"));
    EXPECT_EQ(PaymentNotices::paymentDays(QString(), QDate(2009, 12, 1)), QString());

    // Other variants number every member.
    PaymentNotices::fillPrint(data.session(), ticked, settings(Variant::Unpaid));
    // The second fill replaces the receipt rows, not adds to them: five rows remain, not nine.
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print ORDER BY seqno")), (QStringList{"1", "2", "3", "4", "100000"}));
}

TEST_F(PaymentNoticesTest, TheCorrespondenceLinesComeFromTheBoxOrTheMembersNoticesOfTheMonth)
{
    QStringList typed;
    // Eighteen typed lines of 120 or more characters each go in.
    for (int i = 1; i <= 18; ++i)
        typed << QStringLiteral("줄%1 ").arg(i) + QString(120, QChar(u'가'));
    const QStringList lines = PaymentNotices::letterLines(typed.join(QStringLiteral("\r\n")));
    // Only the first 16 lines are kept, each cut to 110 characters.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[15].size(), 110);
    EXPECT_TRUE(lines[15].startsWith(QStringLiteral("줄16 ")));

    const UnpaidStatus::Row one = member("200801001", "2008-01-10");
    PaymentNotices::Settings each = settings(Variant::Correspondence);
    each.letter = PaymentNotices::Letter::PersonalEach;
    PaymentNotices::fillPrint(data.session(), {one}, each);
    // With personal notices chosen and none recorded, all 16 letter columns stay NULL.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(cell("200801001", QStringLiteral("가정통신%1").arg(i)), QStringLiteral("<NULL>"));

    data.exec(QStringLiteral("INSERT INTO T_심사평가공지사항 (회원번호, 순번, 공지일자, 공지사항) VALUES "
                             "('200801001', 1, '2009-03-02', '첫째'), ('200801001', 2, '2009-03-20', '둘째'), "
                             "('200801001', 3, '2009-03-20', '셋째'), ('200801001', 4, '2009-02-27', '지난달')"));
    PaymentNotices::fillPrint(data.session(), {one}, each);
    // Only the notices of March, the reference month, are used, newest first. 셋째 and 둘째 share 20
    // March, so the higher running number comes first, and the February notice is left out.
    EXPECT_EQ(cell("200801001", QStringLiteral("가정통신1")), QStringLiteral("셋째"));
    EXPECT_EQ(cell("200801001", QStringLiteral("가정통신2")), QStringLiteral("둘째"));
    EXPECT_EQ(cell("200801001", QStringLiteral("가정통신3")), QStringLiteral("첫째"));
    EXPECT_EQ(cell("200801001", QStringLiteral("가정통신4")), QStringLiteral("<NULL>"));
}

TEST_F(PaymentNoticesTest, LastMonthsRecordsPointsAndMeasurementsFillTheirColumns)
{
    const UnpaidStatus::Row one = member("200801001", "2008-01-10");
    data.exec(QStringLiteral("UPDATE T_결석사유 SET 결석사유 = '감기' WHERE 결석사유코드 = '01'"));
    // Only February, the month before the reference, counts. The 2 March absence is left out, and
    // one February absence has no reason.
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드) VALUES "
                             "('200801001', '2009-02-05', '01'), ('200801001', '2009-02-17', NULL), ('200801001', '2009-03-02', '01')"));
    data.exec(QStringLiteral("DELETE FROM T_벌점항목"));
    data.exec(QStringLiteral("INSERT INTO T_벌점항목 (벌점코드, 벌점명, 벌점수) VALUES ('01', '지각', -2), ('02', '봉사', 5)"));
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES "
                             "('200801001', 1, '2009-01-05', '01'), ('200801001', 2, '2008-05-05', '02'), "
                             "('200801001', 3, '2009-02-05', '99')"));   // an item since removed counts nothing
    PaymentNotices::fillPrint(data.session(), {one}, settings(Variant::Measurements));

    // The absence days are listed under the month, "2월: 05, 17".
    EXPECT_EQ(cell("200801001", QStringLiteral("결석일")), QStringLiteral("2월: 05, 17"));
    EXPECT_EQ(cell("200801001", QStringLiteral("f12")), QStringLiteral("2009-02-17"));   // newest first
    EXPECT_EQ(cell("200801001", QStringLiteral("f13")), QStringLiteral("<NULL>"));   // no reason given
    EXPECT_EQ(cell("200801001", QStringLiteral("f14")), QStringLiteral("2009-02-05"));
    // The reason comes from T_결석사유 through code '01'.
    EXPECT_EQ(cell("200801001", QStringLiteral("f15")), QStringLiteral("감기"));
    // This year holds -2 from the 2009 item '01'. The cumulative total adds the 2008 item's 5,
    // giving 3.
    EXPECT_EQ(cell("200801001", QStringLiteral("k01")), QStringLiteral("상벌점수:   당해년도: -2점,  누적: 3점"));
    // Without tests, a birth date or norms, every figure prints 0.0.
    for (const char* column : {"a01", "b11", "c13", "d05", "e12"})
        EXPECT_EQ(cell("200801001", QLatin1String(column)), QStringLiteral("0.0")) << column;
    // 구분1 holds the label 신장.
    EXPECT_EQ(cell("200801001", QStringLiteral("구분1")), QStringLiteral("신장"));
}

// The records are read for all ticked members at once: each row must get
// its own member's, a member without any must get none of his neighbours',
// and the rows keep the order of the ticks.
TEST_F(PaymentNoticesTest, EveryTickedMemberGetsHisOwnRecordsInTheOrderTicked)
{
    QList<UnpaidStatus::Row> ticked;
    for (const char* number : {"200801003", "200801002", "200801001"})
        ticked << member(number, "2008-01-10");
    ticked[0].sex = QStringLiteral("여");
    for (UnpaidStatus::Row& row : ticked)
        row.birthDate = QStringLiteral("2000-04-01");
    // All three share a birth date; 200801003 is female and the other two male, for the same-sex
    // comparisons below.
    data.exec(QStringLiteral("UPDATE T_회원 SET 생년월일 = '2000-04-01', 성별 = CASE 회원번호 WHEN '200801003' THEN '여' ELSE '남' END"));
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200801001', '200901', 1, '2009-01-07', 80000), ('200801003', '200902', 1, '2009-02-03', 80000)"));
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자) VALUES ('200801001', '2009-01-20'), ('200801003', '2008-12-01')"));
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드) VALUES ('200801001', '2009-02-05', NULL), "
                             "('200801003', '2009-02-17', NULL)"));
    data.exec(QStringLiteral("INSERT INTO T_생활기록 (회원번호, 순번, 기록일자, 생활기록) VALUES ('200801001', 1, '2009-02-10', '인사를 잘함'), "
                             "('200801003', 1, '2009-02-11', '차분함')"));
    data.exec(QStringLiteral("DELETE FROM T_벌점항목"));
    data.exec(QStringLiteral("INSERT INTO T_벌점항목 (벌점코드, 벌점명, 벌점수) VALUES ('01', '지각', -2), ('02', '봉사', 5)"));
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', 1, '2009-01-05', '02'), "
                             "('200801003', 1, '2009-01-06', '01')"));
    data.exec(QStringLiteral("INSERT INTO T_집중도 (회원번호, 측정일자, 시각본인평균) VALUES ('200801001', '2008-03-01', 41), "
                             "('200801001', '2009-03-01', 42), ('200801003', '2009-03-02', 77)"));
    data.exec(QStringLiteral("INSERT INTO T_심사평가공지사항 (회원번호, 순번, 공지일자, 공지사항) VALUES ('200801001', 1, '2009-03-02', '첫째 공지'), "
                             "('200801003', 1, '2009-03-03', '셋째 공지')"));
    data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01) VALUES ('200801001', '2008-03-15', 120), "
                             "('200801001', '2009-03-01', 126.5), ('200801003', '2009-03-02', 131)"));
    data.exec(QStringLiteral("INSERT INTO T_문체부 (연령, 구분, A01) VALUES (9, '1', 130), (9, '0', 128)"));
    PaymentNotices::Settings chosen = settings(Variant::Measurements);
    chosen.letter = PaymentNotices::Letter::PersonalEach;
    PaymentNotices::fillPrint(data.session(), ticked, chosen);

    // seqno follows the order of the ticks, not the member number.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{"200801003", "200801002", "200801001"}));
    const struct {
        const char* column;
        const char* first;   // 200801001
        const char* none;    // 200801002: no records at all
        const char* third;   // 200801003
    } expected[] = {
        {"m01", "1/7", "미납", "미납"},
        {"m02", "미납", "미납", "2/3"},
        {"f02", " 2009년 1월 20일 ", "<NULL>", " 2008년 12월 1일 "},
        {"결석일", "2월: 05", "<NULL>", "2월: 17"},
        {"f12", "2009-02-05", "<NULL>", "2009-02-17"},
        {"f22", "2009-02-10", "<NULL>", "2009-02-11"},
        {"f23", "인사를 잘함", "<NULL>", "차분함"},
        {"k01", "상벌점수:   당해년도: 5점,  누적: 5점", "상벌점수:   당해년도: 0점,  누적: 0점", "상벌점수:   당해년도: -2점,  누적: -2점"},
        {"J01", "42", "<NULL>", "77"},
        {"I01", "41", "<NULL>", "<NULL>"},   // one test alone has no oldest beside it
        {"가정통신1", "첫째 공지", "<NULL>", "셋째 공지"},
        {"a01", "120.0", "0.0", "131.0"},
        {"b01", "126.5", "0.0", "131.0"},
        {"d01", "126.5", "126.5", "131.0"},   // the latest tests of the same birth year and sex
        {"e01", "130.0", "130.0", "128.0"},   // the norm of age 9 of each sex
    };
    for (const auto& e : expected) {
        const QString column = QString::fromUtf8(e.column);
        EXPECT_EQ(cell("200801001", column), QString::fromUtf8(e.first)) << e.column;
        EXPECT_EQ(cell("200801002", column), QString::fromUtf8(e.none)) << e.column;
        EXPECT_EQ(cell("200801003", column), QString::fromUtf8(e.third)) << e.column;
    }
}

}
