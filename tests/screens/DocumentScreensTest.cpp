/*
 * Drives the 양식출력 and 종합관리 document screens from their menu entries on a window started
 * 2009-03-05, checking which tables each preview, print, store, issue or delete writes. The
 * fixture seeds two members, sets the award counter to 41, copies three report templates into the
 * data folder's report directory and sends printing to a PDF file with a print dialog that always
 * accepts. Screens are looked up by class name through the opener and driven by clicking named
 * buttons; messages are read back through texts() and shown. TearDown deletes any report preview
 * left as a top-level window and clears the printer hooks before the base fixture tears down.
 */
#include "documents/ui/AwardCertificatesScreen.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DocumentScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드) VALUES "
                                 "('200903001', '홍길동', '03', '05'), ('200903002', '김철수', '04', '06')"));
        // The award counter starts at 41, so one print moves it to exactly 42.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = 41"));
        // The templates as installed beside the program.
        for (const char* name : {"수료증1.rpt", "수련명부.rpt", "관원증1.rpt"})
            QFile::copy(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name),
                        data.folder() + QStringLiteral("/report/") + QString::fromUtf8(name));
        // Printed pages go to the PDF file under the data folder instead of a device.
        ReportPrinter::setTestPrinter(paper);
        ReportPrinter::setDialogAnswer([](QPrinter&) { return true; });
        start(QDate(2009, 3, 5));
    }
    void TearDown() override
    {
        // Previews are separate top-level windows, so they are deleted here; otherwise they would
        // stay open into the next test.
        for (QWidget* preview : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(preview))
                delete preview;
        ReportPrinter::setTestPrinter({});
        ReportPrinter::setDialogAnswer({});
        MainWindowTest::TearDown();
    }
    // Returns the open instance the opener keeps under that class name, or null if none.
    QWidget* screen(const char* name) const { return main->opener().instance(QLatin1String(name)); }
    void click(QWidget* screen, const char* button) const
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Reads the award counter from the single 도장정보 row.
    int counter() { return data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt(); }

    // Initialised from data, so it relies on the base fixture's data member being constructed
    // first.
    const QString paper = data.folder() + QStringLiteral("/printer.pdf");
};

TEST_F(DocumentScreensTest, EachScreenOpensFromItsMenuEntry)
{
    // Each entry pairs a menu path with the class name under which the opener registers the screen
    // it opens.
    const QList<QPair<QStringList, const char*>> entries{
        {{QStringLiteral("양식출력"), QStringLiteral("상장발부")}, "AwardCertificatesScreen"},
        {{QStringLiteral("양식출력"), QStringLiteral("관원증발부")}, "MembershipCardsScreen"},
        {{QStringLiteral("양식출력"), QStringLiteral("수료증발부")}, "CompletionCertificatesScreen"},
        {{QStringLiteral("양식출력"), QStringLiteral("수련생명부")}, "TraineeRegisterScreen"},
        {{QStringLiteral("종합관리"), QStringLiteral("수료증발급현황조회")}, "CompletionCertificateLogScreen"},
    };
    for (const auto& [path, name] : entries) {
        QAction* entry = menuEntry(path);
        ASSERT_TRUE(entry && entry->isEnabled()) << name;
        entry->trigger();
        ASSERT_NE(screen(name), nullptr) << name;
        EXPECT_TRUE(screen(name)->isVisible()) << name;
    }
    // The award screen opens at a fixed size.
    EXPECT_EQ(screen("AwardCertificatesScreen")->size(), QSize(455, 247));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

TEST_F(DocumentScreensTest, PreviewsRecordNothingAndEachPrintRecordsTheAwardOnce)
{
    menuEntry({QStringLiteral("양식출력"), QStringLiteral("상장발부")})->trigger();
    QWidget* award = screen("AwardCertificatesScreen");
    // Printing before a name is chosen gives the name message and prints nothing.
    click(award, "btnPrint");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("성명을 선택하세요.")});
    award->findChild<Kit::CodeCombo*>(QStringLiteral("cboName"))->setCode(QStringLiteral("200903001"));
    // With a name but no award, preview asks for the award, under the screen's caption.
    click(award, "btnPreview");
    EXPECT_EQ(texts().last(), QStringLiteral("상장명을 선택하세요."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("상장발부"));
    // Code 07 is an award that is also a point item, as the comment on the T_벌점 check says.
    award->findChild<Kit::CodeCombo*>(QStringLiteral("cboAward"))->setCode(QStringLiteral("07"));

    // Three previews leave the counter at 41 and record no award.
    for (int i = 0; i < 3; ++i)
        click(award, "btnPreview");
    EXPECT_EQ(counter(), 41);
    EXPECT_EQ(data.count(QStringLiteral("T_상장지급")), 0);

    // One print raises the counter once and writes one award row plus one point row.
    click(award, "btnPrint");
    EXPECT_EQ(counter(), 42);
    EXPECT_EQ(data.count(QStringLiteral("T_상장지급")), 1);
    EXPECT_EQ(data.count(QStringLiteral("T_벌점")), 1);   // 모범상 is a point item

    // The preview's own print command records what it printed.
    ReportPreview* preview = nullptr;
    // The last preview window found is the one checked next.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<ReportPreview*>(widget))
            preview = candidate;
    ASSERT_NE(preview, nullptr);
    // Printing from the preview records a second award row but leaves the counter at 42, since the
    // preview already carries the number 41 it showed.
    preview->printDocument();
    EXPECT_EQ(data.count(QStringLiteral("T_상장지급")), 2);
    EXPECT_EQ(counter(), 42);   // that preview showed number 41
}

TEST_F(DocumentScreensTest, ACustomAwardShowsItsLinesAndKeepsThemOnStore)
{
    menuEntry({QStringLiteral("양식출력"), QStringLiteral("상장발부")})->trigger();
    QWidget* award = screen("AwardCertificatesScreen");
    // Code 10 is a custom award whose lines are shown for editing, filled from the stored text.
    award->findChild<Kit::CodeCombo*>(QStringLiteral("cboAward"))->setCode(QStringLiteral("10"));
    auto* line = award->findChild<Kit::TextField*>(QStringLiteral("edtLine1"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("위 어린이는 평소 태권도 수련에"));
    line->setValue(QStringLiteral("새 첫 줄"));
    // Store writes the edited first line back to that award's row.
    click(award, "btnStore");
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 상장내용1 FROM T_상장목록 WHERE 상장코드 = '10'")).toString(), QStringLiteral("새 첫 줄"));
    // Choosing a fixed award hides the lines and shows the notice label instead.
    award->findChild<Kit::CodeCombo*>(QStringLiteral("cboAward"))->setCode(QStringLiteral("01"));
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(award->findChild<QLabel*>(QStringLiteral("lblNotice"))->isVisible());
}

TEST_F(DocumentScreensTest, TheInquiryDeletesOnlyOnYes)
{
    data.exec(QStringLiteral("INSERT INTO T_수료증지급 (회원번호, 수료번호, 회원명, 지급일자) VALUES "
                             "('200903001', 21, '홍길동', '2009-03-05'), ('200903002', 22, '김철수', '2009-03-05')"));
    menuEntry({QStringLiteral("종합관리"), QStringLiteral("수료증발급현황조회")})->trigger();
    QWidget* inquiry = screen("CompletionCertificateLogScreen");
    // Delete before any query finds nothing selected.
    click(inquiry, "btnDelete");
    EXPECT_EQ(texts().last(), QStringLiteral("선택된 항목이 없습니다."));
    click(inquiry, "btnQuery");
    auto* grid = inquiry->findChild<QTableView*>(QStringLiteral("grdIssued"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(inquiry->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));

    // No and Cancel keep the row, so counts stay at 2; only Yes removes it from both the table and
    // the grid, and the same question names the member each time.
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes}) {
        answer = reply;
        // Row 1 is 김철수, the member named in the expected question.
        grid->selectRow(1);
        click(inquiry, "btnDelete");
        EXPECT_EQ(texts().last(), QStringLiteral("수련생명 \"김철수\" 을 삭제 하시겠습니까?"));
        EXPECT_EQ(data.count(QStringLiteral("T_수료증지급")), reply == QMessageBox::Yes ? 1 : 2);
        EXPECT_EQ(grid->model()->rowCount(), reply == QMessageBox::Yes ? 1 : 2);
    }
    EXPECT_EQ(inquiry->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 1"));

    // Ok only acknowledges the message that follows.
    answer = QMessageBox::Ok;
    // No issued certificate matches the name 박, so the query reports nothing found.
    inquiry->findChild<Kit::TextField*>(QStringLiteral("edtName"))->setValue(QStringLiteral("박"));
    click(inquiry, "btnQuery");
    EXPECT_EQ(texts().last(), QStringLiteral("검색된 항목이 없습니다."));
}

TEST_F(DocumentScreensTest, IssuingCompletionCertificatesNumbersTheTickedRows)
{
    // With the counter at 20 and both rows ticked, issuing numbers them 21 and 22 and leaves the
    // counter at 22.
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 수료증발부 = 20"));
    menuEntry({QStringLiteral("양식출력"), QStringLiteral("수료증발부")})->trigger();
    QWidget* issue = screen("CompletionCertificatesScreen");
    click(issue, "btnQuery");
    EXPECT_EQ(issue->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    click(issue, "btnIssue");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 수료번호 FROM T_수료증지급 ORDER BY 수료번호")),
              (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 수료증발부 FROM T_도장정보")).toInt(), 22);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

// Pages are placed by the row's position in the whole list, not among the
// ticked rows: with the middle row unticked they are 0 and 2.
TEST_F(DocumentScreensTest, AnUntickedMiddleRowLeavesItsPlaceAmongTheCertificatePages)
{
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드) VALUES ('200903003', '이영희', '03', '05')"));
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 수료증발부 = 20"));
    menuEntry({QStringLiteral("양식출력"), QStringLiteral("수료증발부")})->trigger();
    QWidget* issue = screen("CompletionCertificatesScreen");
    click(issue, "btnQuery");
    auto* list = issue->findChild<Kit::TickedList*>(QStringLiteral("lvList"));
    // Rows are listed by name, which puts 이영희 in the middle.
    ASSERT_EQ(list->topLevelItemCount(), 3);   // 김철수, 이영희, 홍길동
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    click(issue, "btnIssue");
    // Numbers follow the ticked rows (21, 22) while seqno keeps each row's list position, 0 for
    // 김철수 and 2 for 홍길동, leaving 1 unused; names are written with spaces between syllables.
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '|' || f01 || '|' || f02 FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{QStringLiteral("0|21|김 철 수"), QStringLiteral("2|22|홍 길 동")}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 수료증발부 FROM T_도장정보")).toInt(), 22);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

TEST_F(DocumentScreensTest, TheRegisterAndTheCardSheetsGoToTheirPreviews)
{
    menuEntry({QStringLiteral("양식출력"), QStringLiteral("수련생명부")})->trigger();
    QWidget* list = screen("TraineeRegisterScreen");
    click(list, "btnQuery");
    EXPECT_EQ(list->findChild<QTableView*>(QStringLiteral("grdList"))->model()->rowCount(), 2);
    // Printing the register writes one Print row per listed member.
    click(list, "btnPrint");
    EXPECT_EQ(data.count(QStringLiteral("Print WHERE seqno < 100000")), 2);

    menuEntry({QStringLiteral("양식출력"), QStringLiteral("관원증발부")})->trigger();
    // The card sheet's preview writes its two rows with that issue-date value, which the count
    // filters on.
    click(screen("MembershipCardsScreen"), "btnPreview");
    EXPECT_EQ(data.count(QStringLiteral("Print WHERE 발부일자 = '00000001'")), 2);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

}
