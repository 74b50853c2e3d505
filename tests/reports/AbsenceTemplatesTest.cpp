// The two absence lists rendered over Print as the attendance screen fills
// it: every row in list order, the dojang and period in each page's head,
// nothing outside the printable area, and the count under the last row.
#include "attendance/AbsenceLists.h"
#include "reports/PageModel.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "support/PageGeometry.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace AbsenceLists;

// Each test reads its template from the report folder under QUENMAR_SOURCE_DIR by file name, so
// the template files in the source tree are the ones rendered.
ReportTemplate deliveredTemplate(const char* name)
{
    return ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name));
}

QList<Status> statusRows(int count)
{
    QList<Status> rows;
    // Member numbers are 2009010 followed by the index padded to two digits: i = 7 gives 200901007
    // and i = 45 gives 200901045. Names run 회원1, 회원2 and so on, and every row has the same class,
    // join date, phone and day lists.
    for (int i = 1; i <= count; ++i)
        rows << Status{QStringLiteral("2009010%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("회원%1").arg(i),
                       QStringLiteral("초등 1시부"), QStringLiteral("2009-01-05"), QStringLiteral("555-1234"),
                       QStringLiteral("02 03 "), QStringLiteral("03 17 24 ")};
    return rows;
}

QList<Absence> absenceRows(int count)
{
    QList<Absence> rows;
    // All rows carry the absence date 2009-03-10 and the join date 2009-01-05. The daily-list test
    // counts the first of these to confirm there is one line per row.
    for (int i = 1; i <= count; ++i)
        rows << Absence{QStringLiteral("2009010%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("회원%1").arg(i),
                        QStringLiteral("2009-01-05"), QStringLiteral("초등 1시부"), QStringLiteral("555-1234"),
                        QStringLiteral("02 "), QStringLiteral("2009-03-10"), QStringLiteral("질병"), QString(),
                        QString(), QString()};
    return rows;
}

class AbsenceTemplates : public ::testing::Test {
protected:
    // Loads the named template, fetches its rows from the test session and lays them out. Any item
    // outside the content rectangle fails the test without stopping it. Each rect is normalized
    // first, so an item with negative width or height is judged by its real extent.
    ReportDocument render(const char* name)
    {
        const ReportTemplate layout = deliveredTemplate(name);
        const ReportRows rows = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
        const QRectF content = layout.contentRect();
        for (const ReportPage& page : document.pages)
            for (const PageItem& item : page.items)
                EXPECT_TRUE(inside(content, item.rect.normalized())) << name << ": '" << item.text.toStdString() << "'";
        return document;
    }
    // Joins the texts of the pages in page order, so a position in the result follows the
    // document's order across pages.
    QStringList allTexts(const ReportDocument& document)
    {
        QStringList texts;
        for (const ReportPage& page : document.pages)
            texts << page.texts();
        return texts;
    }

    // The print helpers and render use this same session, so the rows the helpers write are the
    // ones the fetch reads.
    TestData data;
};

TEST_F(AbsenceTemplates, TheStatusListPrintsEveryMemberWithThePeriodOnEachPage)
{
    // Forty-five rows for March 2009 are more than one page holds, and the test requires exactly
    // two pages.
    printStatus(data.session(), statusRows(45), QDate(2009, 3, 1), QDate(2009, 3, 31), QStringLiteral("한울 태권도"));
    const ReportDocument document = render("결석현황.rpt");
    ASSERT_EQ(document.pages.size(), 2);
    for (const ReportPage& page : document.pages) {
        EXPECT_TRUE(page.texts().contains(QStringLiteral("한울 태권도")));
        // The period line must match exactly, including its trailing space.
        EXPECT_TRUE(page.texts().contains(QStringLiteral("기간 : 2009-03-01 ~ 2009-03-31 ")));
    }
    const QStringList texts = allTexts(document);
    // indexOf returns -1 for a missing name. Starting from -1 and requiring each index to exceed
    // the one before therefore fails both for a missing member and for one printed out of order.
    // indexOf compares whole texts, so 회원1 does not match 회원10.
    int previous = -1;
    for (int i = 1; i <= 45; ++i) {
        const int at = int(texts.indexOf(QStringLiteral("회원%1").arg(i)));
        EXPECT_GT(at, previous) << i;
        previous = at;
    }
    // This is the last field of every status row, so finding it shows the rightmost column is
    // printed.
    EXPECT_TRUE(texts.contains(QStringLiteral("03 17 24 ")));
    // The count is checked only on the last page, where it follows the last row.
    EXPECT_TRUE(document.pages.last().texts().contains(QStringLiteral("인원 45 명")));
}

TEST_F(AbsenceTemplates, TheDailyListPrintsEachAbsenceAndTheirCount)
{
    printAbsences(data.session(), absenceRows(3), QStringLiteral("한울 태권도"));
    const ReportDocument document = render("일일결석.rpt");
    // Three absences fit on a single page.
    ASSERT_EQ(document.pages.size(), 1);
    const QStringList texts = document.pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("한울 태권도")));
    // Only the absence dates are 2009-03-10, so three matches mean one line for each row.
    EXPECT_EQ(texts.count(QStringLiteral("2009-03-10")), 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("회원3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("결석 3 건")));
}

}
