/*
 * Exercises the cash book screen and its five tab pages through the main window's menu and
 * launchers, on a database seeded with a dojang name, two monthly closing rows and account codes.
 * The toolbar is read as an eight-digit on/off string in a fixed button order, so each page and
 * mode can be checked in one comparison. The tests cover the password lock and the entry modes for
 * adding, changing and deleting a day's lines. They also cover fee and vendor lines, which drag
 * their payment or trades along on deletion, the month buttons, the account item editor, the
 * ledger inquiry with balances, and the daily sheet window. Message boxes are read back through
 * the fixture's shown and texts(), and answer sets how the next box is answered.
 */
#include "cashbook/ui/CashBookScreen.h"
#include "cashbook/ui/DailySettlementScreen.h"
#include "reports/ui/ReportPrinter.h"
#include "app/CommandMap.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"
#include "support/Typing.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Mode = CashBookScreen::Mode;
using Panel = CashBookScreen::Panel;

class CashBookScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한빛태권도'"));
        // Closing rows for the two months before and at the start day; the ledger balance below is
        // worked from the May row's figures.
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 VALUES ('200904', 0, 0, 500000, 100000, '1'), ('200905', 0, 0, 500000, 100000, '0')"));
        // Group 100 has two items, 200 has one and A01 has none; later counts in the item test
        // rest on this.
        data.exec(QStringLiteral("INSERT INTO T_코드구분 VALUES ('100', '운영비'), ('200', '잡수입'), ('A01', '도복류')"));
        data.exec(QStringLiteral("INSERT INTO T_코드상세 VALUES ('100', '0001', '전기료'), ('100', '0002', '수도료'), ('200', '0001', '후원')"));
        start(QDate(2009, 5, 10));
    }
    CashBookScreen* openFromMenu(const char* entry)
    {
        menuEntry({QStringLiteral("금전출납"), QString::fromUtf8(entry)})->trigger();
        return qobject_cast<CashBookScreen*>(main->opener().instance(QStringLiteral("CashBookScreen")));
    }
    static QPushButton* button(QWidget* s, const char* name) { return s->findChild<QPushButton*>(QLatin1String(name)); }
    void click(QWidget* s, const char* name)
    {
        QPushButton* b = button(s, name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // One character per button in the order of the loop: "1" when enabled, "0" when not.
    QString enabledButtons(CashBookScreen* s)
    {
        QStringList on;
        for (const char* name : {"btnNew", "btnEdit", "btnDelete", "btnQuery", "btnOk", "btnCancel", "btnPrint", "btnClose"})
            on << (button(s, name)->isEnabled() ? "1" : "0");
        return on.join(QString());
    }
    QString label(QWidget* s, const char* name) { return s->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Clears the amount, then types it key by key, so the digits go through the field's own input
    // handling rather than setText.
    void typeLine(CashBookScreen* s, const char* category, const char* item, const char* kind, const char* amount)
    {
        s->findChild<QComboBox*>(QStringLiteral("cboCategory"))->setCurrentText(QString::fromUtf8(category));
        s->findChild<QComboBox*>(QStringLiteral("cboItem"))->setCurrentText(QString::fromUtf8(item));
        s->findChild<QComboBox*>(QStringLiteral("cboKind"))->setCurrentText(QString::fromUtf8(kind));
        auto* amountField = s->findChild<QLineEdit*>(QStringLiteral("edtAmount"));
        amountField->clear();
        QTest::keyClicks(amountField, QLatin1String(amount));
    }
    // Each line becomes number/category/item/income/expense, so order and numbering are compared
    // as well as amounts.
    QStringList dayList(CashBookScreen* s)
    {
        QStringList out;
        for (const CashBook::Line& line : s->lines())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(line.number).arg(line.category, line.item).arg(line.income).arg(line.expense);
        return out;
    }
};

TEST_F(CashBookScreenTest, TheMenuOpensEachPageWithItsToolbarAndTheLaunchersOpenItUngated)
{
    struct Case {
        const char* entry;
        int page;
        const char* buttons;   // 입력 수정 삭제 조회 확인 취소 인쇄 종료
    };
    // The item and ledger pages offer no entry buttons; the other three offer the same set.
    const Case cases[] = {{"거래내역", CashBookScreen::TradePage, "11101111"},
                          {"거래처등록", CashBookScreen::VendorPage, "11101111"},
                          {"입/출금항목등록", CashBookScreen::ItemsPage, "00000011"},
                          {"입/출금내역조회", CashBookScreen::LedgerPage, "00010011"},
                          {"수입/지출등록", CashBookScreen::EntryPage, "11101111"}};
    for (const Case& c : cases) {
        CashBookScreen* s = openFromMenu(c.entry);
        ASSERT_NE(s, nullptr) << c.entry;
        EXPECT_EQ(s->currentPage(), c.page) << c.entry;
        EXPECT_EQ(enabledButtons(s), QLatin1String(c.buttons)) << c.entry;
    }
    CashBookScreen* s = openFromMenu("수입/지출등록");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("금전출납"));
    EXPECT_EQ(label(s, "lblDojang"), QStringLiteral("한빛태권도"));
    EXPECT_EQ(label(s, "lblFound"), QStringLiteral("검색건수 :"));
    const QTabWidget* pages = s->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"입/출금등록", "거래 내역", "거래처등록", "입/출금항목등록", "입/출금내역조회"}));
    // Opening lands on the start day, and lblDay shows its day of the month.
    EXPECT_EQ(s->day(), QDate(2009, 5, 10));
    EXPECT_EQ(label(s, "lblDay"), QStringLiteral("10"));

    // The gate stops the menu (May not closed in July), not the launchers.
    ScreenKit::closeScreen(s);
    // Runs the deferred deletion, so the lookups below cannot find the closed screen.
    flushDeletes();
    data.exec(QStringLiteral("DELETE FROM T_금전출납마감 WHERE 마감연월 > '200903'"));
    data.exec(QStringLiteral("UPDATE T_금전출납마감 SET 마감여부 = '0'"));
    // After clearing every closing flag, the main window must re-read the last closed month;
    // otherwise the old state would still govern the gate.
    main->refreshLastClosedMonth();
    QStringList launched;
    for (const char* launcher : {"RegistrationLauncher", "InquiryLauncher"}) {
        for (const CommandMap::Button& b : CommandMap::launcher(QLatin1String(launcher))->buttons)
            if (b.target.name == QLatin1String("CashBookScreen")) {
                // Launcher buttons for the cash book carry no cash gate and open maximized, so
                // they run even with no month closed and raise no message.
                EXPECT_FALSE(b.target.cashGate) << b.caption.toStdString();
                EXPECT_TRUE(b.target.maximized) << b.caption.toStdString();
                main->runTarget(b.target);
                launched << b.caption;
            }
    }
    EXPECT_EQ(launched, (QStringList{"수입지출등록", "거래처관리", "금전출납"}));
    EXPECT_NE(main->opener().instance(QStringLiteral("CashBookScreen")), nullptr);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CashBookScreenTest, ALockedScreenDoesNothingUntilThePasswordIsRight)
{
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 금전출납화면 = '1234', 금전출납화면체크유무 = '1'"));
    CashBookScreen* s = openFromMenu("입/출금내역조회");
    ASSERT_TRUE(s->isLocked());
    EXPECT_FALSE(s->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isEnabled());
    auto* password = s->findChild<QLineEdit*>(QStringLiteral("edt_PassWord"));
    QTest::keyClicks(password, QStringLiteral("9999"));
    click(s, "Btn_Ok");
    EXPECT_TRUE(s->isLocked());
    EXPECT_TRUE(shown.isEmpty());
    password->clear();
    QTest::keyClicks(password, QStringLiteral("1234"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_FALSE(s->isLocked());
    EXPECT_EQ(enabledButtons(s), QStringLiteral("00010011"));
}

TEST_F(CashBookScreenTest, LinesAreEnteredChangedAndDeletedOnTheDay)
{
    CashBookScreen* s = openFromMenu("수입/지출등록");
    // A day with no lines still shows one blank row, which cannot be deleted.
    EXPECT_EQ(s->findChild<QTableView*>(QStringLiteral("grdDay"))->model()->rowCount(), 1);   // the empty day's row
    click(s, "btnDelete");
    // Refusing to delete the blank row is reported in the status bar, not in a dialog.
    EXPECT_EQ(main->statusBar()->currentMessage(), QStringLiteral("확인 : 지울수 없는 줄 입니다. "));
    EXPECT_TRUE(shown.isEmpty());

    click(s, "btnNew");
    EXPECT_EQ(s->entryMode(), Mode::Add);
    EXPECT_EQ(enabledButtons(s), QStringLiteral("10001111"));
    // A new line starts as a withdrawal.
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cboKind"))->currentText(), QStringLiteral("출금"));
    typeLine(s, "운영비", "", "출금", "35000");
    // Without an item the confirmation is silently refused and the screen stays in adding mode.
    click(s, "btnOk");   // no item: nothing happens
    EXPECT_EQ(s->entryMode(), Mode::Add);
    typeLine(s, "운영비", "전기료", "출금", "35000");
    // Confirms the line and starts another without leaving adding mode.
    click(s, "btnAddMore");   // confirm, then a new line
    EXPECT_EQ(s->entryMode(), Mode::Add);
    typeLine(s, "잡수입", "후원", "입금", "50000");
    click(s, "btnOk");
    EXPECT_EQ(s->entryMode(), Mode::Browse);
    EXPECT_EQ(dayList(s), (QStringList{"1/운영비/전기료/0/35000", "2/잡수입/후원/50000/0"}));
    EXPECT_EQ(label(s, "lblIncome"), QStringLiteral("50,000원"));
    EXPECT_EQ(label(s, "lblExpense"), QStringLiteral("35,000원"));
    // The day's total is income minus expense: 50,000 − 35,000 = 15,000.
    EXPECT_EQ(label(s, "lblDayTotal"), QStringLiteral("15,000원"));

    // A fee category typed by hand is refused with its reason.
    click(s, "btnNew");
    typeLine(s, "수련비", "홍길동", "입금", "80000");
    click(s, "btnOk");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("주항목 \"수련비\"")));
    EXPECT_EQ(s->entryMode(), Mode::Add);
    click(s, "btnCancel");
    // The refused fee line was never saved, so only the two confirmed lines are stored.
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 2);

    auto* grid = s->findChild<QTableView*>(QStringLiteral("grdDay"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Selecting a row loads it into the form: the second line's kind becomes 입금.
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cboKind"))->currentText(), QStringLiteral("입금"));
    click(s, "btnEdit");
    EXPECT_EQ(enabledButtons(s), QStringLiteral("01001111"));
    typeLine(s, "잡수입", "후원", "입금", "60000");
    click(s, "btnOk");
    EXPECT_EQ(dayList(s)[1], QStringLiteral("2/잡수입/후원/60000/0"));

    shown.clear();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    click(s, "btnDelete");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("삭제하시겠습니까?")});
    // Deleting the first line leaves the second with its number 2; the remaining line is not
    // renumbered.
    EXPECT_EQ(dayList(s), QStringList{"2/잡수입/후원/60000/0"});
}

// A fee line shows its member and can only be deleted, with its payment,
// whatever the month; the fee screen is one button away.
TEST_F(CashBookScreenTest, AFeeLineShowsItsMemberAndGoesWithItsPayment)
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 성별, 수련비) VALUES ('200903001', '홍길동', '남', 80000)"));
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) VALUES ('200903001', '200904', 1, '2009-04-03', 80000)"));
    // 수련비순번 ties this line to the member's payment row, and that tie is what makes it a fee line.
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 수련비순번) VALUES "
                             "('2009-04-03', 1, '수련비', '홍길동', 80000, 0, '200903001-0001')"));
    CashBookScreen* s = openFromMenu("수입/지출등록");
    s->findChild<Kit::DateField*>(QStringLiteral("dtpDate"))->setDate(QDate(2009, 4, 3));
    // Setting the date field moves the calendar to the same day and loads that day's lines.
    EXPECT_EQ(s->findChild<QCalendarWidget*>()->selectedDate(), QDate(2009, 4, 3));
    EXPECT_EQ(s->panel(), Panel::Member);
    EXPECT_EQ(label(s, "lblMember1"), QStringLiteral("홍길동"));
    EXPECT_EQ(label(s, "lblMember8"), QStringLiteral("80,000원"));
    click(s, "btnEdit");
    // A fee line cannot be edited, so the edit button leaves the screen browsing.
    EXPECT_EQ(s->entryMode(), Mode::Browse);

    click(s, "btnToFee");
    EXPECT_NE(main->opener().instance(QStringLiteral("FeeScreen")), nullptr);
    // Fetched again by name after the fee screen opens, and the delete below runs on it.
    s = qobject_cast<CashBookScreen*>(main->opener().instance(QStringLiteral("CashBookScreen")));

    EXPECT_TRUE(shown.isEmpty()) << texts().join(u'|').toStdString();
    // Cancel on the confirmation keeps both rows; Ok then deletes the payment together with the
    // line.
    answer = QMessageBox::Cancel;
    click(s, "btnDelete");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("삭제하시겠습니까?\n\n수련비납부의 내용도 지워집니다.!")});
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 1);
    answer = QMessageBox::Ok;
    click(s, "btnDelete");
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);   // April is closed: deleted all the same
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);
    EXPECT_TRUE(s->lines().isEmpty());
}

// A vendor line shows its transactions and leads to them with its vendor,
// day and direction; deleting it takes them along.
TEST_F(CashBookScreenTest, AVendorLineShowsItsTransactionsAndLeadsToThem)
{
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요) VALUES "
                             "('2009-05-10', 1, '거래처출납관리', '대한상사', NULL, 45000, 'A001')"));
    data.exec(QStringLiteral("INSERT INTO T_거래 (일자, 금전출납순번, 수지, 순번, 거래처코드, 품목, 수량, 공급가액) VALUES "
                             "('2009-05-10', 1, '1', 1, 'A001', '도복', 3, 45000), ('2009-05-10', 1, '1', 2, 'A001', '띠', 1, 0)"));
    CashBookScreen* s = openFromMenu("수입/지출등록");
    EXPECT_EQ(s->panel(), Panel::Vendor);
    EXPECT_EQ(s->findChild<QTableView*>(QStringLiteral("grdTrades"))->model()->rowCount(), 2);
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cboKind"))->currentText(), QStringLiteral("출금"));
    click(s, "btnToTrade");
    EXPECT_EQ(s->currentPage(), CashBookScreen::TradePage);
    EXPECT_EQ(s->tradeRequest().vendorCode, QStringLiteral("A001"));
    EXPECT_EQ(s->tradeRequest().day, QDate(2009, 5, 10));
    // The trade request carries the line's vendor code, its day and the trades' 수지 value as the
    // direction.
    EXPECT_EQ(s->tradeRequest().direction, QStringLiteral("1"));

    s->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(CashBookScreen::EntryPage);
    click(s, "btnDelete");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("삭제하시겠습니까?\n\n거래 내역의 내용도 모두 지워집니다.!")});
    // Both trades of the line go with it, including the one with no amount.
    EXPECT_EQ(data.count(QStringLiteral("T_거래")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);
}

TEST_F(CashBookScreenTest, TheMonthButtonsMoveTheCalendarAndReloadTheDay)
{
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액) VALUES ('2009-06-30', 1, '운영비', '전기료', 0, 100)"));
    CashBookScreen* s = openFromMenu("수입/지출등록");
    click(s, "btnMonthForward");   // May is longer than June
    EXPECT_EQ(s->day(), QDate(2009, 6, 30));
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("dtpDate"))->text(), QStringLiteral("2009-06-30"));
    EXPECT_EQ(dayList(s), QStringList{"1/운영비/전기료/0/100"});
    // The 31st becomes the 30th in the shorter month and stays the 30th on the way back.
    s->setDay(QDate(2009, 5, 31));
    click(s, "btnMonthForward");
    EXPECT_EQ(s->day(), QDate(2009, 6, 30));
    click(s, "btnMonthBack");
    EXPECT_EQ(s->day(), QDate(2009, 5, 30));
}

TEST_F(CashBookScreenTest, AccountItemsAreEditedWithTheirOwnButtons)
{
    CashBookScreen* s = openFromMenu("입/출금항목등록");
    auto* groups = s->findChild<QTableView*>(QStringLiteral("grdGroup"));
    auto* items = s->findChild<QTableView*>(QStringLiteral("grdItem"));
    EXPECT_EQ(groups->model()->rowCount(), 3);
    // The first group is selected on opening, so its two items are shown.
    EXPECT_EQ(items->model()->rowCount(), 2);   // 100's items
    groups->setCurrentIndex(groups->model()->index(1, 0));
    EXPECT_EQ(items->model()->rowCount(), 1);

    click(s, "btnGroupAdd");
    // While a group is being added, the item grid and the group edit button are off.
    EXPECT_FALSE(items->isEnabled());
    EXPECT_FALSE(button(s, "btnGroupEdit")->isEnabled());
    QTest::keyClicks(s->findChild<QLineEdit*>(QStringLiteral("edtGroupCode")), QStringLiteral("b0"));
    typeText(s->findChild<QLineEdit*>(QStringLiteral("edtGroupName")), QStringLiteral("띠류"));
    // A group code needs three characters: two are not saved and raise no message.
    click(s, "btnGroupOk");   // two characters: nothing happens
    EXPECT_EQ(data.count(QStringLiteral("T_코드구분")), 3);
    EXPECT_TRUE(shown.isEmpty());
    QTest::keyClicks(s->findChild<QLineEdit*>(QStringLiteral("edtGroupCode")), QStringLiteral("1"));
    // The code field upper-cases what is typed: "b0" then "1" reads B01.
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("edtGroupCode"))->text(), QStringLiteral("B01"));
    click(s, "btnGroupOk");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 구분코드 || 구분이름 FROM T_코드구분 WHERE 구분코드 = 'B01'")), QStringList{"B01띠류"});
    EXPECT_TRUE(items->isEnabled());

    click(s, "btnGroupAdd");
    QTest::keyClicks(s->findChild<QLineEdit*>(QStringLiteral("edtGroupCode")), QStringLiteral("100"));
    typeText(s->findChild<QLineEdit*>(QStringLiteral("edtGroupName")), QStringLiteral("다른"));
    click(s, "btnGroupOk");
    // A code that already exists is refused with a message under the caption 확인요망.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("동일한 코드 존재합니다.")});
    EXPECT_EQ(shown.first().caption, QStringLiteral("확인요망"));
    click(s, "btnGroupCancel");

    groups->setCurrentIndex(groups->model()->index(0, 0));
    click(s, "btnGroupDelete");
    // Deleting group 100 after adding B01 keeps the count at 3 and takes group 100's two details
    // with it, leaving only 200's.
    EXPECT_EQ(data.count(QStringLiteral("T_코드구분")), 3);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 구분코드 || 상세코드 FROM T_코드상세")), QStringList{"2000001"});
}

TEST_F(CashBookScreenTest, TheInquiryByDateListsTheYearWithBalancesAndPrintsOnlyAfterwards)
{
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액) VALUES "
                             "('2009-05-01', 1, '잡수입', '후원', 1000, 0), ('2009-05-02', 1, '운영비', '전기료', 0, 300)"));
    CashBookScreen* s = openFromMenu("입/출금내역조회");
    click(s, "btnPrint");
    // Printing is refused until a query has filled the ledger.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("조회를 하신후에 프린트를 하실수 있습니다.")});
    s->findChild<Kit::DateField*>(QStringLiteral("dtpFrom"))->setDate(QDate(2009, 1, 1));
    click(s, "btnQuery");
    // Three rows for two lines, because the carry row for May comes first.
    EXPECT_EQ(s->ledger().rows.size(), 3);   // May's carry row and two lines
    EXPECT_EQ(label(s, "lblFound"), QStringLiteral("검색건수 : 2"));
    // 400,700 matches 500,000 − 100,000 from the May closing row, plus 1,000 in and less 300 out.
    EXPECT_EQ(label(s, "lblCurrent"), QStringLiteral("400,700원"));
    auto* grid = s->findChild<QTableView*>(QStringLiteral("grdLedger"));
    EXPECT_EQ(grid->model()->index(2, 6).data().toString(), QStringLiteral("400,700"));

    s->findChild<QRadioButton*>(QStringLiteral("rdoByItem"))->click();
    // Switching to by-item clears the rows and hides the balance column, so nothing stale is
    // printed.
    EXPECT_TRUE(s->ledger().rows.isEmpty());
    EXPECT_TRUE(grid->isColumnHidden(6));
    s->findChild<Kit::DateField*>(QStringLiteral("dtpFrom"))->setDate(QDate(2009, 5, 2));
    click(s, "btnQuery");
    EXPECT_EQ(s->ledger().rows.size(), 1);
    // The current balance stays 400,700 even when the period leaves out the earlier line.
    EXPECT_EQ(label(s, "lblCurrent"), QStringLiteral("400,700원"));
}

TEST_F(CashBookScreenTest, PrintOnTheEntryPageOpensTheDailySheetWindowForTheDay)
{
    CashBookScreen* s = openFromMenu("수입/지출등록");
    click(s, "btnPrint");
    // The sheet window is a child of the main window, not an opener instance.
    auto* window = main->findChild<DailySettlementScreen*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->day(), QDate(2009, 5, 10));
    // It stays on top of the main window and opens on the screen's current day.
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_NE(button(window, "btnPreview"), nullptr);
    EXPECT_EQ(button(window, "btnPrint")->text(), QStringLiteral("  프 린 트"));
    window->close();
}

}
