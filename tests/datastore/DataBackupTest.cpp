/*
 * Tests DataBackup::copyTo, which writes a copy of the session's database to a target path. The
 * fixture stores 300 members with one payment each in one transaction and puts a placeholder text
 * at the target, so every test can tell whether the kept copy was replaced. The tests expect the
 * copy to hold only committed rows while another connection has an open write. The kept copy must
 * stay unchanged when the file size limit is hit, when the session has an uncommitted transaction,
 * or when the target is the data file itself. The copy must also clear interrupted .part files and
 * their journals that are not marked as in use and that look like copies of ours.
 */
#include "datastore/DataBackup.h"
#include "datastore/DbError.h"
#include "datastore/InUseMark.h"
#include "datastore/Query.h"
#include "datastore/SchemaUpgrade.h"
#include "support/FileSizeLimit.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened yields an empty array rather than an error.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every row of the tables a backup must carry, as text, in key order.
QStringList contents(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery query(db);
    for (const char* sql : {"SELECT 회원번호 || '|' || 회원명 FROM T_회원 ORDER BY 1",
                            "SELECT 회원번호 || '|' || 년월분 || '|' || 납부액 FROM T_수련비납부 ORDER BY 1",
                            "SELECT type || '|' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY 1",
                            "PRAGMA user_version", "PRAGMA application_id"}) {
        // EXPECT is used rather than ASSERT, because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(query.exec(QString::fromUtf8(sql))) << sql;
        while (query.next())
            rows << query.value(0).toString();
    }
    return rows;
}

class DataBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Transaction transaction(data.session());
        Query member(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES (:no, :name)"));
        Query payment(data.session(), QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액) "
                                                     "VALUES (:no, '200904', :n, '2009-04-05', 100000)"));
        // The last member, 200903300, is the one the busy-session test looks for in the source.
        for (int i = 1; i <= 300; ++i) {
            const QString no = QStringLiteral("200903%1").arg(i, 3, 10, QLatin1Char('0'));
            member.setText(QStringLiteral("no"), no).setText(QStringLiteral("name"), QStringLiteral("회원%1").arg(i)).exec();
            payment.setText(QStringLiteral("no"), no).setInt(QStringLiteral("n"), i).exec();
        }
        transaction.commit();
        // The target sits in the backup subfolder of the data folder. The placeholder text is
        // written there first, so a replaced copy and a copy left untouched can be told apart.
        target = QDir(data.folder()).filePath(QStringLiteral("backup/Quenmar2000.db"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the copy kept last week");
    }

    TestData data;
    QString target;
};

// The program keeps reading while another copy of it holds a save open: the
// backup waits for nothing, takes the committed rows only, and is the data
// file's equal.
TEST_F(DataBackupTest, ACopyOfABusySessionHoldsExactlyTheCommittedData)
{
    // A forward-only read is left open partway through its result, so copyTo runs while the
    // session is still reading.
    Query reading(data.session(), QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 회원번호"));
    reading.setForwardOnly(true);
    reading.open();
    ASSERT_TRUE(reading.next());

    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherCopy"));
    other.setDatabaseName(data.session().filePath());
    ASSERT_TRUE(other.open());
    // A second connection to the same file holds an uncommitted insert during the copy. It is
    // rolled back afterwards, and the copy must not contain it.
    ASSERT_TRUE(other.transaction());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('209912001', '미완')")));

    DataBackup::copyTo(data.session(), target);
    other.rollback();

    // The source is read after the rollback, so the comparison is against committed data only.
    const QStringList source = contents(data.session().database());
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        copy.setDatabaseName(target);
        ASSERT_TRUE(copy.open());
        EXPECT_EQ(contents(copy), source);
        // integrity_check returns the single row ok when the copy's pages and indexes are
        // consistent.
        QSqlQuery check(QStringLiteral("PRAGMA integrity_check"), copy);
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
        // The connection is closed, and its handle leaves scope before removeDatabase, so Qt can
        // drop the connection while nothing still uses it.
        copy.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("otherCopy"));
    EXPECT_FALSE(source.contains(QStringLiteral("209912001|미완")));
    EXPECT_TRUE(source.contains(QStringLiteral("200903300|회원300")));
    // Only the target is left in the backup folder, with no .part or journal beside it.
    EXPECT_EQ(QDir(data.folder() + QStringLiteral("/backup")).entryList(QDir::Files), QStringList{"Quenmar2000.db"});
}

TEST_F(DataBackupTest, AFailedOrRefusedCopyLeavesTheKeptCopyAsItWas)
{
    const QByteArray before = bytesOf(target);
    {
        // With the 8192-byte limit in force for this scope, the copy throws DbError, and the kept
        // copy must be byte for byte as before.
        FileSizeLimit diskFull(8192);
        EXPECT_THROW(DataBackup::copyTo(data.session(), target), DbError);
    }
    EXPECT_EQ(bytesOf(target), before);
    EXPECT_EQ(QDir(data.folder() + QStringLiteral("/backup")).entryList(QDir::Files), QStringList{"Quenmar2000.db"});

    {
        // Inside an uncommitted transaction that has deleted every member, copyTo refuses to copy.
        // When the scope ends without a commit, the count shows all 300 members are back.
        Transaction open(data.session());
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        EXPECT_THROW(DataBackup::copyTo(data.session(), target), DbError);
    }
    EXPECT_EQ(bytesOf(target), before);
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 300);
    // Copying onto the data file itself is refused.
    EXPECT_THROW(DataBackup::copyTo(data.session(), data.session().filePath()), DbError);
}

// A copy cut off half-way (the program killed, the power gone) leaves its
// ".part" as large as the data file, and its journal. The next copy into the
// folder removes such leftovers, whatever name they were meant for, but not
// one another copy of the program is writing at this moment, nor a ".part"
// that is not a copy of ours.
TEST_F(DataBackupTest, HalfWrittenCopiesAreRemovedByTheNextCopy)
{
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray dataBytes = bytesOf(data.session().filePath());
    struct Leftover {
        const char* name;
        QByteArray bytes;
        bool beingWritten;
        bool kept;
    };
    // Three leftovers of ours are removed whatever their size: a full one, one cut to a third, and
    // an empty one. The leftover held by an InUseMark is kept, and so is the one whose bytes are
    // not a database copy.
    const Leftover leftovers[] = {
        {"Quenmar2000.db.part", dataBytes, false, false},
        {"월말보관.db.part", dataBytes.left(dataBytes.size() / 3), false, false},
        {"막시작.db.part", QByteArray(), false, false},
        {"지금보관중.db.part", dataBytes, true, true},
        {"영화.mp4.part", QByteArray("not a copy of ours").repeated(100), false, true},
    };
    std::vector<std::unique_ptr<InUseMark>> writing;
    for (const Leftover& leftover : leftovers) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(leftover.name));
        // Each leftover gets a journal with the same bytes, so the removal of the .part and of its
        // journal are checked separately.
        for (const QString& file : {path, path + QStringLiteral("-journal")}) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(leftover.bytes);
        }
        // The marks live in the vector until the test ends, so they are held while copyTo runs.
        if (leftover.beingWritten)
            writing.push_back(std::make_unique<InUseMark>(path));
    }

    DataBackup::copyTo(data.session(), target);

    for (const Leftover& leftover : leftovers) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(leftover.name));
        EXPECT_EQ(QFileInfo::exists(path), leftover.kept) << leftover.name;
        EXPECT_EQ(QFileInfo::exists(path + QStringLiteral("-journal")), leftover.kept) << leftover.name;
    }
    // The target itself is replaced by the new copy.
    EXPECT_NE(bytesOf(target), QByteArray("the copy kept last week"));
}

}
