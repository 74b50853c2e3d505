// The grade certificate templates of report/ over Print rows filled by the
// numbering rule, as the grade-certificate screen fills them.
#include "exams/GradeCertificates.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"
#include "support/TestData.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Lays out a template over the session's Print rows. Only when QUENMAR_PRINTOUT_DIR is set does it
// also write the result as <name>.pdf in that folder for inspection.
ReportDocument delivered(TestData& data, const char* name)
{
    const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name));
    const ReportRows rows = ReportData::fetch(data.session(), layout);
    const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
    const QString folder = qEnvironmentVariable("QUENMAR_PRINTOUT_DIR");
    if (!folder.isEmpty())
        ReportPainter::writePdf(document, folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".pdf"));
    return document;
}

// Joins the page's texts in reading order with '|' and removes plain spaces only, so a whole page
// compares as one string.
QString squeezed(const ReportPage& page)
{
    return page.textsInReadingOrder().join(QLatin1Char('|')).remove(QRegularExpression(QStringLiteral("[ ]")));
}

TEST(GradeCertificatePrintouts, OnePagePerCertificateInBothStyles)
{
    TestData data;
    // The counter stands at 41, so the two certificates issued get numbers 42 and 43, one page
    // each in both styles.
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 급증발부 = 41"));
    GradeCertificates::issue(data.session(),
                             {{QStringLiteral("홍길동"), QStringLiteral("6급"), QStringLiteral("2001-03-05")},
                              {QStringLiteral("김철수"), QStringLiteral("1품"), QString()}},
                             QStringLiteral("12"), QDate(2009, 3, 5));
    const ReportDocument formatted = delivered(data, "급증발부1.rpt");
    ASSERT_EQ(formatted.pages.size(), 2);
    EXPECT_EQ(squeezed(formatted.pages[0]),
              QStringLiteral("제|42|호|급증서|성명:|홍길동|생년월일:|2001년3월5일|취득급품:|6급|위사람은본체육관에서실시한제12회|"
                             "승급심사에합격하였으므로위급품을인정하여|이증서를수여함|2009년3월5일|한울태권도장|HanulTaekwondo|관장|김정훈"));
    const ReportDocument forms = delivered(data, "급증발부2.rpt");
    ASSERT_EQ(forms.pages.size(), 2);
    // The forms style prints only the values for pre-printed paper: number, name, grade, round and
    // date.
    EXPECT_EQ(squeezed(forms.pages[1]), QStringLiteral("43|김철수|1품|12|2009년3월5일"));
}

}
