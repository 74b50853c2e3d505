#pragma once
#include <QString>

#include <functional>

class QFontMetricsF;

// A one-line text longer than its box is cut at the box edge; the cut falls
// between whole characters (grapheme clusters: a Hangul syllable written as
// jamo, a letter with its accents, a surrogate pair), never through one.
namespace TextFit {
// The longest leading run of whole characters whose width is within `width`
// (device units of the metrics); the text itself when it fits.
QString wholeCharactersWithin(const QString& text, const QFontMetricsF& metrics, double width);
// The longest leading run of whole characters (the empty text at least) that
// `fits`; a run fits whenever a longer one does, so the search halves.
QString longestWholeStart(const QString& text, const std::function<bool(const QString&)>& fits);
}
