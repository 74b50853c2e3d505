/*
 * Fills the print table for the fitness sheet. `write` builds one value list per row in the order
 * `columns()` names them: title, division caption, date, name, division name, division code and
 * dojang name, then the item headings, then each item's value and the obesity index. It adds each
 * list through `PrintTable::Writer`, adds one closing row and commits. `writeResults` keeps each
 * row's own test date and its values. `writeBlank` prints the one chosen date on every row and
 * leaves the value cells empty.
 */
#include "fitness/FitnessSheet.h"

#include "common/NumberFormat.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"

namespace FitnessSheet {
namespace {

using FitnessItems::kCount;

// An absent measure prints as an empty cell rather than as 0.0.
QString shown(const std::optional<double>& value)
{
    return value ? NumberFormat::format(*value, QStringLiteral("##0.0")) : QString();
}

QStringList columns()
{
    // The names are paired with the value list built in `write` in the same order, so the two
    // lists must change together.
    QStringList names{QStringLiteral("f40"), QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                      QStringLiteral("f04"), QStringLiteral("f05"), QStringLiteral("association")};
    for (int i = 0; i < kCount; ++i)
        names << FitnessItems::code(i);
    // Width 2 with zero padding gives "f06" through "f18".
    for (int f = 6; f <= 18; ++f)
        names << QStringLiteral("f%1").arg(f, 2, 10, QLatin1Char('0'));
    return names;
}

void write(Session& session, const QList<FitnessTests::Row>& rows, const QString& title, const QString& divisionCaption,
           const QString& date, bool withValues)
{
    const QStringList headings = FitnessItems::headings(session);
    const QString dojang = DojangRecord::name(session);
    const QStringList names = columns();
    PrintTable::Writer writer(session);
    for (const FitnessTests::Row& row : rows) {
        // An empty `date` means each row keeps its own test date; the blank sheet passes one date
        // that every row shares.
        QVariantList values{title, divisionCaption, date.isEmpty() ? row.date : date, row.name, row.divisionName, row.divisionCode,
                            dojang};
        for (const QString& heading : headings)
            values << heading;
        for (int i = 0; i < kCount; ++i)
            values << (withValues ? shown(row.measures.values[i]) : QString());
        values << (withValues ? shown(row.measures.obesity) : QString());
        writer.add(names, values);
    }
    // An empty text, not NULL: a null QString would be bound as NULL.
    writer.add({QStringLiteral("f05"), QStringLiteral("f03")}, {QStringLiteral("zzzzzzzz"), QStringLiteral("")});
    // Committed only after the closing row, so the printout sees all rows together.
    writer.commit();
}

}

void writeResults(Session& session, const QList<FitnessTests::Row>& rows, const QString& divisionCaption)
{
    // The date is left empty so each row prints the day of its own test.
    write(session, rows, kResultsTitle, divisionCaption, QString(), true);
}

void writeBlank(Session& session, const QList<FitnessTests::Row>& rows, const QString& divisionCaption, const QDate& date)
{
    write(session, rows, kBlankTitle, divisionCaption, date.toString(QStringLiteral("yyyy-MM-dd")), false);
}

}
