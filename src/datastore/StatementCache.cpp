#include "datastore/StatementCache.h"

#include "datastore/EngineError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// One-off texts (a PRAGMA with a number, an ALTER TABLE) would otherwise pile
// up; past this many the cache starts afresh.
constexpr size_t kMostStatements = 200;

// A "*" in the select list means whatever columns the table has when the
// statement runs. The driver sizes its row buffer when it first compiles a
// statement, so a kept "SELECT *" would read a table re-created with more
// columns (T_Temp) into a buffer too small: such statements are compiled
// for each run. Explicit column lists keep their width.
bool readsEveryColumn(const QString& sql)
{
    static const QRegularExpression star(QStringLiteral("(?:SELECT|,)\\s*(?:[^\\s,().]+\\.)?\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    return star.match(sql).hasMatch();
}
}

StatementCache::Lease::Lease(std::weak_ptr<Pool> pool, QString sql, std::unique_ptr<QSqlQuery> statement, bool keep)
    : pool_(std::move(pool)), sql_(std::move(sql)), statement_(std::move(statement)), keep_(keep)
{
}

StatementCache::Lease::~Lease()
{
    if (!statement_)
        return;
    statement_->finish();
    const std::shared_ptr<Pool> pool = keep_ ? pool_.lock() : nullptr;
    if (!pool)
        return;
    if (pool->size() >= kMostStatements)
        pool->clear();
    pool->insert_or_assign(sql_, std::move(statement_));
}

StatementCache::StatementCache() : pool_(std::make_shared<Pool>()) {}

StatementCache::~StatementCache() = default;

StatementCache::Lease StatementCache::lease(const QSqlDatabase& database, const QString& sql)
{
    const auto found = pool_->find(sql);
    if (found != pool_->end()) {
        std::unique_ptr<QSqlQuery> statement = std::move(found->second);
        pool_->erase(found);
        return Lease(pool_, sql, std::move(statement), true);
    }
    auto statement = std::make_unique<QSqlQuery>(database);
    statement->setForwardOnly(true);
    if (!statement->prepare(sql))
        throw EngineError::of(statement->lastError(), database.databaseName());
    return Lease(pool_, sql, std::move(statement), !readsEveryColumn(sql));
}

void StatementCache::clear()
{
    pool_ = std::make_shared<Pool>();
}
