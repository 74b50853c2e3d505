#include "exchange/PeriodDeletion.h"

#include "common/UserError.h"
#include "datastore/MemberNumber.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using PeriodDeletion::Option;

namespace {

const QString kFrom = QStringLiteral("20090301");
const QString kTo = QStringLiteral("20090331");

// Members who left on the day before, the first and the last day of March
// 2009 and the day after, and one still training; payments and daily logs on
// the same four days; two cash lines and two closed months.
void fill(TestData& data)
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 퇴관일) VALUES "
                             "('200901001', '전날', '2009-02-28'), ('200901002', '첫날', '2009-03-01'), "
                             "('200901003', '끝날', '2009-03-31'), ('200901004', '다음날', '2009-04-01'), "
                             "('200901005', '수련중', NULL)"));
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200901001', '200902', 1, '2009-02-28', 1), ('200901002', '200903', 1, '2009-03-01', 1), "
                             "('200901003', '200903', 2, '2009-03-31', 1), ('200901004', '200904', 1, '2009-04-01', 1)"));
    data.exec(QStringLiteral("INSERT INTO T_일일현황 (일자) VALUES ('2009-02-28'), ('2009-03-01'), ('2009-03-31'), ('2009-04-01')"));
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 입금액) VALUES ('2009-03-05', 1, 1000), ('2010-01-02', 1, 500)"));
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200902', '1'), ('200903', '1')"));
}

struct Remaining {
    QStringList members, paymentDays, logDays;
    int cashLines, closings;
};

Remaining remaining(TestData& data)
{
    return {data.column(QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 1")),
            data.column(QStringLiteral("SELECT 납부일자 FROM T_수련비납부 ORDER BY 1")),
            data.column(QStringLiteral("SELECT 일자 FROM T_일일현황 ORDER BY 1")), data.count(QStringLiteral("T_금전출납")),
            data.count(QStringLiteral("T_금전출납마감"))};
}

const QStringList kAllMembers{"200901001", "200901002", "200901003", "200901004", "200901005"};
const QStringList kAllDays{"2009-02-28", "2009-03-01", "2009-03-31", "2009-04-01"};
const QStringList kOutsideDays{"2009-02-28", "2009-04-01"};

// Each option removes exactly its rows of the range, both ends included, and
// nothing of the other tables; no option deletes nothing.
TEST(PeriodDeletionTest, EachOptionDeletesItsRowsOfTheRangeOnly)
{
    const struct Case {
        const char* name;
        Option option;
        Remaining left;
    } cases[] = {
        {"no option", Option::None, {kAllMembers, kAllDays, kAllDays, 2, 2}},
        {"members who left", Option::LeftMembers, {{"200901001", "200901004", "200901005"}, kAllDays, kAllDays, 2, 2}},
        {"fee payments", Option::FeePayments, {kAllMembers, kOutsideDays, kAllDays, 2, 2}},
        {"daily status", Option::DailyStatus, {kAllMembers, kAllDays, kOutsideDays, 2, 2}},
        {"whole cash book", Option::WholeCashBook, {kAllMembers, kAllDays, kAllDays, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData data;
        fill(data);
        PeriodDeletion::run(data.session(), c.option, kFrom, kTo);
        const Remaining left = remaining(data);
        EXPECT_EQ(left.members, c.left.members);
        EXPECT_EQ(left.paymentDays, c.left.paymentDays);
        EXPECT_EQ(left.logDays, c.left.logDays);
        EXPECT_EQ(left.cashLines, c.left.cashLines);
        EXPECT_EQ(left.closings, c.left.closings);
    }
}

// A refused date deletes nothing, for every option: the cash book too,
// although its dates are hidden and not used.
TEST(PeriodDeletionTest, ARefusedDateDeletesNothing)
{
    const struct Case {
        QString from, to, message;
    } cases[] = {
        {QStringLiteral("20090230"), kTo, PeriodDeletion::kCheckDateFormat},
        {kFrom, QStringLiteral("2009033"), PeriodDeletion::kCheckDateFormat},
        {kFrom, QStringLiteral("2009/03/3x"), PeriodDeletion::kCheckDateFormat},
        {QStringLiteral(""), kTo, PeriodDeletion::kEnterDate},
        {kFrom, QStringLiteral("    /  /  "), PeriodDeletion::kEnterDate},
    };
    TestData data;
    fill(data);
    for (const Option option : {Option::LeftMembers, Option::WholeCashBook, Option::FeePayments, Option::DailyStatus})
        for (const Case& c : cases) {
            SCOPED_TRACE((c.from + QLatin1Char('~') + c.to).toStdString());
            try {
                PeriodDeletion::run(data.session(), option, c.from, c.to);
                ADD_FAILURE() << "deleted with a refused date";
            } catch (const UserError& error) {
                EXPECT_EQ(error.message(), c.message);
            }
            const Remaining left = remaining(data);
            EXPECT_EQ(left.members, kAllMembers);
            EXPECT_EQ(left.paymentDays, kAllDays);
            EXPECT_EQ(left.logDays, kAllDays);
            EXPECT_EQ(left.cashLines + left.closings, 4);
        }
}

TEST(PeriodDeletionTest, MaskedDigitsReadAsTheDay)
{
    EXPECT_EQ(PeriodDeletion::dateOf(QStringLiteral("2009/03/01")), QDate(2009, 3, 1));
    EXPECT_EQ(PeriodDeletion::dateOf(QStringLiteral("20000229")), QDate(2000, 2, 29));
    EXPECT_FALSE(PeriodDeletion::dateOf(QStringLiteral("19000229")).isValid());
    EXPECT_TRUE(PeriodDeletion::refusal(QStringLiteral("2009/03/01")).isEmpty());
}

// Vendor transactions hang on cash lines by day and number; they go with the
// cash book in the same transaction, and the closed month is read afresh so
// the screens know no month is closed any more.
TEST(PeriodDeletionTest, TheWholeCashBookTakesVendorTransactionsAndReopensEveryMonth)
{
    TestData data;
    fill(data);
    data.exec(QStringLiteral("INSERT INTO T_거래 (일자, 금전출납순번, 순번, 거래처코드) VALUES ('2009-03-05', 1, 1, '0001')"));
    QStringList told;
    ClosedMonth::setListener([&](Session&, const QString& month) { told << month; });
    PeriodDeletion::run(data.session(), Option::WholeCashBook, kFrom, kTo);
    ClosedMonth::setListener({});
    EXPECT_EQ(data.count(QStringLiteral("T_거래")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);
    EXPECT_EQ(told, QStringList{QString()});
}

// A failing statement undoes the whole cash-book deletion.
TEST(PeriodDeletionTest, TheCashBookIsDeletedWholeOrNotAtAll)
{
    TestData data;
    fill(data);
    data.exec(QStringLiteral("CREATE TRIGGER refuse_closing_delete BEFORE DELETE ON T_금전출납마감 "
                             "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    EXPECT_ANY_THROW(PeriodDeletion::run(data.session(), Option::WholeCashBook, kFrom, kTo));
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 2);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납마감")), 2);
}

// A deleted leaver's payments stay, so their number is not given again to
// the next member enrolled in that month.
TEST(PeriodDeletionTest, ADeletedLeaversNumberIsNotReissuedWhileTheirPaymentsRemain)
{
    TestData data;
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 퇴관일) VALUES ('200903001', '남음', NULL), "
                             "('200903002', '떠남', '2009-03-20')"));
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) "
                             "VALUES ('200903002', '200903', 1, '2009-03-02', 1)"));
    PeriodDeletion::run(data.session(), Option::LeftMembers, kFrom, kTo);
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 1);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 1);
    EXPECT_EQ(MemberNumber::next(data.session(), QDate(2009, 3, 25)), QStringLiteral("200903003"));
}

}
