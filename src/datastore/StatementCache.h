#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QSqlQuery;

// The session's compiled statements, kept by their SQL text: a look-up run
// for every member of a list is compiled once, not once per member. A
// statement is lent while it runs and comes back reset, so that it holds no
// lock and two readers of the same text at once each get their own.
class StatementCache {
public:
    // The names of a statement's result columns, read from the driver once
    // (that costs as much as a short look-up) and kept with the statement.
    struct Columns {
        QStringList names;
        QHash<QString, int> indexByLowerName;
    };

private:
    struct Kept {
        std::unique_ptr<QSqlQuery> statement;
        int schemaVersion;   // the file's schema when compiled; -1 when its width cannot change
        std::optional<Columns> columns;
    };
    struct Pool {
        std::map<QString, Kept> kept;
        std::unique_ptr<QSqlQuery> schemaProbe;
    };

public:
    class Lease {
    public:
        Lease(std::weak_ptr<Pool> pool, QString sql, Kept kept);
        ~Lease();
        Lease(Lease&&) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        QSqlQuery& statement() { return *kept_.statement; }
        const Columns& columns();

    private:
        std::weak_ptr<Pool> pool_;   // gone once the cache is cleared: the statement is not taken back
        QString sql_;
        Kept kept_;
    };

    StatementCache();
    ~StatementCache();
    // Prepares `sql` on `database` unless a compiled one is free; throws
    // DbError when the engine refuses the text.
    Lease lease(const QSqlDatabase& database, const QString& sql);
    // Drops every statement; needed before the connection closes.
    void clear();
    int size() const { return int(pool_->kept.size()); }

private:
    int schemaVersion(const QSqlDatabase& database);

    std::shared_ptr<Pool> pool_;
};
