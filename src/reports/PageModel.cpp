/*
 * Reads texts back from laid-out pages and fills in page numbers once the whole document exists.
 * numberPages first counts the pages of each section, then rewrites the marks in text items.
 */
#include "reports/PageModel.h"

#include <algorithm>

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

// Tops within 0.01 mm count as one line and are ordered by left edge. The stable sort keeps list
// order for items at equal positions.
QStringList ReportPage::textsInReadingOrder() const
{
    QList<PageItem> sorted;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text)
            sorted << item;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageItem& a, const PageItem& b) {
        if (qAbs(a.rect.top() - b.rect.top()) > 0.01)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QStringList out;
    for (const PageItem& item : sorted)
        out << item.text;
    return out;
}

// Assumes each section's pages follow one another. For sections 0,0,1,1,1, the fourth page shows
// page 4 of 5 and section page 2 of 3. A section index with no pages of its own gets the next page
// as its first and a count of 0.
void ReportDocument::numberPages()
{
    QList<int> sectionFirst;
    QList<int> sectionCount;
    for (int i = 0; i < pages.size(); ++i) {
        const int section = pages[i].section;
        while (sectionFirst.size() <= section) {
            sectionFirst << i;
            sectionCount << 0;
        }
        ++sectionCount[section];
    }
    const QString total = QString::number(pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        const int section = pages[i].section;
        for (PageItem& item : pages[i].items) {
            if (item.kind != PageItem::Kind::Text)
                continue;
            // The four marks are consecutive code points, so one range check finds any of them
            // before the replacements run.
            const bool marked = std::any_of(item.text.cbegin(), item.text.cend(), [](QChar c) {
                return c.unicode() >= PageMarks::kPage && c.unicode() <= PageMarks::kSectionPages;
            });
            if (!marked)
                continue;
            item.text.replace(QChar(PageMarks::kPage), QString::number(i + 1))
                .replace(QChar(PageMarks::kPages), total)
                .replace(QChar(PageMarks::kSectionPage), QString::number(i - sectionFirst[section] + 1))
                .replace(QChar(PageMarks::kSectionPages), QString::number(sectionCount[section]));
        }
    }
}
