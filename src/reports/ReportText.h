#pragma once
#include "reports/PageModel.h"

#include <QFont>
#include <QString>

// Text measured as it will be printed, in millimetres: the font the painter
// uses (unhinted, so widths do not depend on the device) at the PDF's
// resolution. Texts are cut only between whole characters (grapheme
// clusters), so a Hangul syllable written as jamo or a surrogate pair is
// never split.
namespace ReportText {
QFont font(const QString& family, double points, bool bold);
QFont font(const PageItem& item);
double width(const QString& text, const QFont& font);
// The height the item's text needs when wrapped to the item's width.
double wrappedHeight(const PageItem& item);
// The height a growing item's box needs: its own when the text fits, else
// the wrapped text's with the room the box left around its lines.
double grownHeight(const PageItem& item);
// The item's text cut at a character with "…" so that it fits its box: on
// one line, or wrapped, on the lines its height holds.
QString cut(const PageItem& item);
// The largest font size, at most the item's own, at which its text fits
// its box (one line, or wrapped within the height).
double shrunkSize(const PageItem& item);
}
