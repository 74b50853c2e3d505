#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class Query;
class Session;

// The working copy behind an editing grid: rows are read once, edited in
// memory, and written only by apply(), which runs the delete, update and
// insert statements in one transaction. Statements name the current values
// by column (":관계") and the values as loaded by ":OLD_" + column, so a
// changed key still finds its row. cancel() returns to the rows as loaded.
// A failed apply leaves the database untouched and the edits in the cache;
// an update or delete that finds no row as loaded fails the apply.
// A row whose key columns changed is written as a delete of the row as
// loaded and an insert of the new one, after all other deletes, so two rows
// can swap keys without meeting each other's. A hook runs inside the apply's
// transaction for each written row (before a delete, after an insert or
// update), so what belongs with a row is saved or refused with it. Where a
// statement is left empty the hook writes that change alone: fee rows go
// through FeePayments, which writes the payment with its cash line.
class CachedTable {
public:
    struct Statements {
        QString insert;
        QString update;
        QString remove;
    };
    enum class RowState { Unchanged, Modified, Inserted };
    enum class Change { Inserted, Updated, Removed };
    struct RowChange {
        Change change;
        QVariantMap values;   // as written (for a removed row, as loaded)
        QVariantMap loaded;   // as loaded (empty for a new row)
    };
    using Hook = std::function<void(const RowChange&)>;

    CachedTable(Session& session, Statements statements);

    void load(Query& select);                 // opens the query and copies its rows
    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    QVariant value(int row, const QString& column) const;
    void setValue(int row, const QString& column, const QVariant& value);
    int appendRow();                           // an empty row, inserted on apply
    void removeRow(int row);                   // deleted on apply (unless it was new)
    RowState state(int row) const { return rows_[row].state; }
    bool hasChanges() const;

    void setKeyColumns(const QStringList& columns) { keyColumns_ = columns; }
    void setHook(Hook hook) { hook_ = std::move(hook); }
    void apply();
    void cancel();
    // A save that writes several tables together: write() runs this table's
    // statements inside the caller's transaction, and settle() adopts the
    // rows as saved once that transaction committed. A save that rolls back
    // keeps every edit in the cache, so a retry writes it once.
    void write();
    void settle();

private:
    struct Row {
        QVariantList original;
        QVariantList current;
        RowState state = RowState::Unchanged;
    };
    int columnIndex(const QString& column) const;
    int run(const QString& statement, const Row& row);
    void runOnLoadedRow(const QString& statement, const Row& row);
    bool keyChanged(const Row& row) const;
    QVariantMap named(const QVariantList& values) const;
    void report(Change change, const Row& row) const;

    Session& session_;
    Statements statements_;
    QStringList columns_;
    QList<Row> rows_;
    QList<Row> removed_;
    QList<Row> loaded_;
    QStringList keyColumns_;
    Hook hook_;
};
