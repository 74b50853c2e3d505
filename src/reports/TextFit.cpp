/*
 * Finds the longest start of a text that fits by binary search over the grapheme boundaries that
 * QTextBoundaryFinder reports.
 */
#include "reports/TextFit.h"

#include <QFontMetricsF>
#include <QList>
#include <QTextBoundaryFinder>

namespace TextFit {

QString wholeCharactersWithin(const QString& text, const QFontMetricsF& metrics, double width)
{
    return longestWholeStart(text, [&](const QString& start) { return metrics.horizontalAdvance(start) <= width; });
}

QString longestWholeStart(const QString& text, const std::function<bool(const QString&)>& fits)
{
    if (fits(text))
        return text;
    QList<qsizetype> ends{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        ends << at;
    // ends holds each boundary short of the full text, which is already known not to fit. middle
    // rounds up so that low advances. For three syllables, ends is {0,1,2} and the search tries 1
    // and then 2.
    qsizetype low = 0, high = ends.size() - 1;   // ends[low] is taken as fitting
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(text.left(ends[middle])))
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(ends[low]);
}

}
