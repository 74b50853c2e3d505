#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class Session;

// The twelve measured items. Column Ann of the measurement and norm tables
// belongs to the item whose code is "Ann", whatever order the item table
// returns its rows in; an item without a row has an empty name.
namespace FitnessItems {

inline constexpr int kCount = 12;
inline constexpr int kHeadingBytes = 6;   // three Hangul syllables

// The measured values of one test (or one norm row), column A01 first; a
// value not measured is empty.
using Values = std::array<std::optional<double>, kCount>;
// The twelve values with the obesity index: a test, a norm row (its A13) or
// an average of tests.
struct Measures {
    Values values;
    std::optional<double> obesity;
    bool hasValue() const;     // any of the thirteen
};
std::optional<double> storedValue(const QVariant& stored);   // NULL or "" -> empty
QVariant storable(const std::optional<double>& value);       // empty -> NULL

QString code(int index);                  // 0 -> "A01"
int index(const QString& code);           // "A01" -> 0; -1 for anything else

struct Item {
    QString code;
    QString name;
};
QList<Item> list(Session& session);       // the rows with a code "A01" … "A12", by code

QStringList names(Session& session);      // kCount names, column A01 first
QStringList headings(Session& session);   // the names cut for a column heading
// The first bytes of the trimmed name in its CP949 form, never half a character.
QString heading(const QString& name, int bytes = kHeadingBytes);

}
