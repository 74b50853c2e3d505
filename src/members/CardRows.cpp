/*
 * Builds the statements and reads for the card's per-member record tabs from a Tab's names alone.
 * `table()` makes the insert, update and delete once per tab and hands them to a CachedTable keyed
 * on the tab's keys. `read()` fills that working copy with one member's rows, optionally one month
 * and one looked-up value. `texts()` and `entries()` supply the pick lists that rows are typed
 * from.
 */
#include "members/CardRows.h"

#include "common/MonthKey.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"

namespace CardRows {
namespace {
const QString kMember = QStringLiteral("회원번호");

// The code of a list entry is the text before its ")", kept in the statement
// so a row is never written with a code that differs from its entry.
QString codeOfEntry()
{
    // An entry such as "01)  개근상" gives instr 3, so substr(1, 2) = "01". Text without ")" or a
    // NULL parameter gives ''.
    return QStringLiteral("CASE WHEN instr(COALESCE(%1, ''), ')') > 0 THEN trim(substr(%1, 1, instr(%1, ')') - 1)) ELSE '' END")
        .arg(QStringLiteral(":비고2"));
}

// The entry-code column is the only one not bound directly: it gets the expression over the :비고2
// parameter. Every other column gets ":" + its own name.
QString writtenValue(const Tab& tab, const QString& column)
{
    if (column == tab.entryCode)
        return codeOfEntry();
    return QStringLiteral(":") + column;
}
}

// The insert and update carry every column in tab.columns order. The update and delete find their
// row through parameters named OLD_ + each key, so a row is located by its keys as read even after
// they were edited.
std::unique_ptr<CachedTable> table(Session& session, const Tab& tab)
{
    QStringList values;
    QStringList assignments;
    for (const QString& column : tab.columns) {
        values << writtenValue(tab, column);
        assignments << QStringLiteral("%1 = %2").arg(column, writtenValue(tab, column));
    }
    QStringList asRead;
    for (const QString& key : tab.keys)
        asRead << QStringLiteral("%1 = :OLD_%1").arg(key);
    const QString where = asRead.join(QStringLiteral(" AND "));

    CachedTable::Statements statements;
    statements.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tab.table, tab.columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    statements.update = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tab.table, assignments.join(QStringLiteral(", ")), where);
    statements.remove = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tab.table, where);
    auto rows = std::make_unique<CachedTable>(session, statements);
    rows->setKeyColumns(tab.keys);
    return rows;
}

void read(Session& session, CachedTable& rows, const Tab& tab, const QString& memberNumber, const QString& month)
{
    // With a looked-up value the tab's own columns are named apart from the
    // other table's; an outer join, so a row whose code is gone still shows.
    const bool looksUp = !tab.lookup.table.isEmpty();
    // With a lookup the own table is aliased "a", so a column named like one in the lookup table
    // is never ambiguous.
    const QString own = looksUp ? QStringLiteral("a.") : QString();
    QStringList shown;
    for (const QString& column : tab.columns)
        shown << own + column;
    QString from = QStringLiteral("FROM ") + tab.table;
    if (looksUp) {
        shown << QStringLiteral("b.") + tab.lookup.column;
        // Example: lookup {L, 코드, 명} over table T reads "FROM T a LEFT JOIN L b ON a.코드 = b.코드",
        // and adds b.명 as the last shown column.
        from = QStringLiteral("FROM %1 a LEFT JOIN %2 b ON a.%3 = b.%3").arg(tab.table, tab.lookup.table, tab.lookup.code);
    }
    QString where = QStringLiteral("WHERE %1%2 = :%2").arg(own, kMember);
    if (!tab.dayColumn.isEmpty())
        where += QStringLiteral(" AND %1%2 BETWEEN :from AND :to").arg(own, tab.dayColumn);
    QStringList order;
    for (const QString& term : tab.order)
        order << own + term;

    Query select(session);
    select.add(QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")));
    select.add(from);
    select.add(where);
    select.add(QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", ")));
    select.setText(kMember, memberNumber);
    if (!tab.dayColumn.isEmpty())
        select.setText(QStringLiteral("from"), MonthKey::firstDayText(month)).setText(QStringLiteral("to"), MonthKey::lastDayText(month));
    rows.load(select);
}

QStringList texts(Session& session, const QString& sql)
{
    Query query(session, sql);
    query.open();
    QStringList list;
    // Only column 0 is kept; rows are walked from first() until next() is false, so an empty
    // result gives an empty list.
    for (bool more = query.first(); more; more = query.next())
        list << query.value(0).toString();
    return list;
}

QStringList entries(Session& session, const QString& table, const QString& codeColumn, const QString& nameColumn)
{
    // %1 is the table, %2 the code and %3 the name; a NULL name still yields "01)  ".
    return texts(session, QStringLiteral("SELECT %2 || ')' || '  ' || COALESCE(%3, '') FROM %1 ORDER BY %2").arg(table, codeColumn, nameColumn));
}

}
