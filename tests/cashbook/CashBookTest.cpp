/*
 * Exercises the cash book: numbering lines within a day, the day totals, which entries are
 * refused, what deleting each kind of line takes with it, the vendor transactions and member panel
 * shown beside a line, the category lists, and the month buttons. The fixture owns one TestData
 * whose session every call receives. lines() renders dayLines as text so a whole day is compared
 * in one check. vendorLine() writes a vendor line and its transactions with SQL, because
 * CashBook::add refuses that category.
 */
#include "cashbook/CashBook.h"
#include "common/UserError.h"
#include "fees/FeePayments.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using CashBook::Entry;
using CashBook::LineKind;

const QDate kDay(2009, 3, 5);

class CashBookTest : public ::testing::Test {
protected:
    // "number/category/item/income/expense" of every line of the day.
    QStringList lines(const QDate& day = kDay)
    {
        QStringList out;
        for (const CashBook::Line& line : CashBook::dayLines(data.session(), day))
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(line.number).arg(line.category, line.item).arg(line.income).arg(line.expense);
        return out;
    }
    void vendorLine(int number, const char* direction, int transactions)
    {
        // Direction "0" puts the amount on the income side and NULL on the expense side; "1" does
        // the reverse. Every line written by this helper therefore has NULL on one side.
        const bool income = QLatin1String(direction) == QLatin1String("0");
        // The line amount is 1000 per transaction, matching the supply value of 1000 that each
        // transaction row gets below.
        data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요) "
                                 "VALUES ('2009-03-05', %1, '거래처출납관리', '대한상사', %2, %3, 'A001')")
                      .arg(number).arg(income ? QStringLiteral("%1").arg(transactions * 1000) : QStringLiteral("NULL"))
                      .arg(income ? QStringLiteral("NULL") : QStringLiteral("%1").arg(transactions * 1000)));
        for (int t = 1; t <= transactions; ++t)
            data.exec(QStringLiteral("INSERT INTO T_거래 (일자, 금전출납순번, 수지, 순번, 거래처코드, 품목, 공급가액) "
                                     "VALUES ('2009-03-05', %1, '%2', %3, 'A001', '도복', 1000)")
                          .arg(number).arg(QLatin1String(direction)).arg(number * 10 + t));
    }
    TestData data;
};

TEST_F(CashBookTest, LinesAreNumberedWithinTheirDayAndListedInThatOrder)
{
    // Amounts are typed text: "35,000" is accepted with its comma and read as 35000.
    EXPECT_EQ(CashBook::add(data.session(), kDay, {QStringLiteral("운영비"), QStringLiteral("전기료"), false, QStringLiteral("35,000"), {}}), 1);
    EXPECT_EQ(CashBook::add(data.session(), kDay, {QStringLiteral("잡수입"), QStringLiteral("후원"), true, QStringLiteral("50000"), QStringLiteral("학부모")}), 2);
    // Numbering restarts each day, so the next day's first line is 1 again.
    EXPECT_EQ(CashBook::add(data.session(), kDay.addDays(1), {QStringLiteral("운영비"), QStringLiteral("수도료"), false, QStringLiteral("1"), {}}), 1);
    // A gap left by a deletion is not refilled: the next number follows the largest.
    data.exec(QStringLiteral("UPDATE T_금전출납 SET 순번 = 7 WHERE 일자 = '2009-03-05' AND 순번 = 1"));
    // The day now holds numbers 2 and 7, so the next line is 7+1=8.
    EXPECT_EQ(CashBook::add(data.session(), kDay, {QStringLiteral("운영비"), QStringLiteral("가스료"), false, QStringLiteral("9000"), {}}), 8);
    // Lines are listed by number, and the income flag decides which side gets the amount while the
    // other shows 0.
    EXPECT_EQ(lines(), (QStringList{"2/잡수입/후원/50000/0", "7/운영비/전기료/0/35000", "8/운영비/가스료/0/9000"}));
    const CashBook::Totals totals = CashBook::dayTotals(data.session(), kDay);
    EXPECT_EQ(totals.income, 50000);
    // Expense is 35000+9000=44000, and the balance is 50000-44000=6000.
    EXPECT_EQ(totals.expense, 44000);
    EXPECT_EQ(totals.balance(), 6000);

    // A change keeps the line's number and can switch the line from expense to income.
    CashBook::change(data.session(), kDay, 7, {QStringLiteral("잡수입"), QStringLiteral("환불"), true, QStringLiteral("1200"), QStringLiteral("메모")});
    EXPECT_EQ(lines()[1], QStringLiteral("7/잡수입/환불/1200/0"));
    EXPECT_TRUE(CashBook::dayLines(data.session(), kDay)[1].isIncome());
}

// A fee or vendor line typed as an ordinary one would have no payment or
// would show another line's transactions.
TEST_F(CashBookTest, TheReservedCategoriesAndNonNumbersAreRefusedAndNothingIsStored)
{
    struct Case {
        const char* category;
        const char* amount;
        bool complete;
    };
    // The fee and vendor categories are refused even with blanks around them, and "12a" or an
    // amount too large are refused as well. Those cases are complete but must give a refusal
    // message. A blank amount or category only makes the entry incomplete.
    const Case cases[] = {{"수련비", "1000", true},      {" 거래처출납관리 ", "1000", true}, {"운영비", "12a", true},
                          {"운영비", "3000000000", true}, {"운영비", "", false},              {"", "1000", false}};
    for (const Case& c : cases) {
        const Entry entry{QString::fromUtf8(c.category), QStringLiteral("항목"), true, QString::fromUtf8(c.amount), {}};
        EXPECT_EQ(CashBook::isComplete(entry), c.complete) << c.category << c.amount;
        if (c.complete)
            EXPECT_FALSE(CashBook::entryRefusal(entry).isEmpty()) << c.category << c.amount;
        // add throws for every case, whether refused or incomplete, and the count below shows that
        // none was stored.
        EXPECT_THROW(CashBook::add(data.session(), kDay, entry), UserError) << c.category << c.amount;
    }
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);

    // Nor does a change turn a line into one, or touch a fee line.
    CashBook::add(data.session(), kDay, {QStringLiteral("운영비"), QStringLiteral("전기료"), false, QStringLiteral("100"), {}});
    EXPECT_THROW(CashBook::change(data.session(), kDay, 1, {QStringLiteral("수련비"), QStringLiteral("홍길동"), true, QStringLiteral("100"), {}}), UserError);
    FeePayments::add(data.session(), {QStringLiteral("200903001"), QStringLiteral("홍길동"), QStringLiteral("200903"), kDay, 80000, {}});
    EXPECT_THROW(CashBook::change(data.session(), kDay, 2, {QStringLiteral("운영비"), QStringLiteral("x"), true, QStringLiteral("1"), {}}), UserError);
    EXPECT_EQ(lines(), (QStringList{"1/운영비/전기료/0/100", "2/수련비/홍길동/80000/0"}));
}

// Each kind of line is deleted with exactly what hangs on it.
TEST_F(CashBookTest, DeletionTakesWhatHangsOnEachKindOfLineAndNothingElse)
{
    // March is closed: the cash book deletes there all the same.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 VALUES ('200902', 0, 0, 0, 0, '1'), ('200903', 0, 0, 0, 0, '1'), ('200904', 0, 0, 0, 0, '0')"));
    // These payment rows are what the fee lines below point at through the key stored on each
    // line.
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200903001', '200903', 1, '2009-03-05', 80000), ('200903001', '200904', 1, '2009-03-05', 0), "
                             "('200903002', '200903', 2, '2009-03-05', 90000)"));
    // The fee key on a line is the member number, a dash and the payment number in four digits,
    // for example 200903002 with number 2 gives "200903002-0002".
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 수련비순번) VALUES "
                             "('2009-03-05', 1, '수련비', '홍길동', 80000, 0, '200903001-0001'), "
                             "('2009-03-05', 2, '수련비', '김철수', 90000, 0, '200903002-0002'), "
                             "('2009-03-05', 3, '운영비', '전기료', 0, 5000, NULL)"));
    vendorLine(4, "0", 2);
    vendorLine(5, "1", 3);
    // The question changes with the kind of line, so the user is told what else will be deleted.
    EXPECT_EQ(CashBook::deletionQuestion(LineKind::Vendor), QStringLiteral("삭제하시겠습니까?\r\r거래 내역의 내용도 모두 지워집니다.!"));
    EXPECT_EQ(CashBook::deletionQuestion(LineKind::Fee), QStringLiteral("삭제하시겠습니까?\r\r수련비납부의 내용도 지워집니다.!"));
    EXPECT_EQ(CashBook::deletionQuestion(LineKind::Ordinary), QStringLiteral("삭제하시겠습니까?"));

    // The fee line of 200903001 takes its paid March, not the waived April
    // that carries the same member, day and number.
    CashBook::remove(data.session(), kDay, 1);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 FROM T_수련비납부 ORDER BY 1")),
              (QStringList{"200903001/200904", "200903002/200903"}));
    CashBook::remove(data.session(), kDay, 4);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 금전출납순번 || '/' || 순번 FROM T_거래 ORDER BY 순번")),
              (QStringList{"5/51", "5/52", "5/53"}));
    // An ordinary line takes nothing with it: the payment and transaction counts stay at 2 and 3.
    CashBook::remove(data.session(), kDay, 3);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 2);
    EXPECT_EQ(data.count(QStringLiteral("T_거래")), 3);
    EXPECT_EQ(lines(), (QStringList{"2/수련비/김철수/90000/0", "5/거래처출납관리/대한상사/0/3000"}));
    EXPECT_THROW(CashBook::remove(data.session(), kDay, 9), UserError);
}

TEST_F(CashBookTest, AVendorLinesTotalsCountItsEmptySideAsZero)
{
    vendorLine(1, "0", 2);
    vendorLine(2, "1", 1);
    const CashBook::Totals totals = CashBook::dayTotals(data.session(), kDay);
    EXPECT_EQ(totals.income, 2000);
    EXPECT_EQ(totals.expense, 1000);
    EXPECT_EQ(CashBook::transactionsOf(data.session(), kDay, 1).size(), 2);
    EXPECT_EQ(CashBook::transactionsOf(data.session(), kDay, 2).first().article, QStringLiteral("도복"));
}

TEST_F(CashBookTest, TheMemberPanelShowsThePayerAndHisPaymentsNewestFirst)
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 성별, 부별코드, 급품코드, 생년월일, 전화번호, 수련비) "
                             "VALUES ('200903001', '홍길동', '남', '03', '01', '2001-02-03', '123-4567', 80000)"));
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200903001', '200903', 1, '2009-03-05', 80000), ('200903001', '200904', 1, '2009-04-02', 70000)"));
    // The panel is reached from the fee key on a fee line; the part before the dash picks member
    // 200903001.
    const CashBook::Member member = CashBook::memberOf(data.session(), QStringLiteral("200903001-0001"));
    EXPECT_EQ(member.name, QStringLiteral("홍길동"));
    EXPECT_EQ(member.birthday, QStringLiteral("2001-02-03"));
    EXPECT_EQ(member.fee, 80000);
    ASSERT_EQ(member.payments.size(), 2);
    // Payments come newest month first, 200904 before 200903.
    EXPECT_EQ(member.payments[0].feeMonth, QStringLiteral("200904"));
    EXPECT_EQ(member.payments[0].amount, 70000);
}

TEST_F(CashBookTest, CategoriesAreTheGroupsOfCodes000To999)
{
    // Group A01 has a code that is not numeric, so it is no category. The others come back ordered
    // by code, 100 before 200, not in the order they were inserted.
    data.exec(QStringLiteral("INSERT INTO T_코드구분 VALUES ('200', '지출'), ('100', '수입'), ('A01', '도복류')"));
    data.exec(QStringLiteral("INSERT INTO T_코드상세 VALUES ('100', '0002', '후원'), ('100', '0001', '잡수입'), ('200', '0001', '전기료')"));
    EXPECT_EQ(CashBook::categories(data.session()), (QStringList{"수입", "지출"}));
    // Items are looked up by the group's name, not its code, and are listed by item code, 0001
    // before 0002.
    EXPECT_EQ(CashBook::itemsOf(data.session(), QStringLiteral("수입")), (QStringList{"잡수입", "후원"}));
    EXPECT_TRUE(CashBook::itemsOf(data.session(), QStringLiteral("없음")).isEmpty());
}

// The month buttons never make an invalid day; a longer month lands on the
// last day of the shorter one.
TEST(CashBookMonthButtons, MoveByAMonthWithoutAnInvalidDay)
{
    struct Case {
        QDate from, forward, back;
    };
    // When the target month has fewer days than the start month, the result is the target's last
    // day even when starting from the 10th: 2009-03-10 forward gives 04-30, back gives 02-28. When
    // the target has as many days or more, the day is kept: 04-30 forward gives 05-30, and 12-31
    // forward gives 01-31.
    const Case cases[] = {
        {QDate(2009, 1, 31), QDate(2009, 2, 28), QDate(2008, 12, 31)},
        {QDate(2008, 1, 31), QDate(2008, 2, 29), QDate(2007, 12, 31)},   // leap year
        {QDate(2009, 1, 10), QDate(2009, 2, 28), QDate(2008, 12, 10)},   // January is longer than February
        {QDate(2009, 2, 10), QDate(2009, 3, 10), QDate(2009, 1, 10)},
        {QDate(2009, 12, 31), QDate(2010, 1, 31), QDate(2009, 11, 30)},
        {QDate(2009, 3, 10), QDate(2009, 4, 30), QDate(2009, 2, 28)},
        {QDate(2000, 3, 31), QDate(2000, 4, 30), QDate(2000, 2, 29)},    // divisible by 400
        {QDate(1900, 3, 15), QDate(1900, 4, 30), QDate(1900, 2, 28)},    // by 100, not 400
        {QDate(2009, 4, 30), QDate(2009, 5, 30), QDate(2009, 3, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashBook::monthForward(c.from), c.forward) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(CashBook::monthBack(c.from), c.back) << c.from.toString(Qt::ISODate).toStdString();
    }
}

}
