#pragma once
#include "reports/Expression.h"
#include "reports/PageModel.h"
#include "reports/ReportTemplate.h"

#include <QList>
#include <QStringList>

#include <functional>

// A chart element drawn as page items: a legend on top, the value axis with
// its grid on the left, the category names below, and the bars (boxes
// filled with each series' colour, side by side per category) or the lines
// (segments between the categories' points, with a dot on each point).
namespace ChartLayout {
struct Data {
    QStringList labels;
    QList<QList<double>> values;   // [series][category]
};
// The chart's values in the band's row (labels with `substitute`d fields),
// or one category per row of the band's scope.
Data collect(const ReportChart& chart, const ExpressionScope& scope,
             const std::function<QString(const QString&, const ExpressionScope&)>& substitute);
// `style` gives the font of the chart's texts; its rect is the chart's box.
QList<PageItem> items(const ReportChart& chart, const Data& data, const PageItem& style);
}
