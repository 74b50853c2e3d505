/*
 * Checks how a new member number is chosen: six digits of the year and month of the given day,
 * then a three-digit serial. The fixture's enrol() adds a member row, pay() adds a payment row
 * holding only a number, and next() asks for a number on 2009-03-15. The tests show that only
 * numbers of that month count. The next serial follows the highest one in use, whether it is held
 * by a member or by leftover payments and records. The request is refused with a DbError instead
 * of running past serial 999.
 */
#include "datastore/DbError.h"
#include "datastore/MemberNumber.h"
#include "datastore/Query.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class MemberNumberTest : public ::testing::Test {
protected:
    void enrol(const QString& number)
    {
        Query(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES (:n)")).setText(QStringLiteral("n"), number).exec();
    }
    void pay(const QString& number)
    {
        // The month and sequence are fixed, because only the member number in the row matters to
        // these tests.
        Query(data.session(), QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번) VALUES (:n, '200903', 1)"))
            .setText(QStringLiteral("n"), number)
            .exec();
    }
    // With the day fixed in March 2009, every expected number starts with 200903.
    QString next() { return MemberNumber::next(data.session(), QDate(2009, 3, 15)); }

    TestData data;
};

TEST_F(MemberNumberTest, SerialCountsWithinTheMonthOfToday)
{
    EXPECT_EQ(next(), QStringLiteral("200903001"));
    enrol(QStringLiteral("200902017"));   // another month does not count
    enrol(QStringLiteral("200904001"));
    EXPECT_EQ(next(), QStringLiteral("200903001"));

    // Nine enrolments take serials 001 to 009, so the tenth request must carry into the tens digit
    // and give 010.
    for (int serial = 1; serial <= 9; ++serial)
        enrol(next());
    EXPECT_EQ(next(), QStringLiteral("200903010"));
    enrol(next());
    EXPECT_EQ(next(), QStringLiteral("200903011"));
}

TEST_F(MemberNumberTest, FollowsTheHighestNumberEvenAfterGaps)
{
    enrol(QStringLiteral("200903001"));
    enrol(QStringLiteral("200903009"));
    // With 001 and 009 taken, the result is 010, so the gaps 002 to 008 are never handed out
    // again.
    EXPECT_EQ(next(), QStringLiteral("200903010"));
}

TEST_F(MemberNumberTest, PassesOverEveryNumberWithLeftoverRows)
{
    enrol(QStringLiteral("200903004"));
    pay(QStringLiteral("200903005"));
    // 004 belongs to a member and 005 only to a payment, so the pass-over skips 005 and gives 006.
    EXPECT_EQ(next(), QStringLiteral("200903006"));
    pay(QStringLiteral("200903006"));
    EXPECT_EQ(next(), QStringLiteral("200903007"));

    pay(QStringLiteral("200903001"));
    // Any day of March gives the same result, and January 2010 starts again at 001 even though
    // March numbers exist.
    EXPECT_EQ(MemberNumber::next(data.session(), QDate(2009, 3, 1)), QStringLiteral("200903007"));
    EXPECT_EQ(MemberNumber::next(data.session(), QDate(2010, 1, 1)), QStringLiteral("201001001"));
}

// A deleted leaver leaves records and event logs behind, not only payments.
TEST_F(MemberNumberTest, LeftoverRowsOfAnyRecordTableHoldTheNumber)
{
    const char* const leftovers[] = {
        "INSERT INTO T_퇴관사유별현황 (회원번호, 퇴관일, 퇴관사유코드) VALUES ('200903005', '2009-03-10', '01')",
        "INSERT INTO T_휴관사유별현황 (회원번호, 휴관일, 휴관사유코드) VALUES ('200903005', '2009-03-10', '01')",
        "INSERT INTO T_입관동기별현황 (회원번호, 입관일, 입관동기코드) VALUES ('200903005', '2009-03-02', '01')",
        "INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200903005', '2009-03-03')",
    };
    for (const char* leftover : leftovers) {
        // Each round clears the members and all four record tables, so the single leftover row
        // alone holds 005.
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        for (const char* table : {"T_퇴관사유별현황", "T_휴관사유별현황", "T_입관동기별현황", "T_결석"})
            data.exec(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        enrol(QStringLiteral("200903004"));
        data.exec(QString::fromUtf8(leftover));
        EXPECT_EQ(next(), QStringLiteral("200903006")) << leftover;
    }
}

// The last serials of a month: the pass-over must not step into the next
// month's numbers, nor wrap the serial round to 000.
TEST_F(MemberNumberTest, TheLastSerialsOfAMonth)
{
    struct Case {
        const char* highest;
        const char* paid;     // a number with leftover payments, or ""
        const char* next;     // "" = refused
    } const cases[] = {
        {"200903997", "", "200903998"},
        {"200903997", "200903998", "200903999"},
        {"200903998", "", "200903999"},
        {"200903998", "200903999", ""},
        {"200903999", "", ""},
    };
    // Example: with 998 enrolled and 999 held by a payment, the next serial would be 1000, which
    // belongs to no March number, so the call throws.
    for (const Case& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        data.exec(QStringLiteral("DELETE FROM T_수련비납부"));
        enrol(QLatin1String(c.highest));
        // An empty `paid` text skips the payment row.
        if (*c.paid)
            pay(QLatin1String(c.paid));
        if (*c.next)
            EXPECT_EQ(next(), QLatin1String(c.next)) << c.highest << " " << c.paid;
        else
            EXPECT_THROW(next(), DbError) << c.highest << " " << c.paid;
    }
}

}
