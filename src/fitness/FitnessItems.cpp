/*
 * Maps the twelve item columns to their codes "A01" to "A12" and back, turns stored values into
 * optional doubles and back, and reads item names from T_체력측정항목. list keeps only rows whose
 * trimmed code index accepts, names puts each name in the slot its code gives, and headings cuts
 * those names for column headings.
 */
#include "fitness/FitnessItems.h"

#include "common/Cp949.h"
#include "datastore/Query.h"

#include <algorithm>

namespace FitnessItems {

bool Measures::hasValue() const
{
    // The obesity index counts as well, so a row holding only A13 still has a value.
    return obesity || std::any_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

std::optional<double> storedValue(const QVariant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    // A value that does not convert, such as an empty text, is empty just like NULL.
    const double value = stored.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QVariant storable(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QString code(int index)
{
    // Asked for every value of every test read: made once.
    static const QStringList codes = [] {
        QStringList made;
        for (int i = 0; i < kCount; ++i)
            made << QStringLiteral("A%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        return made;
    }();
    // An index outside 0 to 11 is still formatted, so 12 gives "A13", the obesity column.
    return index >= 0 && index < kCount ? codes.at(index) : QStringLiteral("A%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

int index(const QString& code)
{
    // The length test refuses "A1" and "A001"; "A13" passes it but fails the range check below.
    if (code.size() != 3 || !code.startsWith(QLatin1Char('A')))
        return -1;
    bool ok = false;
    const int number = code.mid(1).toInt(&ok);
    return ok && number >= 1 && number <= kCount ? number - 1 : -1;
}

QList<Item> list(Session& session)
{
    Query query(session, QStringLiteral("SELECT 측정항목코드, 측정항목명 FROM T_체력측정항목 ORDER BY 측정항목코드"));
    query.open();
    QList<Item> items;
    for (bool more = query.first(); more; more = query.next()) {
        const QString itemCode = query.text(QStringLiteral("측정항목코드")).trimmed();
        if (index(itemCode) >= 0)
            items.append({itemCode, query.text(QStringLiteral("측정항목명"))});
    }
    return items;
}

QStringList names(Session& session)
{
    QStringList result;
    for (int i = 0; i < kCount; ++i)
        result.append(QString());
    for (const Item& item : list(session))
        result[index(item.code)] = item.name;
    return result;
}

QStringList headings(Session& session)
{
    QStringList result = names(session);
    for (QString& name : result)
        name = heading(name);
    return result;
}

QString heading(const QString& name, int bytes)
{
    return Cp949::cut(name.trimmed(), bytes);
}

}
