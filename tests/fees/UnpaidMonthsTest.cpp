/*
 * Checks which months of fees a member owes, first from given data and then from stored payment
 * rows. UnpaidMonths::among takes a joining date, a set of paid yyyymm months and an inclusive
 * from-to period, and returns the unpaid months in ascending order. UnpaidMonths::of reads one
 * member's paid months from T_수련비납부 and gives the same kind of list.
 */
#include "datastore/Query.h"
#include "fees/UnpaidMonths.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(UnpaidMonths, MonthsAfterTheJoiningMonthWithoutAPaymentRow)
{
    // from and to are yyyymm texts, both inclusive: 200810 to 200902 with a November joining
    // yields December through February.
    struct Case {
        QDate joined;
        QSet<QString> paid;
        const char* from;
        const char* to;
        QStringList owed;
    } const cases[] = {
        // Across a year end; the joining month and earlier are never owed.
        {QDate(2008, 11, 15), {}, "200810", "200902", {"200812", "200901", "200902"}},
        {QDate(2008, 11, 15), {"200812", "200902"}, "200810", "200903", {"200901", "200903"}},
        {QDate(2009, 3, 2), {}, "200901", "200905", {"200904", "200905"}},
        {QDate(2009, 12, 31), {}, "200912", "201001", {"201001"}},
        {QDate(2009, 3, 2), {}, "200903", "200903", {}},
        {QDate(2005, 1, 1), {"200901"}, "200901", "200901", {}},
        {QDate(2009, 3, 2), {}, "200905", "200904", {}},   // an empty period
        {QDate(), {}, "200901", "200905", {}},             // no joining date: nothing is claimed
    };
    // The streamed text names the failing case, since the table alone would not say which row
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(UnpaidMonths::among(c.joined, c.paid, QLatin1String(c.from), QLatin1String(c.to)), c.owed)
            << c.joined.toString().toStdString() << " " << c.from << "-" << c.to;
}

// A waived or settled month (amount 0) is paid; another member's payment is not his.
TEST(UnpaidMonths, ReadsTheMembersOwnPaymentRows)
{
    // Four rows: a zero-amount row and a normal row for the member, a row of another member for
    // 200901, and a row for 200801, outside the period.
    TestData data;
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES "
                             "('200811001', '200812', 1, '2009-01-02', 0), ('200811001', '200902', 1, '2009-02-03', 80000), "
                             "('200811002', '200901', 1, '2009-01-05', 80000), ('200811001', '200801', 1, '2008-01-05', 80000)"));
    // Joined 2008-11-20 and asked for 200810 to 200903: 200812 and 200902 are paid, leaving 200901
    // and 200903.
    EXPECT_EQ(UnpaidMonths::of(data.session(), QStringLiteral("200811001"), QDate(2008, 11, 20), QStringLiteral("200810"),
                               QStringLiteral("200903")),
              (QStringList{"200901", "200903"}));
}

}
