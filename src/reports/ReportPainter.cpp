/*
 * Paints laid-out pages with a QPainter, either into a PDF file or into a white page image. Item
 * rectangles are in millimetres and are scaled by dotsPerMm at paint time, so one document renders
 * at any resolution. writePdf uses 300 dots per inch, zero margins and the document's page size.
 * pageImage takes its resolution from the caller.
 */
#include "reports/ReportPainter.h"

#include "reports/ReportImage.h"
#include "reports/ReportText.h"
#include "reports/TextFit.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ReportPainter {
namespace {

QRectF toDevice(const QRectF& mm, double dotsPerMm)
{
    return {mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
}

void paintItem(const PageItem& item, QPainter& painter, double dotsPerMm)
{
    const QRectF rect = toDevice(item.rect, dotsPerMm);
    switch (item.kind) {
    case PageItem::Kind::Line:
    case PageItem::Kind::Box: {
        QPen pen(QColor::fromRgba(item.color));
        // The line width in millimetres becomes device dots, at least half a dot so that thin
        // lines still show; 0.2 mm at 300 dpi gives about 2.4 dots.
        pen.setWidthF(std::max(0.5, item.lineWidth * dotsPerMm));
        painter.setPen(pen);
        // A fill of 0 means no brush, so a box stays hollow.
        painter.setBrush(item.fill ? QBrush(QColor::fromRgba(item.fill)) : QBrush(Qt::NoBrush));
        if (item.kind == PageItem::Kind::Line)
            painter.drawLine(rect.topLeft(), rect.bottomRight());
        else
            painter.drawRect(rect);
        return;
    }
    case PageItem::Kind::Image: {
        // The layout has placed it: stretched to its box or fitted.
        const QImage image(ReportImage::path(item.text));
        if (!image.isNull())
            painter.drawImage(rect, image);
        return;
    }
    case PageItem::Kind::Text: {
        const QFont font = ReportText::font(item);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(item.color));
        // Text that does not wrap is cut to the whole characters that fit its width. It is
        // measured against the painter's device so that the cut matches the output.
        const QString shown = item.wrap ? item.text
                                        : TextFit::wholeCharactersWithin(item.text, QFontMetricsF(font, painter.device()),
                                                                         rect.width());
        painter.drawText(rect, item.align | (item.wrap ? Qt::TextWordWrap : 0), shown);
        return;
    }
    }
}

}

void paintPage(const ReportPage& page, QPainter& painter, double dotsPerMm)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items)
        paintItem(item, painter, dotsPerMm);
}

bool writePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Quenmar2000"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // 300 / 25.4 gives about 11.8 dots per millimetre.
    const double dotsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < document.pages.size(); ++i) {
        // A new page is started only between pages, because the writer already opens on the first
        // one.
        if (i > 0)
            writer.newPage();
        paintPage(document.pages[i], painter, dotsPerMm);
    }
    return painter.end();
}

QImage pageImage(const ReportDocument& document, int pageIndex, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    // A 210 × 297 mm page at 96 dpi gives a 794 × 1123 pixel image.
    QImage image((document.pageSize * dotsPerMm).toSize(), QImage::Format_RGB32);
    // The image records its resolution, so it keeps its physical size when it is printed or saved.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    // A page index out of range gives a blank white image.
    if (pageIndex >= 0 && pageIndex < document.pages.size())
        paintPage(document.pages[pageIndex], painter, dotsPerMm);
    return image;
}

}
