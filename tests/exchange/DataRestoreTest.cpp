/*
 * Checks DataRestore::check and DataRestore::restore against a backup made in SetUp. The backup
 * holds two members; a third, 나중, is added to the live file afterwards, so a restore that went
 * through shows only by 나중 being gone. check reports the member count, schema version and keptAt
 * of a copy. restore replaces the data file from a copy and returns the path under which it kept
 * the file it replaced. Unfit copies throw DbError, and a data file held by a session or an
 * InUseMark throws FileFailure; in every refusal the data file stays byte for byte and no 복구전 file
 * is left.
 */
#include "exchange/DataRestore.h"

#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/DbError.h"
#include "datastore/FileFailure.h"
#include "datastore/InUseMark.h"
#include "datastore/Query.h"
#include "datastore/SchemaUpgrade.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Fixed time for restore; it gives the 20090307-140509 part of the kept file's name.
const QDateTime kNow(QDate(2009, 3, 7), QTime(14, 5, 9));

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT failure in a void helper returns only from the helper; the test goes on, with the
// failure recorded.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Statements on a file no session holds.
void execOn(const QString& path, const QStringList& statements)
{
    {
        // A connection of its own named "fixture", apart from the program's Session; the inner
        // scope ends db before removeDatabase, as Qt expects no handle to be alive when a
        // connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements)
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Ordered by member number, so the lists compare in a fixed order.
QStringList memberNames(Session& session)
{
    Query query(session, QStringLiteral("SELECT 회원명 FROM T_회원 ORDER BY 회원번호"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.value(QStringLiteral("회원명")).toString();
    return names;
}

class DataRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '보관'), ('200903002', '둘째')"));
        // The good copy lives in backup/ under the test folder; variant copies it to other names
        // there.
        copy = QDir(data.folder()).filePath(QStringLiteral("backup/Quenmar2000.db"));
        DataBackup::copyTo(data.session(), copy);
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903003', '나중')"));
        // Taken while the session is open, so cases can close the session and still name the file.
        dataFile = data.session().filePath();
    }

    // A variant of the good copy, made by the case.
    QString variant(const QString& name)
    {
        const QString path = QDir(data.folder()).filePath(QStringLiteral("backup/") + name);
        QFile::copy(copy, path);
        return path;
    }

    TestData data;
    QString copy;
    QString dataFile;
};

TEST_F(DataRestoreTest, ACopyShowsItsMembersAndVersion)
{
    const DataRestore::CopyFacts facts = DataRestore::check(copy);
    EXPECT_EQ(facts.members, 2);
    EXPECT_EQ(facts.version, SchemaUpgrade::latestVersion());
    EXPECT_TRUE(facts.keptAt.isValid());
}

// Each refusal leaves the data file as it was and keeps no replaced file.
TEST_F(DataRestoreTest, UnfitCopiesAndABusyDataFileAreRefusedUntouched)
{
    // Six unfit copies: plain text, the first half of a real copy, a foreign database with version
    // 3, version 0, a version above the latest, and one missing T_금전출납.
    const QString text = variant(QStringLiteral("note.db"));
    write(text, "회원 명단 메모\r\n");
    const QString truncated = variant(QStringLiteral("cut.db"));
    write(truncated, bytesOf(copy).left(bytesOf(copy).size() / 2));
    const QString foreign = QDir(data.folder()).filePath(QStringLiteral("backup/other.db"));
    execOn(foreign, {QStringLiteral("CREATE TABLE songs (title TEXT)"), QStringLiteral("PRAGMA user_version = 3")});
    const QString unversioned = variant(QStringLiteral("v0.db"));
    execOn(unversioned, {QStringLiteral("PRAGMA user_version = 0")});
    const QString newer = variant(QStringLiteral("newer.db"));
    execOn(newer, {QStringLiteral("PRAGMA user_version = %1").arg(SchemaUpgrade::latestVersion() + 1)});
    const QString withoutCashBook = variant(QStringLiteral("nocash.db"));
    execOn(withoutCashBook, {QStringLiteral("DROP TABLE T_금전출납")});

    // The session is closed first, so a refusal is due to the copy alone, and the file's bytes can
    // be compared after each attempt.
    data.session().close();
    const QByteArray before = bytesOf(dataFile);
    for (const QString& path : {text, truncated, foreign, unversioned, newer, withoutCashBook}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(DataRestore::check(path), DbError);
        EXPECT_THROW(DataRestore::restore(path, dataFile, kNow), DbError);
        EXPECT_EQ(bytesOf(dataFile), before);
    }

    // Another copy of the program in the middle of a read.
    data.session().open();
    Query reading(data.session(), QStringLiteral("SELECT 회원번호 FROM T_회원"));
    reading.setForwardOnly(true);
    reading.open();
    ASSERT_TRUE(reading.next());
    EXPECT_THROW(DataRestore::restore(copy, dataFile, kNow), DbError);
    reading.close();
    EXPECT_EQ(memberNames(data.session()), (QStringList{"보관", "둘째", "나중"}));
    EXPECT_EQ(QDir(QFileInfo(dataFile).absolutePath()).entryList({QStringLiteral("*복구전*")}), QStringList());
}

// A copy of the program that is running but doing nothing at the moment
// still has the data file: the restore waits until every copy has ended.
TEST_F(DataRestoreTest, ARunningProgramKeepsTheRestoreAwayEvenWhenIdle)
{
    data.session().close();
    // hold takes the file in one way and returns the function that lets it go again.
    struct Holder {
        const char* what;
        std::function<std::function<void()>()> hold;   // returns the release
    };
    const Holder holders[] = {
        {"the program's session, idle",
         [&] {
             data.session().open();
             return [&] { data.session().close(); };
         }},
        {"the program's mark alone",
         [&] {
             // The mark is held through a shared_ptr because std::function needs a copyable
             // callable; reset drops the mark.
             auto mark = std::make_shared<InUseMark>(dataFile);
             return [mark]() mutable { mark.reset(); };
         }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.what);
        std::function<void()> release = holder.hold();
        try {
            DataRestore::restore(copy, dataFile, kNow);
            ADD_FAILURE() << "restored";
        } catch (const FileFailure& refused) {
            EXPECT_TRUE(refused.text().startsWith(QStringLiteral("자료를 복구할 수 없습니다."))) << refused.message().toStdString();
            EXPECT_TRUE(refused.why().contains(QStringLiteral("프로그램이 데이터 파일을 열어 두고 있습니다"))) << refused.message().toStdString();
        }
        // After the release, the data file must still hold all three members and no kept file may
        // exist, so the refusal replaced nothing.
        release();
        EXPECT_EQ(QDir(QFileInfo(dataFile).absolutePath()).entryList({QStringLiteral("*복구전*")}), QStringList());
        data.session().open();
        EXPECT_EQ(memberNames(data.session()), (QStringList{"보관", "둘째", "나중"}));
        data.session().close();
    }
    // With every holder gone, the same restore goes through.
    EXPECT_NO_THROW(DataRestore::restore(copy, dataFile, kNow));
}

// Backup, change, restore: the rows are the backup's again, and the replaced
// file is kept and still opens with the change in it.
TEST_F(DataRestoreTest, ARoundTripBringsTheBackupBackAndKeepsTheReplacedFile)
{
    data.session().close();
    // The kept name is the data file's folder, Quenmar2000, -복구전- and kNow as yyyyMMdd-hhmmss,
    // with .db.
    const QString kept = DataRestore::restore(copy, dataFile, kNow);
    EXPECT_EQ(kept, QDir(QFileInfo(dataFile).absolutePath()).filePath(QStringLiteral("Quenmar2000-복구전-20090307-140509.db")));
    // No -journal file may be left beside the restored data file.
    EXPECT_FALSE(QFileInfo::exists(dataFile + QStringLiteral("-journal")));

    data.session().open();
    EXPECT_EQ(memberNames(data.session()), (QStringList{"보관", "둘째"}));
    // The kept file opens under its own connection name alongside the main session and still has
    // 나중 in it.
    Session keptSession(kept, QStringLiteral("kept"));
    keptSession.open();
    EXPECT_EQ(memberNames(keptSession), (QStringList{"보관", "둘째", "나중"}));
}

}
