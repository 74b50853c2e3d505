#include "datastore/Session.h"

#include "datastore/DataFileCheck.h"
#include "datastore/DbError.h"
#include "datastore/EngineError.h"
#include "datastore/InUseMark.h"
#include "datastore/Query.h"
#include "datastore/SchemaUpgrade.h"
#include "datastore/StatementCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

Session::Session(const QString& filePath, const QString& connectionName)
    : filePath_(filePath), connectionName_(connectionName), statements_(std::make_unique<StatementCache>())
{
}

Session::~Session()
{
    close();
}

void Session::open()
{
    if (isOpen())
        return;
    if (!QFileInfo::exists(filePath_))
        createDataFile();
    DataFileCheck::refuseUnusable(filePath_);
    inUse_ = std::make_unique<InUseMark>(filePath_);
    connectAndUpgrade();
}

// The new file is made whole under a name of its own and only then put in
// place, so a start-up cut off half-way leaves no empty data file behind
// (which the next start would refuse as a lost one).
void Session::createDataFile()
{
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    DataFileCheck::refuseUnwritableFolder(filePath_);
    const QString fresh = filePath_ + QStringLiteral(".new");
    QFile::remove(fresh);
    {
        Session creator(fresh, connectionName_ + QStringLiteral("-new"));
        creator.connectAndUpgrade();
    }
    if (!QFile::rename(fresh, filePath_)) {
        QFile::remove(fresh);
        throw DbError(QStringLiteral("데이터 파일을 만들지 못했습니다.\r파일: %1").arg(QDir::toNativeSeparators(filePath_)));
    }
}

void Session::connectAndUpgrade()
{
    database_ = QSqlDatabase::contains(connectionName_)
                    ? QSqlDatabase::database(connectionName_, false)
                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    database_.setDatabaseName(filePath_);
    if (!database_.open()) {
        const DbError error = EngineError::of(database_.lastError(), filePath_);
        close();
        throw error;
    }
    try {
        applyDurabilitySettings();
        SchemaUpgrade::run(*this);
        gatherPlannerStatistics();
    } catch (...) {
        close();
        throw;
    }
}

// A rollback journal with full syncs: a save that returned is on the disk
// even after a power cut, and the data file alone is always complete, so a
// plain file copy (the backup) never misses committed rows.
void Session::applyDurabilitySettings()
{
    Query pragma(*this);
    for (const char* statement : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL",
                                  "PRAGMA foreign_keys = OFF", "PRAGMA busy_timeout = 5000"}) {
        pragma.setSql(QString::fromLatin1(statement));
        pragma.open();
    }
    // The engine's default page cache (2 MB) is far smaller than a large
    // dojang's file: the letters and lists that read every member's records
    // would fetch the same pages from the disk again and again, and sorts
    // of many rows would spill to temporary files. 32 MB holds the working
    // set; it is only taken as pages are read.
    pragma.setSql(QStringLiteral("PRAGMA cache_size = -32768"));
    pragma.open();
    // Pages are read straight from the operating system's file cache rather
    // than copied into the engine's: the files written for every member read
    // a large part of the data file at once. Changes are still written
    // through the journal as before; only reading is mapped.
    pragma.setSql(QStringLiteral("PRAGMA mmap_size = 268435456"));
    pragma.open();
}

// Without statistics the planner guesses, and on a large dojang it may read
// every active member to find one day's payments. The statistics are taken
// afresh at every opening: sampling a bounded number of rows per index keeps
// that to a few milliseconds however large the file, and the figures then
// follow the dojang as it grows. Closing lets the engine refresh what this
// session's look-ups found stale.
// Another copy of the program saving at this moment only costs this start
// its fresh figures: the ones already in the file stay in use.
void Session::gatherPlannerStatistics()
{
    try {
        Query(*this, QStringLiteral("PRAGMA analysis_limit = 400")).open();
        Query(*this, QStringLiteral("ANALYZE")).exec();
        Query(*this, QStringLiteral("PRAGMA optimize")).open();
    } catch (const DbError&) {
    }
}

void Session::close()
{
    statements_->clear();
    if (database_.isValid() && database_.isOpen()) {
        if (depth_ == 0)
            QSqlQuery(QStringLiteral("PRAGMA optimize"), database_);
        database_.close();
    }
    database_ = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
    depth_ = 0;
    doomed_ = false;
    inUse_.reset();
}

bool Session::isOpen() const
{
    return database_.isOpen();
}

QSqlDatabase Session::database() const
{
    if (!isOpen())
        throw DbError(QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    return database_;
}

void Session::beginTransaction()
{
    if (depth_ == 0) {
        // The write lock is asked for before the save reads anything, so
        // the busy timeout lets this save wait for another copy's to end.
        QSqlQuery begin(database());
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EngineError::of(begin.lastError(), filePath_);
        doomed_ = false;
    }
    ++depth_;
}

void Session::commitTransaction()
{
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    if (doomed_) {
        rollbackTransaction();
        throw DbError(QStringLiteral("저장이 취소되었습니다."));
    }
    QSqlDatabase db = database();
    if (!db.commit()) {
        const DbError error = EngineError::of(db.lastError(), filePath_);
        rollbackTransaction();
        throw error;
    }
    depth_ = 0;
}

void Session::rollbackTransaction()
{
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        --depth_;
        doomed_ = true;
        return;
    }
    depth_ = 0;
    doomed_ = false;
    if (isOpen())
        database().rollback();
}

Transaction::Transaction(Session& session) : session_(session)
{
    session_.beginTransaction();
}

Transaction::~Transaction()
{
    if (!finished_)
        session_.rollbackTransaction();
}

void Transaction::commit()
{
    finished_ = true;
    session_.commitTransaction();
}
