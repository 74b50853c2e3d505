#include "exchange/DataRestore.h"

#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/DataFileCheck.h"
#include "datastore/FileFailure.h"
#include "datastore/InUseMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace DataRestore {
namespace {

// Tables every copy worth restoring holds: members, the dojang, fees and the
// cash book.
const char* const kRequiredTables[] = {"T_회원", "T_도장정보", "T_수련비납부", "T_금전출납"};

const QString kRefused = QStringLiteral("자료를 복구할 수 없습니다.");
const QString kFailed = QStringLiteral("자료를 복구하지 못했습니다.");

[[noreturn]] void refuse(const QString& file, const QString& reason, const QString& detail = {})
{
    throw FileFailure(kRefused, file, reason, detail);
}

// The file check and the page copy speak of opening and keeping files; here
// they are told as the restore's own failure.
template <typename Step>
auto asRestore(const QString& headline, Step step)
{
    try {
        return step();
    } catch (const FileFailure& failure) {
        throw failure.retold(headline);
    }
}

// One engine connection, closed on every way out.
struct Connection {
    Connection(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
            refuse(path, QStringLiteral("파일을 열 수 없습니다."), error());
        sqlite3_busy_timeout(db, 0);
    }
    ~Connection() { sqlite3_close_v2(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }

    // The first column of the first row, or an empty text; -1 result code on failure.
    bool scalar(const char* sql, QString& value) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result == SQLITE_ROW || result == SQLITE_DONE;
    }
    bool run(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db = nullptr;
};

void requireTables(const Connection& copy, const QString& path)
{
    for (const char* table : kRequiredTables) {
        QString found;
        const QByteArray sql = "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" + QByteArray(table) + "'";
        if (!copy.scalar(sql.constData(), found) || found.isEmpty())
            refuse(path, QStringLiteral("이 프로그램의 자료가 모두 들어 있지 않은 파일입니다 (%1 없음).").arg(QString::fromUtf8(table)));
    }
}

// A running copy of the program marks the data file while it has it open,
// idle or not; anything else holding it open with a read or a save keeps
// the engine from locking it alone.
void requireNoMark(const QString& dataFile)
{
    if (InUseMark::held(dataFile))
        refuse(dataFile, QStringLiteral("Quenmar2000 프로그램이 데이터 파일을 열어 두고 있습니다. 실행 중인 프로그램을 모두 종료한 뒤 다시 하세요."));
}

void requireNotInUse(const Connection& data, const QString& dataFile)
{
    if (!data.run("BEGIN EXCLUSIVE"))
        refuse(dataFile, QStringLiteral("데이터 파일을 사용하는 프로그램이 있습니다. 프로그램을 모두 종료한 뒤 다시 하세요."),
               data.error());
    data.run("ROLLBACK");
}

QString keptPath(const QString& dataFile, const QDateTime& now)
{
    const QFileInfo info(dataFile);
    return info.dir().filePath(QStringLiteral("%1-복구전-%2.db")
                                   .arg(QString::fromLatin1(ProgramFolder::kDataSourceName),
                                        now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

}

CopyFacts check(const QString& copy)
{
    CopyFacts facts;
    facts.version = asRestore(kRefused, [&] { return DataFileCheck::refuseForeign(copy); });
    if (facts.version < 1)
        refuse(copy, QStringLiteral("버전이 기록되지 않은 파일이라 이 프로그램의 보관 자료로 볼 수 없습니다."));
    const Connection reader(copy, SQLITE_OPEN_READONLY);
    requireTables(reader, copy);
    asRestore(kRefused, [&] { DataBackup::verify(reader.db, copy); });
    QString members;
    if (!reader.scalar("SELECT COUNT(*) FROM T_회원", members))
        refuse(copy, QStringLiteral("회원 자료를 읽을 수 없습니다."), reader.error());
    facts.members = members.toInt();
    facts.keptAt = QFileInfo(copy).lastModified();
    return facts;
}

QString restore(const QString& copy, const QString& dataFile, const QDateTime& now)
{
    if (QFileInfo(copy).absoluteFilePath() == QFileInfo(dataFile).absoluteFilePath())
        refuse(copy, QStringLiteral("데이터 파일 자신으로는 복구할 수 없습니다."));
    check(copy);
    requireNoMark(dataFile);
    const bool replacing = QFileInfo::exists(dataFile);
    const Connection data(dataFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    requireNotInUse(data, dataFile);

    QString kept;
    if (replacing) {
        // Kept as it lies, journal and all: the file being replaced may be
        // the damaged one, which the engine could not read whole.
        kept = keptPath(dataFile, now);
        for (const QString& suffix : {QString(), QStringLiteral("-journal")})
            if (QFileInfo::exists(dataFile + suffix) && !QFile::copy(dataFile + suffix, kept + suffix))
                throw FileFailure(kFailed, dataFile, QStringLiteral("바꾸기 전의 데이터 파일을 %1(으)로 남길 수 없습니다.")
                                                         .arg(QDir::toNativeSeparators(kept)));
    }
    const Connection source(copy, SQLITE_OPEN_READONLY);
    asRestore(kFailed, [&] { DataBackup::copyPages(source.db, data.db, dataFile); });
    return kept;
}

}
