/*
 * Tests the screen that handles members leaving, resting and returning, each on its own page.
 * SetUp seeds three members who joined on 2009-01-05 and starts on 2009-03-10, the day written
 * into every record processed here. Each menu entry under 퇴관처리 reuses one screen instance and
 * switches its page; each page keeps its own processing state. Helpers find a row by member
 * number, choose a reason or tick a row in the page's list model, and read one column of a member
 * from the database. After Ok or delete, the tests check member columns, reason tables and
 * HeadcountTally counts for the month.
 */
#include "datastore/Query.h"
#include "fees/HeadcountTally.h"
#include "members/ui/LeaveRestReturnScreen.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = HeadcountTally::Kind;

class LeaveRestReturnScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const char* row : {"('200901001', '가나다', '03', '2009-01-05', '2009-01-05')",
                                "('200901002', '라마바', '03', '2009-01-05', '2009-01-05')",
                                "('200901003', '사아자', '04', '2009-01-05', '2009-01-05')"})
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 최초입관일) VALUES ") + QString::fromUtf8(row));
        start(QDate(2009, 3, 10));
    }
    // Returns the single open instance. Calling it again with another entry only switches the page
    // of the same screen.
    LeaveRestReturnScreen* openFromMenu(const char* entry)
    {
        menuEntry({QStringLiteral("퇴관처리"), QString::fromUtf8(entry)})->trigger();
        return qobject_cast<LeaveRestReturnScreen*>(main->opener().instance(QStringLiteral("LeaveRestReturnScreen")));
    }
    QPushButton* button(LeaveRestReturnScreen* s, const char* name) { return s->findChild<QPushButton*>(QLatin1String(name)); }
    // A fatal assertion here ends only this helper; the calling test keeps running.
    void click(LeaveRestReturnScreen* s, const char* name)
    {
        QPushButton* b = button(s, name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Returns -1 when the member is not listed, and callers assert against this.
    int rowOf(QStandardItemModel* model, const QString& number)
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->item(row, LeaveRestReturnScreen::Number)->text() == number)
                return row;
        return -1;
    }
    // The value is the displayed combo text, such as "01) 이사", not the bare code.
    void chooseReason(QStandardItemModel* model, const QString& number, const QString& entry)
    {
        const int row = rowOf(model, number);
        ASSERT_GE(row, 0) << number.toStdString();
        // A reason can be chosen only on rows where that column is editable.
        ASSERT_TRUE(model->item(row, LeaveRestReturnScreen::Reason)->isEditable());
        model->setData(model->index(row, LeaveRestReturnScreen::Reason), entry);
    }
    void tick(QStandardItemModel* model, const QString& number, bool ticked)
    {
        const int row = rowOf(model, number);
        ASSERT_GE(row, 0) << number.toStdString();
        // Ticking is possible only on rows whose tick column is checkable.
        ASSERT_TRUE(model->item(row, LeaveRestReturnScreen::Tick)->isCheckable());
        model->setData(model->index(row, LeaveRestReturnScreen::Tick), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The column name goes into the SQL text and the member number is bound. The markers keep a
    // missing row apart from NULL, and NULL apart from an empty value.
    QString member(const char* number, const char* column)
    {
        Query q(data.session(), QStringLiteral("SELECT %1 FROM T_회원 WHERE 회원번호 = :n").arg(QString::fromUtf8(column)));
        q.setText(QStringLiteral("n"), QString::fromUtf8(number));
        q.open();
        return q.isEmpty() ? QStringLiteral("<no row>") : q.isNull(QString::fromUtf8(column)) ? QStringLiteral("<NULL>") : q.text(QString::fromUtf8(column));
    }
};

TEST_F(LeaveRestReturnScreenTest, EachEntryOpensItsPageWithItsFirstButton)
{
    // Each page shows its own captions on btnNew and btnDelete. The fourth case reopens the rest
    // page to check that switching back restores its captions.
    const struct {
        const char* entry;
        int page;
        const char* first;
        const char* second;
    } cases[] = {
        {"퇴관처리", LeaveRestReturnScreen::LeavePage, "퇴     관", "삭     제"},
        {"휴관처리", LeaveRestReturnScreen::RestPage, "휴     관", "퇴     관"},
        {"복관처리", LeaveRestReturnScreen::ReturnPage, "복     관", "삭     제"},
        {"휴관처리", LeaveRestReturnScreen::RestPage, "휴     관", "퇴     관"},
    };
    for (const auto& c : cases) {
        LeaveRestReturnScreen* screen = openFromMenu(c.entry);
        ASSERT_NE(screen, nullptr) << c.entry;
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("퇴관처리"));
        EXPECT_EQ(screen->currentPage(), c.page) << c.entry;
        EXPECT_EQ(button(screen, "btnNew")->text(), QString::fromUtf8(c.first)) << c.entry;
        // The accessible name is the caption without its spaces: "퇴     관" becomes "퇴관".
        EXPECT_EQ(button(screen, "btnNew")->accessibleName(), QString::fromUtf8(c.first).remove(QLatin1Char(' '))) << c.entry;
        EXPECT_EQ(button(screen, "btnDelete")->text(), QString::fromUtf8(c.second)) << c.entry;
        EXPECT_FALSE(button(screen, "btnEdit")->isEnabled());
        EXPECT_FALSE(button(screen, "btnOk")->isEnabled());
    }
}

TEST_F(LeaveRestReturnScreenTest, ANewScreenFromTheLauncherOpensOnTheRestPage)
{
    // Opened from the launcher's 복관처리 button, a new screen starts on the rest page with btnNew
    // captioned "입     력", unlike the menu.
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn_LeavingLauncher")), Qt::LeftButton);
    QWidget* launcher = main->opener().instance(QStringLiteral("LeavingLauncher"));
    ASSERT_NE(launcher, nullptr);
    for (QPushButton* cell : launcher->findChildren<QPushButton*>())
        if (cell->text() == QStringLiteral("복관처리")) {
            QTest::mouseClick(cell, Qt::LeftButton);
            break;
        }
    auto* screen = qobject_cast<LeaveRestReturnScreen*>(main->opener().instance(QStringLiteral("LeaveRestReturnScreen")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentPage(), LeaveRestReturnScreen::RestPage);
    EXPECT_EQ(button(screen, "btnNew")->text(), QStringLiteral("입     력"));
    // All three seeded members are active, so the total is 3.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 3"));
    // Division items: one blank after the code on the leave and rest pages, none on the return page.
    for (const char* name : {"cboDivisionLeave", "cboDivisionRest"})
        EXPECT_GE(screen->findChild<QComboBox*>(QLatin1String(name))->findText(QStringLiteral("03) 초등 1시부")), 0) << name;
    // The return page's division text has no blank after the code.
    EXPECT_GE(screen->findChild<QComboBox*>(QStringLiteral("cboDivisionReturn"))->findText(QStringLiteral("03)초등 1시부")), 0);
}

TEST_F(LeaveRestReturnScreenTest, RestTwoReturnOneLeaveOne)
{
    LeaveRestReturnScreen* screen = openFromMenu("휴관처리");
    click(screen, "btnNew");
    QStandardItemModel* rest = screen->listModel(LeaveRestReturnScreen::RestPage);
    ASSERT_EQ(rest->rowCount(), 3);
    // The view's header count confirms that the grid itself shows the rows, not only the model.
    EXPECT_EQ(screen->findChild<QTableView*>(QStringLiteral("grdRest"))->verticalHeader()->count(), 3) << "the grid shows the rows";
    EXPECT_TRUE(screen->isProcessing(LeaveRestReturnScreen::RestPage));
    EXPECT_FALSE(button(screen, "btnNew")->isEnabled());
    chooseReason(rest, QStringLiteral("200901001"), QStringLiteral("01) 이사"));
    chooseReason(rest, QStringLiteral("200901002"), QStringLiteral("05) 방학 (가족 여행, 귀성)"));
    // Choosing a reason marks the row and fills its day with the processing date.
    EXPECT_EQ(rest->item(rowOf(rest, QStringLiteral("200901001")), LeaveRestReturnScreen::Day)->text(), QStringLiteral("2009-03-10"));
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isProcessing(LeaveRestReturnScreen::RestPage));
    EXPECT_EQ(member("200901001", "휴관일"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(member("200901002", "휴관사유코드"), QStringLiteral("05"));
    EXPECT_EQ(member("200901003", "휴관일"), QStringLiteral("<NULL>"));
    // The two members who rested are counted for March 2009.
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Rest, 2009, 3), 2);

    // The return page: one ticked, one ticked and unticked again.
    ASSERT_EQ(openFromMenu("복관처리"), screen);
    click(screen, "btnNew");
    QStandardItemModel* back = screen->listModel(LeaveRestReturnScreen::ReturnPage);
    // The return page lists only the two resting members.
    ASSERT_EQ(back->rowCount(), 2);
    tick(back, QStringLiteral("200901001"), true);
    // Ticking a row on the return page leaves its day column empty.
    EXPECT_EQ(back->item(rowOf(back, QStringLiteral("200901001")), LeaveRestReturnScreen::Day)->text(), QString());
    tick(back, QStringLiteral("200901002"), true);
    // Unticking before Ok drops the member, who stays resting.
    tick(back, QStringLiteral("200901002"), false);
    click(screen, "btnOk");
    EXPECT_EQ(member("200901001", "휴관일"), QStringLiteral("<NULL>"));
    EXPECT_EQ(member("200901001", "복관일휴"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(member("200901002", "휴관일"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Return, 2009, 3), 0);
    // The rest page kept its own state meanwhile.
    EXPECT_FALSE(screen->isProcessing(LeaveRestReturnScreen::RestPage));

    // The leave page: the resting member is a candidate too.
    ASSERT_EQ(openFromMenu("퇴관처리"), screen);
    // The leavers-by-period box starts ticked and keeps btnNew disabled until it is cleared.
    EXPECT_FALSE(button(screen, "btnNew")->isEnabled()) << "the leavers-by-period box is ticked at first";
    screen->findChild<QCheckBox*>(QStringLiteral("chkLeavers"))->setChecked(false);
    click(screen, "btnNew");
    QStandardItemModel* leave = screen->listModel(LeaveRestReturnScreen::LeavePage);
    // The resting member is listed again, so all three appear.
    ASSERT_EQ(leave->rowCount(), 3);
    chooseReason(leave, QStringLiteral("200901002"), QStringLiteral("02) 학원시간 변경"));
    click(screen, "btnOk");
    EXPECT_EQ(member("200901002", "퇴관일"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(member("200901002", "휴관일"), QStringLiteral("<NULL>"));
    // Leaving clears the rest date to NULL and the rest reason to an empty value.
    EXPECT_EQ(member("200901002", "휴관사유코드"), QString());
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 1);
    // The total drops from 3 to 2 once the member has left.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 2"));

    // Leavers of the period, then the delete question: No keeps him, Yes removes only his row.
    screen->findChild<QCheckBox*>(QStringLiteral("chkLeavers"))->setChecked(true);
    click(screen, "btnQuery");
    ASSERT_EQ(leave->rowCount(), 1);
    // Neither No nor Cancel removes anything. The question warns that the deletion is permanent.
    for (QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Cancel}) {
        answer = reply;
        click(screen, "btnDelete");
        EXPECT_EQ(member("200901002", "퇴관일"), QStringLiteral("2009-03-10"));
    }
    EXPECT_EQ(shown.last().text, QStringLiteral("본 자료는 퇴관자료에 남지를 않고 완전 삭제가 됩니다."));
    answer = QMessageBox::Yes;
    // Yes removes the member's row entirely, while the one reason record stays. Delete is then
    // disabled.
    click(screen, "btnDelete");
    EXPECT_EQ(member("200901002", "퇴관일"), QStringLiteral("<no row>"));
    EXPECT_EQ(data.count(QStringLiteral("T_퇴관사유별현황")), 1);
    EXPECT_FALSE(button(screen, "btnDelete")->isEnabled());
}

TEST_F(LeaveRestReturnScreenTest, CancelDropsTheChoicesAndARefusalKeepsThePageProcessing)
{
    // Member 200901003 now joins on 2009-03-25, after the processing day of 2009-03-10.
    data.exec(QStringLiteral("UPDATE T_회원 SET 입관일 = '2009-03-25' WHERE 회원번호 = '200901003'"));
    LeaveRestReturnScreen* screen = openFromMenu("휴관처리");
    click(screen, "btnNew");
    QStandardItemModel* rest = screen->listModel(LeaveRestReturnScreen::RestPage);
    chooseReason(rest, QStringLiteral("200901001"), QStringLiteral("01) 이사"));

    // Processing stays with its page while another page is shown.
    ASSERT_EQ(openFromMenu("복관처리"), screen);
    // The return page is not processing, so its btnNew is enabled even while the rest page is.
    EXPECT_TRUE(button(screen, "btnNew")->isEnabled());
    ASSERT_EQ(openFromMenu("휴관처리"), screen);
    EXPECT_TRUE(screen->isProcessing(LeaveRestReturnScreen::RestPage));
    EXPECT_FALSE(button(screen, "btnNew")->isEnabled());

    // Cancel clears the chosen reason and the filled day, and writes nothing.
    click(screen, "btnCancel");
    EXPECT_FALSE(screen->isProcessing(LeaveRestReturnScreen::RestPage));
    EXPECT_EQ(rest->item(rowOf(rest, QStringLiteral("200901001")), LeaveRestReturnScreen::Reason)->text(), QString());
    EXPECT_EQ(rest->item(rowOf(rest, QStringLiteral("200901001")), LeaveRestReturnScreen::Day)->text(), QString());
    EXPECT_EQ(member("200901001", "휴관일"), QStringLiteral("<NULL>"));

    // Joined later in the processing month: refused by name, nothing written.
    click(screen, "btnNew");
    chooseReason(rest, QStringLiteral("200901001"), QStringLiteral("01) 이사"));
    chooseReason(rest, QStringLiteral("200901003"), QStringLiteral("01) 이사"));
    // The join date check fails for one row, so nothing is written, not even the valid row. The
    // message names the member, and the page keeps processing.
    click(screen, "btnOk");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().text, QStringLiteral("사아자(200901003)의 휴관일(2009-03-10)이 입관일(2009-03-25)보다 앞섭니다."));
    EXPECT_TRUE(screen->isProcessing(LeaveRestReturnScreen::RestPage));
    EXPECT_EQ(member("200901001", "휴관일"), QStringLiteral("<NULL>"));
    EXPECT_EQ(data.count(QStringLiteral("T_휴관사유별현황")), 0);
}

TEST_F(LeaveRestReturnScreenTest, RestingMembersAreSetAsLeftAfterTheQuestion)
{
    // Member 200901003 has been resting since 2009-03-02 with reason 01.
    data.exec(QStringLiteral("UPDATE T_회원 SET 휴관일 = '2009-03-02', 휴관사유코드 = '01' WHERE 회원번호 = '200901003'"));
    LeaveRestReturnScreen* screen = openFromMenu("휴관처리");
    // Ticking the resting-to-leave box disables btnNew. A query from 2009-03-01 then lists resting
    // members, with the day column retitled 퇴관일.
    screen->findChild<QCheckBox*>(QStringLiteral("chkRestingToLeave"))->setChecked(true);
    EXPECT_FALSE(button(screen, "btnNew")->isEnabled());
    screen->findChild<QLineEdit*>(QStringLiteral("retDatefrom"))->setText(QStringLiteral("2009-03-01"));
    click(screen, "btnQuery");
    QStandardItemModel* rest = screen->listModel(LeaveRestReturnScreen::RestPage);
    ASSERT_EQ(rest->rowCount(), 1);
    EXPECT_EQ(rest->headerData(LeaveRestReturnScreen::Day, Qt::Horizontal).toString(), QStringLiteral("퇴관일"));
    chooseReason(rest, QStringLiteral("200901003"), QStringLiteral("03) 경제적 사정"));
    answer = QMessageBox::Yes;
    // After Yes, the chosen member is set as left on the processing day with the chosen reason,
    // and the rest is cleared. The box is then unticked and btnNew enabled again.
    click(screen, "btnDelete");
    EXPECT_EQ(shown.last().text, QStringLiteral("선택하신 회원은 모두 퇴관처리되며\n이 처리는 되돌릴 수 없습니다."));
    EXPECT_EQ(member("200901003", "퇴관일"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(member("200901003", "최종퇴관사유코드"), QStringLiteral("03"));
    EXPECT_EQ(member("200901003", "휴관일"), QStringLiteral("<NULL>"));
    EXPECT_FALSE(screen->findChild<QCheckBox*>(QStringLiteral("chkRestingToLeave"))->isChecked());
    EXPECT_TRUE(button(screen, "btnNew")->isEnabled());
}

// The list shows each member's rest reason: choosing that same reason in the
// list still marks him, and pressing "퇴     관" with nobody marked says so.
TEST_F(LeaveRestReturnScreenTest, TheReasonAlreadyShownMarksTheRowAndNothingMarkedIsNamed)
{
    data.exec(QStringLiteral("UPDATE T_회원 SET 휴관일 = '2009-03-02', 휴관사유코드 = '01' WHERE 회원번호 = '200901003'"));
    LeaveRestReturnScreen* screen = openFromMenu("휴관처리");
    screen->findChild<QCheckBox*>(QStringLiteral("chkRestingToLeave"))->setChecked(true);
    screen->findChild<QLineEdit*>(QStringLiteral("retDatefrom"))->setText(QStringLiteral("2009-03-01"));
    click(screen, "btnQuery");
    QStandardItemModel* rest = screen->listModel(LeaveRestReturnScreen::RestPage);
    ASSERT_EQ(rest->rowCount(), 1);
    // The row shows the stored reason but is not yet marked.
    const QModelIndex reason = rest->index(0, LeaveRestReturnScreen::Reason);
    ASSERT_EQ(reason.data().toString(), QStringLiteral("01) 이사"));

    answer = QMessageBox::Yes;
    // Delete with nothing marked only reports it, leaving the record and the button as they were.
    click(screen, "btnDelete");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().text, QStringLiteral("선택된 회원이 없습니다."));
    EXPECT_EQ(member("200901003", "퇴관일"), QStringLiteral("<NULL>"));
    EXPECT_TRUE(button(screen, "btnDelete")->isEnabled());

    auto* grid = screen->findChild<QAbstractItemView*>(QStringLiteral("grdRest"));
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(reason);
    // Opening the reason editor shows a combo preset to the same reason.
    grid->edit(reason);
    auto* editor = grid->findChild<QComboBox*>(QStringLiteral("Reason"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), QStringLiteral("01) 이사"));
    // Committing that unchanged value through the delegate still marks the row and fills its day.
    grid->itemDelegateForColumn(LeaveRestReturnScreen::Reason)->setModelData(editor, rest, reason);
    EXPECT_EQ(rest->index(0, LeaveRestReturnScreen::Day).data().toString(), QStringLiteral("2009-03-10"));

    // With the row marked, delete sets the member as left with reason code 01.
    click(screen, "btnDelete");
    EXPECT_EQ(shown.last().text, QStringLiteral("선택하신 회원은 모두 퇴관처리되며\n이 처리는 되돌릴 수 없습니다."));
    EXPECT_EQ(member("200901003", "퇴관일"), QStringLiteral("2009-03-10"));
    EXPECT_EQ(member("200901003", "퇴관사유코드"), QStringLiteral("01"));
}

}
