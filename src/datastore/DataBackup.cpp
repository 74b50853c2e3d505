/*
 * Makes a verified copy of the open SQLite database at a target path. copyTo() refuses while a
 * transaction is open or when the target is the data file itself, then clears leftover ".part"
 * files in the target folder. It copies pages with the SQLite online backup API into target +
 * ".part", runs an integrity check on that copy, and renames it over the target. While it is
 * written, the ".part" is held by an InUseMark, so a concurrent removeLeftovers() passes it by.
 * Each failure reaches the caller as a FileFailure thrown by fail().
 */
#include "datastore/DataBackup.h"

#include "datastore/FileFailure.h"
#include "datastore/InUseMark.h"
#include "datastore/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

#include <filesystem>
#include <optional>

namespace DataBackup {
namespace {

// Pages copied per backup step; between steps, other connections can use the source.
constexpr int kPagesPerStep = 256;
constexpr int kWaitMilliseconds = 50;
// kMostWaits times kWaitMilliseconds: 200 × 50 ms = 10 s.
constexpr int kMostWaits = 200;   // ten seconds of another copy saving

const QString kPartSuffix = QStringLiteral(".part");
// The 16-byte header every SQLite 3 database file starts with, used to recognise the partial
// copies this code writes.
const QByteArray kEngineMagic("SQLite format 3\0", 16);

[[noreturn]] void fail(const QString& target, const QString& detail, const QString& why = {})
{
    throw FileFailure(QStringLiteral("자료를 보관하지 못했습니다."), target, why, detail);
}

sqlite3* handleOf(Session& session)
{
    // Qt's SQLite driver hands out its connection as a QVariant holding sqlite3*; the type-name
    // check returns null for any other driver.
    const QVariant handle = session.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Closes the copy's connection on every way out.
struct Connection {
    sqlite3* db = nullptr;
    // The destructor closes the handle on every exit, including the throws from fail().
    ~Connection() { sqlite3_close_v2(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

}

void copyPages(sqlite3* source, sqlite3* copy, const QString& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        fail(target, QString::fromUtf8(sqlite3_errmsg(copy)));
    int result = SQLITE_OK;
    int waits = 0;
    do {
        result = sqlite3_backup_step(backup, kPagesPerStep);
        // Each busy or locked step counts toward the limit, not only consecutive ones. On the
        // 201st, ++waits is 201, so there is no sleep, the loop ends, and the copy fails.
        if ((result == SQLITE_BUSY || result == SQLITE_LOCKED) && ++waits <= kMostWaits)
            sqlite3_sleep(kWaitMilliseconds);
    } while (result == SQLITE_OK || ((result == SQLITE_BUSY || result == SQLITE_LOCKED) && waits <= kMostWaits));
    // The backup is finished before the result is checked, so it is released on both outcomes.
    sqlite3_backup_finish(backup);
    // Only SQLITE_DONE means every page was copied.
    if (result != SQLITE_DONE)
        fail(target, QString::fromUtf8(sqlite3_errstr(result)));
}

void verify(sqlite3* copy, const QString& target)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
        fail(target, QString::fromUtf8(sqlite3_errmsg(copy)));
    QStringList problems;
    while (sqlite3_step(check) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    // A sound database yields the single row "ok"; any other result, including no rows at all,
    // fails the copy.
    if (problems != QStringList{QStringLiteral("ok")})
        fail(target, problems.join(QStringLiteral("; ")), QStringLiteral("파일이 손상되었습니다."));
}

namespace {

// Only what a cut-off copy can look like is removed: nothing yet written, or
// the engine's file; a ".part" of anything else in the folder is not ours.
bool halfWrittenCopy(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(kEngineMagic.size());
    // An empty file counts, since nothing was written yet, as does a file that starts with the
    // engine header.
    return start.isEmpty() || start == kEngineMagic;
}

void writeCopy(sqlite3* source, const QString& path, const QString& target)
{
    Connection copy;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        fail(target, copy.error());
    copyPages(source, copy.db, target);
    verify(copy.db, target);
}

}

void copyTo(Session& session, const QString& target)
{
    if (session.inTransaction())
        fail(target, QStringLiteral("저장 중인 자료가 있습니다. 저장을 마친 뒤 다시 하세요."));
    sqlite3* source = handleOf(session);
    if (!source)
        fail(target, QStringLiteral("데이터베이스가 열려 있지 않습니다."));
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(session.filePath()).absoluteFilePath())
        fail(target, QStringLiteral("데이터 파일 자신에는 보관할 수 없습니다."));

    removeLeftovers(QFileInfo(target).absolutePath());
    const QString partial = target + kPartSuffix;
    // Marked while it is written, so that another copy of the program
    // cleaning up does not take it for a leftover.
    std::optional<InUseMark> writing;
    try {
        // InUseMark throws DbError when it cannot be taken, and that becomes a FileFailure here.
        // The mark is held until copyTo returns, which is after the rename.
        writing.emplace(partial);
    } catch (const DbError& error) {
        fail(target, error.message());
    }
    // A stale partial copy and its journal are removed first, so the copy starts from an empty
    // file.
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    try {
        writeCopy(source, partial, target);
    } catch (...) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        throw;
    }
    // One step from the old copy to the new one: no moment without either.
    std::error_code error;
    // std::filesystem::rename replaces an existing target file.
    std::filesystem::rename(QFileInfo(partial).filesystemAbsoluteFilePath(),
                            QFileInfo(target).filesystemAbsoluteFilePath(), error);
    if (error) {
        // A failed rename leaves the target as it was and removes the partial copy.
        QFile::remove(partial);
        fail(target, QString::fromStdString(error.message()));
    }
}

void removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    // Hidden files are included in the search for leftovers.
    for (const QFileInfo& part : dir.entryInfoList({QStringLiteral("*") + kPartSuffix}, QDir::Files | QDir::Hidden)) {
        const QString path = part.absoluteFilePath();
        // A file that does not look like a cut-off copy, or one still marked by another running
        // copy of the program, is skipped.
        if (!halfWrittenCopy(path) || InUseMark::held(path))
            continue;
        // The copy goes before its journal: a journal left alone is never
        // taken for anything.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
}

}
