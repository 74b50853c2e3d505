/*
 * Tests how Session::open treats the file it is given. Unusable files are refused with a DbError
 * that names the file and the reason, and they are left byte for byte with no new file in their
 * folder. A file with a crash journal is identified before its journal is rolled back. An absent
 * file is created with the latest schema and the program's application id. Failed saves report a
 * Korean message with the file path and the engine's text. Bad files are prepared by writing
 * bytes, through a raw QSqlDatabase connection, or through a Session that creates a proper file
 * first.
 */
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/SchemaUpgrade.h"
#include "datastore/TableColumns.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT failure inside this void helper ends only the helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs the statements through a connection named raw of its own. The connection is closed and
// removed before returning, so the next call can reuse the name and no handle stays open on the
// file.
void runRaw(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery sql(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(sql.exec(statement)) << statement.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// A data file of this program as a start-up leaves it.
void makeDataFile(const QString& path)
{
    // Opening the Session creates the file with the program's schema, and one member is added so
    // the file has content.
    Session session(path, QStringLiteral("maker"));
    session.open();
    Query(session, QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동')")).exec();
}

// Describes one refusal case: a label for failure output, a function that builds the bad file, and
// a text the error message must contain.
struct Unusable {
    const char* what;
    std::function<void(const QString& file)> make;
    const char* says;
};

// Every file start-up must refuse: the message names the file and says why,
// and the file is byte for byte what it was, with no journal left beside it.
TEST(DataFile, UnusableFilesAreRefusedByNameAndLeftUntouched)
{
    const Unusable cases[] = {
        {"zero bytes", [](const QString& f) { writeBytes(f, {}); }, "0 바이트"},
        {"text file", [](const QString& f) { writeBytes(f, QByteArray("회원번호,회원명\r\n200903001,홍길동\r\n").repeated(200)); },
         "데이터 파일이 아니거나"},
        {"truncated file",
         [](const QString& f) {
             makeDataFile(f);
             const QByteArray whole = bytesOf(f);
             // Only the first half of a real data file is kept.
             writeBytes(f, whole.left(whole.size() / 2));
         },
         "잘려"},
        {"other program's file",
         [](const QString& f) { runRaw(f, {"CREATE TABLE customers (id INTEGER, name TEXT)", "INSERT INTO customers VALUES (1, 'a')"}); },
         "다른 프로그램"},
        {"other program's file with a table of our name",
         [](const QString& f) { runRaw(f, {"PRAGMA application_id = 1234", "CREATE TABLE T_회원 (회원번호 TEXT)"}); },
         "다른 프로그램"},
        {"empty database", [](const QString& f) { runRaw(f, {"PRAGMA user_version = 0", "VACUUM"}); }, "다른 프로그램"},
        {"newer version",
         [](const QString& f) {
             makeDataFile(f);
             // A user_version one past the latest the program knows marks the file as coming from
             // a newer version.
             runRaw(f, {QStringLiteral("PRAGMA user_version = %1").arg(SchemaUpgrade::latestVersion() + 1)});
         },
         "새로운 버전"},
        {"read-only file",
         [](const QString& f) {
             makeDataFile(f);
             // The file gets read permission only. Write permission is put back at the end of each
             // pass.
             QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "읽기 전용"},
        {"read-only folder",
         [](const QString& f) {
             makeDataFile(f);
             // The folder can be read and searched but not written, so nothing can be created
             // beside the file.
             QFile::setPermissions(QFileInfo(f).absolutePath(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                                    | QFile::ExeGroup);
         },
         "읽기 전용"},
    };
    for (const Unusable& c : cases) {
        QTemporaryDir dir;
        // Each case gets its own temporary folder, so the file list compared below holds only that
        // case's file.
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        const QString file = dir.filePath(QStringLiteral("Data/Quenmar2000.db"));
        c.make(file);
        const QByteArray before = bytesOf(file);
        // The folder's file list is recorded as well, because a refused open must leave no journal
        // or other file beside the data file.
        const QStringList folderBefore = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);

        Session session(file, QStringLiteral("refused"));
        try {
            session.open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const DbError& error) {
            // The path is matched in native separators, the form in which the message shows it.
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(file))) << c.what << ": " << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says))) << c.what << ": " << error.message().toStdString();
        }
        EXPECT_FALSE(session.isOpen()) << c.what;
        EXPECT_EQ(bytesOf(file), before) << c.what;
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files), folderBefore) << c.what;
        // Write permission on the folder and the file is restored so QTemporaryDir can delete them
        // when it leaves scope.
        QFile::setPermissions(QFileInfo(file).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

QByteArray sha256Of(const QString& path)
{
    // The files are compared by their SHA-256 digest, so a failed expectation prints 32 bytes
    // rather than the whole file.
    return QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256);
}

// The file and its journal as a crash in the middle of a save leaves them:
// the save wrote more than the engine's cache holds, so changed pages are
// already in the file and their old contents in a hot journal beside it.
void leaveInterruptedSave(const QString& path)
{
    // The save runs on a copy of the file, so the real path can be overwritten with the mid-save
    // state while the writer's transaction is still open.
    const QString writer = path + QStringLiteral(".writer");
    QFile::copy(path, writer);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crashing"));
        db.setDatabaseName(writer);
        ASSERT_TRUE(db.open());
        QSqlQuery sql(db);
        // An 8-page cache and 200 blobs of 2000 bytes, about 400 KB in all, force the engine to
        // write changed pages into the file before commit and to keep their old contents in the
        // journal. DELETE mode keeps that journal as a separate file.
        for (const char* statement : {"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 8", "BEGIN",
                                      "CREATE TABLE half_saved (data BLOB)",
                                      "INSERT INTO half_saved SELECT randomblob(2000) FROM "
                                      "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n)"})
            ASSERT_TRUE(sql.exec(QString::fromUtf8(statement))) << statement;
        // The power goes here.
        QFile::remove(path);
        // The file and its hot journal are copied to the real path while the transaction is still
        // open, freezing the state a power loss would leave.
        ASSERT_TRUE(QFile::copy(writer, path));
        ASSERT_TRUE(QFile::copy(writer + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
        // The writer's copy is then rolled back and deleted, so only the frozen pair at path
        // remains.
        sql.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crashing"));
    QFile::remove(writer);
    // A non-empty journal must exist, or the case would not exercise recovery.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
}

struct Interrupted {
    const char* what;
    std::function<void(const QString& file)> make;
    const char* refusal;   // nullptr: the file is ours and opens
};

// A journal left by a crash is rolled back only once the file has shown it
// is ours and not too new: before that, neither the file nor the journal
// may change by a byte, however hot the journal.
TEST(DataFile, AFileWithAnInterruptedSaveIsCheckedBeforeItsJournalIsRolledBack)
{
    const Interrupted cases[] = {
        {"other program's file",
         [](const QString& f) { runRaw(f, {"CREATE TABLE songs (title TEXT)", "INSERT INTO songs VALUES ('아리랑')"}); },
         "다른 프로그램"},
        {"newer version",
         [](const QString& f) {
             makeDataFile(f);
             runRaw(f, {QStringLiteral("PRAGMA user_version = %1").arg(SchemaUpgrade::latestVersion() + 1)});
         },
         "새로운 버전"},
        {"this program's file", [](const QString& f) { makeDataFile(f); }, nullptr},
    };
    for (const Interrupted& c : cases) {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        const QString file = dir.filePath(QStringLiteral("Data/Quenmar2000.db"));
        const QString journal = file + QStringLiteral("-journal");
        c.make(file);
        leaveInterruptedSave(file);
        const QByteArray fileBefore = sha256Of(file);
        const QByteArray journalBefore = sha256Of(journal);

        Session session(file, QStringLiteral("afterCrash"));
        // The program's own file must open with its journal rolled back: the half-saved table is
        // gone and the member row is intact.
        if (!c.refusal) {
            ASSERT_NO_THROW(session.open()) << c.what;
            EXPECT_EQ(Query(session, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'half_saved'")).scalar().toInt(), 0)
                << c.what;
            EXPECT_EQ(Query(session, QStringLiteral("SELECT 회원명 FROM T_회원")).scalar().toString(), QStringLiteral("홍길동"));
            continue;
        }
        try {
            session.open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.refusal))) << c.what << ": " << error.message().toStdString();
        }
        EXPECT_FALSE(session.isOpen()) << c.what;
        // Both hashes are unchanged, which shows the refused file was not rolled back and its
        // journal was neither played nor deleted.
        EXPECT_EQ(sha256Of(file), fileBefore) << c.what;
        EXPECT_EQ(sha256Of(journal), journalBefore) << c.what;
    }
}

TEST(DataFile, AnAbsentFileIsMadeWholeAndMarkedAsThisProgramsFile)
{
    QTemporaryDir dir;
    // The folders on this path do not exist yet, so open must create them along with the file.
    const QString file = dir.filePath(QStringLiteral("새폴더/Data/Quenmar2000.db"));
    {
        Session session(file, QStringLiteral("fresh"));
        session.open();
        EXPECT_EQ(SchemaUpgrade::applicationId(session), SchemaUpgrade::kApplicationId);
        EXPECT_EQ(SchemaUpgrade::currentVersion(session), SchemaUpgrade::latestVersion());
    }
    // After the session's scope ends, the data file is the only file in the folder, with no
    // journal left behind.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files), QStringList{"Quenmar2000.db"});

    // Opened again it is taken as it is.
    Session again(file, QStringLiteral("again"));
    EXPECT_NO_THROW(again.open());
}

// A refused save tells what happened in Korean, which file, and the engine's
// own words for whoever looks after the computer.
TEST(DataFile, EngineFailuresOnSaveSayWhatHappenedInKoreanWithTheFileAndTheEnginesText)
{
    TestData data;
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동')"));
    const QString path = QDir::toNativeSeparators(data.session().filePath());
    struct Case {
        const char* before;
        const char* says;
        const char* engine;
    };
    // The first case repeats a member number and breaks the unique key. The second switches on
    // query_only first, so the insert fails as a write to a read-only database.
    const Case cases[] = {
        {nullptr, "같은 자료가 이미", "UNIQUE constraint failed"},
        {"PRAGMA query_only = ON", "읽기 전용", "readonly"},
    };
    // The cases run in order on the same connection, and query_only stays on after the second case
    // sets it.
    for (const Case& c : cases) {
        if (c.before)
            data.exec(QString::fromUtf8(c.before));
        try {
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '다른이')"));
            ADD_FAILURE() << c.says << ": saved";
        } catch (const DbError& error) {
            const QString message = error.message();
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.says)) || message.contains(QString::fromUtf8(c.says)))
                << message.toStdString();
            EXPECT_TRUE(message.contains(path)) << message.toStdString();
            // The engine's own error text is kept in the message next to the Korean explanation.
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.engine))) << message.toStdString();
        }
    }
}

}
