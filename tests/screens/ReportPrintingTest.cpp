#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <QFile>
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
            return QMessageBox::Ok;
        });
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

    ReportRequest request(int destination) const
    {
        return {QStringLiteral("DailySettlementScreen"), QStringLiteral("일일정산표"), {}, destination, {{QStringLiteral("일자"), QStringLiteral("2009-03-05")}}};
    }

    int pagesOnPaper() const
    {
        QFile file(paper);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    TestData data;
    const QString paper = data.folder() + QStringLiteral("/printer.pdf");
    QStringList messages;
    int dialogs = 0;
    bool dialogAnswer = true;
};

TEST_F(ReportPrintingTest, DestinationPrinterPrintsEveryPageWithoutADialog)
{
    const ReportPrinter::Started started = ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Printer));
    EXPECT_EQ(started.outcome, ReportPrinter::Outcome::Printed);
    EXPECT_EQ(started.preview, nullptr);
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
    const QString broken = data.folder() + QStringLiteral("/꺼진프린터/printer.pdf");
    ReportPrinter::setTestPrinter(broken);
    EXPECT_EQ(ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Printer)).outcome, ReportPrinter::Outcome::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("인쇄하지 못했습니다"))) << messages[0].toStdString();

    std::unique_ptr<ReportPreview> preview(ReportPrinter::run(nullptr, data.session(), request(ReportRequest::Preview)).preview);
    QSignalSpy printed(preview.get(), &ReportPreview::printed);
    preview->printDocument();
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(messages.size(), 2);
}

}
