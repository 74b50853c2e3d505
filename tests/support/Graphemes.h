#pragma once
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

// A text as its whole characters (grapheme clusters), to show that a cut
// kept each one whole.
inline QStringList graphemes(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        out << text.mid(last, at - last);
        last = at;
    }
    return out;
}
