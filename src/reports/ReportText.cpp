/*
 * Measures text in millimetres against a 1×1 image set to 300 dots per inch, then uses those
 * measures to fit a page item's text. It can cut the text with an ellipsis, shrink the font, or
 * grow the box downward. font builds the QFont used by every measurement. fits judges wrapped text
 * by its height in the box and unwrapped text by its single-line width.
 */
#include "reports/ReportText.h"

#include "reports/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace ReportText {
namespace {

constexpr double kDotsPerInch = 300;   // as the PDF is written
constexpr double kMmPerDot = 25.4 / kDotsPerInch;
// A tolerance so rounding between millimetres and dots does not reject text that fits exactly.
constexpr double kSlack = 1e-6;
const QString kEllipsis = QStringLiteral("…");

const QPaintDevice* device()
{
    // Built once on first use. 300 dpi over 0.0254 m per inch is about 11811 dots per metre.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
        i.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
        return i;
    }();
    return &image;
}

double dots(double mm)
{
    // 25.4 mm gives 300 dots.
    return mm / kMmPerDot;
}

int wrapFlags(const PageItem& item)
{
    return item.align | Qt::TextWordWrap;
}

double wrappedHeight(const QString& text, const QFont& font, const PageItem& item)
{
    const QFontMetricsF metrics(font, device());
    // The height is huge so only the box width limits the wrapping.
    const QRectF room(0, 0, dots(item.rect.width()), 1e9);
    return metrics.boundingRect(room, wrapFlags(item), text).height() * kMmPerDot;
}

bool fits(const QString& text, const QFont& font, const PageItem& item)
{
    if (item.wrap)
        return wrappedHeight(text, font, item) <= item.rect.height() + kSlack;
    return width(text, font) <= item.rect.width() + kSlack;
}

// The longest start of `text`, ended at a character boundary, that fits
// `room` mm with "…" after it.
QString cutLine(const QString& text, const QFont& font, double room)
{
    if (width(text, font) <= room + kSlack)
        return text;
    QString kept = TextFit::longestWholeStart(
        text, [&](const QString& start) { return width(start.trimmed() + kEllipsis, font) <= room + kSlack; });
    // Trailing spaces are dropped so the ellipsis follows the last visible character.
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept + kEllipsis;
}

}

// A family may name fallbacks after commas ("궁서체, Nanum Brush Script"):
// the first one installed draws the text.
QFont font(const QString& family, double points, bool bold)
{
    QStringList families;
    for (const QString& name : family.split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty())
            families << name.trimmed();
    // The first family goes to the constructor, and the full list is set only when there are
    // fallbacks.
    QFont f(families.value(0));
    if (families.size() > 1)
        f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont font(const PageItem& item)
{
    return font(item.fontFamily, item.fontSize, item.bold);
}

double width(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, device()).horizontalAdvance(text) * kMmPerDot;
}

double wrappedHeight(const PageItem& item)
{
    return wrappedHeight(item.text, font(item), item);
}

double grownHeight(const PageItem& item)
{
    const double needed = wrappedHeight(item);
    if (needed <= item.rect.height() + kSlack)
        return item.rect.height();
    const double line = QFontMetricsF(font(item), device()).height() * kMmPerDot;
    // room is the leftover below the last whole line. With a 10 mm box and 4 mm lines, room is 2
    // mm, so a need of 14.5 mm grows the box to 16.5 mm.
    const double room = item.rect.height() - std::floor(item.rect.height() / line) * line;
    return needed + room;
}

QString cut(const PageItem& item)
{
    const QFont f = font(item);
    if (!item.wrap || fits(item.text, f, item))
        return cutLine(item.text, f, item.rect.width());
    // Keep the lines the box holds; the last of them ends in "…".
    QTextLayout layout(item.text, f, const_cast<QPaintDevice*>(device()));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double used = 0;
    qsizetype lastStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(dots(item.rect.width()));
        // used > 0 keeps the first line even when it alone is too tall.
        if ((used + line.height()) * kMmPerDot > item.rect.height() + kSlack && used > 0)
            break;
        used += line.height();
        lastStart = line.textStart();
    }
    layout.endLayout();
    // Lines before the last kept line stay whole. All remaining text is cut to a single width with
    // "…".
    return item.text.left(lastStart) + cutLine(item.text.mid(lastStart), f, item.rect.width());
}

double shrunkSize(const PageItem& item)
{
    if (fits(item.text, font(item), item))
        return item.fontSize;
    // Twelve halvings of the range from 1 to the item's size, then floored to a tenth. If nothing
    // fits, the result is 1.0.
    double low = 1, high = item.fontSize;   // fits at `low`, or nothing fits
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        if (fits(item.text, font(item.fontFamily, middle, item.bold), item))
            low = middle;
        else
            high = middle;
    }
    return std::floor(low * 10) / 10;
}

}
