/*
 * Drives the month-end screens through the main window's menus, buttons and recorded message
 * boxes, then checks the cash-closing table and the last closed month the window holds. Each test
 * starts the window on 2009-06-10. `shown` and texts() collect the messages, and `answer` picks
 * how a question is answered. The cash book entry is gated: it needs an opening balance first,
 * then each month closed in turn up to May, and only then does it open. Closings must be cancelled
 * from the newest month back, and the held month follows the file, failing closed when the stored
 * value cannot be read.
 */
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/MonthClosing.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

// Starts each test's main window on a fixed day and adds lookups by menu path, screen name and
// button name.
class MonthEndScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // June 10 makes May the last month the gate asks for: the first test gets through only
        // once 200905 is closed.
        start(QDate(2009, 6, 10));
    }
    QAction* menuEntry(const QString& menu, const QString& entry) { return MainWindowTest::menuEntry({menu, entry}); }
    QWidget* screen(const QString& name) { return main->opener().instance(name); }
    // ASSERT_* in a void helper returns only from the helper, so a missing or disabled button
    // fails the test but the caller goes on.
    void click(QWidget* owner, const QString& button)
    {
        QPushButton* target = owner->findChild<QPushButton*>(button);
        ASSERT_NE(target, nullptr) << button.toStdString();
        ASSERT_TRUE(target->isEnabled()) << button.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
};

TEST_F(MonthEndScreensTest, GateLeadsThroughSetUpAndClosingFromTheMenu)
{
    QAction* cashBook = menuEntry(QStringLiteral("금전출납"), QStringLiteral("수입/지출등록"));
    ASSERT_NE(cashBook, nullptr);
    ASSERT_TRUE(cashBook->isEnabled());
    cashBook->trigger();
    // With no opening balance yet, the trigger shows a single critical error captioned with the
    // window title and opens the set-up screen instead of the cash book.
    ASSERT_EQ(texts(), QStringList{QStringLiteral("금전출납 초기값설정을 먼저하세요")});
    EXPECT_EQ(shown.first().caption, main->windowTitle());
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);

    QWidget* setUp = screen(QStringLiteral("CashOpeningBalanceScreen"));
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->windowTitle(), QStringLiteral("금전출납초기값 설정"));
    auto* start = setUp->findChild<QLineEdit*>(QStringLiteral("edtStartMonth"));
    // The start month stays locked until btnEdit is pressed.
    EXPECT_FALSE(start->isEnabled());
    click(setUp, QStringLiteral("btnEdit"));
    QTest::keyClicks(start, QStringLiteral("200903"));
    QTest::keyClicks(setUp->findChild<QLineEdit*>(QStringLiteral("edtIncome")), QStringLiteral("1000000"));
    click(setUp, QStringLiteral("btnOk"));
    // shown was not cleared, so the refusal for the empty expense total is the second message.
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().last(), QStringLiteral("출금 누계를 입력하세요."));
    QTest::keyClicks(setUp->findChild<QLineEdit*>(QStringLiteral("edtExpense")), QStringLiteral("0"));
    click(setUp, QStringLiteral("btnOk"));
    // Saving the opening balance makes its start month the last closed month.
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200903"));
    EXPECT_EQ(setUp->findChild<QLineEdit*>(QStringLiteral("edtIncome"))->text(), QStringLiteral("1,000,000"));
    EXPECT_FALSE(setUp->findChild<QPushButton*>(QStringLiteral("btnEdit"))->isEnabled());   // two rows now

    shown.clear();
    cashBook->trigger();
    // With 200903 closed, the gate now names the next month, 2009-04.
    ASSERT_EQ(texts(), QStringList{QStringLiteral("2009-04 마감작업을 먼저하세요.")});
    QWidget* closing = screen(QStringLiteral("MonthClosingScreen"));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->windowTitle(), QStringLiteral("월 마감작업"));
    // The closing screen opens on the month the gate asked for.
    EXPECT_EQ(closing->findChild<QDateEdit*>()->date(), QDate(2009, 4, 1));

    shown.clear();
    // answer is left as set up, so the question is accepted and April closes.
    click(closing, QStringLiteral("btnOk"));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("2009-04 마감작업 하시겠습니까?"), QStringLiteral("마감작업이 완료되었습니다.")}));
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200904"));

    // May is chosen by hand before the second closing.
    closing->findChild<QDateEdit*>()->setDate(QDate(2009, 5, 1));
    click(closing, QStringLiteral("btnOk"));
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200905"));
    shown.clear();
    cashBook->trigger();   // passes
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_NE(screen(QStringLiteral("CashBookScreen")), nullptr);
}

TEST_F(MonthEndScreensTest, RefusalsAndCancelledQuestionsChangeNothing)
{
    // April is closed and May has a row still open ('0'). These rows are written behind the
    // window's back, so refreshLastClosedMonth() has to follow.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200904', '1'), ('200905', '0')"));
    main->refreshLastClosedMonth();
    main->opener().open(CommandMap::screen(QStringLiteral("MonthClosingScreen")));
    QWidget* closing = screen(QStringLiteral("MonthClosingScreen"));
    closing->findChild<QDateEdit*>()->setDate(QDate(2009, 6, 1));
    click(closing, QStringLiteral("btnOk"));
    // June is refused because only May, the month after the last closed one, may be closed. The
    // message is captioned with the screen title.
    EXPECT_EQ(texts().last(), QStringLiteral("2009-05 까지만 마감 작업 가능합니다."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("월 마감작업"));

    // Cancel declines the confirmation, so neither the held month nor the table changes.
    answer = QMessageBox::Cancel;
    closing->findChild<QDateEdit*>()->setDate(QDate(2009, 5, 1));
    shown.clear();
    click(closing, QStringLiteral("btnOk"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("2009-05 마감작업 하시겠습니까?")});
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200904"));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_금전출납마감 WHERE 마감여부 = '1'")).toInt(), 1);
}

TEST_F(MonthEndScreensTest, CancellingTheLastClosedMonthsReopensThem)
{
    // March and April are closed and May is open.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 차변누계금액, 마감여부) VALUES "
                             "('200903', 10, '1'), ('200904', 10, '1'), ('200905', 10, '0')"));
    main->refreshLastClosedMonth();
    menuEntry(QStringLiteral("기  타"), QStringLiteral("월마감취소"))->trigger();
    QWidget* cancel = screen(QStringLiteral("MonthClosingCancelScreen"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->windowTitle(), QStringLiteral("월 마감취소"));
    // The cancel screen opens on 2009-05 while 200904 is the last closed month.
    EXPECT_EQ(cancel->findChild<QDateEdit*>()->date(), QDate(2009, 5, 1));

    cancel->findChild<QDateEdit*>()->setDate(QDate(2009, 3, 1));
    click(cancel, QStringLiteral("btnOk"));
    // March cannot be reopened while April is still closed after it.
    EXPECT_EQ(texts().last(), QStringLiteral("2009-03 이후월부터 순차적으로 마감취소 하세요."));

    // Newest first: April, then March.
    for (const QDate& month : {QDate(2009, 4, 1), QDate(2009, 3, 1)}) {
        cancel->findChild<QDateEdit*>()->setDate(month);
        click(cancel, QStringLiteral("btnOk"));
        EXPECT_EQ(texts().last(), QStringLiteral("마감취소 작업이 완료되었습니다."));
    }
    // With every closing cancelled the held month is "000000", not the empty string held before
    // any row existed.
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("000000"));
    // Two of the three seeded rows are gone after the two cancellations.
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납마감")), 1);
}

}

namespace {

// The closed month the screens compare with follows the file: a payment
// refused because another copy closed March brings March to the main
// window; a value that cannot be read is held as unreadable, closing every
// month.
TEST_F(MonthEndScreensTest, TheHeldClosedMonthFollowsTheFileAndFailsClosed)
{
    // With no closing row yet, the held month is empty.
    EXPECT_EQ(main->LastClosedMonth(), QString());
    {
        // A second session on the same file plays the other copy. The block ends its lifetime
        // before the main window's session writes.
        Session other(data.session().filePath(), QStringLiteral("otherCopy"));
        other.open();
        MonthClosing(other).saveOpening({QStringLiteral("200903"), QStringLiteral("0"), QStringLiteral("0")});
    }
    const FeePayments::Payment march{QStringLiteral("200901001"), QStringLiteral("홍길동"), QStringLiteral("200903"),
                                     QDate(2009, 3, 31), 80000, {}};
    // The main window still holds an empty month, yet the file's closing refuses the payment for
    // 200903.
    EXPECT_THROW(FeePayments::add(main->session(), march), ClosedMonth::Refused);
    // The refusal carries March back to the window.
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200903"));

    // '2009-3' is not a six-digit month, so the stored value becomes unreadable.
    data.exec(QStringLiteral("UPDATE T_금전출납마감 SET 마감연월 = '2009-3' WHERE 마감여부 = '1'"));
    shown.clear();
    main->refreshLastClosedMonth();
    EXPECT_EQ(main->LastClosedMonth(), ClosedMonth::kUnreadable);
    // The message is compared after its carriage returns are turned into line feeds.
    EXPECT_EQ(texts(), QStringList{QString(ClosedMonth::kUnreadableMessage).replace(QLatin1Char('\r'), QLatin1Char('\n'))});
    // An unreadable held month counts as closed even for 209912, so every month is closed.
    EXPECT_TRUE(ClosedMonth::isClosed(QStringLiteral("209912"), main->LastClosedMonth()));
}

}
