/*
 * Turns a chart element into page items. collect gathers the category labels and series values
 * from the band's scope. items passes them with a style item to a one-shot Drawer, which fills a
 * list of text, line and box items. The Drawer carves the style rect in a fixed order: a legend
 * strip on top, then a category line at the bottom, then a tick-label column on the left. Only
 * after that does it compute coordinates, so every later step works in the reduced plot rect.
 * Values map linearly onto an axis rounded to a 1-2-5 step, and values outside the axis are
 * clamped to the plot.
 */
#include "reports/ChartLayout.h"

#include "reports/ReportLayout.h"
#include "reports/ReportText.h"

#include <cmath>

namespace ChartLayout {
namespace {

// Fallback colours in QRgb form, taken in turn by series index and repeating after the last one.
constexpr unsigned kPalette[] = {0xff1f77b4, 0xffd62728, 0xff2ca02c, 0xffff7f0e, 0xff9467bd, 0xff8c564b};
constexpr unsigned kGrid = 0xffc8c8c8;
// Millimetres per typographic point (25.4 mm per inch over 72 points), used to turn font sizes
// into page lengths.
constexpr double kMmPerPoint = 25.4 / 72;

// A series' own colour wins unless it is 0. Otherwise the index wraps modulo the table size, so
// series 7 gets kPalette[1] again.
unsigned colorOf(const ReportChart& chart, int series)
{
    const unsigned own = chart.series[series].color;
    return own ? own : kPalette[series % std::size(kPalette)];
}

// Picks a tick spacing that gives about five intervals over `span`, rounded up to 1, 2, 5 or 10
// times a power of ten. For span 37: raw 7.4, magnitude 1, ratio 7.4, step 10. For span 0.8: raw
// 0.16, magnitude 0.1, ratio 1.6, step 0.2. axisFor guarantees span > 0, which log10 needs.
double niceStep(double span)
{
    const double raw = span / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / magnitude;
    return (r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10) * magnitude;
}

struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;
};

// The axis always reaches chart.minimum, and low can only drop below it. When chart.maximum is
// nonzero, the axis ends exactly there; otherwise its top comes from the data. With minimum 0,
// maximum 0 and values up to 37: step 10, low 0, high ceil(3.7)·10 = 40.
Axis axisFor(const ReportChart& chart, const Data& data)
{
    double low = chart.minimum;
    double high = chart.maximum;
    for (const auto& series : data.values)
        for (double v : series) {
            low = std::min(low, v);
            if (chart.maximum == 0)
                high = std::max(high, v);
        }
    // Equal or absent values would give a zero span, so the range is widened to one unit.
    if (high <= low)
        high = low + 1;
    Axis axis;
    axis.step = niceStep(high - low);
    // The 1e-9 nudges keep a value that already sits on a step, give or take rounding, from being
    // pushed one step further out.
    axis.low = std::floor(low / axis.step + 1e-9) * axis.step;
    axis.high = chart.maximum != 0 ? high : std::ceil(high / axis.step - 1e-9) * axis.step;
    return axis;
}

QString shown(double value, const QString& mask)
{
    // Rounds to six decimals so tick values built by repeated addition, such as 0.1 + 0.2, print
    // as 0.3 instead of carrying binary noise.
    const double tidy = std::round(value * 1e6) / 1e6;
    return mask.isEmpty() ? QString::number(tidy) : ReportLayout::formatted(tidy, mask);
}

class Drawer {
public:
    // line_ is the height of one text line in mm: font points × kMmPerPoint × 1.3. For example, 10
    // pt gives about 4.59 mm.
    Drawer(const ReportChart& chart, const Data& data, const PageItem& style)
        : chart_(chart), data_(data), style_(style), line_(style.fontSize * kMmPerPoint * 1.3)
    {
    }

    // Each call appends to out_, which is never cleared, so a Drawer yields its items only from
    // its first call.
    QList<PageItem> run()
    {
        QRectF plot = style_.rect;
        if (chart_.legend)
            legend(plot);
        // Reserves the bottom line for category names before the axis is measured, so y() never
        // maps a value into it.
        plot.setBottom(plot.bottom() - line_);
        const Axis axis = axisFor(chart_, data_);
        double labelWidth = 0;
        // The tick-label column is as wide as the widest label. The step/2 tolerance keeps the top
        // tick even when repeated addition lands slightly above axis.high; valueAxis uses the same
        // loop.
        for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step)
            labelWidth = std::max(labelWidth, ReportText::width(shown(v, chart_.mask), ReportText::font(style_)));
        plot.setLeft(plot.left() + labelWidth + 1);
        plot.setTop(plot.top() + line_ / 2);   // room for the top value's label
        valueAxis(plot, axis);
        categories(plot);
        // Bars start at zero, or at the nearer axis end when zero lies outside the range. For
        // example, an axis from 20 to 60 puts the base at the plot bottom.
        const double base = y(plot, axis, std::clamp(0.0, axis.low, axis.high));
        if (chart_.style == ReportChart::Style::Bar)
            bars(plot, axis, base);
        else
            lines(plot, axis);
        // The two axis lines are appended last, after the grid, bars and lines in the item list.
        rule(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()), 0xff000000, 0.2);
        rule(QPointF(plot.left(), base), QPointF(plot.right(), base), 0xff000000, 0.2);
        return out_;
    }

private:
    // Linear map with axis.low at the plot bottom and axis.high at its top. axisFor keeps high
    // above low, so the divisor is never zero.
    double y(const QRectF& plot, const Axis& axis, double value) const
    {
        return plot.bottom() - (value - axis.low) / (axis.high - axis.low) * plot.height();
    }

    // Copies the style item so texts inherit its font, then forces a single vertically centred
    // line. With shrink, the font size is replaced by what ReportText::shrunkSize returns for the
    // item.
    void text(const QRectF& rect, const QString& s, int align, bool shrink = false)
    {
        PageItem item = style_;
        item.kind = PageItem::Kind::Text;
        item.rect = rect;
        item.text = s;
        item.align = align | Qt::AlignVCenter;
        item.wrap = false;
        if (shrink)
            item.fontSize = ReportText::shrunkSize(item);
        out_ << item;
    }

    void rule(QPointF from, QPointF to, unsigned color, double width)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        // A line item carries its two ends as the rect's corners. The rect is therefore left
        // unnormalized and may run upward, as segments in lines() do.
        item.rect = QRectF(from, to);
        item.color = color;
        item.lineWidth = width;
        out_ << item;
    }

    void block(const QRectF& rect, unsigned color)
    {
        PageItem item;
        item.kind = PageItem::Kind::Box;
        // Normalized because bars for negative values are built from a top lying below their base.
        item.rect = rect.normalized();
        item.color = color;
        item.fill = color;
        item.lineWidth = 0.1;
        out_ << item;
    }

    // Lays the series entries left to right in one strip of height line_. Each entry is a square
    // swatch half a line tall, centred vertically, then a 1 mm gap, then the name measured plus
    // 0.5 mm, then 3 mm before the next entry. The strip is then cut off the plot's top.
    void legend(QRectF& plot)
    {
        const QFont font = ReportText::font(style_);
        double x = plot.left();
        for (int s = 0; s < chart_.series.size(); ++s) {
            const double swatch = line_ * 0.5;
            block(QRectF(x, plot.top() + (line_ - swatch) / 2, swatch, swatch), colorOf(chart_, s));
            x += swatch + 1;
            const double w = ReportText::width(chart_.series[s].name, font) + 0.5;
            text(QRectF(x, plot.top(), w, line_), chart_.series[s].name, Qt::AlignLeft);
            x += w + 3;
        }
        plot.setTop(plot.top() + line_);
    }

    void valueAxis(const QRectF& plot, const Axis& axis)
    {
        for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step) {
            const double at = y(plot, axis, v);
            rule(QPointF(plot.left(), at), QPointF(plot.right(), at), kGrid, 0.1);
            // Labels fill the column from the style rect's left edge to 1 mm short of the plot,
            // right aligned and centred on their grid line. The top label therefore rises half a
            // line above the plot, and run leaves room for it.
            text(QRectF(style_.rect.left(), at - line_ / 2, plot.left() - style_.rect.left() - 1, line_),
                 shown(v, chart_.mask), Qt::AlignRight);
        }
    }

    // The width given to each category. With no labels, the divisor is clamped to 1 to avoid
    // dividing by zero.
    double slot(const QRectF& plot) const { return plot.width() / std::max<qsizetype>(1, data_.labels.size()); }

    void categories(const QRectF& plot)
    {
        for (int c = 0; c < data_.labels.size(); ++c)
            text(QRectF(plot.left() + c * slot(plot), plot.bottom(), slot(plot), line_), data_.labels[c],
                 Qt::AlignHCenter, true);
    }

    // Within each category's slot, the series share 70% of the width, centred, in equal widths. A
    // 20 mm slot with 2 series gives a 14 mm group, 7 mm bars and a 3 mm margin on each side.
    // Expects every series to hold a value for each label.
    void bars(const QRectF& plot, const Axis& axis, double base)
    {
        const qsizetype count = data_.values.size();
        const double group = slot(plot) * 0.7;
        const double width = group / std::max<qsizetype>(1, count);
        for (int c = 0; c < data_.labels.size(); ++c) {
            const double left = plot.left() + c * slot(plot) + (slot(plot) - group) / 2;
            for (int s = 0; s < count; ++s) {
                // The value is clamped so the bar never leaves the plot.
                const double top = y(plot, axis, std::clamp(data_.values[s][c], axis.low, axis.high));
                const QRectF bar(QPointF(left + s * width, top), QPointF(left + (s + 1) * width, base));
                block(bar, colorOf(chart_, s));
                // The label sits above the bar's upper end: the value end for positive bars, the
                // base for negative ones.
                if (chart_.valueLabels)
                    valueLabel(bar.center().x(), std::min(top, base), data_.values[s][c], width);
            }
        }
    }

    // Draws one polyline per series through the slot centres, marking each point with a 1.2 mm
    // square. Segments start from the second category, each joining the point to the previous one.
    void lines(const QRectF& plot, const Axis& axis)
    {
        for (int s = 0; s < data_.values.size(); ++s) {
            QPointF previous;
            for (int c = 0; c < data_.labels.size(); ++c) {
                const QPointF point(plot.left() + (c + 0.5) * slot(plot),
                                    y(plot, axis, std::clamp(data_.values[s][c], axis.low, axis.high)));
                if (c > 0)
                    rule(previous, point, colorOf(chart_, s), 0.4);
                block(QRectF(point - QPointF(0.6, 0.6), QSizeF(1.2, 1.2)), colorOf(chart_, s));
                // The label starts at the dot's top edge, 0.6 mm above the point, and may use the
                // whole slot's width.
                if (chart_.valueLabels)
                    valueLabel(point.x(), point.y() - 0.6, data_.values[s][c], slot(plot));
                previous = point;
            }
        }
    }

    // A one-line label of the given width, centred on `centre` with its bottom at `top`, shrunk to
    // fit rather than wrapped.
    void valueLabel(double centre, double top, double value, double width)
    {
        text(QRectF(centre - width / 2, top - line_, width, line_), shown(value, chart_.mask), Qt::AlignHCenter, true);
    }

    const ReportChart& chart_;
    const Data& data_;
    const PageItem& style_;
    const double line_;
    QList<PageItem> out_;
};

}

// Without labelField, labels and values come from the template's fixed lists, evaluated once
// against the band's own scope. With labelField, each row of scope.rows becomes one category.
// values is sized to the series count first, so it holds that many lists even when no rows arrive.
Data collect(const ReportChart& chart, const ExpressionScope& scope,
             const std::function<QString(const QString&, const ExpressionScope&)>& substitute)
{
    Data data;
    data.values.resize(chart.series.size());
    if (chart.labelField.isEmpty()) {
        for (const QString& label : chart.labels)
            data.labels << substitute(label, scope);
        for (int s = 0; s < chart.series.size(); ++s)
            for (const QString& value : chart.series[s].values)
                data.values[s] << Expression::number(Expression::evaluate(value, scope));
        return data;
    }
    const ReportRowList none;
    // A null rows pointer is read as an empty list, which gives no categories.
    for (const ReportRow& row : scope.rows ? *scope.rows : none) {
        // Each row becomes the current row while the same rows and extra are kept, so SUM and
        // COUNT inside a series value still see the whole scope.
        const ExpressionScope at{&row, scope.rows, scope.extra};
        data.labels << Expression::field(chart.labelField, at).toString();
        for (int s = 0; s < chart.series.size(); ++s)
            data.values[s] << Expression::number(Expression::evaluate(chart.series[s].value, at));
    }
    return data;
}

QList<PageItem> items(const ReportChart& chart, const Data& data, const PageItem& style)
{
    return Drawer(chart, data, style).run();
}

}
