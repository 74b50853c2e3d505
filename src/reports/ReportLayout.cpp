/*
 * Lays a template's bands over its rows into pages of placed items, with y_ as the running
 * position on the current page. run walks the rows once. A change in a group field closes the
 * footers of the inner groups, may break the page and opens headers; then each row goes to
 * placeDetail. Every band is first realized into band_, relative to its corner, and measured; only
 * then is it committed to the last page at y_. Page numbers stay as marks until lay replaces them
 * once the whole document exists.
 */
#include "reports/ReportLayout.h"

#include "common/DateText.h"
#include "common/NumberFormat.h"
#include "reports/BandGrowth.h"
#include "reports/ChartLayout.h"
#include "reports/Expression.h"
#include "reports/ReportImage.h"
#include "reports/ReportText.h"

#include <QRegularExpression>

namespace ReportLayout {

// A mask with "y" or "d" is a date mask. The value is read as a date and each "m" becomes Qt's
// month "M", so "yyyy/mm/dd" is shown as with "yyyy/MM/dd". Any other mask goes to NumberFormat. A
// value that is not a date, or that NumberFormat returns empty for, is shown as plain text.
QString formatted(const QVariant& value, const QString& mask)
{
    if (mask.isEmpty() || value.isNull())
        return value.toString();
    if (mask.contains(QLatin1Char('y')) || mask.contains(QLatin1Char('d'))) {
        const QDate date = DateText::toDate(value.toString());
        if (!date.isValid())
            return value.toString();
        QString qtMask = mask;
        qtMask.replace(QLatin1Char('m'), QLatin1Char('M'));
        return date.toString(qtMask);
    }
    const QString shown = NumberFormat::format(value, mask);
    return shown.isEmpty() ? value.toString() : shown;
}

namespace {

class Layout {
public:
    Layout(const ReportTemplate& t, const ReportRowList& rows, const QVariantHash& extra)
        : t_(t), rows_(rows), extra_(extra), content_(t.contentRect())
    {
        document_.title = t.title;
        document_.pageSize = t.pageSize;
    }

    ReportDocument run()
    {
        // Set before the first page exists, so that the title and page headers read the first row;
        // null when there are no rows.
        pending_ = rows_.isEmpty() ? nullptr : &rows_.first();
        startPage();
        // One list per group level, holding the rows since that level last opened; the level's
        // footer counts and sums them.
        QList<ReportRowList> groupRows(t_.groups.size());
        for (int i = 0; i < rows_.size(); ++i) {
            const ReportRow& row = rows_[i];
            pending_ = &row;
            const int changed = firstChangedGroup(i);
            if (changed >= 0) {
                // A change at level `changed` also ends every inner level, so footers close from
                // the innermost level out to it, reading the previous row.
                closeGroups(changed, groupRows, i > 0 ? &rows_[i - 1] : nullptr);
                // No new page is forced on the first row, because that would leave a first page
                // holding only its headers.
                if (i > 0 && newPageAt(changed))
                    breakPage();
                else if (!roomForHeadersAndARow(changed))
                    breakPage();   // a group header never stands alone at the foot of a page
                // Headers open from `changed` inward. Each header is given its whole group in
                // advance, so it can total rows that are not printed yet.
                for (int g = changed; g < t_.groups.size(); ++g) {
                    groupRows[g].clear();
                    // Ends a half-filled row of columns, so that a header spanning the full width
                    // starts below it.
                    flushColumns();
                    const ReportRowList group = groupAhead(g, i);
                    placeBand(t_.groups[g].header, &row, &group);
                }
            }
            // Every level collects the row, including levels whose header has just opened, so each
            // footer's scope includes it.
            for (auto& list : groupRows)
                list << row;
            placeDetail(row);
        }
        // With no rows no group was ever opened, so there are no footers to close.
        if (!rows_.isEmpty())
            closeGroups(0, groupRows, &rows_.last());
        flushColumns();
        placeBand(t_.summary, rows_.isEmpty() ? nullptr : &rows_.last(), &rows_);
        // Only the last page's footer is placed here; breakPage places the footers of the earlier
        // pages.
        endPage();
        return document_;
    }

private:
    // Returns the outermost level whose field differs from the previous row, with row 0 opening
    // level 0. It returns -1 when nothing changed or there are no groups. Field names are
    // lower-cased because row keys are.
    int firstChangedGroup(int index) const
    {
        for (int g = 0; g < t_.groups.size(); ++g) {
            const QString key = t_.groups[g].field.toLower();
            if (index == 0 || rows_[index].value(key) != rows_[index - 1].value(key))
                return g;
        }
        return -1;
    }

    // The rows of group level `g` that starts at row `first`: its header can
    // count and sum them before they are printed.
    ReportRowList groupAhead(int g, int first) const
    {
        // Scans forward while every level from 0 to g keeps its value, so an inner group also ends
        // where an outer field changes. For example, rows 3 to 5 sharing both fields give mid(3,
        // 3).
        int end = first + 1;
        while (end < rows_.size()) {
            bool same = true;
            for (int level = 0; level <= g && same; ++level) {
                const QString key = t_.groups[level].field.toLower();
                same = rows_[end].value(key) == rows_[first].value(key);
            }
            if (!same)
                break;
            ++end;
        }
        return rows_.mid(first, end - first);
    }

    bool roomForHeadersAndARow(int changed) const
    {
        double needed = t_.detail.height;
        for (int g = changed; g < t_.groups.size(); ++g)
            needed += t_.groups[g].header.height;
        // When a row of columns is half filled, the headers start below it, since flushColumns
        // will end that row first. An empty body counts as room, so a group taller than a page
        // cannot break pages forever.
        const double start = column_ == 0 ? y_ : y_ + rowHeight_;
        return start + needed <= footerTop() + 1e-6 || start <= bodyTop_ + 1e-6;
    }

    bool newPageAt(int changed) const
    {
        for (int g = changed; g < t_.groups.size(); ++g)
            if (t_.groups[g].newPage)
                return true;
        return false;
    }

    void closeGroups(int from, const QList<ReportRowList>& groupRows, const ReportRow* last)
    {
        if (!last)
            return;
        flushColumns();
        for (int g = t_.groups.size() - 1; g >= from; --g)
            placeBand(t_.groups[g].footer, last, &groupRows[g]);
    }

    // The body may reach this y; the page footer sits below it, at the foot of the content area.
    double footerTop() const { return content_.bottom() - t_.pageFooter.height; }

    void startPage()
    {
        document_.pages << ReportPage();
        pageRows_.clear();
        y_ = content_.top();
        if (document_.pages.size() == 1)
            place(t_.titleBand, content_.left(), content_.width(), pending_, &rows_);
        place(t_.pageHeader, content_.left(), content_.width(), pending_, &rows_);
        place(t_.columnHeader, content_.left(), content_.width(), pending_, &rows_);
        // Anything placed at bodyTop_ is the first body content of the page; the checks for a page
        // break use this to leave a band in place rather than break an empty page.
        bodyTop_ = y_;
    }

    void endPage()
    {
        // The footer is drawn at the foot of the page with pageRows_ as its scope; y_ is restored
        // afterwards, so placing the footer never moves the body position.
        const double keep = y_;
        y_ = footerTop();
        place(t_.pageFooter, content_.left(), content_.width(), pageRows_.isEmpty() ? nullptr : &pageRows_.last(),
              &pageRows_);
        y_ = keep;
    }

    void breakPage()
    {
        // Resets column_, so that the new page starts in the first column.
        flushColumns();
        endPage();
        startPage();
    }

    // A band that does not fit goes to a new page, headers first. A band
    // taller than a whole page is placed anyway rather than looping.
    void placeBand(const ReportBand& band, const ReportRow* row, const ReportRowList* scope)
    {
        if (band.isEmpty())
            return;
        double height = realize(band, row, scope);
        // A band breaks the page only when it passes footerTop and the page already holds body
        // content; 1e-6 absorbs rounding.
        if (y_ + height > footerTop() + 1e-6 && y_ > bodyTop_ + 1e-6) {
            breakPage();
            // breakPage realizes the page headers into band_ and overwrites this band, so the band
            // must be realized again before it is committed.
            height = realize(band, row, scope);   // for its new page number
        }
        commit(content_.left(), height);
    }

    void placeDetail(const ReportRow& row)
    {
        // The width of one column: with 190 wide content, 3 columns and a gap of 5, (190 - 10) / 3
        // gives 60.
        const double width = (content_.width() - t_.columnGap * (t_.columns - 1)) / t_.columns;
        pageRows_ << row;   // a running sum in the detail includes its own row
        double height = realize(t_.detail, &row, &pageRows_);
        // Only the first column of a row can break the page; the later columns share its top.
        if (column_ == 0 && y_ + height > footerTop() + 1e-6 && y_ > bodyTop_ + 1e-6) {
            // The row is taken out of the old page's scope so that its page footer does not count
            // the row; the row is then added to the new page.
            pageRows_.removeLast();
            breakPage();
            pageRows_ << row;
            height = realize(t_.detail, &row, &pageRows_);
        }
        const double left = content_.left() + column_ * (width + t_.columnGap);
        const double top = y_;
        commit(left, height);
        // The row of columns is as tall as its tallest detail. Each column but the last returns y_
        // to the row's top; the last column moves y_ below the row.
        rowHeight_ = std::max(rowHeight_, height);
        if (++column_ < t_.columns) {
            y_ = top;
        } else {
            column_ = 0;
            y_ = top + rowHeight_;
            rowHeight_ = 0;
        }
    }

    void flushColumns()
    {
        if (column_ == 0)
            return;
        column_ = 0;
        y_ += rowHeight_;
        rowHeight_ = 0;
    }

    void place(const ReportBand& band, double left, double width, const ReportRow* row,
               const ReportRowList* scope)
    {
        Q_UNUSED(width);
        commit(left, realize(band, row, scope));
    }

    // Lays the band's shown elements out into `band_`, relative to the
    // band's top-left corner, with texts fitted to their boxes; returns the
    // band's height once its growing texts have their room.
    double realize(const ReportBand& band, const ReportRow* row, const ReportRowList* scope)
    {
        // band_ is cleared on every call, so any earlier realized band not yet committed is lost.
        band_.clear();
        QList<BandGrowth::Grown> grown;
        const ExpressionScope context{row, scope, &extra_};
        for (const ReportElement& element : band.elements) {
            // An element whose visible expression is false is dropped before it takes any room.
            if (!element.visible.isEmpty() && !Expression::evaluate(element.visible, context).toBool())
                continue;
            PageItem item;
            item.rect = element.rect;
            item.fontFamily = element.fontFamily.isEmpty() ? t_.fontFamily : element.fontFamily;
            item.fontSize = element.fontSize > 0 ? element.fontSize : t_.fontSize;
            item.bold = element.bold;
            // Vertical centring is always added to the element's own alignment.
            item.align = element.align | Qt::AlignVCenter;
            item.wrap = element.wrap;
            item.lineWidth = element.lineWidth;
            if (element.kind == ReportElement::Kind::Chart) {
                // The chart's items take this item's font and line settings as their style.
                band_ += ChartLayout::items(*element.chart, ChartLayout::collect(*element.chart, context, substituter()), item);
                continue;
            }
            if (!fill(item, element, context))
                continue;
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                fitText(item, element, grown);
            band_ << item;
        }
        // BandGrowth gives the band's final height from its written height and the extra height
        // its growing texts need.
        return BandGrowth::apply(band_, grown, band.height);
    }

    void fitText(PageItem& item, const ReportElement& element, QList<BandGrowth::Grown>& grown) const
    {
        switch (element.fit) {
        case ReportElement::Fit::Overflow:
            return;
        case ReportElement::Fit::Cut:
            item.text = ReportText::cut(item);
            return;
        case ReportElement::Fit::Shrink:
            item.fontSize = ReportText::shrunkSize(item);
            return;
        case ReportElement::Fit::Grow: {
            const double extra = ReportText::grownHeight(item) - item.rect.height();
            if (extra > 1e-6)
                grown << BandGrowth::Grown{band_.size(), extra};
            return;
        }
        }
    }

    void commit(double left, double height)
    {
        QList<PageItem>& items = document_.pages.last().items;
        for (PageItem& item : band_) {
            // Items are stored relative to the band; here they move to their place on the page.
            item.rect.translate(left, y_);
            items << std::move(item);
        }
        band_.clear();
        y_ += height;
    }

    std::function<QString(const QString&, const ExpressionScope&)> substituter() const
    {
        // The function keeps `this`, so it must not be used after the Layout is gone.
        return [this](const QString& text, const ExpressionScope& context) { return substitute(text, context); };
    }

    bool fill(PageItem& item, const ReportElement& element, const ExpressionScope& context)
    {
        switch (element.kind) {
        case ReportElement::Kind::Line:
            item.kind = PageItem::Kind::Line;
            return true;
        case ReportElement::Kind::Box:
            item.kind = PageItem::Kind::Box;
            return true;
        case ReportElement::Kind::Image:
            item.kind = PageItem::Kind::Image;
            item.text = substitute(element.source, context);
            item.rect = ReportImage::placed(item.text, item.rect, element.scale);
            // An image whose path comes out empty is dropped.
            return !item.text.isEmpty();
        case ReportElement::Kind::Chart:
            return false;
        case ReportElement::Kind::Text:
            item.text = substitute(element.source, context);
            break;
        case ReportElement::Kind::Field:
            item.text = formatted(Expression::field(element.source, context), element.mask);
            break;
        case ReportElement::Kind::Expression:
            item.text = formatted(Expression::evaluate(element.source, context), element.mask);
            break;
        }
        item.kind = PageItem::Kind::Text;
        // With suppressIfEmpty set, a text that is only whitespace is dropped.
        if (item.text.trimmed().isEmpty() && element.suppressIfEmpty)
            return false;
        // The prefix and suffix are added only around a text that is not empty, so an empty value
        // shows nothing at all.
        if (!item.text.isEmpty())
            item.text = element.prefix + item.text + element.suffix;
        return true;
    }

    // "{name}" in a text takes a field, lookup or parameter; {page} and
    // {pages} the page number and count.
    QString substitute(const QString& text, const ExpressionScope& context) const
    {
        // Matches braces holding at least one character and no nested braces; "{a{b}}" matches
        // only "{b}".
        static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
        QString out;
        qsizetype last = 0;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            out += text.mid(last, match.capturedStart() - last);
            const QString name = match.captured(1);
            // Each name becomes a single marker character that numberPages turns into a number
            // once the page count is known.
            if (name == QLatin1String("page"))
                out += QChar(PageMarks::kPage);
            else if (name == QLatin1String("pages"))
                out += QChar(PageMarks::kPages);
            else if (name == QLatin1String("sectionPage"))
                out += QChar(PageMarks::kSectionPage);
            else if (name == QLatin1String("sectionPages"))
                out += QChar(PageMarks::kSectionPages);
            else
                out += Expression::field(name, context).toString();
            last = match.capturedEnd();
        }
        return out + text.mid(last);
    }

    const ReportTemplate& t_;
    const ReportRowList& rows_;
    const QVariantHash& extra_;
    const QRectF content_;
    ReportDocument document_;
    ReportRowList pageRows_;
    const ReportRow* pending_ = nullptr;   // the row the next page starts with
    QList<PageItem> band_;                 // the band being laid out
    double y_ = 0;
    double bodyTop_ = 0;                       // below the page's headers
    int column_ = 0;
    double rowHeight_ = 0;                     // the tallest detail of the row of columns
};

}

// The page-number marks are left in, so that a document of sections can number its pages across
// all of them.
ReportDocument layUnnumbered(const ReportTemplate& layout, const ReportRowList& rows, const QVariantHash& extra)
{
    return Layout(layout, rows, extra).run();
}

ReportDocument lay(const ReportTemplate& layout, const ReportRowList& rows, const QVariantHash& extra)
{
    ReportDocument document = layUnnumbered(layout, rows, extra);
    document.numberPages();
    return document;
}

}
