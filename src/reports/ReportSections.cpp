/*
 * Builds one document out of several layouts. It walks the sections in order and skips those whose
 * visibility condition fails on the parameters. For each remaining section it uses the inline
 * layout, or loads the layout by name, then fetches that layout's rows and lays them out without
 * page numbers. Each page is tagged with the section's position, and all pages are numbered once
 * at the end.
 */
#include "reports/ReportSections.h"

#include "reports/Expression.h"
#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/ReportLayout.h"

namespace ReportSections {
namespace {

bool shown(const ReportSection& section, const QVariantHash& params)
{
    if (section.visible.isEmpty())
        return true;
    // Keys are lower-cased into a copy, so a parameter passed as "Year" is seen by the condition
    // as "year".
    QVariantHash lowered;
    for (auto it = params.begin(); it != params.end(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    return Expression::evaluate(section.visible, ExpressionScope{nullptr, nullptr, &lowered}).toBool();
}

}

ReportDocument build(Session& session, const ReportTemplate& document, const QVariantHash& params, const Loader& load,
                     const TemplateStatement::Limit& limit)
{
    ReportDocument out;
    out.title = document.title;
    out.pageSize = document.pageSize;   // A4 when nothing is shown
    int index = 0;
    for (const ReportSection& section : document.sections) {
        if (!shown(section, params))
            continue;
        const ReportTemplate layout = section.layout ? *section.layout : load(section.name);
        // A loaded layout that has its own sections cannot be nested, so it is rejected here.
        if (!layout.sections.isEmpty())
            throw ReportError(QStringLiteral("보고서 양식 %1 은(는) 부분 양식으로 쓸 수 없습니다: 다시 sections 가 있습니다.")
                                  .arg(section.name));
        // The first section that adds pages sets the document's size, and every later section must
        // match it exactly, orientation included.
        if (out.pages.isEmpty())
            out.pageSize = layout.pageSize;
        else if (layout.pageSize != out.pageSize)
            throw ReportError(QStringLiteral("보고서 양식 %1 의 부분들은 용지 크기와 방향이 같아야 합니다.")
                                  .arg(document.title.isEmpty() ? section.name : document.title));
        const ReportRows data = ReportData::fetch(session, layout, params, limit);
        ReportDocument part = ReportLayout::layUnnumbered(layout, data.rows, data.extra);
        for (ReportPage& page : part.pages) {
            // index counts only shown sections, so hidden sections leave no gaps.
            page.section = index;
            out.pages << std::move(page);
        }
        ++index;
    }
    // Numbering runs after all sections are appended, so {pages} counts the whole document.
    out.numberPages();
    return out;
}

}
