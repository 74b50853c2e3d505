/*
 * Keeps a data file's tables in step with the program's CREATE TABLE statements. ensure runs the
 * statement, then splits its column list at top-level commas, drops table constraints and loosens
 * each column definition so it can be added. It then hands the result to addMissing, which reads
 * the table's current names once and adds only the absent ones by ALTER TABLE. checkedColumn reads
 * the same name list to admit a name from data only when the table has it.
 */
#include "datastore/TableColumns.h"

#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

namespace TableColumns {
namespace {
// Commas inside parentheses do not split, so "a INTEGER, b NUMERIC(10, 2)" gives "a INTEGER" and
// "b NUMERIC(10, 2)"; each part is whitespace-simplified, which keeps the single-space removals
// below exact.
QStringList topLevelParts(const QString& list)
{
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current.simplified();
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current.simplified();
    return parts;
}

// A column added to a table that has rows can be neither a key nor NOT NULL
// without a default.
QString addableDefinition(QString definition)
{
    // "x TEXT NOT NULL" becomes "x TEXT", while "x INTEGER NOT NULL DEFAULT 0" keeps its NOT NULL
    // because a default fills the existing rows.
    definition.remove(QStringLiteral(" PRIMARY KEY"), Qt::CaseInsensitive);
    if (!definition.contains(QStringLiteral("DEFAULT"), Qt::CaseInsensitive))
        definition.remove(QStringLiteral(" NOT NULL"), Qt::CaseInsensitive);
    return definition;
}
}

bool tableExists(Session& session, const QString& table)
{
    // Names are compared lowercased, so "t_회원" finds "T_회원"; no row means the table is absent.
    Query query(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:name)"));
    query.setText(QStringLiteral("name"), table);
    query.open();
    return !query.isEmpty();
}

QStringList columns(Session& session, const QString& table)
{
    Query query(session, QStringLiteral("SELECT name FROM pragma_table_info(:table)"));
    query.setText(QStringLiteral("table"), table);
    query.open();
    QStringList names;
    for (bool row = query.first(); row; row = query.next())
        names << query.value(0).toString();
    return names;
}

void addMissing(Session& session, const QString& table, const QStringList& definitions)
{
    // Read once before the loop; added columns are not re-read.
    const QStringList present = columns(session, table);
    Query alter(session);
    for (const QString& definition : definitions) {
        // A name that starts with a digit ("1등급") is written quoted.
        QString name = definition.section(QLatin1Char(' '), 0, 0);
        // A quoted name loses its one pair of quotes so it compares with the name as the table
        // stores it.
        if (name.size() > 1 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        if (present.contains(name, Qt::CaseInsensitive))
            continue;
        // Names come from the program's own table definitions, never from a user.
        alter.setSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition));
        alter.exec();
    }
}

}

namespace TableColumns {

void ensure(Session& session, const QString& createStatement)
{
    Query(session, createStatement).exec();
    // The table is the last word before the first "(", so "CREATE TABLE IF NOT EXISTS T_x (" gives
    // "T_x".
    const QString head = createStatement.left(createStatement.indexOf(QLatin1Char('('))).simplified();
    const QString table = head.section(QLatin1Char(' '), -1);
    const qsizetype open = createStatement.indexOf(QLatin1Char('('));
    const qsizetype close = createStatement.lastIndexOf(QLatin1Char(')'));
    QStringList definitions;
    for (const QString& part : topLevelParts(createStatement.mid(open + 1, close - open - 1))) {
        const QString first = part.section(QLatin1Char(' '), 0, 0).toUpper();
        // Table-level constraints are not columns and cannot be added by ADD COLUMN.
        if (first == QLatin1String("PRIMARY") || first == QLatin1String("UNIQUE") || first == QLatin1String("CONSTRAINT")
            || first == QLatin1String("FOREIGN") || first == QLatin1String("CHECK"))
            continue;
        definitions << addableDefinition(part);
    }
    addMissing(session, table, definitions);
}

}

namespace TableColumns {

QString checkedColumn(Session& session, const QString& table, const QString& name)
{
    // The given name is trimmed and matched regardless of case; a match on 회원명 returns "회원명" in
    // the table's spelling, with any inner quote doubled.
    for (const QString& column : columns(session, table))
        if (column.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    throw DbError(QStringLiteral("%1 은(는) %2 의 항목이 아닙니다.").arg(name, table));
}

}
