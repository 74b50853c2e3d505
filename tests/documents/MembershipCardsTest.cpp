/*
 * Tests MembershipCards::fillSheets, which writes the active members of a division into Print in
 * name order, three to a sheet, and then an end row. It also tests the member and division lists
 * offered alongside it.
 */
#include "documents/MembershipCards.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Lists compare as one text, so a failure shows them readably.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" / ")).toStdString();
}

using namespace MembershipCards;

// The member number is 2009 plus the serial padded to five digits, so serial 1 gives 200900001. An
// empty left date stores NULL, and anything else is stored as a quoted date.
void addMember(TestData& data, int serial, const QString& name, const QString& division, const QString& left = QString())
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 생년월일, 퇴관일) VALUES ('2009%1', '%2', '%3', '2001-02-03', %4)")
                  .arg(serial, 5, 10, QLatin1Char('0'))
                  .arg(name, division, left.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + left + QLatin1Char('\'')));
}

TEST(MembershipCards, SevenMembersFillThreeSheetsInNameOrderAndTheEndRow)
{
    TestData data;
    const QStringList names{QStringLiteral("사"), QStringLiteral("가"), QStringLiteral("마"), QStringLiteral("나"),
                            QStringLiteral("바"), QStringLiteral("다"), QStringLiteral("라")};
    for (int i = 0; i < names.size(); ++i)
        addMember(data, i + 1, names[i], QStringLiteral("03"));
    addMember(data, 20, QStringLiteral("아"), QStringLiteral("03"), QStringLiteral("2009-01-01"));
    addMember(data, 21, QStringLiteral("자"), QStringLiteral("05"));

    // The member who left and the member in division 05 are skipped. The seven rows fall on sheets
    // 1, 1, 1, 2, 2, 2, 3, and the end row carries sheet 99999999, seqno 999 and blank fields.
    EXPECT_EQ(fillSheets(data.session(), QStringLiteral("03")), 7);
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT printf('%s %s %s %s %s', 발부일자, seqno, f02, f03, f05) FROM Print ORDER BY seqno"))), joined((QStringList{QStringLiteral("00000001 1 가 초등 1시부 한울태권도장"), QStringLiteral("00000001 2 나 초등 1시부 한울태권도장"),
                           QStringLiteral("00000001 3 다 초등 1시부 한울태권도장"), QStringLiteral("00000002 4 라 초등 1시부 한울태권도장"),
                           QStringLiteral("00000002 5 마 초등 1시부 한울태권도장"), QStringLiteral("00000002 6 바 초등 1시부 한울태권도장"),
                           QStringLiteral("00000003 7 사 초등 1시부 한울태권도장"), QStringLiteral("99999999 999   ")})));
    // An empty division takes every member who has not left: eight in all.
    EXPECT_EQ(fillSheets(data.session(), QString()), 8);
}

TEST(MembershipCards, TheNameListFollowsTheDivisionAndTheDivisionsHaveNoGroupItems)
{
    TestData data;
    addMember(data, 1, QStringLiteral("홍길동"), QStringLiteral("03"));
    addMember(data, 2, QStringLiteral("홍길동"), QStringLiteral("05"));
    EXPECT_EQ(activeMembers(data.session(), QString()).size(), 2);
    // Only the member in division 03 is returned, even though both members share a name.
    const QList<AwardCertificate::Member> inThree = activeMembers(data.session(), QStringLiteral("03"));
    ASSERT_EQ(inThree.size(), 1);
    EXPECT_EQ(inThree.first().number, QStringLiteral("200900001"));
    // Each item gives the code, the name and the time of a division, and no item stands for all
    // divisions.
    const QStringList items = divisionItems(data.session());
    EXPECT_EQ(items.first(), QStringLiteral("01)  유치1부 (오후 1시)"));
    EXPECT_FALSE(items.join(QString()).contains(QStringLiteral("전체")));
}

}
