/*
 * Tests the fee screen's payment register page: proposing members for a period, then ticking and
 * confirming payments into T_수련비납부 and T_금전출납. It also covers looking up, editing and deleting
 * stored payments, the refusals, the password lock and what happens to an open entry when the
 * screen is reactivated or changes page. SetUp seeds six members: four with fees in two divisions,
 * one with a 휴관일 and one with a 퇴관일. Each test starts the window at its own date; the lock test
 * does so only after writing the dojang row. The helpers open FeeScreen from the menu, set its
 * period, click enabled buttons, tick cells through the check-state role, move the grid's current
 * row and join a column's texts for comparison.
 */
#include "datastore/Query.h"
#include "fees/ui/FeeScreen.h"
#include "kit/Fields.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Mode = FeeScreen::Mode;

class FeeRegisterScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Three of these members are in division '03' (fees 130000, 130000 and 120000), and one is
        // in '01' at 120000.
        for (const char* row : {"('200901001', '가나다', '03', '2009-01-05', 130000)", "('200901002', '라마바', '03', '2009-01-05', 130000)",
                                "('200901003', '사아자', '03', '2009-01-05', 120000)", "('200901004', '차카타', '01', '2009-01-05', 120000)"})
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 수련비) VALUES ") + QString::fromUtf8(row));
        // Both of these members are in '03' with a fee of 1. With them the total label reads 5
        // across the six members.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 수련비, 휴관일, 퇴관일) VALUES "
                                 "('200901005', '휴관중', '03', '2009-01-05', 1, '2009-02-01', NULL), "
                                 "('200901006', '퇴관함', '03', '2009-01-05', 1, NULL, '2009-02-01')"));
    }
    // qobject_cast gives null if the opened instance is not a FeeScreen. Callers use the result
    // without a check.
    FeeScreen* openFromMenu(const char* entry = "수련비납부등록")
    {
        menuEntry({QStringLiteral("수련비"), QString::fromUtf8(entry)})->trigger();
        return qobject_cast<FeeScreen*>(main->opener().instance(QStringLiteral("FeeScreen")));
    }
    // The period is set after opening, so it replaces whatever dates the screen chose on open.
    FeeScreen* openWithPeriod(QDate from, QDate to)
    {
        FeeScreen* s = openFromMenu();
        s->findChild<Kit::DateField*>(QStringLiteral("dtpFrom"))->setDate(from);
        s->findChild<Kit::DateField*>(QStringLiteral("dtpTo"))->setDate(to);
        return s;
    }
    bool enabled(FeeScreen* s, const char* name) { return s->findChild<QPushButton*>(QLatin1String(name))->isEnabled(); }
    void click(FeeScreen* s, const char* name)
    {
        QPushButton* b = s->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The assert stops a tick on a row that has no check box, such as a looked-up payment.
    void tick(FeeScreen* s, int row)
    {
        ASSERT_TRUE(s->listModel()->item(row, FeeScreen::Tick)->isCheckable()) << row;
        s->listModel()->setData(s->listModel()->index(row, FeeScreen::Tick), Qt::Checked, Qt::CheckStateRole);
    }
    // Moving the current index is how the tests select a row. The screen reacts to leaving a row
    // by closing its edit.
    void goTo(FeeScreen* s, int row)
    {
        s->findChild<QTableView*>(QStringLiteral("grdRegister"))->setCurrentIndex(s->listModel()->index(row, 0));
    }
    // Empty cells leave adjacent separators. For example, a saved, an unsaved and a saved row give
    // "저장||저장".
    QString column(FeeScreen* s, FeeScreen::Column column)
    {
        QStringList texts;
        for (int row = 0; row < s->listModel()->rowCount(); ++row)
            texts << s->listModel()->item(row, column)->text();
        return texts.join(QLatin1Char('|'));
    }
};

TEST_F(FeeRegisterScreenTest, MenuEntriesAndLaunchersOpenTheirPages)
{
    start(QDate(2009, 5, 10));
    const struct {
        const char* entry;
        int page;
    } cases[] = {{"수련비납부현황/당월", 1}, {"연말정산/세무서제출", 5}, {"수련비납부등록", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(openFromMenu(c.entry)->currentPage(), c.page) << c.entry;
    FeeScreen* s = openFromMenu();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("수련비"));
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 5"));
    // The screen holds six tabs in PageControl1.
    EXPECT_EQ(s->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->count(), 6);
    EXPECT_TRUE(enabled(s, "btnNew"));
    EXPECT_TRUE(enabled(s, "btnQuery"));
    EXPECT_FALSE(enabled(s, "btnOk"));
    EXPECT_FALSE(enabled(s, "btnIssue"));
    EXPECT_FALSE(enabled(s, "btnMakeData"));
    // The period end defaults to the start date.
    EXPECT_EQ(s->findChild<Kit::DateField*>(QStringLiteral("dtpTo"))->date(), QDate(2009, 5, 10));
    // Closing the host window and flushing deletions makes the next launcher open a fresh
    // FeeScreen.
    s->parentWidget()->close();
    flushDeletes();

    for (const char* launcher : {"RegistrationLauncher", "InquiryLauncher", "FormsLauncher"}) {
        // Each launcher has a main-window button named btn_ plus the launcher name.
        QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn_") + QLatin1String(launcher)), Qt::LeftButton);
        QWidget* grid = main->opener().instance(QLatin1String(launcher));
        ASSERT_NE(grid, nullptr) << launcher;
        QPushButton* fees = nullptr;
        // If several buttons carry the caption, the last one found is clicked.
        for (QPushButton* b : grid->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("수련비납부"))
                fees = b;
        ASSERT_NE(fees, nullptr) << launcher;
        QTest::mouseClick(fees, Qt::LeftButton);
        FeeScreen* opened = qobject_cast<FeeScreen*>(main->opener().instance(QStringLiteral("FeeScreen")));
        ASSERT_NE(opened, nullptr) << launcher;
        opened->parentWidget()->close();
        flushDeletes();
    }
}

TEST_F(FeeRegisterScreenTest, ProposeTickConfirmAndProposeAgain)
{
    start(QDate(2009, 5, 10));
    FeeScreen* s = openWithPeriod(QDate(2009, 5, 1), QDate(2009, 5, 10));
    // The item text keeps its leading spaces, and only this exact text selects the division.
    s->findChild<QComboBox*>(QStringLiteral("cboDivision1"))->setCurrentText(QStringLiteral("     초등부"));
    click(s, "btnNew");
    EXPECT_EQ(s->mode(), Mode::Entry);
    // The rest and leave members in '03' are not proposed, and the '01' member is filtered out by
    // division.
    EXPECT_EQ(column(s, FeeScreen::Name), QStringLiteral("가나다|라마바|사아자"));
    EXPECT_EQ(column(s, FeeScreen::Marker), QStringLiteral("입력|입력|입력"));
    EXPECT_EQ(s->listModel()->item(0, FeeScreen::Amount)->text(), QStringLiteral("130,000"));   // saved as 130000 below
    // Rows 0 and 2 are ticked, and row 2 gets the remark 현금.
    for (int row : {0, 2})
        tick(s, row);
    s->listModel()->setData(s->listModel()->index(2, FeeScreen::Remark), QStringLiteral("현금"));
    click(s, "btnOk");
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(s->mode(), Mode::Idle);
    // Saved rows are marked 저장, while the unticked row's marker becomes empty.
    EXPECT_EQ(column(s, FeeScreen::Marker), QStringLiteral("저장||저장"));
    // Each payment is stored for month 200905. COALESCE shows the unremarked row with an empty
    // remark.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 납부액 || '/' || COALESCE(비고, '') FROM T_수련비납부 ORDER BY 1")),
              (QStringList{"200901001/200905/130000/", "200901003/200905/120000/현금"}));
    // Each saved payment also writes one cash line.
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 2);
    // Proposing again offers only 라마바, the one member still unpaid for May.
    click(s, "btnNew");
    EXPECT_EQ(column(s, FeeScreen::Name), QStringLiteral("라마바"));
}

TEST_F(FeeRegisterScreenTest, RefusalsAreShownAndNothingIsSaved)
{
    start(QDate(2009, 5, 10));
    // A period from December 2008 spans two years, so New is refused and the screen stays Idle.
    FeeScreen* s = openWithPeriod(QDate(2008, 12, 1), QDate(2009, 5, 10));
    click(s, "btnNew");
    EXPECT_EQ(texts(), QStringList{"납부기간의 연도를 통일하세요."});
    EXPECT_EQ(s->mode(), Mode::Idle);

    // Marks 200905 as closed, so May payments can no longer be confirmed.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200905', '1')"));
    s->findChild<Kit::DateField*>(QStringLiteral("dtpFrom"))->setDate(QDate(2009, 5, 1));
    click(s, "btnNew");
    tick(s, 0);
    click(s, "btnOk");
    // The refusal names the closed month and keeps the entry open.
    EXPECT_EQ(texts().last(), QStringLiteral("납부일자는 마감월 이후 이어야 합니다.\n2009-05 월 이후로 입력하세요."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("오류"));
    EXPECT_EQ(s->mode(), Mode::Entry);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
}

// Something typed that no payment can hold is named, never taken for a
// missing fee; nothing is saved and the entry stays open on the amount.
TEST_F(FeeRegisterScreenTest, AnAmountOutsideTheColumnIsNamedAndNothingIsSaved)
{
    start(QDate(2009, 5, 10));
    FeeScreen* s = openWithPeriod(QDate(2009, 5, 1), QDate(2009, 5, 10));
    click(s, "btnNew");
    tick(s, 0);
    // The cases are a negative, 2^31 (one past the 32-bit maximum), an eleven-digit amount typed
    // with commas, and text that is not a number. Numbers are named with thousands separators;
    // text is quoted as typed.
    const struct {
        const char* typed;
        const char* named;
    } amounts[] = {{"-5000", "금액 -5,000원은 입력할 수 없습니다."},
                   {"2147483648", "금액 2,147,483,648원은 입력할 수 없습니다."},
                   {"99,999,999,999", "금액 99,999,999,999원은 입력할 수 없습니다."},
                   {"12a", "금액 \"12a\"은 입력할 수 없습니다."}};
    for (const auto& a : amounts) {
        // The messages are cleared each round, so each case must produce exactly one.
        shown.clear();
        s->listModel()->setData(s->listModel()->index(0, FeeScreen::Amount), QString::fromUtf8(a.typed));
        click(s, "btnOk");
        ASSERT_EQ(texts().size(), 1) << a.typed;
        EXPECT_TRUE(texts().first().startsWith(QString::fromUtf8(a.named))) << texts().first().toStdString();
        EXPECT_EQ(s->mode(), Mode::Entry);
        // After each refusal the grid's current cell is moved onto the amount.
        EXPECT_EQ(s->findChild<QTableView*>(QStringLiteral("grdRegister"))->currentIndex(), s->listModel()->index(0, FeeScreen::Amount));
    }
    shown.clear();
    // An empty amount gets the prompt for a missing fee, not the out-of-range message.
    s->listModel()->setData(s->listModel()->index(0, FeeScreen::Amount), QString());
    click(s, "btnOk");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("수련비를 입력하세요.")});
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")) + data.count(QStringLiteral("T_금전출납")), 0);

    // Saved without a remark: '' on the payment and its cash line.
    s->listModel()->setData(s->listModel()->index(0, FeeScreen::Amount), QStringLiteral("130000"));
    click(s, "btnOk");
    // quote() shows '' for an empty string and NULL for a null, so these rows prove the remark is
    // stored as an empty string.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 납부액 || '/' || quote(비고) FROM T_수련비납부")), QStringList{"130000/''"});
    EXPECT_EQ(data.column(QStringLiteral("SELECT 입금액 || '/' || quote(적요) FROM T_금전출납")), QStringList{"130000/''"});
}

TEST_F(FeeRegisterScreenTest, LookUpCorrectAndDelete)
{
    start(QDate(2009, 5, 10));
    // Three payments for March to May, paid 2009-05-02, with sequence numbers 1 to 3.
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액, 비고) VALUES "
                             "('200901001', '200903', 1, '2009-05-02', 130000, ''), ('200901001', '200904', 2, '2009-05-02', 130000, ''), "
                             "('200901001', '200905', 3, '2009-05-02', 130000, '')"));
    // Each cash line points to its payment through 수련비순번: member number, a dash, then the sequence
    // number in four digits.
    data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요, 수련비순번) VALUES "
                             "('2009-05-02', 1, '수련비', '가나다', 130000, 0, '', '200901001-0001'), "
                             "('2009-05-02', 2, '수련비', '가나다', 130000, 0, '', '200901001-0002'), "
                             "('2009-05-02', 3, '수련비', '가나다', 130000, 0, '', '200901001-0003')"));
    FeeScreen* s = openWithPeriod(QDate(2009, 5, 1), QDate(2009, 5, 10));
    // The lookup lists the period's payments in month order, and New is withdrawn while they are
    // shown.
    click(s, "btnQuery");
    EXPECT_EQ(s->mode(), Mode::LookedUp);
    EXPECT_EQ(column(s, FeeScreen::FeeMonth), QStringLiteral("200903|200904|200905"));
    EXPECT_FALSE(enabled(s, "btnNew"));

    goTo(s, 1);
    // Edit opens only the current row's remark.
    click(s, "btnEdit");
    EXPECT_TRUE(s->listModel()->item(1, FeeScreen::Remark)->isEditable());
    EXPECT_FALSE(s->listModel()->item(0, FeeScreen::Remark)->isEditable());
    s->listModel()->setData(s->listModel()->index(1, FeeScreen::Remark), QStringLiteral("카드"));
    goTo(s, 2);   // leaving the row closes it; its edit stays
    EXPECT_FALSE(s->listModel()->item(1, FeeScreen::Remark)->isEditable());
    // The remark reaches both the payment and its cash line's 적요.
    click(s, "btnOk");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 || '/' || 비고 FROM T_수련비납부 ORDER BY 1")),
              (QStringList{"200903/", "200904/카드", "200905/"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || '/' || 적요 FROM T_금전출납 ORDER BY 순번")), (QStringList{"1/", "2/카드", "3/"}));

    click(s, "btnQuery");
    goTo(s, 1);
    // A cancelled confirmation deletes nothing.
    answer = QMessageBox::Cancel;
    click(s, "btnDelete");
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 3);
    answer = QMessageBox::Ok;
    click(s, "btnDelete");
    EXPECT_EQ(shown.last().caption, QStringLiteral("삭제확인"));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 FROM T_수련비납부 ORDER BY 1")), (QStringList{"200903", "200905"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 수련비순번 FROM T_금전출납 ORDER BY 순번")), (QStringList{"200901001-0001", "200901001-0003"}));
    EXPECT_EQ(column(s, FeeScreen::FeeMonth), QStringLiteral("200903|200905"));

    // Closing May makes the remaining May-paid rows undeletable.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200905', '1')"));
    goTo(s, 0);
    click(s, "btnDelete");
    EXPECT_EQ(texts().last(), QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\n\n마감취소후 작업하세요."));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 2);
}

// During an entry a proposed row leaves the list on "삭     제" and nothing is
// deleted; the rows after it keep their own amounts and ticks.
TEST_F(FeeRegisterScreenTest, AnEnteredAmountIsShownFormattedAndAProposedRowOnlyLeavesTheList)
{
    start(QDate(2009, 5, 10));
    // This stored April payment belongs to the '01' member. The count of 1 later shows that
    // removing a proposed row deleted nothing.
    data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액, 비고) VALUES "
                             "('200901004', '200904', 1, '2009-04-02', 120000, '')"));
    FeeScreen* s = openWithPeriod(QDate(2009, 5, 1), QDate(2009, 5, 10));
    s->findChild<QComboBox*>(QStringLiteral("cboDivision1"))->setCurrentText(QStringLiteral("     초등부"));
    click(s, "btnNew");
    ASSERT_EQ(column(s, FeeScreen::Name), QStringLiteral("가나다|라마바|사아자"));
    const QModelIndex amount = s->listModel()->index(0, FeeScreen::Amount);
    const struct {
        const char* typed;
        const char* shown;
    } amounts[] = {{"135000", "135,000"}, {"1,200", "1,200"}, {" 99 ", "99"}, {"12a", "12a"}, {"", ""}, {"135000", "135,000"}};
    for (const auto& a : amounts) {
        s->listModel()->setData(amount, QString::fromUtf8(a.typed));
        EXPECT_EQ(amount.data().toString(), QString::fromUtf8(a.shown)) << a.typed;
    }

    goTo(s, 1);
    ASSERT_TRUE(enabled(s, "btnDelete"));
    answer = QMessageBox::Ok;
    // On a proposed row, Delete removes it from the list only, and the screen stays in Entry.
    click(s, "btnDelete");
    EXPECT_EQ(s->mode(), Mode::Entry);
    EXPECT_EQ(column(s, FeeScreen::Name), QStringLiteral("가나다|사아자"));
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 1);
    for (int row : {0, 1})
        tick(s, row);
    click(s, "btnOk");
    // Row 0 keeps the 135000 typed last, and 사아자 keeps the proposed 120000.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || '/' || 납부액 FROM T_수련비납부 WHERE 년월분 = '200905' ORDER BY 1")),
              (QStringList{"200901001/135000", "200901003/120000"}));
    // Delete is off again once the entry is confirmed.
    EXPECT_FALSE(enabled(s, "btnDelete"));
}

TEST_F(FeeRegisterScreenTest, TheLockOpensOnlyWithThePassword)
{
    const struct {
        const char* row;   // the dojang record's password and switch; nullptr: no record
        bool locked;
    } cases[] = {{nullptr, false}, {"NULL, '1'", false}, {"'1234', '0'", false}, {"'1234', '1'", true}};
    for (const auto& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_도장정보"));
        if (c.row)
            data.exec(QStringLiteral("INSERT INTO T_도장정보 (도장명, 수련비화면, 수련비화면체크유무) VALUES ('도장', %1)").arg(QLatin1String(c.row)));
        // The window starts on the first round, and later rounds reuse it.
        if (!main)
            start(QDate(2009, 5, 10));
        FeeScreen* s = openFromMenu();
        EXPECT_EQ(s->isLocked(), c.locked) << (c.row ? c.row : "no row");
        if (!c.locked) {
            // Closes the host window when there is one, otherwise the screen itself, and flushes
            // deletions so the next round reopens fresh.
            s->parentWidget() ? s->parentWidget()->close() : s->close();
            flushDeletes();
            continue;
        }
        // While the screen is locked its pages are disabled.
        EXPECT_FALSE(s->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isEnabled());
        auto* password = s->findChild<QLineEdit*>(QStringLiteral("edt_PassWord"));
        // A wrong password keeps the lock and shows no message.
        password->setText(QStringLiteral("9999"));
        click(s, "Btn_Ok");
        EXPECT_TRUE(s->isLocked());
        EXPECT_TRUE(shown.isEmpty());
        // The stored password lifts the lock and re-enables New.
        password->setText(QStringLiteral("1234"));
        click(s, "Btn_Ok");
        EXPECT_FALSE(s->isLocked());
        EXPECT_TRUE(enabled(s, "btnNew"));
    }
}

TEST_F(FeeRegisterScreenTest, ActivationKeepsAnEntryAndAPageChangeEndsIt)
{
    start(QDate(2009, 5, 10));
    FeeScreen* s = openWithPeriod(QDate(2009, 5, 1), QDate(2009, 5, 10));
    click(s, "btnNew");
    // Reactivating the screen and reopening the same page keeps the open entry and its Ok button.
    s->activated();
    openFromMenu();
    EXPECT_EQ(s->mode(), Mode::Entry);
    EXPECT_TRUE(enabled(s, "btnOk"));
    // Switching to another page ends the entry and returns the screen to Idle.
    openFromMenu("수련비납부현황/당월");
    EXPECT_EQ(s->mode(), Mode::Idle);
    EXPECT_FALSE(enabled(s, "btnOk"));
    // Back on the register page New is offered again, and the grid holds four rows marked 입력.
    openFromMenu();
    EXPECT_TRUE(enabled(s, "btnNew"));
    EXPECT_EQ(column(s, FeeScreen::Marker), QStringLiteral("입력|입력|입력|입력"));
}

}
