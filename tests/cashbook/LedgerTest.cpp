/*
 * Checks the ledger inquiries and the print export against one fixture of April and May lines.
 * byDate opens with the balance carried by the latest closed month, adds a carry row on a month's
 * first day when the month before is closed, and keeps a running balance on each row. byItem
 * filters by category, item and remark, lists the newest first and leaves the balance off its
 * rows. writePrint needs a result from an earlier inquiry and writes its rows plus a totals row
 * into Print.
 */
#include "cashbook/Ledger.h"
#include "common/UserError.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// How far the month close table reaches in each fixture.
enum class Closed { ThroughApril, ThroughMarch, Nothing };

// March 2009 is the start month (cumulative 1,000,000 in, 200,000 out);
// April holds 100,000 in and 30,000 out, May's first two lines are vendor
// lines holding NULL on their other side.
void fill(TestData& data, Closed closed)
{
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요) VALUES "
                             "('2009-04-10', 1, '잡수입', '후원', 100000, 0, NULL), "
                             "('2009-04-20', 1, '운영비', '전기료', 0, 30000, NULL), "
                             "('2009-05-01', 1, '거래처출납관리', '대한상사', 5000, NULL, 'A001'), "
                             "('2009-05-14', 1, '거래처출납관리', '대한상사', NULL, 2000, 'A001'), "
                             "('2009-05-15', 1, '잡수입', '후원금', 1000, 0, '학부모'), "
                             "('2009-05-15', 2, '운영비', '가스료', 0, 500, '')"));
    // Each close row holds the month, that month's income and expense, cumulative income and
    // expense, and the closed flag '1'. The month after the last closed one is present but open
    // with '0'.
    if (closed == Closed::ThroughApril)
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 VALUES ('200903', 0, 0, 1000000, 200000, '1'), "
                                 "('200904', 100000, 30000, 1100000, 230000, '1'), ('200905', 0, 0, 1100000, 230000, '0')"));
    // March's cumulative 1,000,000 in and 200,000 out leave 800,000. April's lines then have to be
    // added from the lines themselves.
    if (closed == Closed::ThroughMarch)
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 VALUES ('200903', 0, 0, 1000000, 200000, '1'), "
                                 "('200904', 0, 0, 1000000, 200000, '0')"));
}

// "day/number/category/income/expense/balance" of each row.
QStringList shown(const Ledger::Result& result)
{
    QStringList out;
    for (const Ledger::Row& row : result.rows)
        out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                   .arg(row.day.mid(5), QString::number(row.number), row.category)
                   .arg(row.income)
                   .arg(row.expense)
                   .arg(row.balance ? QString::number(*row.balance) : QStringLiteral("-"));
    return out;
}

const QDate kEndOfMay(2009, 5, 31);

TEST(LedgerTest, ByDateStartsFromTheLatestClosedMonthAndRunsTheBalanceDown)
{
    struct Case {
        const char* name;
        Closed closed;
        QDate from;
        qint64 opening;
        QStringList rows;
    };
    // With April closed, the end of April holds 1,100,000-230,000=870,000, and May up to the 14th
    // adds 5000 and takes 2000, so the 15th opens at 873,000. With only March closed, the same
    // figure comes from 800,000+100,000-30,000+5000-2000. With nothing closed, April's 70,000 is
    // not counted: only May's lines before the start count, 5000-2000=3000.
    const Case cases[] = {
        {"the 1st with April closed: the carry row sets the balance", Closed::ThroughApril, QDate(2009, 5, 1), 870000,
         {"05-01/2/전월이월/0/0/870000", "05-01/4/거래처출납관리/5000/0/875000", "05-14/3/거래처출납관리/0/2000/873000",
          "05-15/1/잡수입/1000/0/874000", "05-15/2/운영비/0/500/873500"}},
        {"the 15th with April closed", Closed::ThroughApril, QDate(2009, 5, 15), 873000,
         {"05-15/1/잡수입/1000/0/874000", "05-15/2/운영비/0/500/873500"}},
        {"before the 10th only an income vendor line, its expense NULL", Closed::ThroughApril, QDate(2009, 5, 10), 875000,
         {"05-14/3/거래처출납관리/0/2000/873000", "05-15/1/잡수입/1000/0/874000", "05-15/2/운영비/0/500/873500"}},
        {"April open, March closed: March's balance and every line since", Closed::ThroughMarch, QDate(2009, 5, 15), 873000,
         {"05-15/1/잡수입/1000/0/874000", "05-15/2/운영비/0/500/873500"}},
        {"April open on the 1st: no carry row, nothing lost", Closed::ThroughMarch, QDate(2009, 5, 1), 870000,
         {"05-01/4/거래처출납관리/5000/0/875000", "05-14/3/거래처출납관리/0/2000/873000", "05-15/1/잡수입/1000/0/874000",
          "05-15/2/운영비/0/500/873500"}},
        {"nothing closed, the 1st starts from 0", Closed::Nothing, QDate(2009, 5, 1), 0,
         {"05-01/4/거래처출납관리/5000/0/5000", "05-14/3/거래처출납관리/0/2000/3000", "05-15/1/잡수입/1000/0/4000",
          "05-15/2/운영비/0/500/3500"}},
        {"nothing closed, the 15th starts from the month's lines", Closed::Nothing, QDate(2009, 5, 15), 3000,
         {"05-15/1/잡수입/1000/0/4000", "05-15/2/운영비/0/500/3500"}},
    };
    for (const Case& c : cases) {
        TestData data;
        fill(data, c.closed);
        // balanceBefore is the opening that the first listed row builds on.
        EXPECT_EQ(Ledger::balanceBefore(data.session(), c.from), c.opening) << c.name;
        const Ledger::Result result = Ledger::byDate(data.session(), c.from, kEndOfMay);
        EXPECT_EQ(shown(result), c.rows) << c.name;
        // current is the running balance of the last row.
        EXPECT_EQ(result.current, result.rows.last().balance.value()) << c.name;
        // found counts stored lines only, so a carry row is not counted.
        EXPECT_EQ(result.found, int(c.rows.size()) - (result.rows.first().carried ? 1 : 0)) << c.name;
    }
}

TEST(LedgerTest, AJanuaryStartCarriesDecembersClosingBalance)
{
    TestData data;
    // December closes with 500,000 in and 100,000 out, so January 1 opens with a carry row of
    // 400,000. December's own 70 is already inside that close and is not added again.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 VALUES ('200812', 0, 0, 500000, 100000, '1'), ('200901', 0, 0, 500000, 100000, '0')"));
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액) VALUES "
                             "('2008-12-31', 1, '잡수입', '후원', 70, 0), ('2009-01-01', 1, '잡수입', '후원', 10000, 0), "
                             "('2009-01-10', 1, '운영비', '전기료', 0, 1000)"));
    EXPECT_EQ(shown(Ledger::byDate(data.session(), QDate(2009, 1, 1), QDate(2009, 1, 31))),
              (QStringList{"01-01/1/전월이월/0/0/400000", "01-01/2/잡수입/10000/0/410000", "01-10/1/운영비/0/1000/409000"}));
    // 400,000+10,000-1,000=409,000 before the 15th.
    EXPECT_EQ(Ledger::balanceBefore(data.session(), QDate(2009, 1, 15)), 409000);
    // A range from the year before shows December's own line first.
    const Ledger::Result both = Ledger::byDate(data.session(), QDate(2008, 12, 1), QDate(2009, 1, 1));
    // No month before December is closed, so the run starts at 0 and shows 70. The January carry
    // row then sets the balance to 400,000 instead of adding 70 to it.
    EXPECT_EQ(shown(both), (QStringList{"12-31/2/잡수입/70/0/70", "01-01/1/전월이월/0/0/400000", "01-01/1/잡수입/10000/0/410000"}));
    // income sums the stored lines, 70+10,000=10,070; the carry row adds nothing.
    EXPECT_EQ(both.income, 10070);
}

// "현      잔" is the cash at the end of the last day, whatever was listed.
TEST(LedgerTest, ByItemListsNewestFirstAndItsCurrentBalanceIgnoresTheFilters)
{
    struct Case {
        const char* category;
        const char* item;
        QStringList rows;
        qint64 income, expense;
    };
    // "전체" and an empty field filter nothing, and a typed part of a name matches, so "운영" finds
    // 운영비 and "후원" finds 후원금. With no filter, income is 5000+1000=6000 and expense is
    // 2000+500=2500.
    const Case cases[] = {
        {"전체", "전체",
         {"05-15/1/잡수입/1000/0/-", "05-15/2/운영비/0/500/-", "05-14/1/거래처출납관리/0/2000/-", "05-01/1/거래처출납관리/5000/0/-"},
         6000, 2500},
        {"운영", "전체", {"05-15/2/운영비/0/500/-"}, 0, 500},
        {"", "후원", {"05-15/1/잡수입/1000/0/-"}, 1000, 0},
        {"전체", "%", {}, 0, 0},   // a typed wildcard is a plain character
    };
    // Both close states must give the same rows and the same current of 873,500, the cash at the
    // range end however it was reached.
    for (const Closed closed : {Closed::ThroughApril, Closed::ThroughMarch}) {
        TestData data;
        fill(data, closed);
        for (const Case& c : cases) {
            const Ledger::Result result = Ledger::byItem(data.session(), QDate(2009, 5, 1), QDate(2009, 5, 20),
                                                         {QString::fromUtf8(c.category), QString::fromUtf8(c.item), {}});
            EXPECT_EQ(shown(result), c.rows) << c.category << "/" << c.item;
            EXPECT_EQ(result.found, int(c.rows.size()));
            EXPECT_EQ(result.income, c.income);
            EXPECT_EQ(result.expense, c.expense);
            EXPECT_EQ(result.current, 873500) << c.category << "/" << c.item;
        }
    }
    TestData open;
    fill(open, Closed::Nothing);
    // The range starts in April, yet current is 5000-2000=3000: with nothing closed, only the
    // month's own lines count, as in byDate.
    EXPECT_EQ(Ledger::byItem(open.session(), QDate(2009, 4, 1), QDate(2009, 5, 14), {Ledger::kAll, Ledger::kAll, {}}).current, 3000);
    // An empty category and item filter nothing, and "학부" matches the remark "학부모" in part.
    const Ledger::Result remark = Ledger::byItem(open.session(), QDate(2009, 4, 1), QDate(2009, 5, 31), {{}, {}, QStringLiteral("학부")});
    EXPECT_EQ(shown(remark), QStringList{"05-15/1/잡수입/1000/0/-"});
}

TEST(LedgerTest, PrintingNeedsAnInquiryAndEndsWithTheTotalsRow)
{
    TestData data;
    fill(data, Closed::ThroughApril);
    // A leftover row is put in Print first, so the refused call can be shown to leave the table as
    // it was.
    data.exec(QStringLiteral("INSERT INTO Print (seqno) VALUES (1)"));
    try {
        // An empty Result, as before any inquiry, is refused with the kPrintBeforeInquiry text.
        Ledger::writePrint(data.session(), {}, QDate(2009, 5, 1), kEndOfMay);
        ADD_FAILURE() << "printed without an inquiry";
    } catch (const UserError& refused) {
        EXPECT_EQ(QString::fromUtf8(refused.what()), Ledger::kPrintBeforeInquiry);
    }
    // The refusal comes before anything is cleared, so the leftover row is still there.
    EXPECT_EQ(data.count(QStringLiteral("Print")), 1);

    // A real result rewrites the table. Row 1 is the carry row with blanks for item and remark,
    // amounts are grouped with commas, and the vendor line keeps its remark A001.
    Ledger::writePrint(data.session(), Ledger::byDate(data.session(), QDate(2009, 5, 1), kEndOfMay), QDate(2009, 5, 1), kEndOfMay);
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '/' || 가정통신1 || '/' || 가정통신2 || '/' || 가정통신3 || '/' || 가정통신4 "
                                         "|| '/' || 가정통신5 || '/' || 가정통신6 || '/' || 가정통신7 FROM Print WHERE seqno < 3 ORDER BY seqno")),
              (QStringList{"1/2009-05-01/전월이월/ /0/0/870,000/ ", "2/2009-05-01/거래처출납관리/대한상사/5,000/0/875,000/A001"}));
    // The totals row is the one with G01 '999', at seqno 100000. It holds the range dates, income
    // 6,000원, expense 2,500원, their difference 3,500원 and the current 873,500원.
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '/' || G01 || '/' || 발부일자 || '/' || 입관일자 || '/' || 가정통신8 || '/' || "
                                         "가정통신9 || '/' || 가정통신10 || '/' || 가정통신11 FROM Print WHERE G01 = '999'")),
              QStringList{"100000/999/2009-05-01/2009-05-31/6,000원/2,500원/3,500원/873,500원"});
    // Five listed rows plus the totals row make six; the leftover row is gone.
    EXPECT_EQ(data.count(QStringLiteral("Print")), 6);
}

}
