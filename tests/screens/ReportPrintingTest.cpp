/*
 * Runs the daily settlement report to paper, through a test printer that writes a PDF into the
 * test data folder. SetUp records messages with their details, answers the print dialog with a
 * counter and a settable flag, redirects the printer, and seeds sixty rows. pagesOnPaper reads
 * that file back to count printed pages. The tests cover direct printing, printing from the
 * preview, a failing printer, a broken template and a cancelled long query.
 */
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The printer is a PDF file; the dialog is answered by the test.
class ReportPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages::setPresenter([this](const Messages::Shown& shown, QMessageBox::StandardButtons) {
            messages << shown.text;
            details << shown.detail;
            return QMessageBox::Ok;
        });
        // Each dialog shown is counted, and dialogAnswer decides whether it reads as accepted.
        ReportPrinter::setDialogAnswer([this](QPrinter&) {
            ++dialogs;
            return dialogAnswer;
        });
        ReportPrinter::setTestPrinter(paper);
        for (int n = 1; n <= 60; ++n)
            data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 입금액, 출금액) VALUES ('2009-03-05', %1, '수련비', 1000, 0)").arg(n));
    }
    void TearDown() override
    {
        Messages::setPresenter({});
        ReportPrinter::setDialogAnswer({});
        ReportPrinter::setTestPrinter({});
    }

    // Only the destination varies; the date parameter matches the seeded rows.
    ReportRequest request(int destination) const
    {
        return {QStringLiteral("DailySettlementScreen"), QStringLiteral("일일정산표"), {}, destination, {{QStringLiteral("일자"), QStringLiteral("2009-03-05")}}};
    }

    // An absent or unreadable file gives 0, so "nothing printed" and "no file written" read the
    // same.
    int pagesOnPaper() const
    {
        QFile file(paper);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        // [^s] skips the /Pages tree node, so only single page objects are counted.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    TestData data;
    // This relies on data being declared, and so built, before paper; swapping the two members
    // would call folder() on an unbuilt object.
    const QString paper = data.folder() + QStringLiteral("/printer.pdf");
    QStringList messages;
    QStringList details;
    int dialogs = 0;
    bool dialogAnswer = true;
};

TEST_F(ReportPrintingTest, DestinationPrinterPrintsEveryPageWithoutADialog)
{
    const ReportPrinter::Started started = ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Printer));
    EXPECT_EQ(started.outcome, ReportPrinter::Outcome::Printed);
    EXPECT_EQ(started.preview, nullptr);
    // The Printer destination must print without asking.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(pagesOnPaper(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(ReportPrintingTest, ThePreviewSignalsOnlyWhenPaperComesOut)
{
    const ReportPrinter::Started started = ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Preview));
    ASSERT_EQ(started.outcome, ReportPrinter::Outcome::Previewed);
    std::unique_ptr<ReportPreview> preview(started.preview);
    QSignalSpy printed(preview.get(), &ReportPreview::printed);
    auto* print = preview->findChild<QPushButton*>(QStringLiteral("btnPrint"));

    // A refused dialog must leave no file and emit no printed signal.
    dialogAnswer = false;
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(pagesOnPaper(), 0);

    dialogAnswer = true;
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(printed.count(), 1);
    EXPECT_EQ(pagesOnPaper(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportPrintingTest, APrinterErrorIsAMessageAndAFailure)
{
    // The subfolder is never created, so the PDF cannot be written there.
    const QString broken = data.folder() + QStringLiteral("/꺼진프린터/printer.pdf");
    ReportPrinter::setTestPrinter(broken);
    EXPECT_EQ(ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Printer)).outcome, ReportPrinter::Outcome::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("인쇄하지 못했습니다"))) << messages[0].toStdString();

    // The preview still opens with the broken printer; printing from it fails with a second
    // message and no signal.
    std::unique_ptr<ReportPreview> preview(ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Preview)).preview);
    QSignalSpy printed(preview.get(), &ReportPreview::printed);
    preview->printDocument();
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(messages.size(), 2);
}

// A template that cannot run is a message naming it, in Korean, with what
// the engine said behind the details; nothing is printed.
TEST_F(ReportPrintingTest, ATemplateErrorNamesTheTemplateWithTheEngineWordsAsDetail)
{
    QDir().mkpath(data.folder() + QStringLiteral("/report"));
    QFile file(data.folder() + QStringLiteral("/report/없는칸.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The query names a column that does not exist, so the template fails when run.
    file.write(R"({ "data": { "sql": "SELECT nosuch AS f01 FROM Print" }, "detail": { "height": 5, "elements": [ { "field": "f01", "at": [0, 0, 50, 5] } ] } })");
    file.close();
    const ReportRequest broken{QStringLiteral("REPORT\\없는칸.rpt"), {}, {}, ReportRequest::Printer, {}};
    EXPECT_EQ(ReportPrinter::run(nullptr, data.session(), broken).outcome, ReportPrinter::Outcome::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("보고서 양식 없는칸.rpt 의 data.sql 에 없는 칸 'nosuch'"))) << messages[0].toStdString();
    // The engine's own wording stays in the detail, not in the main text.
    EXPECT_TRUE(details[0].contains(QStringLiteral("no such column"))) << details[0].toStdString();
    EXPECT_EQ(pagesOnPaper(), 0);
}

// The busy box stops a statement that would run on: nothing is printed and
// no message follows the person's own stop.
TEST_F(ReportPrintingTest, TheBusyBoxStopsAnEndlessTemplate)
{
    QDir().mkpath(data.folder() + QStringLiteral("/report"));
    QFile file(data.folder() + QStringLiteral("/report/끝없음.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The recursive query has no end, and its filter lets through only one row in every hundred
    // thousand, so it runs on until something stops it.
    file.write(R"({ "data": { "sql": "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) SELECT x FROM r WHERE x % 100000 = 0" },
                  "detail": { "height": 5, "elements": [ { "field": "x", "at": [0, 0, 50, 5] } ] } })");
    file.close();
    ReportRequest endless{QStringLiteral("끝없음.rpt"), {}, {}, ReportRequest::Printer, {}};
    // The thirty second limit is above the twenty second check below, so only the busy box's
    // cancel can make the test pass.
    endless.limit.maxTime = std::chrono::milliseconds(30000);
    int boxesSeen = 0;
    // Every 50 ms, this looks for a visible progress dialog and cancels it, standing in for a
    // person pressing Stop.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(widget); box && box->isVisible()) {
                ++boxesSeen;
                box->cancel();
            }
    });
    stopper.start(50);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ReportPrinter::run(nullptr, data.session(), endless).outcome, ReportPrinter::Outcome::Cancelled);
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_GE(boxesSeen, 1);
    // A cancel by the person is not reported as an error.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(pagesOnPaper(), 0);
    // The busy cursor must be restored even when the run is cancelled.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}
