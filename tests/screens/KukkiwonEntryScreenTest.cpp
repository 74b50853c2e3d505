/*
 * Tests the batch screen for entering Kukkiwon certificate numbers, opened from the 일괄입력 menu.
 * SetUp seeds two members, starts on 2009-03-05, and opens the screen. The tests drive its state
 * between Idle, Entering, Browsing and Editing. btnNew needs both an exam and a grade before it
 * lists members. Ok writes only the ticked rows, and a delete goes through only when the question
 * is answered Ok.
 */
#include "exams/ui/KukkiwonNumbersScreen.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/PanelGrid.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using State = KukkiwonNumbersScreen::State;

class KukkiwonEntryScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 생년월일) VALUES "
                                 "('200903001', '홍길동', '03', '2001-03-05'), ('200903002', '김철수', '12', NULL)"));
        start(QDate(2009, 3, 5));
        menuEntry({QStringLiteral("일괄입력"), QStringLiteral("단증번호일괄입력")})->trigger();
        screen = qobject_cast<KukkiwonNumbersScreen*>(main->opener().instance(QStringLiteral("KukkiwonNumbersScreen")));
    }
    void click(const char* button) const { QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); }
    QAbstractItemModel* grid() const { return screen->findChild<QTableView*>(QStringLiteral("grdList"))->model(); }
    void setCell(int row, int column, const QVariant& value) const { grid()->setData(grid()->index(row, column), value, Qt::EditRole); }
    // Lists each stored grade row as "member|grade|exam|certificate", ordered by member number, so
    // the expected lists compare directly.
    QStringList gradeRows()
    {
        return data.column(QStringLiteral("SELECT printf('%s|%s|%s|%s', 회원번호, 급품코드, 심사명, 단증번호) FROM T_국기원승품 ORDER BY 회원번호"));
    }
    KukkiwonNumbersScreen* screen = nullptr;
};

TEST_F(KukkiwonEntryScreenTest, EnteringAnExamWritesOnlyTheTickedRows)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state(), State::Idle);
    // The grid shows ten visible rows.
    EXPECT_EQ(screen->findChild<Kit::PanelGrid*>(QStringLiteral("grdList"))->visibleRows(), 10);
    // The exam is checked before the grade, and the state stays Idle until both are given.
    click("btnNew");
    EXPECT_EQ(texts().last(), QStringLiteral("심사명을 입력하세요."));
    screen->findChild<Kit::TextField*>(QStringLiteral("edtExam"))->setValue(QStringLiteral("57"));
    click("btnNew");
    EXPECT_EQ(texts().last(), QStringLiteral("급품을 선택하세요."));
    EXPECT_EQ(screen->state(), State::Idle);

    screen->findChild<Kit::CodeCombo*>(QStringLiteral("cboGrade"))->setCode(QStringLiteral("15"));
    click("btnNew");
    // On failure, the messages shown so far are printed to explain why entry did not start.
    EXPECT_EQ(screen->state(), State::Entering) << texts().join(u'\n').toStdString();
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    setCell(1, 8, QStringLiteral("0712345"));   // 단증번호 of 김철수, the second row
    // Typing a certificate number does not tick the row by itself.
    ASSERT_EQ(grid()->index(1, 9).data(Qt::CheckStateRole), Qt::Unchecked);
    grid()->setData(grid()->index(1, 9), Qt::Checked, Qt::CheckStateRole);   // ticked as a click would
    click("btnOk");
    EXPECT_EQ(screen->state(), State::Idle);
    // Only the ticked second row is written, with the chosen grade 15 and exam 57.
    EXPECT_EQ(gradeRows(), QStringList{QStringLiteral("200903002|15|57|0712345")});
    // Ok also records one exam row of the 국기원 kind.
    EXPECT_EQ(data.count(QStringLiteral("T_심사 WHERE 심사구분 = '국기원'")), 1);
    EXPECT_EQ(grid()->rowCount(), 2);   // the list stays
}

TEST_F(KukkiwonEntryScreenTest, StoredRowsAreDeletedOnlyAfterOk)
{
    // Both members already have stored grade rows for exam 57, so a query finds them.
    data.exec(QStringLiteral("INSERT INTO T_국기원승품 (회원번호, 급품코드, 회원명, 심사명, 심사일자) VALUES "
                             "('200903001', '11', '홍길동', 57, '2009-03-05'), ('200903002', '11', '김철수', 57, '2009-03-05')"));
    click("btnQuery");
    EXPECT_EQ(screen->state(), State::Browsing);
    ASSERT_EQ(grid()->rowCount(), 2);
    // Cancel is answered first and both rows remain; the Ok answer then deletes the selected row.
    for (const QMessageBox::StandardButton reply : {QMessageBox::Cancel, QMessageBox::Ok}) {
        answer = reply;
        screen->findChild<QTableView*>(QStringLiteral("grdList"))->setCurrentIndex(grid()->index(0, 1));
        click("btnDelete");
        EXPECT_EQ(texts().last(), QStringLiteral("삭제하시겠습니까?"));
        EXPECT_EQ(shown.last().caption, QStringLiteral("삭제확인"));
        EXPECT_EQ(gradeRows().size(), reply == QMessageBox::Ok ? 1 : 2);
    }
    // The deleted row also leaves the grid.
    EXPECT_EQ(grid()->rowCount(), 1);
    click("btnEdit");
    EXPECT_EQ(screen->state(), State::Editing);
    // Cancel from Editing returns the screen to Idle and empties the list.
    click("btnCancel");
    EXPECT_EQ(screen->state(), State::Idle);
    EXPECT_EQ(grid()->rowCount(), 0);
}

}
