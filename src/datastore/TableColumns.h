#pragma once
#include <QString>
#include <QStringList>

class Session;

// Column-level schema upkeep: a data file written by an older program gets
// the columns it lacks; its rows stay as they are.
namespace TableColumns {
bool tableExists(Session& session, const QString& table);
QStringList columns(Session& session, const QString& table);
// `definitions` are "name TYPE ..." as in CREATE TABLE; missing ones are added.
void addMissing(Session& session, const QString& table, const QStringList& definitions);
// Creates the table of a "CREATE TABLE IF NOT EXISTS" statement, or adds the
// columns an existing table of that name lacks.
void ensure(Session& session, const QString& createStatement);
// A column name that comes from data (a chosen item, a stored layout) and must
// be spliced into a statement: accepted only when `table` has a column of
// that name, and returned as the table spells it, quoted for SQL. Anything
// else throws DbError, so no text from data reaches a statement unchecked.
QString checkedColumn(Session& session, const QString& table, const QString& name);
}
