#include "datastore/DataFileCheck.h"

#include "datastore/FileFailure.h"
#include "datastore/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>

namespace DataFileCheck {
namespace {

const QByteArray kHeaderMagic("SQLite format 3\0", 16);
constexpr int kHeaderSize = 100;

// Tables every data file of this program has had from its first version.
const char* const kOwnTables[] = {"T_회원", "T_도장정보", "T_부별코드", "T_급품코드", "T_수련비납부"};

[[noreturn]] void refuse(const QString& filePath, const QString& reason, const QString& detail = {})
{
    throw FileFailure(QStringLiteral("데이터 파일을 열 수 없습니다."), filePath, reason, detail);
}

// Permissions as marked on the file, not only what the current user may do:
// an administrator may write anywhere, but a file marked read-only is meant
// to stay as it is.
bool markedWritable(const QFileInfo& info)
{
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

quint32 bigEndian(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

// The engine's file header: its magic text, and the page size and page count
// it records, which a cut-off copy no longer fills.
void checkHeader(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        refuse(filePath, QStringLiteral("파일을 읽을 수 없습니다."), file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        refuse(filePath, QStringLiteral("파일의 크기가 0 바이트입니다. 파일이 지워졌거나 잘못 복사되었습니다. 보관해 둔 자료로 복구하세요."));
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith(kHeaderMagic))
        refuse(filePath, QStringLiteral("이 프로그램의 데이터 파일이 아니거나 손상된 파일입니다."));
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian(header, 28, 4);
    const bool pagesRecorded = pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (pageSize < 512 || (pagesRecorded && size < qint64(pageSize) * pages))
        refuse(filePath, QStringLiteral("파일이 손상되었습니다 (파일의 뒷부분이 잘려 있습니다). 보관해 둔 자료로 복구하세요."));
}

struct Identity {
    int applicationId = 0;
    int version = 0;
    bool hasOwnTable = false;
};

// Reads who wrote the file. `mayRollBack` is given only for a scratch copy:
// the engine may then finish a journal beside it.
Identity readIdentity(const QString& filePath, const QString& shownPath, bool mayRollBack = false)
{
    const QString name = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Identity identity;
    QString failure;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        probe.setDatabaseName(filePath);
        if (!mayRollBack)
            probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const auto read = [&](const QString& sql, const std::function<void(QSqlQuery&)>& take) {
            if (!failure.isEmpty())
                return;
            QSqlQuery query(probe);
            if (!query.exec(sql)) {
                failure = query.lastError().databaseText();
                return;
            }
            while (query.next())
                take(query);
        };
        if (!probe.open())
            failure = probe.lastError().databaseText();
        read(QStringLiteral("PRAGMA application_id"), [&](QSqlQuery& q) { identity.applicationId = q.value(0).toInt(); });
        read(QStringLiteral("PRAGMA user_version"), [&](QSqlQuery& q) { identity.version = q.value(0).toInt(); });
        read(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), [&](QSqlQuery& q) {
            for (const char* table : kOwnTables)
                identity.hasOwnTable |= q.value(0).toString().compare(QString::fromUtf8(table), Qt::CaseInsensitive) == 0;
        });
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        refuse(shownPath, QStringLiteral("파일이 손상되었거나 이 프로그램의 데이터 파일이 아닙니다."), failure);
    return identity;
}

QString journalOf(const QString& filePath)
{
    return filePath + QStringLiteral("-journal");
}

// A save cut off by a crash leaves its journal beside the file, and the
// file is what it will be only once the journal is rolled back. Only a
// connection that may write rolls it back, and that would already change a
// file that may not be ours to change. So the file and its journal are
// copied aside, the copy is rolled back, and the copy says who the file
// belongs to; the file and its journal stay as they lie until the file has
// passed.
Identity readIdentityBehindJournal(const QString& filePath)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("probe.db"));
    if (!scratch.isValid() || !QFile::copy(filePath, copy) || !QFile::copy(journalOf(filePath), journalOf(copy)))
        refuse(filePath, QStringLiteral("중단된 저장이 남아 있는 파일을 확인하지 못했습니다. 임시 폴더에 남은 공간을 확인하세요."));
    // A file marked read-only is refused for that once it has passed; its
    // copy must still be able to roll back.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return readIdentity(copy, filePath, true);
}

bool interruptedSaveAwaitsRollback(const QString& filePath)
{
    return QFileInfo(journalOf(filePath)).size() > 0;
}

int refuseNotOurs(const QString& filePath, const Identity& identity)
{
    const bool ours = identity.applicationId == SchemaUpgrade::kApplicationId
                      || (identity.applicationId == 0 && identity.hasOwnTable);
    if (!ours)
        refuse(filePath, QStringLiteral("다른 프로그램의 데이터 파일입니다. 이 프로그램의 데이터 파일을 Data 폴더에 두세요."));
    if (identity.version > SchemaUpgrade::latestVersion())
        refuse(filePath, QStringLiteral("더 새로운 버전의 프로그램이 쓰는 데이터 파일입니다. 새 버전의 프로그램으로 여세요."));
    return identity.version;
}

}

void refuseUnwritableFolder(const QString& filePath)
{
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    if (!folder.isDir() || !markedWritable(folder))
        refuse(filePath, QStringLiteral("데이터 폴더가 없거나 읽기 전용이라 데이터 파일을 만들 수 없습니다."));
}

int refuseForeign(const QString& filePath)
{
    checkHeader(filePath);
    return refuseNotOurs(filePath, readIdentity(filePath, filePath));
}

void refuseUnusable(const QString& filePath)
{
    checkHeader(filePath);
    refuseNotOurs(filePath, interruptedSaveAwaitsRollback(filePath) ? readIdentityBehindJournal(filePath)
                                                                     : readIdentity(filePath, filePath));
    const QFileInfo file(filePath);
    if (!markedWritable(file))
        refuse(filePath, QStringLiteral("데이터 파일이 읽기 전용입니다. 파일의 읽기 전용 속성을 해제한 뒤 다시 시작하세요."));
    if (!markedWritable(QFileInfo(file.absolutePath())))
        refuse(filePath, QStringLiteral("데이터 파일이 있는 폴더가 읽기 전용이라 저장할 수 없습니다. 폴더의 읽기 전용 속성을 해제한 뒤 다시 시작하세요."));
}

}
