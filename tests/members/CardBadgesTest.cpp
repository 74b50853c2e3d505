/*
 * Checks CardBadges giving badges in code order and taking them back, for one member, through a
 * CachedTable that is read for that member and written with apply. SetUp lays out four badge
 * codes, gives the member codes 01 and 02, and gives another member 01. held() reads one member's
 * codes and dates back from the file.
 */
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "members/CardBadges.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class CardBadgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("DELETE FROM T_뱃지항목"));
        data.exec(QStringLiteral("INSERT INTO T_뱃지항목 (뱃지코드, 뱃지명) VALUES ('01', '노랑'), ('02', '초록'), ('03', '파랑'), ('04', '빨강')"));
        data.exec(QStringLiteral("INSERT INTO T_뱃지지급 (회원번호, 뱃지코드, 지급일자) VALUES "
                                 "('200901001', '01', '2008-05-01'), ('200901001', '02', '2008-11-01'), ('200901002', '01', '2009-01-01')"));
    }
    QStringList held(const char* member)
    {
        return data.column(QStringLiteral("SELECT 뱃지코드 || ' ' || 지급일자 FROM T_뱃지지급 WHERE 회원번호 = '%1' ORDER BY 1")
                               .arg(QString::fromUtf8(member)));
    }
    TestData data;
    const QString kMember = QStringLiteral("200901001");
};

TEST_F(CardBadgesTest, BadgesAreGivenAndTakenBackInCodeOrder)
{
    auto rows = CardBadges::table(data.session());
    CardBadges::read(data.session(), *rows, kMember);
    // There are four rows though only two badges are held, matching the four badge codes in the
    // item table.
    ASSERT_EQ(rows->rowCount(), 4);
    // The current date is that of the highest held code, 02.
    EXPECT_EQ(CardBadges::currentBadgeDate(*rows), QStringLiteral("2008-11-01"));
    // giveNext returns row 2, the next code 03, dated with the date it is given.
    EXPECT_EQ(CardBadges::giveNext(*rows, kMember, QDate(2009, 3, 10)), 2);
    rows->apply();
    EXPECT_EQ(held("200901001"), QStringList({QStringLiteral("01 2008-05-01"), QStringLiteral("02 2008-11-01"), QStringLiteral("03 2009-03-10")}));
    EXPECT_EQ(held("200901002"), QStringList{QStringLiteral("01 2009-01-01")});

    // Take-backs come in reverse code order, returning rows 2 then 1, which leaves only 01 held
    // after apply.
    EXPECT_EQ(CardBadges::takeBackLast(*rows), 2);
    EXPECT_EQ(CardBadges::takeBackLast(*rows), 1);
    rows->apply();
    EXPECT_EQ(held("200901001"), QStringList{QStringLiteral("01 2008-05-01")});
}

TEST_F(CardBadgesTest, AFailedWriteLeavesTheBadgesAsTheyWere)
{
    // The trigger aborts every insert into the badge table, so the two gives make apply fail.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_badge BEFORE INSERT ON T_뱃지지급 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    auto rows = CardBadges::table(data.session());
    CardBadges::read(data.session(), *rows, kMember);
    CardBadges::takeBackLast(*rows);
    CardBadges::giveNext(*rows, kMember, QDate(2009, 3, 10));
    CardBadges::giveNext(*rows, kMember, QDate(2009, 3, 10));
    // After the throw the file still holds both badges, so the take-back's delete was not kept
    // either. The table stays pending, ready to be applied again.
    EXPECT_THROW(rows->apply(), DbError);
    EXPECT_EQ(held("200901001"), QStringList({QStringLiteral("01 2008-05-01"), QStringLiteral("02 2008-11-01")}));
    EXPECT_TRUE(rows->hasChanges());
}

}
