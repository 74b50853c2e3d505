/*
 * Keeps each row as its loaded and current values plus a state, alongside a list of removed rows
 * and a snapshot of the rows as last loaded or saved. Edits touch only memory. write() replays
 * them as SQL whose parameters are bound by column name, with "OLD_" names taking the loaded
 * values, and passes each change to the hook. settle() then makes the current values the new
 * loaded ones. apply() settles only after its transaction commits, so a throw from write() or
 * commit() leaves every edit in the cache.
 */
#include "datastore/CachedTable.h"

#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

namespace {
// Matched without regard to case; the rest of the parameter name is the column.
const QString kOldPrefix = QStringLiteral("OLD_");
}

CachedTable::CachedTable(Session& session, Statements statements)
    : session_(session), statements_(std::move(statements))
{
}

void CachedTable::load(Query& select)
{
    select.open();
    // Every Row's value lists follow this column order.
    columns_ = select.fieldNames();
    rows_.clear();
    removed_.clear();
    for (bool more = select.first(); more; more = select.next()) {
        Row row;
        for (int i = 0; i < columns_.size(); ++i)
            row.original << select.value(i);
        row.current = row.original;
        rows_ << row;
    }
    // The snapshot that cancel() returns to.
    loaded_ = rows_;
}

int CachedTable::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    // An unknown name throws instead of returning an index, so a misspelt column in a statement
    // stops the write.
    throw DbError(QStringLiteral("필드 %1 을(를) 찾을 수 없습니다.").arg(column));
}

QVariant CachedTable::value(int row, const QString& column) const
{
    return rows_[row].current[columnIndex(column)];
}

void CachedTable::setValue(int row, const QString& column, const QVariant& value)
{
    Row& target = rows_[row];
    target.current[columnIndex(column)] = value;
    // Only an Unchanged row turns Modified, so an Inserted row stays Inserted; editing a value
    // back to the loaded one leaves a Modified row Modified.
    if (target.state == RowState::Unchanged && target.current != target.original)
        target.state = RowState::Modified;
}

int CachedTable::appendRow()
{
    Row row;
    for (int i = 0; i < columns_.size(); ++i)
        row.original << QVariant();
    row.current = row.original;
    row.state = RowState::Inserted;
    rows_ << row;
    return int(rows_.size()) - 1;
}

void CachedTable::removeRow(int row)
{
    const Row removed = rows_.takeAt(row);
    // A row added since the load never reached the database, so it is simply dropped; any other
    // row is queued for a delete.
    if (removed.state != RowState::Inserted)
        removed_ << removed;
}

bool CachedTable::hasChanges() const
{
    if (!removed_.isEmpty())
        return true;
    for (const Row& row : rows_)
        if (row.state != RowState::Unchanged)
            return true;
    return false;
}

int CachedTable::run(const QString& statement, const Row& row)
{
    if (statement.isEmpty())
        return 1;   // the hook writes this kind of change itself
    Query query(session_, statement);
    for (const QString& name : query.parameterNames()) {
        const bool old = name.startsWith(kOldPrefix, Qt::CaseInsensitive);
        const int index = columnIndex(old ? name.mid(kOldPrefix.size()) : name);
        // In "UPDATE ... SET 관계 = :관계 WHERE 관계 = :OLD_관계", the first binds the edited value and
        // the second the loaded one.
        query.setValue(name, old ? row.original[index] : row.current[index]);
    }
    return query.exec();
}

// A row that is no longer there as it was loaded (changed or deleted
// elsewhere) must not pass for saved.
void CachedTable::runOnLoadedRow(const QString& statement, const Row& row)
{
    // Any result other than exactly one row, whether none or several, counts as the row having
    // gone and abandons the write.
    if (run(statement, row) != 1)
        throw DbError(QStringLiteral("다른 곳에서 바뀌었거나 지워진 자료입니다. 다시 조회하세요."));
}

bool CachedTable::keyChanged(const Row& row) const
{
    // Key comparison only matters for Modified rows; an Inserted row is new anyway.
    if (row.state != RowState::Modified)
        return false;
    for (const QString& key : keyColumns_) {
        const int index = columnIndex(key);
        if (row.current[index] != row.original[index])
            return true;
    }
    return false;
}

QVariantMap CachedTable::named(const QVariantList& values) const
{
    QVariantMap map;
    // Stops at the shorter of the two lists.
    for (int i = 0; i < columns_.size() && i < values.size(); ++i)
        map.insert(columns_[i], values[i]);
    return map;
}

void CachedTable::report(Change change, const Row& row) const
{
    if (!hook_)
        return;
    if (change == Change::Removed)
        hook_({change, named(row.original), named(row.original)});
    else
        hook_({change, named(row.current), change == Change::Inserted ? QVariantMap() : named(row.original)});
}

void CachedTable::apply()
{
    // The transaction is opened before any statement runs.
    Transaction transaction(session_);
    write();
    transaction.commit();
    settle();
}

void CachedTable::write()
{
    // The hook runs before the delete, while the row still exists in the database.
    for (const Row& row : removed_) {
        report(Change::Removed, row);
        runOnLoadedRow(statements_.remove, row);
    }
    // Old versions of rows with changed keys are deleted before any insert, so rows A and B
    // swapping keys never collide.
    for (const Row& row : rows_)
        if (keyChanged(row))
            runOnLoadedRow(statements_.remove, row);
    for (const Row& row : rows_) {
        if (keyChanged(row)) {
            // An insert has no loaded row to miss, so its result is not checked; to the hook it is
            // still an update.
            run(statements_.insert, row);
            report(Change::Updated, row);
        } else if (row.state == RowState::Modified) {
            runOnLoadedRow(statements_.update, row);
            report(Change::Updated, row);
        } else if (row.state == RowState::Inserted) {
            run(statements_.insert, row);
            report(Change::Inserted, row);
        }
    }
}

void CachedTable::settle()
{
    removed_.clear();
    for (Row& row : rows_) {
        row.original = row.current;
        row.state = RowState::Unchanged;
    }
    loaded_ = rows_;
}

void CachedTable::cancel()
{
    // Restores the rows and states as of the last load or settle, and brings removed rows back.
    rows_ = loaded_;
    removed_.clear();
}
