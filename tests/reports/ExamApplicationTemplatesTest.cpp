// The eight exam application templates of report/ over the Print lines the
// application screen writes: one page a member, everything inside the page,
// the plain-paper form with its captions and the printed-form version with
// the values alone, at the same places.
#include "exams/ExamApplication.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"
#include "support/PageGeometry.h"
#include "support/TestData.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace ExamApplication;

namespace {

class ExamApplicationTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dojang name is expected letter-spaced on the first page as 청     룡     태     권     도
        // 장.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 학년) VALUES "
                                 "('200800001', '김하늘', '05', '03', '초등 3'), ('200800002', '이바다', '10', '04', '초등 6')"));
        // The application rows for 14 March 2009 are read once per test. Every render call fills
        // Print from these same rows.
        rows = list(data.session(), {{}, QDate(2009, 3, 14), true});
    }
    ReportDocument render(Design design, Style style, const QString& memo)
    {
        Form form;
        form.date = QDate(2009, 3, 14);
        form.time = QTime(10, 0);
        form.number = QStringLiteral("12");
        form.place = QStringLiteral("본 체육관");
        form.attire = QStringLiteral("도복");
        form.fee = 30000;
        form.closingMonth = QStringLiteral("3");
        form.closingDay = QStringLiteral("7");
        form.memo = memo;
        form.design = design;
        form.style = style;
        // Both members are printed, so every template must give two pages, one for each member.
        fillPrint(data.session(), rows, {"200800001", "200800002"}, form);
        const QString name = templateOf(design, style).file;
        // The loaded template is kept in the fixture so the test can check items against its
        // content rectangle. Each render call replaces it.
        layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + name);
        const ReportRows read = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, read.rows, read.extra);
        // The optional PDF is named after the template file, so the eight outputs do not overwrite
        // one another.
        const QString folder = qEnvironmentVariable("QUENMAR_PRINTOUT_DIR");
        if (!folder.isEmpty())
            ReportPainter::writePdf(document, folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return document;
    }

    TestData data;
    QList<Row> rows;
    ReportTemplate layout;
};

TEST_F(ExamApplicationTemplatesTest, EachDesignPrintsOnePageAMemberInBothStyles)
{
    // Ten memo lines with filler lines in the middle. Both the first line and "열째 줄" must appear,
    // so the memo is not cut off.
    const QString memo = QStringLiteral("1. 품새 : 태극 5장\n2. 겨루기 : 1분 2회전\n3. 준비물 : 도복, 띠\n4\n5\n6\n7\n8\n9\n열째 줄");
    // Four designs in two styles make the eight templates.
    for (Design design : {Design::AreaEvaluation, Design::ContentAndEvaluation, Design::ScoringAndResult, Design::AreaGuide}) {
        // Keyed by int(style); each entry collects the top-left corners of the "5급" items on the
        // first page.
        QMap<int, QList<QPointF>> placesOfGrade;
        for (Style style : {Style::Form, Style::Forms}) {
            const ReportDocument document = render(design, style, memo);
            const QString name = templateOf(design, style).file;
            ASSERT_EQ(document.pages.size(), 2) << name.toStdString();
            const QStringList first = document.pages[0].textsInReadingOrder();
            for (const char* value : {"김하늘", "5급", "12", "품새", "1. 품새 : 태극 5장", "열째 줄", "청     룡     태     권     도     장"})
                EXPECT_FALSE(first.filter(QString::fromUtf8(value)).isEmpty()) << name.toStdString() << " " << value;
            EXPECT_FALSE(document.pages[1].textsInReadingOrder().filter(QStringLiteral("이바다")).isEmpty()) << name.toStdString();
            // The captions are the printed form's; only plain paper carries them.
            EXPECT_EQ(first.filter(QStringLiteral("승 급 심 사")).isEmpty(), style == Style::Forms) << name.toStdString();
            EXPECT_EQ(first.filter(QStringLiteral("본 승급심사 신청서는 심사비와 함께 3월 7일 까지")).isEmpty(), style == Style::Forms)
                << name.toStdString();
            // With the sentence absent, the forms style prints the closing date 3월 7일 as a
            // separate item, built from closingMonth 3 and closingDay 7.
            EXPECT_EQ(first.contains(QStringLiteral("3월 7일")), style == Style::Forms) << name.toStdString();
            for (const PageItem& item : document.pages[0].items) {
                // Unlike the other render helpers, these rects are not normalized before the
                // containment check.
                EXPECT_TRUE(inside(layout.contentRect(), item.rect)) << name.toStdString() << " " << item.text.toStdString();
                if (item.text == QStringLiteral("5급"))   // the grade applied for
                    placesOfGrade[int(style)] << item.rect.topLeft();
            }
        }
        // Rules out a pass where both lists are empty.
        EXPECT_FALSE(placesOfGrade[int(Style::Form)].isEmpty()) << int(design);
        // The lists must match in count, order and position, so the value-only form lines up with
        // the captions of the printed form.
        EXPECT_EQ(placesOfGrade[int(Style::Form)], placesOfGrade[int(Style::Forms)]) << int(design);
    }
}

}
