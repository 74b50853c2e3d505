/*
 * Exercises the exam results screen, where the members for an exam number and date are listed,
 * scored per item, ticked as passed and confirmed into T_심사 and the members' grade codes. SetUp
 * seeds the same members, absence, penalty and earlier exam as the application test, starts on
 * 2009-03-10, opens the screen from its menu and keeps both the screen and its item model. The
 * helpers write cells straight into the model, after asserting that the cell is editable or
 * checkable, and grade() reads a member's grade code back from T_회원. The later tests, in separate
 * anonymous namespaces, reuse this fixture to open the score sheet and exam notice screens. Some
 * of them print to a PDF through ReportPrinter's test printer.
 */
#include "common/ProgramFolder.h"
#include "exams/ui/ExamResultsScreen.h"
#include "reports/ui/ReportPrinter.h"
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
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The delivered template, put where the program reads it.
void deliverTemplate(const QString& name)
{
    // The report folder must exist before the copy, since QFile::copy does not create directories.
    QDir().mkpath(ProgramFolder::file(QStringLiteral("report")));
    // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(ProgramFolder::file(QStringLiteral("report/") + name));
    // An ASSERT here returns only from this helper. The calling test keeps running and instead
    // fails later on the printed output.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + name, ProgramFolder::file(QStringLiteral("report/") + name)));
}

class ExamResultsScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const char* row : {"('200801001', '가나다', '05', '03', '2008-01-01')", "('200801002', '라마바', '05', '04', '2008-01-01')"})
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 입관일) VALUES ") + QString::fromUtf8(row));
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200801001', '2009-02-03')"));
        data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', 1, '2009-02-04', '01')"));
        data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드) VALUES ('200801002', '2008-09-01', 4, '체육관', '05')"));
        start(QDate(2009, 3, 10));
        menuEntry({QStringLiteral("심사관리"), QStringLiteral("심사결과일괄입력")})->trigger();
        // qobject_cast yields null when the instance is not an ExamResultsScreen, and the next
        // ASSERT catches that case.
        screen = qobject_cast<ExamResultsScreen*>(main->opener().instance(QStringLiteral("ExamResultsScreen")));
        ASSERT_TRUE(screen);
        // Tests read and edit this model directly instead of going through the view.
        model = screen->listModel();
    }
    template <typename T>
    T* child(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    void click(const char* name)
    {
        auto* b = child<QPushButton>(name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Writes with the default edit role, as an item delegate would. The screen reacts to that
    // write exactly as it does to typing.
    void set(int row, int column, const QString& text)
    {
        ASSERT_TRUE(model->item(row, column)->isEditable()) << column;
        model->setData(model->index(row, column), text);
    }
    // The pass mark lives in the check state of the Pass column, not in its text.
    void tick(int row, bool ticked)
    {
        ASSERT_TRUE(model->item(row, ExamResultsScreen::Pass)->isCheckable());
        model->setData(model->index(row, ExamResultsScreen::Pass), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    QString text(int row, int column) { return model->item(row, column)->text(); }
    // The member number is pasted into the SQL with arg(). Only the fixed literals used in these
    // tests ever reach it.
    QString grade(const char* number)
    {
        return data.scalar(QStringLiteral("SELECT 급품코드 FROM T_회원 WHERE 회원번호 = '%1'").arg(QLatin1String(number))).toString();
    }

    ExamResultsScreen* screen = nullptr;
    QStandardItemModel* model = nullptr;
};

TEST_F(ExamResultsScreenTest, OpensWithTheNextExamNumberTodayAndTheItemColumns)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("심사결과/심사채점"));
    // The next exam number is 5, one above the stored exam 4.
    EXPECT_EQ(child<QLineEdit>("edt_num")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>("inToday1")->text(), QStringLiteral("2009-03-10"));
    EXPECT_EQ(child<QLabel>("lblTotal")->text(), QStringLiteral("총 원 : 2"));
    EXPECT_EQ(model->headerData(ExamResultsScreen::E1, Qt::Horizontal).toString(), QStringLiteral("품새"));
    EXPECT_EQ(model->headerData(ExamResultsScreen::E6, Qt::Horizontal).toString(), QStringLiteral("예절"));
    // btnAnnounce is enabled only once rdoScoring is chosen.
    EXPECT_FALSE(child<QPushButton>("btnAnnounce")->isEnabled());
    child<QRadioButton>("rdoScoring")->setChecked(true);
    EXPECT_TRUE(child<QPushButton>("btnAnnounce")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnEdit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnDelete")->isEnabled());

    // With no exam number, New gives one message, and Query and Announce each give another. All
    // three are refused, so nothing is listed.
    child<QLineEdit>("edt_num")->clear();
    click("btnNew");
    click("btnQuery");
    click("btnAnnounce");
    EXPECT_EQ(texts(), (QStringList{"심사명을 입력하십시오.", "심사횟수를 입력하세요.", "심사횟수를 입력하세요."}));
    EXPECT_EQ(shown[1].caption, QStringLiteral("확인요망"));
    EXPECT_EQ(shown[1].icon, QMessageBox::Critical);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ExamResultsScreenTest, AScoredExamFollowsEveryChangeAndIsConfirmed)
{
    child<QRadioButton>("rdoScoring")->setChecked(true);
    // New starts editing and lists both members at once, without a query.
    click("btnNew");
    ASSERT_TRUE(screen->isEditing());
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(child<QLabel>("lblFound")->text(), QStringLiteral("검색인원 : 2"));
    // The filter panel is disabled for as long as the list is being edited.
    EXPECT_FALSE(child<QWidget>("pnlFilter")->isEnabled());
    EXPECT_EQ(text(0, ExamResultsScreen::Name), QStringLiteral("가나다"));
    // The absence and penalty seeded for 가나다 appear here as attendance -1 and merit 3.
    EXPECT_EQ(text(0, ExamResultsScreen::Attendance), QStringLiteral("-1"));
    EXPECT_EQ(text(0, ExamResultsScreen::Merit), QStringLiteral("3"));
    EXPECT_EQ(text(0, ExamResultsScreen::Previous), QStringLiteral("6급"));

    set(0, ExamResultsScreen::E1, QStringLiteral("60"));
    set(0, ExamResultsScreen::E1 + 1, QStringLiteral("60"));
    // (120 - 1) / 2 - 1 = 58.5, stored as 59: fails
    EXPECT_EQ(text(0, ExamResultsScreen::Average), QStringLiteral("59"));
    // At 59 the next grade stays the same as the previous one.
    EXPECT_EQ(text(0, ExamResultsScreen::Next), QStringLiteral("6급"));
    // Ticking chkMerit recomputes the average at once, with no further cell edit.
    child<QCheckBox>("chkMerit")->setChecked(true);
    // (120 - 1 + 3) / 2 - 1 + 3 = 63
    EXPECT_EQ(text(0, ExamResultsScreen::Average), QStringLiteral("63"));
    // With merit counted, the average reaches 63 and the next grade becomes 5급.
    EXPECT_EQ(text(0, ExamResultsScreen::Next), QStringLiteral("5급"));
    // Only row 0 is ticked as passed. Row 1 gets a single score of 40 and no tick.
    tick(0, true);
    set(1, ExamResultsScreen::E1, QStringLiteral("40"));

    // Confirming ends editing and re-enables the filter panel.
    click("btnOk");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_TRUE(child<QWidget>("pnlFilter")->isEnabled());
    // Only the passed member's grade code changes, from 05 to 06.
    EXPECT_EQ(grade("200801001"), QStringLiteral("06"));
    EXPECT_EQ(grade("200801002"), QStringLiteral("05"));
    // Exactly one exam-5 row is stored: the passed member, average 63, previous grade code 05.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || ' ' || 심사명 || ' ' || 평균 || ' ' || 전급품코드 FROM T_심사 WHERE 심사명 = 5")),
              QStringList{"200801001 5 63 05"});
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ExamResultsScreenTest, AFailedConfirmKeepsTheListForARetry)
{
    // The trigger aborts every insert into T_심사, so the confirm fails at its write.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_심사 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // This is New and Ok in the default mode, without scoring.
    click("btnNew");
    click("btnOk");
    EXPECT_EQ(texts(), QStringList{"저장 에러 입니다."});
    // The screen stays in editing after the error, keeping the list ready for a retry.
    EXPECT_TRUE(screen->isEditing());
    // No grade change survives the failed confirm.
    EXPECT_EQ(grade("200801001"), QStringLiteral("05"));
    // Once the trigger is gone, the same list is confirmed again.
    data.exec(QStringLiteral("DROP TRIGGER refuse"));
    click("btnOk");
    // On the retry both members end up with grade code 06, with no tick needed in this mode.
    EXPECT_EQ(grade("200801001"), QStringLiteral("06"));
    EXPECT_EQ(grade("200801002"), QStringLiteral("06"));
}

TEST_F(ExamResultsScreenTest, TheStoredExamIsListedAgainAfterItsConfirmAndPrintsAfterTheScreenCloses)
{
    // Exam 4 on 2008-09-01 matches the row that SetUp stored for 라마바, so only that member is
    // listed.
    child<QLineEdit>("edt_num")->setText(QStringLiteral("4"));
    child<QLineEdit>("inToday1")->setText(QStringLiteral("2008-09-01"));
    child<QRadioButton>("rdoScoring")->setChecked(true);
    click("btnQuery");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(text(0, ExamResultsScreen::Next), QStringLiteral("6급"));
    EXPECT_EQ(text(0, ExamResultsScreen::Previous), QStringLiteral("6급"));   // an older row that did not pass
    set(0, ExamResultsScreen::E1, QStringLiteral("70"));
    tick(0, true);
    click("btnOk");
    EXPECT_TRUE(screen->isEditing());   // listed again
    EXPECT_EQ(text(0, ExamResultsScreen::Average), QStringLiteral("70"));
    // Passing at 70 moves the next grade to 5급.
    EXPECT_EQ(text(0, ExamResultsScreen::Next), QStringLiteral("5급"));
    click("btnCancel");

    // Announce opens a separate ScoringResultScreen.
    click("btnAnnounce");
    QWidget* print = main->opener().instance(QStringLiteral("ScoringResultScreen"));
    ASSERT_TRUE(print);
    // The results screen's host window is closed, and deferred deletions are processed. The print
    // screen must then print without the results screen still existing.
    screen->parentWidget()->close();
    flushDeletes();
    // While the test printer path is set, the report goes to this PDF. It is cleared right after
    // so that other tests print normally.
    const QString paper = data.folder() + QStringLiteral("/printer.pdf");
    ReportPrinter::setTestPrinter(paper);
    QTest::mouseClick(print->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    ReportPrinter::setTestPrinter({});
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    // Anything over 1000 bytes is taken as a real page rather than an empty file.
    EXPECT_GT(QFile(paper).size(), 1000);
    // The stored row's name lands in f02 and its result in f15.
    EXPECT_EQ(data.column(QStringLiteral("SELECT f02 || ' ' || f15 FROM Print WHERE seqno < 100000")), QStringList{"라마바 합"});
}

}

namespace {

TEST_F(ExamResultsScreenTest, TheScoreSheetOpensFromTheMenuAndPrints)
{
    // The score sheet has its own menu entry and its own screen instance.
    menuEntry({QStringLiteral("심사관리"), QStringLiteral("심사채점표")})->trigger();
    QWidget* sheet = main->opener().instance(QStringLiteral("ScoreSheetScreen"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("심사 채점표 인쇄"));
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("dtpExamDate"))->text(), QStringLiteral("2009-03-10"));
    // The sheet's template is copied in before the print button is clicked.
    deliverTemplate(QStringLiteral("심사채점.rpt"));
    const QString paper = data.folder() + QStringLiteral("/sheet.pdf");
    ReportPrinter::setTestPrinter(paper);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    ReportPrinter::setTestPrinter({});
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(QFile(paper).size(), 1000);
    // Two of the printed rows carry member names, one for each listed member.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE 회원명 IS NOT NULL AND seqno < 100000")).toInt(), 2);
    // Of the 34 rows written, 34 - 2 = 32 have no member name.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno < 100000")).toInt(), 34);
}

}

namespace {

TEST_F(ExamResultsScreenTest, TheExamNoticeIsListedIssuedAndWrittenForTheNoticeService)
{
    // Only the first member gets an email address before the notice is made.
    data.exec(QStringLiteral("UPDATE T_회원 SET 이메일 = 'mom@example.kr' WHERE 회원번호 = '200801001'"));
    menuEntry({QStringLiteral("심사관리"), QStringLiteral("심사안내문")})->trigger();
    QWidget* notice = main->opener().instance(QStringLiteral("ExamNoticeScreen"));
    ASSERT_TRUE(notice);
    // These are local lambdas, because the notice screen is not the fixture's screen. An ASSERT
    // inside press returns only from the lambda.
    const auto field = [notice](const char* name) { return notice->findChild<QLineEdit*>(QLatin1String(name)); };
    const auto press = [notice](const char* name) {
        auto* b = notice->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    EXPECT_EQ(field("sim_num")->text(), QStringLiteral("5"));
    EXPECT_EQ(field("edtPlace")->text(), QStringLiteral("본 체육관"));
    EXPECT_EQ(field("edtAttire")->text(), QStringLiteral("도복"));
    // New is not offered on the notice screen.
    EXPECT_FALSE(notice->findChild<QPushButton*>(QStringLiteral("btnNew"))->isEnabled());

    // Making data before any query is refused with a prompt to query first.
    press("btnMakeData");
    EXPECT_EQ(texts(), QStringList{"자료를 조회하세요."});
    press("btnQuery");
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    // Issuing with the place emptied is refused, with the place named.
    field("edtPlace")->clear();
    press("btnIssue");
    EXPECT_EQ(texts().last(), QStringLiteral("심사장소를 입력하세요."));

    deliverTemplate(QStringLiteral("심사안내1.rpt"));
    field("edtPlace")->setText(QStringLiteral("구민회관"));
    notice->findChild<QPlainTextEdit*>(QStringLiteral("sim_Main"))->setPlainText(QStringLiteral("품새 태극 3장"));
    // The message count reaches 2, so a successful issue adds no message of its own.
    press("btnIssue");
    EXPECT_EQ(texts().size(), 2) << texts().join(QLatin1Char('|')).toStdString();
    // Each listed member gets one row carrying the place and the memo.
    EXPECT_EQ(data.column(QStringLiteral("SELECT f03 || ' ' || f08 || ' ' || 가정통신1 FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{"가나다 구민회관 품새 태극 3장", "라마바 구민회관 품새 태극 3장"}));

    // After issuing, making data writes the notice file and reports its path.
    press("btnMakeData");
    ASSERT_EQ(texts().size(), 3);
    EXPECT_TRUE(texts().last().endsWith(QStringLiteral(" 파일이 생성되었습니다."))) << texts().last().toStdString();
    EXPECT_EQ(shown.last().caption, QStringLiteral("심사 안내문 인쇄"));
    // The file lands under 인터넷통보자료/심사안내문 in the program folder.
    EXPECT_TRUE(QFile::exists(ProgramFolder::file(QStringLiteral("인터넷통보자료/심사안내문/심사안내문.txt"))));
}

}
