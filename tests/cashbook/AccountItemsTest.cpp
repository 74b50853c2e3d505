/*
 * Checks the store of account codes. A group or item code must have its exact length after
 * trimming and a name that is not blank. Codes are stored in upper case, a code may appear once
 * per group, and a group is removed together with its items while an item can be removed alone.
 * Each test builds its own TestData and passes its session to every AccountItems call, so no rows
 * carry over from one test to the next.
 */
#include "cashbook/AccountItems.h"
#include "common/UserError.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using AccountItems::Code;

// Flattens codes to "code/name" strings in the order the call returned them, so a whole list is
// compared in one EXPECT_EQ.
QStringList codes(const QList<Code>& list)
{
    QStringList out;
    for (const Code& code : list)
        out << code.code + QLatin1Char('/') + code.name;
    return out;
}

TEST(AccountItemsTest, CodesNeedTheirExactLengthAndANameAndAreStoredInUpperCase)
{
    struct Case {
        const char* code;
        const char* name;
        int length;
        bool complete;
    };
    // The calls below show that length 3 is a group code and length 4 an item code. One character
    // short or one too many fails, and blanks around the code are trimmed before counting, so "
    // 100 " passes. A blank name fails even when the code is good.
    const Case cases[] = {{"10", "수입", 3, false},   {" 100 ", "수입", 3, true}, {"1000", "수입", 3, false},
                          {"100", "  ", 3, false},    {"a01", "도복", 3, true},   {"0001", "후원", 4, true},
                          {"001", "후원", 4, false}, {"00001", "후원", 4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(AccountItems::isComplete({QString::fromUtf8(c.code), QString::fromUtf8(c.name)}, c.length), c.complete)
            << c.code << "/" << c.length;

    TestData data;
    // A two-character group code fails the same check when it is stored, so nothing is written.
    EXPECT_THROW(AccountItems::addGroup(data.session(), {QStringLiteral("10"), QStringLiteral("수입")}), UserError);
    AccountItems::addGroup(data.session(), {QStringLiteral("a01"), QStringLiteral("도복류")});
    AccountItems::addGroup(data.session(), {QStringLiteral("100"), QStringLiteral("수입")});
    // The item is found under "A01" only because the group typed as "a01" was stored upper-cased.
    // The item code "b001" comes back as "B001".
    AccountItems::addItem(data.session(), QStringLiteral("A01"), {QStringLiteral("b001"), QStringLiteral("도복")});
    EXPECT_THROW(AccountItems::addItem(data.session(), QStringLiteral("A01"), {QStringLiteral("b01"), QStringLiteral("띠")}), UserError);
    // Groups come back ordered by code, "100" before "A01", not in the order they were added.
    EXPECT_EQ(codes(AccountItems::groups(data.session())), (QStringList{"100/수입", "A01/도복류"}));
    EXPECT_EQ(codes(AccountItems::items(data.session(), QStringLiteral("A01"))), QStringList{"B001/도복"});
}

TEST(AccountItemsTest, ADuplicateCodeIsRefusedAndTheStoredRowKept)
{
    TestData data;
    AccountItems::addGroup(data.session(), {QStringLiteral("100"), QStringLiteral("수입")});
    AccountItems::addItem(data.session(), QStringLiteral("100"), {QStringLiteral("0001"), QStringLiteral("후원")});
    AccountItems::addItem(data.session(), QStringLiteral("100"), {QStringLiteral("0002"), QStringLiteral("잡수입")});
    // Each attempt reuses a code already in group 100: as a new group, as a new item, and by
    // changing item 0002's code to 0001. Each must throw the Duplicate type itself.
    for (const auto& attempt : std::initializer_list<std::function<void()>>{
             [&] { AccountItems::addGroup(data.session(), {QStringLiteral("100"), QStringLiteral("다른")}); },
             [&] { AccountItems::addItem(data.session(), QStringLiteral("100"), {QStringLiteral("0001"), QStringLiteral("다른")}); },
             [&] { AccountItems::changeItem(data.session(), QStringLiteral("100"), QStringLiteral("0002"), {QStringLiteral("0001"), QStringLiteral("다른")}); }}) {
        EXPECT_THROW(attempt(), AccountItems::Duplicate);
    }
    // The same code in another group is no duplicate.
    AccountItems::addGroup(data.session(), {QStringLiteral("200"), QStringLiteral("지출")});
    AccountItems::addItem(data.session(), QStringLiteral("200"), {QStringLiteral("0001"), QStringLiteral("전기료")});
    // Renaming a group, and changing an item while keeping its own code, must not count the row
    // itself as a duplicate.
    AccountItems::renameGroup(data.session(), QStringLiteral("100"), QStringLiteral("기타수입"));
    AccountItems::changeItem(data.session(), QStringLiteral("100"), QStringLiteral("0002"), {QStringLiteral("0002"), QStringLiteral("잡비")});
    EXPECT_EQ(codes(AccountItems::groups(data.session())), (QStringList{"100/기타수입", "200/지출"}));
    // Item 0001 still shows its first name, so the refused change to it stored nothing.
    EXPECT_EQ(codes(AccountItems::items(data.session(), QStringLiteral("100"))), (QStringList{"0001/후원", "0002/잡비"}));
}

TEST(AccountItemsTest, AGroupIsDeletedWithItsItemsAndAnItemAlone)
{
    TestData data;
    // Rows are inserted with SQL, so deletion is tested apart from the checks that add makes.
    data.exec(QStringLiteral("INSERT INTO T_코드구분 VALUES ('100', '수입'), ('200', '지출')"));
    data.exec(QStringLiteral("INSERT INTO T_코드상세 VALUES ('100', '0001', '후원'), ('100', '0002', '잡수입'), ('200', '0001', '전기료')"));
    // This line holds the group's name as text, to show that deleting the group does not reach
    // into the cash book.
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액) VALUES ('2009-03-05', 1, '수입', '후원', 10, 0)"));
    AccountItems::removeGroup(data.session(), QStringLiteral("100"));
    // The two codes are joined in SQL so that one column compares as "200" followed by "0001".
    // Removing group 100 took both of its items.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 구분코드 || 상세코드 FROM T_코드상세")), QStringList{"2000001"});
    EXPECT_EQ(codes(AccountItems::groups(data.session())), QStringList{"200/지출"});
    AccountItems::removeItem(data.session(), QStringLiteral("200"), QStringLiteral("0001"));
    EXPECT_EQ(data.count(QStringLiteral("T_코드상세")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_코드구분")), 1);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);   // lines keep the names they stored
}

}
