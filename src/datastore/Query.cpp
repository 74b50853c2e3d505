/*
 * Runs one statement of the session. The joined lines are parsed once into positional SQL and an
 * ordered list of names. Each name is looked up in the lower-cased parameter hash and bound by
 * position, and the compiled statement is leased from the session's cache. open() either copies
 * every row into rows_ and moves current_ over them, or, in forward-only mode, keeps the lease in
 * a Reader and steps the live statement. Every change of text or mode calls close() first, and a
 * change of text also drops the parsed names, so the next run parses again.
 */
#include "datastore/Query.h"

#include "common/DateText.h"
#include "datastore/DbError.h"
#include "datastore/EngineError.h"
#include "datastore/NamedParameters.h"
#include "datastore/Session.h"
#include "datastore/StatementCache.h"

#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {
// Parameter and field names are stored and looked up in lower case, so names that differ only in
// Latin case reach the same entry.
QString key(const QString& name)
{
    return name.toLower();
}
}

// Holds the lease while forward-only reading runs. Once step() resets it, atEnd() and therefore
// eof() report the end.
struct Query::Reader {
    std::optional<StatementCache::Lease> lease;   // given back once the last row is passed
    bool atEnd() const { return !lease; }
};

Query::Query(Session& session) : session_(session) {}

Query::Query(Session& session, const QString& sql) : session_(session)
{
    setSql(sql);
}

Query::~Query() = default;

// The parameters go too, so a query that is reused must have its values set again.
void Query::clear()
{
    close();
    lines_.clear();
    params_.clear();
    positionalNames_.reset();
}

Query& Query::add(const QString& line)
{
    close();
    lines_ << line;
    // Any new line changes the text, so the parsed positional form is dropped and rebuilt on the
    // next run.
    positionalNames_.reset();
    return *this;
}

void Query::setSql(const QString& sql)
{
    clear();
    add(sql);
}

void Query::setForwardOnly(bool forwardOnly)
{
    // eof() and value() choose their source by the mode, so whatever the old mode read is dropped
    // before the mode changes.
    close();
    forwardOnly_ = forwardOnly;
}

const QString& Query::positionalSql()
{
    // Parses only when no names are cached. The list follows every use in order (parameterNames()
    // removes its repeats), so a name used twice is bound at two positions.
    if (!positionalNames_) {
        PositionalStatement statement = toPositional(sql());
        positionalSql_ = std::move(statement.sql);
        positionalNames_ = std::move(statement.names);
    }
    return positionalSql_;
}

QStringList Query::parameterNames() const
{
    // Parses afresh instead of using the cache, since this method is const. Repeats are removed
    // ignoring case, and the first spelling is kept.
    QStringList unique;
    for (const QString& name : toPositional(sql()).names)
        if (!unique.contains(name, Qt::CaseInsensitive))
            unique << name;
    return unique;
}

Query& Query::setValue(const QString& name, const QVariant& value)
{
    params_.insert(key(name), value);
    return *this;
}

Query& Query::setText(const QString& name, const QString& value)
{
    return setValue(name, value);
}

Query& Query::setInt(const QString& name, qint64 value)
{
    return setValue(name, value);
}

Query& Query::setDouble(const QString& name, double value)
{
    return setValue(name, value);
}

Query& Query::setDate(const QString& name, const QDate& value)
{
    // An invalid date, such as a default QDate(), is stored as NULL rather than as empty text.
    return value.isValid() ? setValue(name, DateText::fromDate(value)) : setNull(name);
}

Query& Query::setNull(const QString& name)
{
    // A null variant of string type, so the bound NULL still carries a text type.
    return setValue(name, QVariant(QMetaType(QMetaType::QString)));
}

Query& Query::bind(const SqlCondition& condition)
{
    // Every value of the condition goes through setValue(), replacing any value already set under
    // the same name.
    for (const auto& [name, value] : condition.params)
        setValue(name, value);
    return *this;
}

void Query::open()
{
    run(true);
}

int Query::exec()
{
    return run(false);
}

// Both open() and exec() come here, and wantRows decides whether the result is kept.
int Query::run(bool wantRows)
{
    close();
    // Blank text throws before any lease is taken.
    if (sql().trimmed().isEmpty())
        throw DbError(QStringLiteral("실행할 SQL 문장이 없습니다."));
    const QString& text = positionalSql();
    const QSqlDatabase database = session_.database();
    StatementCache::Lease lease = session_.statements().lease(database, text);
    QSqlQuery& statement = lease.statement();
    // Binds by position in the parsed list. A name without a value throws before the statement
    // runs, and values that no name uses are ignored.
    for (int i = 0; i < positionalNames_->size(); ++i) {
        const QString& name = positionalNames_->at(i);
        const auto found = params_.constFind(key(name));
        if (found == params_.constEnd())
            throw DbError(QStringLiteral("매개변수 :%1 의 값이 없습니다.").arg(name));
        statement.bindValue(i, *found);
    }
    if (!statement.exec())
        throw EngineError::of(statement.lastError(), session_.filePath());
    const int affected = statement.numRowsAffected();
    // For exec() the lease is given back when it leaves scope at this return.
    if (!wantRows)
        return affected;

    const StatementCache::Columns& columns = lease.columns();
    // Column names and the lower-case index come from the cache entry of this statement text.
    fields_ = columns.names;
    fieldIndex_ = columns.indexByLowerName;
    // The lease moves into the Reader so that the statement outlives run(). step() then moves onto
    // the first row at once, so an empty result gives the lease back right away.
    if (forwardOnly_) {
        reader_ = std::make_unique<Reader>();
        reader_->lease.emplace(std::move(lease));
        open_ = true;
        step();
        return affected;
    }
    // Copies every row; the lease goes back when run() ends, so no statement stays open.
    readAllRows(statement);
    open_ = true;
    return affected;
}

void Query::readAllRows(QSqlQuery& statement)
{
    const int columns = int(fields_.size());
    while (statement.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << statement.value(i);
        rows_ << std::move(row);
    }
    // next() returns false both at the end and on a failure, so lastError() tells the two apart.
    if (statement.lastError().isValid())
        throw EngineError::of(statement.lastError(), session_.filePath());
}

// Moves the forward-only cursor one row on; past the last row the statement
// goes back to the cache at once, so it holds no lock while the caller works.
void Query::step()
{
    QSqlQuery& statement = reader_->lease->statement();
    if (statement.next()) {
        ++stepsTaken_;
        return;
    }
    // The error is read before the lease is reset, because resetting gives the statement back to
    // the cache.
    const QSqlError error = statement.lastError();
    reader_->lease.reset();
    if (error.isValid()) {
        close();
        throw EngineError::of(error, session_.filePath());
    }
}

// Resetting reader_ gives back any lease still held, which ends forward-only reading early.
void Query::close()
{
    reader_.reset();
    stepsTaken_ = 0;
    fields_.clear();
    fieldIndex_.clear();
    rows_.clear();
    current_ = 0;
    open_ = false;
}

int Query::recordCount() const
{
    if (forwardOnly_)
        throw std::logic_error("a forward-only query has no record count");
    return int(rows_.size());
}

bool Query::isEmpty() const
{
    if (forwardOnly_)
        return stepsTaken_ == 0;
    return rows_.isEmpty();
}

bool Query::eof() const
{
    if (forwardOnly_)
        return !reader_ || reader_->atEnd();
    return current_ >= rows_.size();
}

bool Query::first()
{
    // A forward-only cursor cannot go back, so first() only reports whether it still sits on the
    // row that run() moved to.
    if (forwardOnly_)
        return !eof() && stepsTaken_ == 1;
    current_ = 0;
    return !eof();
}

bool Query::next()
{
    if (forwardOnly_) {
        if (!eof())
            step();
        return !eof();
    }
    // current_ stops at rows_.size(), so calling next() past the end keeps eof() true.
    if (current_ < rows_.size())
        ++current_;
    return !eof();
}

int Query::fieldIndex(const QString& field) const
{
    const auto found = fieldIndex_.constFind(key(field));
    if (found == fieldIndex_.constEnd())
        throw DbError(QStringLiteral("필드 %1 을(를) 찾을 수 없습니다.").arg(field));
    return *found;
}

QVariant Query::value(int index) const
{
    // An out-of-range index or eof gives an invalid variant. An unknown name still throws in
    // fieldIndex().
    if (eof() || index < 0 || index >= fields_.size())
        return {};
    if (forwardOnly_)
        return reader_->lease->statement().value(index);
    return rows_[current_][index];
}

QVariant Query::value(const QString& field) const
{
    return value(fieldIndex(field));
}

QString Query::text(const QString& field) const
{
    return value(field).toString();
}

qint64 Query::integer(const QString& field) const
{
    return value(field).toLongLong();
}

double Query::number(const QString& field) const
{
    return value(field).toDouble();
}

bool Query::isNull(const QString& field) const
{
    return value(field).isNull();
}

QVariant Query::scalar()
{
    open();
    // An empty result gives an invalid variant, not a value of the first column.
    return isEmpty() ? QVariant() : value(0);
}
