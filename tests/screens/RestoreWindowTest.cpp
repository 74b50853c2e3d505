/*
 * Drives the restore window with both of its dialog hooks replaced: message boxes are recorded in
 * shown and answered Yes, and the file chooser records the folder it was offered and returns
 * chosen. SetUp leaves a backup copy holding two members while the live table is empty and its
 * session is closed. A good restore therefore shows up as the count going from 0 to 2 once the
 * session is reopened.
 */
#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/Query.h"
#include "exchange/ui/RestoreWindow.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RestoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answering Yes lets any question the window asks go ahead.
        Messages::setPresenter([this](const Messages::Shown& box, QMessageBox::StandardButtons) {
            shown << box;
            return QMessageBox::Yes;
        });
        RestoreWindow::setCopyChooser([this](QWidget*, const QString& folder) {
            offeredFolder = folder;
            return chosen;
        });
        // These rows are saved into the copy and then deleted, so after a restore the two rows can
        // only have come from the copy.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '보관'), ('200903002', '둘째')"));
        copy = ProgramFolder::file(QStringLiteral("backup/Quenmar2000.db"));
        DataBackup::copyTo(data.session(), copy);
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        data.session().close();   // the program has ended
    }
    void TearDown() override
    {
        // Both hooks capture this; clearing them keeps a later caller from reaching a destroyed
        // fixture.
        RestoreWindow::setCopyChooser({});
        Messages::setPresenter({});
    }
    void click(const QString& button)
    {
        auto* target = window.findChild<QPushButton*>(button);
        // An ASSERT in a helper only ends the helper, so the test goes on and its later checks
        // fail as well.
        ASSERT_TRUE(target && target->isEnabled()) << button.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QString label(const QString& name) { return window.findChild<QLabel*>(name)->text(); }

    // Declared before window, so the test data is built before the window and outlives it.
    TestData data;
    RestoreWindow window;
    QList<Messages::Shown> shown;
    QString chosen, offeredFolder, copy;
};

TEST_F(RestoreWindowTest, AChosenCopyIsShownConfirmedAndPutBack)
{
    chosen = copy;
    click(QStringLiteral("btnChoose"));
    EXPECT_EQ(offeredFolder, ProgramFolder::file(QStringLiteral("backup/")));
    EXPECT_EQ(label(QStringLiteral("lblMembers")), QStringLiteral("2 명"));
    EXPECT_FALSE(label(QStringLiteral("lblKeptAt")).isEmpty());
    EXPECT_TRUE(shown.isEmpty());

    click(QStringLiteral("btnRestore"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().text.startsWith(QStringLiteral("자료가 복구되었습니다.")));
    EXPECT_TRUE(shown.last().text.endsWith(QStringLiteral("프로그램을 다시 시작하세요.")));
    // A file matching this pattern is left in Data beside the restored one, and exactly one is
    // expected.
    EXPECT_EQ(QDir(ProgramFolder::file(QStringLiteral("Data"))).entryList({QStringLiteral("Quenmar2000-복구전-*.db")}).size(), 1);

    data.session().open();
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 2);
}

TEST_F(RestoreWindowTest, AnUnfitCopyIsRefusedAndCannotBeRestored)
{
    // A text file with a .db name in the backup folder, which the window must not accept as a data
    // file.
    chosen = QDir(data.folder()).filePath(QStringLiteral("backup/memo.db"));
    QFile memo(chosen);
    ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    memo.write("not a data file");
    memo.close();
    click(QStringLiteral("btnChoose"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().text.contains(QStringLiteral("데이터 파일이 아니거나")));
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnRestore"))->isEnabled());
    data.session().open();
    // Nothing was restored, so the live table keeps its 0 rows.
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0);
}

// The copy with the member table's first page overwritten, as a bad sector
// or a broken memory stick leaves it: the file still opens and names its
// tables, but the engine's integrity check finds the damage.
QString damagedCopyOf(const QString& copy)
{
    // Works on a sibling file so that copy itself stays intact.
    const QString damaged = QFileInfo(copy).absoluteDir().filePath(QStringLiteral("damaged.db"));
    QFile::copy(copy, damaged);
    qint64 pageSize = 0, rootPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(damaged);
        db.open();
        QSqlQuery sql(db);
        sql.exec(QStringLiteral("PRAGMA page_size"));
        pageSize = sql.next() ? sql.value(0).toLongLong() : 0;
        sql.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'T_회원'"));
        rootPage = sql.next() ? sql.value(0).toLongLong() : 0;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile file(damaged);
    // SQLite numbers pages from 1, so root page 3 with 4096-byte pages starts at byte 8192. Page 1
    // holds the header and schema and is left alone so the file still opens. If either query
    // failed, the copy is returned undamaged.
    if (pageSize > 0 && rootPage > 1 && file.open(QIODevice::ReadWrite)) {
        file.seek((rootPage - 1) * pageSize);
        file.write(QByteArray(int(pageSize), '\xee'));
    }
    return damaged;
}

TEST_F(RestoreWindowTest, ADamagedCopyIsToldInTheRestoresWordsWithTheEnginesTextAsDetail)
{
    chosen = damagedCopyOf(copy);
    click(QStringLiteral("btnChoose"));
    ASSERT_EQ(shown.size(), 1);
    const Messages::Shown& box = shown.first();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("자료를 복구할 수 없습니다."))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("파일이 손상되었습니다."))) << box.text.toStdString();
    // Other phrasings must not appear, and the engine's own text is carried in detail instead.
    EXPECT_FALSE(box.text.contains(QStringLiteral("보관하지"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("자세한 내용"))) << box.text.toStdString();
    EXPECT_FALSE(box.detail.isEmpty());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnRestore"))->isEnabled());
}

TEST_F(RestoreWindowTest, TheRestoreIsRefusedWhileTheProgramStillRuns)
{
    chosen = copy;
    click(QStringLiteral("btnChoose"));
    // Reopening after choosing but before restoring makes the refusal come from the restore step
    // itself.
    data.session().open();   // the program was started again meanwhile
    click(QStringLiteral("btnRestore"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().text.startsWith(QStringLiteral("자료를 복구할 수 없습니다."))) << shown.last().text.toStdString();
    EXPECT_TRUE(shown.last().text.contains(QStringLiteral("프로그램이 데이터 파일을 열어 두고 있습니다")))
        << shown.last().text.toStdString();
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0);
}

}
