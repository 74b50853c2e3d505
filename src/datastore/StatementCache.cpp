#include "datastore/StatementCache.h"

#include "datastore/EngineError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// One-off texts (a PRAGMA with a number, an ALTER TABLE) would otherwise pile
// up; past this many the cache starts afresh.
constexpr size_t kMostStatements = 200;

// A "*" in the select list means whatever columns the table has when the
// statement runs. The driver sizes its row buffer when it first compiles a
// statement, so a kept "SELECT *" must not read a table re-created since
// with more columns (T_Temp, or a table another copy of the program
// widened): it is compiled anew when the file's schema has changed.
bool readsEveryColumn(const QString& sql)
{
    static const QRegularExpression star(QStringLiteral("(?:SELECT|,)\\s*(?:[^\\s,().]+\\.)?\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    return star.match(sql).hasMatch();
}
}

StatementCache::Lease::Lease(std::weak_ptr<Pool> pool, QString sql, Kept kept)
    : pool_(std::move(pool)), sql_(std::move(sql)), kept_(std::move(kept))
{
}

StatementCache::Lease::~Lease()
{
    if (!kept_.statement)
        return;
    kept_.statement->finish();
    const std::shared_ptr<Pool> pool = pool_.lock();
    if (!pool)
        return;
    if (pool->kept.size() >= kMostStatements)
        pool->kept.clear();
    pool->kept.insert_or_assign(sql_, std::move(kept_));
}

const StatementCache::Columns& StatementCache::Lease::columns()
{
    if (!kept_.columns) {
        Columns columns;
        const QSqlRecord record = kept_.statement->record();
        for (int i = 0; i < record.count(); ++i) {
            columns.names << record.fieldName(i);
            columns.indexByLowerName.insert(record.fieldName(i).toLower(), i);
        }
        kept_.columns = std::move(columns);
    }
    return *kept_.columns;
}

StatementCache::StatementCache() : pool_(std::make_shared<Pool>()) {}

StatementCache::~StatementCache() = default;

int StatementCache::schemaVersion(const QSqlDatabase& database)
{
    if (!pool_->schemaProbe) {
        pool_->schemaProbe = std::make_unique<QSqlQuery>(database);
        pool_->schemaProbe->setForwardOnly(true);
        pool_->schemaProbe->prepare(QStringLiteral("PRAGMA schema_version"));
    }
    QSqlQuery& probe = *pool_->schemaProbe;
    const int version = probe.exec() && probe.next() ? probe.value(0).toInt() : -2;
    probe.finish();
    return version;
}

StatementCache::Lease StatementCache::lease(const QSqlDatabase& database, const QString& sql)
{
    const auto found = pool_->kept.find(sql);
    if (found != pool_->kept.end()) {
        Kept kept = std::move(found->second);
        pool_->kept.erase(found);
        if (kept.schemaVersion < 0 || kept.schemaVersion == schemaVersion(database))
            return Lease(pool_, sql, std::move(kept));
    }
    auto statement = std::make_unique<QSqlQuery>(database);
    statement->setForwardOnly(true);
    if (!statement->prepare(sql))
        throw EngineError::of(statement->lastError(), database.databaseName());
    const int version = readsEveryColumn(sql) ? schemaVersion(database) : -1;
    return Lease(pool_, sql, Kept{std::move(statement), version, std::nullopt});
}

void StatementCache::clear()
{
    pool_ = std::make_shared<Pool>();
}
