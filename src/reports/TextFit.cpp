#include "reports/TextFit.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace TextFit {

QString wholeCharactersWithin(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fits = end;
    }
    return text.left(fits);
}

}
