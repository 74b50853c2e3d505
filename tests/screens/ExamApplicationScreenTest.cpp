/*
 * Drives the exam application screen inside the main window against a seeded database and checks
 * what it shows, refuses and prints. SetUp adds two members with the same grade code, an absence
 * and a penalty for the first member, an earlier exam for the second, and stored memo text. It
 * also copies the eight report templates into the program folder, starts the window on 2009-03-10
 * and opens the screen from its menu entry. The helpers find the screen's children by object name
 * and click a button only after asserting that it is enabled. printed() reads back the rows that
 * printing wrote into the Print table, so each test can compare the output as plain strings.
 */
#include "common/ProgramFolder.h"
#include "app/CommandMap.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ExamApplicationScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before anything is written through data.
        MainWindowTest::SetUp();
        // Both members share grade code '05' but have different division codes, and both joined on
        // 2008-01-01. The opened screen counts both, so the total label reads 2.
        for (const char* row : {"('200801001', '가나다', '05', '03', '2008-01-01')", "('200801002', '라마바', '05', '04', '2008-01-01')"})
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 입관일) VALUES ") + QString::fromUtf8(row));
        // The absence and the penalty belong only to the first member. They surface in that
        // member's printed row as the -1 and 3 that follow the grade.
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200801001', '2009-02-03')"));
        data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', 1, '2009-02-04', '01')"));
        // This stored exam, numbered 4, is one below the exam number 5 that the screen opens with.
        data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드) VALUES ('200801002', '2008-09-01', 4, '체육관', '05')"));
        // This memo text is what sim_Main shows on open, and it is what a later print replaces.
        data.exec(QStringLiteral("UPDATE T_가정통신문 SET 심사신청서내용 = '지난번 내용'"));
        // The report folder is created first because QFile::copy does not create missing
        // directories.
        QDir().mkpath(ProgramFolder::file(QStringLiteral("report")));
        // Templates 1 to 8 are copied from the source tree to the same relative path under the
        // program folder.
        for (int i = 1; i <= 8; ++i) {
            const QString name = QStringLiteral("report/심사신청%1.rpt").arg(i);
            QFile::copy(QString::fromUtf8(QUENMAR_SOURCE_DIR "/") + name, ProgramFolder::file(name));
        }
        // The start date appears in the exam date field and gives the default receipt month 3 and
        // day 10.
        start(QDate(2009, 3, 10));
        menuEntry({QStringLiteral("심사관리"), QStringLiteral("심사신청서")})->trigger();
        screen = main->opener().instance(QStringLiteral("ExamApplicationScreen"));
        // An ASSERT failing inside SetUp stops the test before any body dereferences a null
        // screen.
        ASSERT_TRUE(screen);
    }
    // Looks the widget up by object name among all of the screen's descendants. The result is
    // nullptr when no child matches, and callers use it directly.
    template <typename T>
    T* child(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
    // The enabled check matters because a click on a disabled button emits nothing, so the test
    // would go on silently. A failed ASSERT here returns only from this helper, not from the
    // calling test.
    void press(const char* name)
    {
        auto* b = child<QPushButton>(name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // SQLite's || yields NULL when any operand is NULL, so IFNULL keeps an empty 구분5 from blanking
    // the whole row. Rows come out in seqno order: the first printed row is 0, the next is 1.
    QStringList printed()
    {
        return data.column(QStringLiteral("SELECT seqno || ' ' || 회원명 || ' ' || g04 || ' ' || H01 || ' ' || H02 || ' ' || 구분3 || ' ' "
                                          "|| IFNULL(구분5, '') || '/' || 가정통신1 || '/' || F05 FROM Print WHERE seqno < 100000 ORDER BY seqno"));
    }

    // Set once in SetUp and shared by every test in this fixture.
    QWidget* screen = nullptr;
};

TEST_F(ExamApplicationScreenTest, OpensWithItsDefaultsAndOnlyItsOwnButtonsLive)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("승급심사신청서 인쇄"));
    // The exam number defaults to 5, the next number after the stored exam 4.
    EXPECT_EQ(field("sim_num")->text(), QStringLiteral("5"));
    EXPECT_EQ(field("dtpExamDate")->text(), QStringLiteral("2009-03-10"));
    EXPECT_EQ(field("edtPlace")->text(), QStringLiteral("본 체육관"));
    EXPECT_EQ(field("edtAttire")->text(), QStringLiteral("도복"));
    EXPECT_EQ(field("edtFee")->text(), QStringLiteral("0"));
    EXPECT_EQ(field("msk_JumsuMM")->text(), QStringLiteral("3"));
    EXPECT_EQ(field("msk_JumsuDD")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QPlainTextEdit>("sim_Main")->toPlainText(), QStringLiteral("지난번 내용"));
    // The tooltip carries the ten-line limit that the third test enforces.
    EXPECT_EQ(child<QPlainTextEdit>("sim_Main")->toolTip(), QStringLiteral("표시되어 있는 곳까지 세로로 10줄"));
    EXPECT_TRUE(child<QCheckBox>("chkMerit")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rdoDesign1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rdoForm")->isChecked());
    EXPECT_EQ(child<QLabel>("lblTotal")->text(), QStringLiteral("총 원 : 2"));
    // Only the query, print and close buttons are live; the editing buttons stay off on this
    // screen.
    for (const char* off : {"btnNew", "btnEdit", "btnDelete", "btnOk", "btnCancel"})
        EXPECT_FALSE(child<QPushButton>(off)->isEnabled()) << off;
    for (const char* on : {"btnQuery", "btnPrint", "btnClose"})
        EXPECT_TRUE(child<QPushButton>(on)->isEnabled()) << on;

    // The exam launcher opens the same screen.
    bool launched = false;
    // Every launcher button captioned 심사신청서 is run. The flag proves that at least one such button
    // exists.
    for (const CommandMap::Button& b : CommandMap::launcher(QStringLiteral("ExamLauncher"))->buttons)
        if (b.caption == QStringLiteral("심사신청서")) {
            main->runTarget(b.target);
            launched = true;
        }
    EXPECT_TRUE(launched);
    // Running the launcher target does not make a second screen: the opener still hands back the
    // instance opened in SetUp.
    EXPECT_EQ(main->opener().instance(QStringLiteral("ExamApplicationScreen")), screen);
}

TEST_F(ExamApplicationScreenTest, PrintRefusesTheBlankEntriesInOrderThenPrintsTheTickedRows)
{
    // The query fills lvList and ticks its rows, which the print step later reads.
    press("btnQuery");
    EXPECT_EQ(child<QLabel>("lblFound")->text(), QStringLiteral("검색인원 : 2"));
    auto* list = child<QTreeWidget>("lvList");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("가나다"));
    // Column 7 holds the grade applied for. It is hidden, yet its text still reaches the printed
    // g04.
    EXPECT_EQ(list->topLevelItem(0)->text(7), QStringLiteral("5급"));   // the grade applied for, hidden
    EXPECT_TRUE(list->isColumnHidden(7));

    // The four fields that printing requires are emptied, together with the fee.
    for (const char* name : {"msk_JumsuMM", "msk_JumsuDD", "edtPlace", "edtAttire"})
        field(name)->clear();
    field("edtFee")->clear();
    const char* order[] = {"msk_JumsuMM", "msk_JumsuDD", "edtPlace", "edtAttire"};
    const char* fills[] = {"3", "14", "구민회관", "도복"};
    // Each press is refused at the first field that is still empty, and focus moves to that field.
    // Filling the field lets the next press get one step further, so the four messages arrive in
    // the order of the list.
    for (int i = 0; i < 4; ++i) {
        press("btnPrint");
        EXPECT_EQ(screen->focusWidget(), field(order[i])) << order[i];
        field(order[i])->setText(QString::fromUtf8(fills[i]));
    }
    EXPECT_EQ(texts(), (QStringList{"접수월을 입력하세요.", "접수일을 입력하세요.", "심사장소를 입력하세요.", "심사복장을 입력하세요."}));
    EXPECT_EQ(shown.last().caption, QStringLiteral("확인요망"));
    EXPECT_EQ(shown.last().icon, QMessageBox::Critical);
    // An empty fee is not refused: printing sets it to 0.
    EXPECT_EQ(field("edtFee")->text(), QStringLiteral("0"));   // an empty fee became 0
    // No refused press leaves any row in Print.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print")).toInt(), 0);

    // With the second row unticked, only 가나다 is printed.
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    child<QPlainTextEdit>("sim_Main")->setPlainText(QStringLiteral("품새 태극 3장"));
    press("btnPrint");
    // The message count is still 4, so a successful print adds no message.
    EXPECT_EQ(texts().size(), 4) << texts().join(QLatin1Char('|')).toStdString();
    // Traced: seqno 0, name, grade 5급, absence -1, merit 3, place, an empty 구분5, then the notice
    // text built from the month and day fields (3 and 14), then the memo.
    EXPECT_EQ(printed(), QStringList{"0 가나다 5급 -1 3 구민회관 /본 승급심사 신청서는 3월 14일 까지 접수하시기 바랍니다./품새 태극 3장"});

    // Without points, on printed forms, with a fee.
    child<QCheckBox>("chkMerit")->setChecked(false);
    // rdoForms with rdoDesign3 puts the fee into 구분5 as "30,000 원", and 가정통신1 becomes just the
    // month and day.
    child<QRadioButton>("rdoForms")->setChecked(true);
    child<QRadioButton>("rdoDesign3")->setChecked(true);
    field("edtFee")->setText(QStringLiteral("30000"));
    // Querying again lists and ticks both rows, so both are printed. With chkMerit off, the merit
    // figure is 0 for each.
    press("btnQuery");
    press("btnPrint");
    EXPECT_EQ(texts().size(), 4) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(printed(), (QStringList{"0 가나다 5급 -1 0 구민회관             30,000 원/3월 14일/품새 태극 3장",
                                      "1 라마바 5급 0 0 구민회관             30,000 원/3월 14일/품새 태극 3장"}));
    // Printing stores the memo back into T_가정통신문, replacing the text seeded in SetUp.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 심사신청서내용 FROM T_가정통신문")).toString(), QStringLiteral("품새 태극 3장"));
}

TEST_F(ExamApplicationScreenTest, TheMemoKeepsTenLinesAndADoubleClickOpensTheCard)
{
    auto* memo = child<QPlainTextEdit>("sim_Main");
    memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));

    press("btnQuery");
    auto* list = child<QTreeWidget>("lvList");
    // The signal is emitted directly, as a real double click would emit it, for row 1 (라마바). That
    // opens the personal card and makes 200801002 the current member.
    emit list->itemDoubleClicked(list->topLevelItem(1), 1);
    EXPECT_NE(main->opener().instance(QStringLiteral("PersonalCard")), nullptr);
    EXPECT_EQ(main->currentMember().number(), QStringLiteral("200801002"));
}

}
