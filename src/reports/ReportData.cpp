#include "reports/ReportData.h"

#include "datastore/DbError.h"
#include "datastore/NamedParameters.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "reports/ReportError.h"
#include "reports/TemplateStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ReportData {
namespace {

QVariantHash lowerKeys(const QVariantHash& params)
{
    QVariantHash out;
    for (auto it = params.begin(); it != params.end(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

QString engineMessage(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// A statement the read-only guard stopped was trying to write: that is the
// template's fault and is said so; any other failure is the engine's.
[[noreturn]] void fail(const QString& engineMessage, const ReportTemplate& layout, const QString& where)
{
    if (engineMessage.contains(QLatin1String("readonly")))
        throw ReportError(TemplateStatement::writeRefused(layout.fileName, where));
    throw DbError(engineMessage);
}

// Runs a read-only statement, keeping only the columns the template
// mentions; the rows stream from the engine, so unread columns never take
// memory.
ReportRowList readRows(Session& session, const QString& sql, const QVariantHash& binds, const ReportTemplate& layout,
                       const QString& where)
{
    const PositionalStatement statement = toPositional(sql);
    QSqlQuery query(session.database());
    query.setForwardOnly(true);
    bool ok = query.prepare(statement.sql);
    if (ok) {
        for (const QString& name : statement.names)
            query.addBindValue(binds.value(name.toLower()));
        ok = query.exec();
    }
    if (!ok)
        fail(engineMessage(query.lastError()), layout, where);
    const QSqlRecord record = query.record();
    auto columns = std::make_shared<ReportRow::Columns>();
    QList<int> kept;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toLower();
        if (layout.mentionedWords.contains(name) && !columns->contains(name)) {
            columns->insert(name, int(kept.size()));
            kept << i;
        }
    }
    ReportRowList rows;
    while (query.next()) {
        QVariantList values;
        values.reserve(kept.size());
        for (int i : kept)
            values << query.value(i);
        rows << ReportRow(columns, std::move(values));
    }
    if (query.lastError().isValid())
        throw DbError(engineMessage(query.lastError()));
    return rows;
}

// The statement the data rules make of Print, its own values bound under
// the names it uses (":끝줄1" …).
QString printStatement(const ReportTemplate& layout, QVariantHash& binds)
{
    QStringList columns{QStringLiteral("seqno")};
    for (const QString& column : PrintTable::columnNames())
        if (layout.mentionedWords.contains(column.toLower()) && column != QLatin1String("seqno"))
            columns << column;
    QStringList tests;
    for (int i = 0; i < layout.endRow.size(); ++i) {
        const QString name = QStringLiteral("끝줄%1").arg(i + 1);
        binds.insert(name, layout.endRow[i].second);
        tests << QStringLiteral("%1 IS :%2").arg(layout.endRow[i].first, name);
    }
    const QString endRow = QLatin1Char('(') + tests.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    // Rows written without seqno come first, in the order written.
    QStringList order = layout.order;
    if (layout.includeEndRows)
        order.prepend(endRow);
    order << QStringLiteral("rowid");
    return QStringLiteral("SELECT %1 FROM Print%2 ORDER BY %3")
        .arg(columns.join(QStringLiteral(", ")),
             layout.includeEndRows ? QString() : QStringLiteral(" WHERE NOT ") + endRow,
             order.join(QStringLiteral(", ")));
}

}

ReportRows fetch(Session& session, const ReportTemplate& layout, const QVariantHash& params)
{
    ReportRows result;
    result.extra = lowerKeys(params);
    const TemplateStatement::ReadOnly readOnly(session);

    const QString rowsWhere = QStringLiteral("data.sql");
    if (layout.sql.isEmpty()) {
        QVariantHash binds = result.extra;
        const QString sql = printStatement(layout, binds);
        result.rows = readRows(session, sql, lowerKeys(binds), layout, rowsWhere);
    } else {
        TemplateStatement::check(layout.sql, layout.fileName, rowsWhere);
        result.rows = readRows(session, layout.sql, result.extra, layout, rowsWhere);
    }

    for (auto it = layout.lookups.begin(); it != layout.lookups.end(); ++it) {
        const QString where = QStringLiteral("data.lookups 의 %1").arg(it.key());
        TemplateStatement::check(it.value(), layout.fileName, where);
        Query lookup(session, it.value());
        for (const QString& name : lookup.parameterNames())
            lookup.setValue(name, result.extra.value(name.toLower()));
        try {
            result.extra.insert(it.key().toLower(), lookup.scalar());
        } catch (const DbError& error) {
            fail(error.message(), layout, where);
        }
    }
    return result;
}

}
