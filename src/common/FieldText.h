#pragma once
#include <QString>

#include <limits>
#include <optional>

// What a typed value may hold before it reaches a column. Text columns count
// characters as the data file does (code points: an emoji is one, not two
// UTF-16 units). Control characters (tab, line breaks) and the invisible
// bidirectional marks are never stored: they break one-line labels and the
// fixed-width exchange files.
namespace FieldText {
int characterCount(const QString& text);
bool isRefusedCharacter(char32_t character);
bool hasRefusedCharacters(const QString& text);
QString withoutRefusedCharacters(const QString& text);

// A whole number as typed, thousands separators allowed ("1,000,000");
// nothing (blank), or std::nullopt when it is not a number in [min, max].
struct WholeRange {
    qint64 min = 0;
    qint64 max = 2147483647;   // a 32-bit INTEGER column
};
// Any whole number, for a check that it is a number at all.
inline constexpr WholeRange kAnyWhole{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
bool isBlankNumber(const QString& typed);
// A masked date or resident number with nothing typed: separators and blanks only.
bool isBlankMasked(const QString& typed);
std::optional<qint64> wholeNumber(const QString& typed, WholeRange range = {});
}
