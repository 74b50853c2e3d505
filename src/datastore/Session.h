#pragma once
#include <QSqlDatabase>
#include <QString>

#include <memory>

class InUseMark;
class StatementCache;

// The one database session, `dbMain`, on the SQLite data file. Every query
// object names it. Transactions nest by joining the outermost one: only the
// outermost commit writes, and any inner rollback dooms the whole save.
class Session {
public:
    explicit Session(const QString& filePath, const QString& connectionName = QStringLiteral("dbMain"));
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens (creating the file and its folder only when the file is absent)
    // and brings the schema up to date. A file that is not fit to be used
    // (see DataFileCheck) is refused untouched. Throws DbError with a Korean
    // message naming the file. While open, the session marks the file as in
    // use (InUseMark), so the restore program keeps its hands off it.
    void open();
    void close();
    bool isOpen() const;
    const QString& filePath() const { return filePath_; }
    QSqlDatabase database() const;
    StatementCache& statements() { return *statements_; }

    // Saves take the file's write lock at their start (BEGIN IMMEDIATE): a
    // save that first read and only then asked to write could not wait for
    // another copy of the program saving, and would fail at once.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return depth_ > 0; }

private:
    void createDataFile();
    void connectAndUpgrade();
    void applyDurabilitySettings();
    void gatherPlannerStatistics();

    QString filePath_;
    QString connectionName_;
    QSqlDatabase database_;                      // held while open; looking it up by name takes a lock
    std::unique_ptr<StatementCache> statements_;
    std::unique_ptr<InUseMark> inUse_;
    int depth_ = 0;
    bool doomed_ = false;
};

// Runs the statements of one save together. Without commit() the destructor
// rolls back, so an exception anywhere in the save leaves nothing behind.
class Transaction {
public:
    explicit Transaction(Session& session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Session& session_;
    bool finished_ = false;
};
