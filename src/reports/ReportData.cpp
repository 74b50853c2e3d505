/*
 * Loads a report's data while the session is held read-only. fetch reads the rows either from the
 * template's own SQL or from a statement built over the Print table. It then runs each lookup for
 * a single value and adds it to extra beside the lower-cased parameters. Both paths go through
 * run, which binds named parameters by position and streams rows under a row limit. readRows keeps
 * only the columns the template mentions.
 */
#include "reports/ReportData.h"

#include "datastore/NamedParameters.h"
#include "datastore/PrintTable.h"
#include "datastore/Session.h"
#include "reports/TemplateStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ReportData {
namespace {

// Lower-cases keys so names bind and resolve without regard to case. When two keys differ only in
// case, one of them wins.
QVariantHash lowerKeys(const QVariantHash& params)
{
    QVariantHash out;
    for (auto it = params.begin(); it != params.end(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

// Runs a read-only statement under the limit, handing each row to `onRow`
// until it returns false; the rows stream from the engine.
template <typename OnColumns, typename OnRow>
void run(Session& session, const QString& sql, const QVariantHash& binds, const ReportTemplate& layout,
         const QString& where, const TemplateStatement::Limit& limit, OnColumns onColumns, OnRow onRow)
{
    // toPositional gives the SQL with positional placeholders plus the names in order. Each name
    // is bound from binds by its lower-case form, and a missing one as an empty QVariant.
    const PositionalStatement statement = toPositional(sql);
    QSqlQuery query(session.database());
    // Forward-only lets the driver stream rows without keeping the ones already read.
    query.setForwardOnly(true);
    bool ok = query.prepare(statement.sql);
    if (ok) {
        for (const QString& name : statement.names)
            query.addBindValue(binds.value(name.toLower()));
        ok = query.exec();
    }
    if (!ok)
        TemplateStatement::failed(query.lastError(), layout.fileName, where);
    onColumns(query.record());
    TemplateStatement::Watch watch(limit, layout.fileName, where);
    while (query.next()) {
        watch.row();
        // A false from onRow stops reading at once, which also skips the error check below.
        if (!onRow(query))
            return;
    }
    // next() returns false both at the end and on a failure, so the query's error is checked after
    // the loop.
    if (query.lastError().isValid())
        TemplateStatement::failed(query.lastError(), layout.fileName, where);
}

// Keeps only the columns the template mentions, so unread columns never
// take memory.
ReportRowList readRows(Session& session, const QString& sql, const QVariantHash& binds, const ReportTemplate& layout,
                       const QString& where, const TemplateStatement::Limit& limit)
{
    // One column map is shared by every row, so a row stores only its values. Columns ID, Name,
    // Note with only name and id mentioned give {id:0, name:1} and kept [0, 1]. A repeated name
    // keeps its first column.
    auto columns = std::make_shared<ReportRow::Columns>();
    QList<int> kept;
    ReportRowList rows;
    run(
        session, sql, binds, layout, where, limit,
        [&](const QSqlRecord& record) {
            for (int i = 0; i < record.count(); ++i) {
                const QString name = record.fieldName(i).toLower();
                if (layout.mentionedWords.contains(name) && !columns->contains(name)) {
                    columns->insert(name, int(kept.size()));
                    kept << i;
                }
            }
        },
        [&](const QSqlQuery& query) {
            QVariantList values;
            values.reserve(kept.size());
            for (int i : kept)
                values << query.value(i);
            rows << ReportRow(columns, std::move(values));
            return true;
        });
    return rows;
}

// First column of the first row; no row is an empty value.
QVariant readValue(Session& session, const QString& sql, const QVariantHash& binds, const ReportTemplate& layout,
                   const QString& where, const TemplateStatement::Limit& limit)
{
    QVariant value;
    run(
        session, sql, binds, layout, where, limit, [](const QSqlRecord&) {},
        [&](const QSqlQuery& query) {
            // Takes the first column of the first row and stops reading.
            value = query.value(0);
            return false;
        });
    return value;
}

// The statement the data rules make of Print, its own values bound under
// the names it uses (":끝줄1" …).
QString printStatement(const ReportTemplate& layout, QVariantHash& binds)
{
    // seqno is always selected and comes first. Other Print columns are added only when the
    // template mentions them.
    QStringList columns{QStringLiteral("seqno")};
    for (const QString& column : PrintTable::columnNames())
        if (layout.mentionedWords.contains(column.toLower()) && column != QLatin1String("seqno"))
            columns << column;
    QStringList tests;
    for (int i = 0; i < layout.endRow.size(); ++i) {
        const QString name = QStringLiteral("끝줄%1").arg(i + 1);
        binds.insert(name, layout.endRow[i].second);
        // Uses IS rather than = so a NULL end-row value matches a NULL column. Pairs (kind, E) and
        // (page, 9) give (kind IS :끝줄1 AND page IS :끝줄2).
        tests << QStringLiteral("%1 IS :%2").arg(layout.endRow[i].first, name);
    }
    const QString endRow = QLatin1Char('(') + tests.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    // Rows written without seqno come first, in the order written.
    QStringList order = layout.order;
    // When end rows are kept, the test sorts first, false before true, so end rows follow all
    // others. rowid last keeps insert order among ties.
    if (layout.includeEndRows)
        order.prepend(endRow);
    order << QStringLiteral("rowid");
    return QStringLiteral("SELECT %1 FROM Print%2 ORDER BY %3")
        .arg(columns.join(QStringLiteral(", ")),
             layout.includeEndRows ? QString() : QStringLiteral(" WHERE NOT ") + endRow,
             order.join(QStringLiteral(", ")));
}

}

ReportRows fetch(Session& session, const ReportTemplate& layout, const QVariantHash& params,
                 const TemplateStatement::Limit& limit)
{
    ReportRows result;
    result.extra = lowerKeys(params);
    // The read-only guard lives for the whole fetch, covering the rows and every lookup.
    const TemplateStatement::ReadOnly readOnly(session);

    const QString rowsWhere = QStringLiteral("data.sql");
    if (layout.sql.isEmpty()) {
        // The built statement adds its end-row values to a copy of the parameters, leaving extra
        // untouched.
        QVariantHash binds = result.extra;
        const QString sql = printStatement(layout, binds);
        result.rows = readRows(session, sql, lowerKeys(binds), layout, rowsWhere, limit);
    } else {
        // Only the template's own statement and its lookups go through TemplateStatement::check.
        TemplateStatement::check(layout.sql, layout.fileName, rowsWhere);
        result.rows = readRows(session, layout.sql, result.extra, layout, rowsWhere, limit);
    }

    for (auto it = layout.lookups.begin(); it != layout.lookups.end(); ++it) {
        const QString where = QStringLiteral("data.lookups 의 %1").arg(it.key());
        TemplateStatement::check(it.value(), layout.fileName, where);
        // Each lookup is bound from extra as it stands, including lookups stored before it. It is
        // stored under its lower-case name so field() finds it.
        result.extra.insert(it.key().toLower(), readValue(session, it.value(), result.extra, layout, where, limit));
    }
    return result;
}

}
