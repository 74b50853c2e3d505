/*
 * Checks ScreenLock against the single dojang row, which holds a password column and a switch
 * column for each screen. A screen is locked only when the row exists, its password is set and its
 * switch is '1'. accepts compares the typed text exactly with that screen's own stored password,
 * and the fee screen shows it refuses while the switch is off.
 */
#include "datastore/ScreenLock.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// One case of the lock table: a label printed on failure, the SQL applied to the delivered row,
// and the expected result.
struct LockCase {
    const char* name;
    const char* setup;     // statement on the delivered dojang row
    bool locked;
};

TEST(ScreenLock, LockedOnlyWithARowAPasswordAndTheSwitchOn)
{
    const LockCase cases[] = {
        {"no row", "DELETE FROM T_도장정보", false},
        {"password NULL", "UPDATE T_도장정보 SET 메인화면 = NULL, 메인화면체크유무 = '1'", false},
        {"switch 0", "UPDATE T_도장정보 SET 메인화면 = '1234', 메인화면체크유무 = '0'", false},
        {"switch NULL", "UPDATE T_도장정보 SET 메인화면 = '1234', 메인화면체크유무 = NULL", false},
        {"switch 1", "UPDATE T_도장정보 SET 메인화면 = '1234', 메인화면체크유무 = '1'", true},
    };
    // Each case gets a fresh TestData, so the first case's DELETE does not remove the row the
    // later cases update.
    for (const auto& c : cases) {
        TestData data;
        data.exec(QString::fromUtf8(c.setup));
        EXPECT_EQ(ScreenLock::mainScreen().isLocked(data.session()), c.locked) << c.name;
    }
}

TEST(ScreenLock, AcceptsOnlyTheStoredPasswordOfItsOwnScreen)
{
    TestData data;
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 메인화면 = 'ab12', 메인화면체크유무 = '1', "
                             "수련비화면 = 'fee1', 수련비화면체크유무 = '0', 금전출납화면 = 'cash', 금전출납화면체크유무 = '1'"));
    EXPECT_TRUE(ScreenLock::mainScreen().accepts(data.session(), QStringLiteral("ab12")));
    // Case matters, a quoted SQL fragment does not match, an empty string fails, and another
    // screen's password is refused.
    EXPECT_FALSE(ScreenLock::mainScreen().accepts(data.session(), QStringLiteral("AB12")));
    EXPECT_FALSE(ScreenLock::mainScreen().accepts(data.session(), QStringLiteral("' OR '1'='1")));
    EXPECT_FALSE(ScreenLock::mainScreen().accepts(data.session(), QString()));
    EXPECT_FALSE(ScreenLock::mainScreen().accepts(data.session(), QStringLiteral("cash")));
    EXPECT_TRUE(ScreenLock::cashBook().accepts(data.session(), QStringLiteral("cash")));
    EXPECT_TRUE(ScreenLock::cashBook().isLocked(data.session()));
    // The fee screen's check also wants its switch on.
    EXPECT_FALSE(ScreenLock::feeScreen().isLocked(data.session()));
    // With the fee switch at '0', even the right password is refused. Once the switch is '1', the
    // same password is accepted.
    EXPECT_FALSE(ScreenLock::feeScreen().accepts(data.session(), QStringLiteral("fee1")));
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 수련비화면체크유무 = '1'"));
    EXPECT_TRUE(ScreenLock::feeScreen().accepts(data.session(), QStringLiteral("fee1")));
}

}
