/*
 * Drives a report preview window through the printer entry point and checks page navigation, zoom
 * and a missing template. SetUp swaps the message presenter for one that records each text and
 * answers Ok, then inserts rows that the expected page counts rest on. TearDown clears the
 * presenter.
 */
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Recording instead of showing lets each test assert that no message appeared, or exactly
        // which one did.
        Messages::setPresenter([this](const Messages::Shown& shown, QMessageBox::StandardButtons) {
            messages << shown.text;
            return QMessageBox::Ok;
        });
        // All sixty rows share one date; the loop value fills the 순번 column only. The tests expect
        // these rows to make three pages.
        for (int day = 1; day <= 60; ++day)
            data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 입금액, 출금액) VALUES ('2009-03-05', %1, '수련비', 1000, 0)").arg(day));
    }
    void TearDown() override { Messages::setPresenter({}); }

    TestData data;
    QStringList messages;
};

TEST_F(ReportPreviewTest, PreviewPagesThroughTheReportAndZooms)
{
    ReportRequest request{QStringLiteral("DailySettlementScreen"), QStringLiteral("일일정산표"), {}, ReportRequest::Preview,
                          {{QStringLiteral("일자"), QStringLiteral("2009-03-05")}}};
    const ReportPrinter::Started started = ReportPrinter::run(nullptr, data.session(), request);
    EXPECT_EQ(started.outcome, ReportPrinter::Outcome::Previewed);
    // The test owns the returned window and deletes it at the end.
    ReportPreview* preview = started.preview;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("일일정산표"));
    auto* page = preview->findChild<QLabel*>(QStringLiteral("lblPage"));
    // The label counts from 1, while currentPage() counts from 0.
    EXPECT_EQ(page->text(), QStringLiteral("1 / 3"));

    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnLast")), Qt::LeftButton);
    EXPECT_EQ(page->text(), QStringLiteral("3 / 3"));
    // Next on the last page stays there, so the index remains 2.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 2);
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
    // Previous on the first page likewise stays at 0.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnPrevious")), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 0);

    auto* view = preview->findChild<QLabel*>(QStringLiteral("lblPageView"));
    const int width = view->pixmap().width();
    preview->findChild<QComboBox*>(QStringLiteral("cboZoom"))->setCurrentIndex(5);   // 200%
    // A tolerance of two pixels allows for rounding when the page is scaled.
    EXPECT_NEAR(view->pixmap().width(), 2 * width, 2);
    EXPECT_TRUE(messages.isEmpty());
    delete preview;
}

TEST_F(ReportPreviewTest, AMissingTemplateIsAMessageNotAWindow)
{
    // A failed run returns no window and reports the template's file name in a single message.
    const ReportPrinter::Started started = ReportPrinter::run(nullptr, data.session(), {QStringLiteral("REPORT\\chulsuk9.rpt"), {}, {}, 0, {}});
    EXPECT_EQ(started.outcome, ReportPrinter::Outcome::Failed);
    EXPECT_EQ(started.preview, nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("chulsuk9.rpt"))) << messages[0].toStdString();
}

}
