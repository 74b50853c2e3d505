/*
 * Tests the headcount screen through the main-window fixture. SetUp seeds three members and a 2010
 * headcount row, then starts the program on 2010-05-20. Each test opens the screen from the menu
 * or the inquiry launcher and reads grid cells through cell(). Some pages fill as soon as they are
 * shown; others fill only when query() presses btnQuery. The screen is looked up by name on every
 * use, because a test may close it and flush deletes in between.
 */
#include "kit/Fields.h"
#include "app/ScreenOpener.h"
#include "statistics/ui/HeadcountScreen.h"
#include "support/MainWindowTest.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The menu caption holding the six entries. It is also the caption of the launcher button and the
// expected window title.
const QString kMenu = QStringLiteral("인원현황");
// Entries are in page order, so entry i opens page i + 1; the first test relies on this offset.
const QStringList kEntries{QStringLiteral("전체인원현황"), QStringLiteral("당해년도증감현황"), QStringLiteral("년간대비증감현황"),
                           QStringLiteral("퇴관사유별현황"), QStringLiteral("휴관사유별현황"), QStringLiteral("입관동기별현황")};

class HeadcountScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Two active members are in division 01. The third, in division 02, left on 2010-02-01, so
        // the expected total of 2 leaves him out.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 성별, 부별코드, 퇴관일) VALUES "
                                 "('201001001', '남', '01', NULL), ('201001002', '여', '01', NULL), ('201001003', '남', '02', '2010-02-01')"));
        // The 2010 row supplies the February figures the year page shows: 7 joined and 1 left, a
        // change of 6.
        data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도, 입관02, 퇴관02) VALUES (2010, 7, 1)"));
        // The start date sets the default year to 2010 and the current month to May.
        start(QDate(2010, 5, 20));
    }
    // Asks the opener for the live instance each time, so a closed screen yields null instead of a
    // dangling pointer.
    HeadcountScreen* screen() const { return qobject_cast<HeadcountScreen*>(main->opener().instance(QStringLiteral("HeadcountScreen"))); }
    // Reads the display text of one cell in the grid with the given object name.
    QString cell(const char* grid, int row, int column) const
    {
        const QAbstractItemModel* model = screen()->findChild<QTableView*>(QLatin1String(grid))->model();
        return model->index(row, column).data().toString();
    }
    void query() const { QTest::mouseClick(screen()->findChild<QPushButton*>(QStringLiteral("btnQuery")), Qt::LeftButton); }
};

TEST_F(HeadcountScreenTest, EachMenuEntryOpensItsPageAndAnOpenScreenKeepsItsPage)
{
    // Each entry must open a fresh screen on its own page. Closing the subwindow and flushing
    // deletes makes the next trigger build a new one.
    for (int page = 1; page <= 6; ++page) {
        QAction* entry = menuEntry({kMenu, kEntries[page - 1]});
        ASSERT_TRUE(entry && entry->isEnabled()) << page;
        entry->trigger();
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->currentPage(), page);
        screen()->parentWidget()->close();
        flushDeletes();
    }
    // With a screen already open on page 4, triggering the first entry reuses that screen and
    // leaves it on page 4.
    menuEntry({kMenu, kEntries[3]})->trigger();
    menuEntry({kMenu, kEntries[0]})->trigger();
    EXPECT_EQ(screen()->currentPage(), 4);
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("인원현황"));
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 2"));
    // None of these edit buttons are used on this screen, so all stay disabled.
    for (const char* unused : {"btnNew", "btnEdit", "btnDelete", "btnOk", "btnCancel"})
        EXPECT_FALSE(screen()->findChild<QPushButton*>(QLatin1String(unused))->isEnabled()) << unused;
}

TEST_F(HeadcountScreenTest, TheInquiryLauncherOpensTheScreen)
{
    // The launcher is opened first. Its button captioned with the menu name opens the screen on
    // page 1.
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn_InquiryLauncher")), Qt::LeftButton);
    QWidget* launcher = main->opener().instance(QStringLiteral("InquiryLauncher"));
    ASSERT_NE(launcher, nullptr);
    QPushButton* opening = nullptr;
    // If several buttons match the caption, the last one found is the one clicked.
    for (QPushButton* button : launcher->findChildren<QPushButton*>())
        if (button->text() == kMenu)
            opening = button;
    ASSERT_TRUE(opening && opening->isEnabled());
    QTest::mouseClick(opening, Qt::LeftButton);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->currentPage(), 1);
}

// Page 1 fills on opening and again when shown, picking up changes made meanwhile.
TEST_F(HeadcountScreenTest, TheWholePageFillsWhenShownAgain)
{
    menuEntry({kMenu, kEntries[0]})->trigger();
    // Division 01 has its two active members, while the second row shows 0.
    EXPECT_EQ(cell("grdDivision", 0, 1), QStringLiteral("2"));
    EXPECT_EQ(cell("grdDivision", 1, 1), QStringLiteral("0"));
    // This member is inserted after the page has filled, so the grid shows it only after a refill.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 성별, 부별코드) VALUES ('201005001', '여', '01')"));
    auto* pages = screen()->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // Leaving the tab and returning refills page 1. The count goes from 2 to 3, and the women now
    // number 2.
    pages->setCurrentIndex(2);
    pages->setCurrentIndex(0);
    EXPECT_EQ(cell("grdDivision", 0, 1), QStringLiteral("3"));
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblFemale"))->text(), QStringLiteral("2"));
}

TEST_F(HeadcountScreenTest, TheYearPageFillsOnQueryWithAverages)
{
    menuEntry({kMenu, kEntries[1]})->trigger();
    EXPECT_EQ(screen()->findChild<Kit::NumberField*>(QStringLiteral("edtYear2"))->text(), QStringLiteral("2010"));
    // The year page stays empty until a query, even though the year field is already filled.
    EXPECT_EQ(screen()->findChild<QTableView*>(QStringLiteral("grdChange"))->model()->rowCount(), 0);
    query();
    EXPECT_EQ(cell("grdChange", 0, 0), QStringLiteral("   입   관"));
    EXPECT_EQ(cell("grdChange", 0, 2), QStringLiteral("7"));
    // The 7 February joiners averaged over twelve months is 0.58, which is shown rounded to 0.6.
    EXPECT_EQ(cell("grdChange", 0, 13), QStringLiteral("0.6"));
    EXPECT_EQ(cell("grdChange", 5, 13), QStringLiteral("0.5"));   // 증감 6 / 12
    EXPECT_EQ(cell("grdChange", 8, 5), QStringLiteral("2"));      // May: the two trainees of today
    EXPECT_EQ(cell("grdChange", 8, 1), QStringLiteral("-4"));     // before February's six

    // The open screen keeps its page when the third entry is triggered, so page 3 is selected
    // explicitly.
    menuEntry({kMenu, kEntries[2]})->trigger();
    screen()->selectPage(3);
    query();
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("pnlYear3"))->text(), QStringLiteral("2010       총원:  6"));
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblYearTotal1"))->text(), QStringLiteral("7"));
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblYearTotal5"))->text(), QStringLiteral("2"));
    // Month numbers are padded to two places before " 월", so October lines up with January.
    EXPECT_EQ(cell("grdCompare", 0, 0), QStringLiteral("  1 월"));
    EXPECT_EQ(cell("grdCompare", 9, 0), QStringLiteral(" 10 월"));
}

TEST_F(HeadcountScreenTest, ReasonPagesShowEveryCodeAndTheirOwnYear)
{
    // This rest record is dated 2009, so only a query for 2009 counts it.
    data.exec(QStringLiteral("INSERT INTO T_휴관사유별현황 (회원번호, 휴관일, 휴관사유코드) VALUES ('201001001', '2009-12-31', '02')"));
    menuEntry({kMenu, kEntries[4]})->trigger();
    auto* year = screen()->findChild<Kit::NumberField*>(QStringLiteral("edtYear5"));
    // Page 5 has its own year field, and the query uses the value set here.
    year->setValue(2009);
    query();
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblTotal5"))->text(), QStringLiteral("총휴관자 : 1"));
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblYear5_3"))->text(), QStringLiteral("2009년 : 1"));
    // In grid row 17 (December), the record's reason code 02 falls in column 2, while column 1
    // stays 0.
    EXPECT_EQ(cell("grdReason5", 17, 0), QStringLiteral("12 월"));
    EXPECT_EQ(cell("grdReason5", 17, 2), QStringLiteral("1"));
    EXPECT_EQ(cell("grdReason5", 17, 1), QStringLiteral("0"));
    const QAbstractItemModel* model = screen()->findChild<QTableView*>(QStringLiteral("grdReason5"))->model();
    // There is one column per code in T_휴퇴사유, plus the label column, so every code is shown even
    // with no records.
    EXPECT_EQ(model->columnCount(), data.count(QStringLiteral("T_휴퇴사유")) + 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("구  분"));

    screen()->selectPage(4);
    query();
    // Page 4 keeps its own year of 2010. The 2009 value set on page 5 does not carry over.
    EXPECT_EQ(screen()->findChild<QLabel*>(QStringLiteral("lblYear4_3"))->text(), QStringLiteral("2010년 : 0"));
    // Page 6 likewise has one column per 입관동기 code, plus the label column.
    EXPECT_EQ(screen()->findChild<QTableView*>(QStringLiteral("grdReason6"))->model()->columnCount(),
              data.count(QStringLiteral("T_입관동기")) + 1);
}

}
