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
// A text as the money tables and the transfer import store it: empty is '',
// never NULL, so "no remark" is one value to look for.
QString stored(const QString& text);
bool isBlankNumber(const QString& typed);
// A masked date or resident number with nothing typed: separators and blanks only.
bool isBlankMasked(const QString& typed);
std::optional<qint64> wholeNumber(const QString& typed, WholeRange range = {});

// Every money column (payments, cash lines) holds whole won, never below 0,
// in a 32-bit INTEGER. Each writer of money refuses what falls outside
// before anything is written, whoever called it.
inline constexpr WholeRange kMoney{0, 2147483647};
// The refusal naming the amount ("금액 -5,000원은 입력할 수 없습니다. ..."); empty when it fits.
QString moneyRefusal(qint64 amount);
// The same for an amount as typed: empty when blank or storable; a typed
// text that is no whole number at all is named as typed.
QString moneyRefusal(const QString& typed);
// Throws UserError with moneyRefusal's text.
void requireMoney(qint64 amount);
}
