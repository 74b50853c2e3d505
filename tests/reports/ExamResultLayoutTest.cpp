// The scoring result list of a dojang exam ("심사 결과"), laid out from the
// Print rows its screen writes: the header carries the date, the exam number
// and the item labels; each line the result word the stored average gives.
#include "datastore/Query.h"
#include "exams/ExamResultPrint.h"
#include "exams/ScoreSheet.h"
#include "exams/ExamNotice.h"
#include "reports/ReportData.h"
#include "reports/ReportJob.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"
#include "support/PageGeometry.h"
#include "support/TestData.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ExamResultLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every page must end with this dojang name.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
        // The header shows only the first three characters of this renamed item, 기본동.
        data.exec(QStringLiteral("UPDATE T_심사항목 SET 심사항목명 = '기본동작연습' WHERE 심사항목코드 = 'E3'"));
    }
    void result(int i, const QString& grade, int average, const QString& date = QStringLiteral("2009-03-10"), int exam = 3)
    {
        // i = 1 gives member number 200800001.
        const QString number = QStringLiteral("2008%1").arg(i, 5, 10, QLatin1Char('0'));
        // INSERT OR IGNORE keeps an existing member with the same number instead of failing.
        data.exec(QStringLiteral("INSERT OR IGNORE INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드) VALUES ('%1', '회원%2', '03', '%3')")
                      .arg(number)
                      .arg(i)
                      .arg(grade));
        // The average is written to both E1 and 평균, and 출석률 is -1, so each line is expected to
        // show the average, four zeros, -1, 0 and the average again.
        Query insert(data.session(), QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드, E1, 출석률, 평균) "
                                                    "VALUES (:n, :d, :e, '체육관', :g, :a, -1, :a)"));
        insert.setText(QStringLiteral("n"), number).setText(QStringLiteral("d"), date).setInt(QStringLiteral("e"), exam);
        insert.setText(QStringLiteral("g"), grade).setInt(QStringLiteral("a"), average);
        insert.exec();
    }
    ReportDocument render()
    {
        // Writes the Print rows for the exam of 2009-03-10 numbered 3 and returns the header
        // values passed to the layout.
        const QVariantHash header = ExamResultPrint::write(data.session(), QDate(2009, 3, 10), 3);
        return ReportJob::build(data.session(), {ExamResultPrint::kLayout, {}, {}, 0, header});
    }

    TestData data;
};

TEST_F(ExamResultLayoutTest, OnePageShowsTheHeaderTheLinesAndTheDojang)
{
    result(1, QStringLiteral("06"), 75);
    result(2, QStringLiteral("05"), 40);
    result(3, QStringLiteral("06"), 80, QStringLiteral("2009-03-11"));   // another date
    result(4, QStringLiteral("06"), 80, QStringLiteral("2009-03-10"), 2); // another exam
    const ReportDocument document = render();
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_EQ(document.title, QStringLiteral("승급채점 결과"));
    QStringList texts = document.pages[0].textsInReadingOrder();
    // Empty text items are dropped so the expected list holds only visible text.
    texts.removeAll(QString());
    // Members 3 and 4 are absent because their date or exam number differs. 회원2 (average 40) is
    // numbered 1 and marked 불 ahead of 회원1 (average 75), which is marked 합.
    EXPECT_EQ(texts, (QStringList{"심사 결과", "No. 1", "심사 일자 : 2009-03-10", "3회", "번호", "이 름", "부  명", "전  급",
                                  "현  급", "품새", "겨루기", "기본동", "발차기", "격파", "예절", "출석", "승벌", "평균",
                                  "심사결과", "1", "회원2", "초등 1시부", "6급", "6급", "40", "0", "0", "0", "0", "0", "-1",
                                  "0", "40", "불", "2", "회원1", "초등 1시부", "6급", "5급", "75", "0", "0", "0", "0", "0",
                                  "-1", "0", "75", "합", "청룡태권도장"}));
}

TEST_F(ExamResultLayoutTest, ThreeHundredLinesRunOverNumberedPagesAndReachThePdf)
{
    // The grade code is 1 + i % 10 padded to two digits: i = 1 gives 02 and i = 10 gives 01. The
    // average is 0 when i is a multiple of 7, otherwise 50 + i % 40; for example, i = 7 gives 0
    // and i = 8 gives 58.
    for (int i = 1; i <= 300; ++i)
        result(i, QStringLiteral("%1").arg(1 + i % 10, 2, 10, QLatin1Char('0')), i % 7 == 0 ? 0 : 50 + i % 40);
    const ReportDocument document = render();
    ASSERT_GT(document.pages.size(), 5);
    int lines = 0;
    for (int p = 0; p < document.pages.size(); ++p) {
        const QStringList texts = document.pages[p].textsInReadingOrder();
        // Page p must carry the number "No. p + 1", so pages are numbered from 1 in order.
        EXPECT_TRUE(texts.contains(QStringLiteral("No. %1").arg(p + 1))) << p;
        EXPECT_EQ(texts.last(), QStringLiteral("청룡태권도장")) << p;
        // The regex is anchored, so only whole result words count. A total of 300 means every line
        // appears on exactly one page.
        lines += int(texts.filter(QRegularExpression(QStringLiteral("^(합|불|심사불참)$"))).size());
    }
    EXPECT_EQ(lines, 300);
    const QString pdf = data.folder() + QStringLiteral("/exam.pdf");
    // The written PDF must exceed 10000 bytes, so the pages were actually painted.
    ASSERT_TRUE(ReportPainter::writePdf(document, pdf));
    EXPECT_GT(QFile(pdf).size(), 10000);
}

}

namespace {

// The delivered score sheet: 35 lines a page, the last page filled with
// blank lines, the item names over the score columns, all inside the page.
TEST(ScoreSheetTemplate, ThirtySixMembersFillTwoPagesTheLastToThirtyFourLines)
{
    TestData data;
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
    // Thirty-six members with the same grade code. The sheet prints 6급 on each member's line, so
    // counting 6급 counts member lines.
    for (int i = 1; i <= 36; ++i)
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 입관일, 생년월일) VALUES ('2008%1', '회원%2', '05', "
                                 "'2008-01-01', '2001-02-03')")
                      .arg(i, 5, 10, QLatin1Char('0'))
                      .arg(i));
    ScoreSheet::fill(data.session(), {QDate(2009, 3, 14)});
    const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/심사채점.rpt"));
    const ReportRows rows = ReportData::fetch(data.session(), layout);
    const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
    ASSERT_EQ(document.pages.size(), 2);
    const QRectF content = layout.contentRect();
    for (int p = 0; p < 2; ++p) {
        const QStringList texts = document.pages[p].textsInReadingOrder();
        // The first page holds 35 member lines and the second the remaining one.
        EXPECT_EQ(texts.count(QStringLiteral("6급")), p == 0 ? 35 : 1) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("품새"))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("청룡태권도장"))) << p;
        // Pages are numbered in the form "1 / 2".
        EXPECT_TRUE(texts.contains(QStringLiteral("%1 / 2").arg(p + 1))) << p;
        for (const PageItem& item : document.pages[p].items)
            EXPECT_TRUE(inside(content, item.rect)) << item.text.toStdString();
    }
    // The last page is filled to 34 lines: its last blank line is numbered 69.
    EXPECT_TRUE(document.pages[1].textsInReadingOrder().contains(QStringLiteral("69")));
    // The blank lines stop at 69 and do not run on to a 70th line.
    EXPECT_FALSE(document.pages[1].textsInReadingOrder().contains(QStringLiteral("70")));
}

}

namespace {

// Both notice templates put two notices on a page, inside the page, each
// with its member's name and every line of the content.
TEST(ExamNoticeTemplates, TwoNoticesAPageWithTheirContent)
{
    TestData data;
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
    // The members are numbered 200800001 to 200800003.
    for (int i = 1; i <= 3; ++i)
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드) VALUES ('20080000%1', '회원%1', '05', '03')").arg(i));
    // The content has two lines. The second, "겨루기 1분 2회전", must appear as its own text item.
    ExamNotice::fillPrint(data.session(), {"200800001", "200800002", "200800003"},
                          {QDate(2009, 3, 14), QTime(14, 0), QStringLiteral("12"), QStringLiteral("본 체육관"), QStringLiteral("도복"),
                           QStringLiteral("품새 태극 3장\n겨루기 1분 2회전")});
    for (const char* name : {"심사안내1.rpt", "심사안내2.rpt"}) {
        const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name));
        const ReportRows rows = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
        // Three notices at two a page need two pages.
        ASSERT_EQ(document.pages.size(), 2) << name;
        const QStringList first = document.pages[0].textsInReadingOrder();
        EXPECT_FALSE(first.filter(QStringLiteral("회원1")).isEmpty()) << name;
        EXPECT_FALSE(first.filter(QStringLiteral("회원2")).isEmpty()) << name;
        // The third member's notice must fall on the second page.
        EXPECT_TRUE(first.filter(QStringLiteral("회원3")).isEmpty()) << name;
        EXPECT_TRUE(first.contains(QStringLiteral("겨루기 1분 2회전"))) << name;
        EXPECT_TRUE(first.contains(QStringLiteral("본 체육관"))) << name;
        // Every item on both pages must stay inside the template's content rectangle.
        const QRectF content = layout.contentRect();
        for (const ReportPage& page : document.pages)
            for (const PageItem& item : page.items)
                EXPECT_TRUE(inside(content, item.rect)) << name << " " << item.text.toStdString();
    }
}

}
