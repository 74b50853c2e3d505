/*
 * Tests ClosedMonth. isClosed compares a fee month with a held last-closed month, and latest reads
 * T_금전출납마감. A held value that cannot be read closes every month: the refusal helpers then return
 * kUnreadableMessage, and latest and requireOpen throw Refused.
 */
#include "fees/ClosedMonth.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(ClosedMonth, EmptyAndAllZeroCloseNothing)
{
    // A month is closed when it is at or before the held month: 200902 and 200903 against 200903
    // are closed, 200904 is not. 199912 against 200001 shows the comparison crosses years.
    struct Case {
        const char* month;
        const char* last;
        bool closed;
    } const cases[] = {
        {"200903", "", false},       {"200903", "000000", false}, {"200903", "200903", true},
        {"200902", "200903", true},  {"200904", "200903", false}, {"199912", "200001", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosedMonth::isClosed(QLatin1String(c.month), QLatin1String(c.last)), c.closed) << c.month << " " << c.last;
}

TEST(ClosedMonth, ReadsTheLatestClosedRow)
{
    TestData data;
    EXPECT_EQ(ClosedMonth::latest(data.session()), QString());   // the cash book is not set up
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200902', '0')"));
    // A row whose 마감여부 is '0' does not count as closed.
    EXPECT_EQ(ClosedMonth::latest(data.session()), QString());
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200812', '1'), ('200901', '1')"));
    // Of the two closed rows, the later month is returned.
    EXPECT_EQ(ClosedMonth::latest(data.session()), QStringLiteral("200901"));
}

// Fails closed: a value that cannot be read refuses every payment, deletion
// and joining with its own message instead of letting them through.
TEST(ClosedMonth, AnUnreadableValueClosesEveryMonth)
{
    // Both kUnreadable and a malformed "2009-1" close even a month as late as 209912.
    for (const QString& held : {ClosedMonth::kUnreadable, QStringLiteral("2009-1")}) {
        EXPECT_TRUE(ClosedMonth::isClosed(QStringLiteral("209912"), held));
        EXPECT_EQ(ClosedMonth::paymentRefusal(QDate(2099, 12, 1), held), ClosedMonth::kUnreadableMessage);
        EXPECT_EQ(ClosedMonth::deletionRefusal(QDate(2099, 12, 1), held), ClosedMonth::kUnreadableMessage);
        EXPECT_EQ(ClosedMonth::enrolmentRefusal(QDate(2099, 12, 1), held), ClosedMonth::kUnreadableMessage);
    }
    TestData data;
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('2009-1', '1')"));
    // A malformed month stored in the table throws Refused instead of being returned.
    EXPECT_THROW(ClosedMonth::latest(data.session()), ClosedMonth::Refused);
    EXPECT_THROW(ClosedMonth::requireOpen(data.session(), ClosedMonth::Write::Payment, QDate(2099, 12, 1)), ClosedMonth::Refused);
}

}
