// The fitness table printout over the rows its screen writes: the results of
// a look-up and the blank sheet of a test day, one template told apart by f40.
#include "fitness/FitnessSheet.h"
#include "reports/PageModel.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "support/TestData.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Tolerance for the containment check, so items lying exactly on the content edge pass despite
// rounding.
constexpr double kEps = 1e-6;

// Fixture that builds 25 rows in memory; nothing reaches the database until a test passes them to
// FitnessSheet.
class FitnessSheetLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한빛태권도'"));
        for (int i = 1; i <= 25; ++i) {
            FitnessTests::Row row;
            // Zero-padded to two digits, so the checks for 수련생01, 수련생20 and 수련생25 each match
            // exactly one name.
            row.name = QStringLiteral("수련생%1").arg(i, 2, 10, QLatin1Char('0'));
            row.divisionCode = QStringLiteral("03");
            row.divisionName = QStringLiteral("초등1");
            row.date = QStringLiteral("2009-03-10");
            // Row 1 has 131.0 in the first measure; 300.25 and 99.95 test rounding to one decimal,
            // expected as 300.3 and 100.0.
            row.measures.values[0] = 130.0 + i;
            row.measures.values[7] = 300.25;
            row.measures.obesity = 99.95;
            rows << row;
        }
    }
    // Loads cheryuk.rpt, fetches its rows and lays them out, then checks that every item lies
    // inside the content rectangle within kEps.
    ReportDocument render()
    {
        const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/cheryuk.rpt"));
        const ReportRows fetched = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, fetched.rows, fetched.extra);
        const QRectF content = layout.contentRect();
        for (const ReportPage& page : document.pages)
            for (const PageItem& item : page.items) {
                const QRectF r = item.rect.normalized();
                EXPECT_TRUE(r.left() >= content.left() - kEps && r.right() <= content.right() + kEps && r.top() >= content.top() - kEps
                            && r.bottom() <= content.bottom() + kEps)
                    << item.text.toStdString();
            }
        return document;
    }
    // Keeps text items only and strips all whitespace, so '부명:초등1' matches whatever spacing the
    // template puts around the colon or the value.
    static QStringList texts(const ReportPage& page)
    {
        QStringList out;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text)
                out << QString(item.text).remove(QRegularExpression(QStringLiteral("\\s")));
        return out;
    }

    TestData data;
    QList<FitnessTests::Row> rows;
};

TEST_F(FitnessSheetLayout, ResultsTableShowsTheValuesUnderTheItemHeadings)
{
    // The division name is passed with leading spaces; the checks cannot show whether they are
    // trimmed, since texts() strips whitespace.
    FitnessSheet::writeResults(data.session(), rows, QStringLiteral("  초등1"));
    const ReportDocument document = render();
    // 25 rows fill two pages: the first ends before 수련생20, and the second repeats the item
    // headings.
    ASSERT_EQ(document.pages.size(), 2);
    const QStringList first = texts(document.pages[0]);
    for (const char* expected : {"체력측정결과표", "부명:초등1", "신장", "1000m", "비만도", "수련생01", "131.0", "300.3", "100.0",
                                 "2009-03-10", "한빛태권도", "1/2"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(first.contains(QStringLiteral("수련생20")));
    // A results sheet carries no test-day label.
    EXPECT_FALSE(first.filter(QStringLiteral("측정일자:")).size());
    const QStringList second = texts(document.pages[1]);
    EXPECT_TRUE(second.contains(QStringLiteral("수련생25")));
    EXPECT_TRUE(second.contains(QStringLiteral("신장")));
    for (const ReportPage& page : document.pages)
        EXPECT_FALSE(texts(page).contains(QStringLiteral("zzzzzzzz")));
}

// Three rows fit one page. The blank sheet prints the names, the division and the test day, but no
// measured values and not the results title.
TEST_F(FitnessSheetLayout, BlankSheetCarriesNamesAndTheDayButNoValues)
{
    FitnessSheet::writeBlank(data.session(), rows.mid(0, 3), QStringLiteral("초등부"), QDate(2009, 4, 1));
    const ReportDocument document = render();
    ASSERT_EQ(document.pages.size(), 1);
    const QStringList page = texts(document.pages[0]);
    for (const char* expected : {"체력측정표", "부명:초등부", "측정일자:2009-04-01", "수련생03", "신장"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    for (const char* absent : {"131.0", "100.0", "체력측정결과표"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(absent))) << absent;
}

}
