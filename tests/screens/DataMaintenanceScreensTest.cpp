/*
 * Exercises the backup, restore and period-deletion commands of the 기타 menu against a main window
 * started on a seeded data file. The fixture seeds one member who has left, one still training,
 * one cash-book row and a closed month, then starts the window on 2009-06-10 with questions
 * answered Yes. Backup and restore go through DataActions' replaceable save-path chooser and
 * program starter, which tests set as lambdas and TearDown clears. Deletion tests open the
 * period-deletion screen from the menu and drive it by choosing an option and clicking its delete
 * button.
 */
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "exchange/ui/DataActions.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Expected text of the backup failure message, checked when the chosen path is the live data file.
const QString kBackupFailed = QStringLiteral("자료 보관에 실패 하였습니다. 관리자에게 문의 하세요.");
// Expected deletion question; the screen asks it before every attempt, even one with no option
// chosen or with bad dates.
const QString kDeleteQuestion = QStringLiteral("삭제된 자료는 복구할수 없습니다. 삭제하시겠습니까?.");

class DataMaintenanceScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // One leaver and one member with a NULL leaving date, so deleting leavers has exactly one
        // row to remove and one to keep.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 퇴관일) VALUES ('200901001', '떠남', '2009-06-10'), "
                                 "('200901002', '수련중', NULL)"));
        // A May cash-book row and May marked closed let the whole-cash-book deletion show both
        // tables emptied and the last closed month cleared.
        data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 입금액) VALUES ('2009-05-05', 1, 1000)"));
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200905', '1')"));
        // The start date becomes the default of both date fields, shown as 2009/06/10, and matches
        // the leaver's leaving date.
        start(QDate(2009, 6, 10));
        answer = QMessageBox::Yes;
    }
    void TearDown() override
    {
        // The hooks are static and the tests' lambdas capture locals by reference, so they are
        // cleared before those locals go out of scope.
        DataActions::setSavePathChooser({});
        DataActions::setProgramStarter({});
        MainWindowTest::TearDown();
    }
    void trigger(const QString& entry)
    {
        QAction* action = menuEntry({QStringLiteral("기  타"), entry});
        // A failed ASSERT here returns only from this helper; the calling test goes on and its
        // later checks report the rest.
        ASSERT_NE(action, nullptr) << entry.toStdString();
        ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
        action->trigger();
    }
    QWidget* deletion()
    {
        trigger(QStringLiteral("자료삭제"));
        return main->opener().instance(QStringLiteral("PeriodDeletionScreen"));
    }
    void clickDelete(QWidget* screen)
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
    }
};

TEST_F(DataMaintenanceScreensTest, BackupFromTheMenuCopiesTheDataFileWhereChosen)
{
    QString proposed;
    // The target lies under the test's own data folder, in a backup subfolder.
    QString target = QDir(data.folder()).filePath(QStringLiteral("backup/mine.db"));
    DataActions::setSavePathChooser([&](QWidget*, const QString& offered) {
        proposed = offered;
        // The path comes back padded with spaces; the file then existing at the unpadded target
        // shows that backup trims what the chooser returns.
        return QStringLiteral("  ") + target + QStringLiteral(" ");
    });
    trigger(QStringLiteral("자료보관"));
    // The offered name is the default backup file in the program folder's backup directory.
    EXPECT_EQ(proposed, ProgramFolder::file(QStringLiteral("backup/Quenmar2000.db")));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("자료가 성공적으로 보관 되었습니다.")});
    EXPECT_TRUE(QFile::exists(target));

    shown.clear();
    target = data.session().filePath();   // the live file is refused, with the failure shown
    trigger(QStringLiteral("자료보관"));
    EXPECT_EQ(texts(), QStringList{kBackupFailed});
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);

    shown.clear();
    // An empty path stands for a cancelled chooser: no file is written and no message is shown.
    target.clear();   // cancelled
    trigger(QStringLiteral("자료보관"));
    EXPECT_TRUE(shown.isEmpty());
}

// A backup cut off last time (the program killed half-way) left a copy as
// large as the data file beside the chosen one; the next start removes it.
TEST_F(DataMaintenanceScreensTest, TheNextStartRemovesTheHalfWrittenCopyOfABackupCutOff)
{
    // Closing and destroying the window, then flushing deferred deletes, releases the data file
    // before the leftovers are planted and lets start build a fresh window.
    main->close();
    main.reset();
    flushDeletes();
    const QString part = ProgramFolder::file(QStringLiteral("backup/Quenmar2000.db.part"));
    // Copies of the data file itself, so the leftover and its journal are as large as the data
    // file, as the comment above describes.
    ASSERT_TRUE(QFile::copy(data.session().filePath(), part));
    ASSERT_TRUE(QFile::copy(data.session().filePath(), part + QStringLiteral("-journal")));

    start(QDate(2009, 6, 10));
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(part + QStringLiteral("-journal")));
    EXPECT_TRUE(data.session().isOpen());
}

// Only Yes ends the program; then the data file is released before the
// restore program is started from the program folder, and a failed start is
// told.
TEST_F(DataMaintenanceScreensTest, RestoreReleasesTheDataFileAndStartsTheRestoreProgram)
{
    QStringList started;
    // The starter records what it was asked to run, checks that the session is already closed at
    // that moment, and returns false so the failure message follows.
    DataActions::setProgramStarter([&](const QString& program) {
        started << program;
        EXPECT_FALSE(data.session().isOpen());
        return false;
    });
    const QString question = QStringLiteral("자료 복구를 위해서는 Quenmar2000을 종료해야 합니다. 종료 하시겠습니까?");
    // No and Cancel are both refusals; each asks the same question and neither starts anything or
    // closes the data file.
    for (const QMessageBox::StandardButton refusal : {QMessageBox::No, QMessageBox::Cancel}) {
        answer = refusal;
        trigger(QStringLiteral("자료복구"));
    }
    EXPECT_EQ(texts(), (QStringList{question, question}));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(data.session().isOpen());

    shown.clear();
    answer = QMessageBox::Yes;
    trigger(QStringLiteral("자료복구"));
    EXPECT_EQ(started, QStringList{ProgramFolder::file(QStringLiteral("quenmar-restore"))});
    EXPECT_EQ(texts(), (QStringList{question, QStringLiteral("자료 복구에 실패 하였습니다. 관리자에게 문의 하세요.")}));
    // The first message shown is the question, and it carries the warning icon.
    EXPECT_EQ(shown.first().icon, QMessageBox::Warning);
    // Processing events lets the queued close take effect; the window is hidden even though the
    // restore program failed to start.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->isVisible()) << "the program ends either way";
}

TEST_F(DataMaintenanceScreensTest, PeriodDeletionOpensSmallWithTodayAndNoOption)
{
    QWidget* screen = deletion();
    ASSERT_NE(screen, nullptr);
    // The title keeps its leading space.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral(" 기간별 삭제"));
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Equal minimum and maximum sizes mean the frame cannot be resized.
    EXPECT_EQ(frame->geometry(), QRect(240, 150, 244, 143));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    for (const char* name : {"edtFromDate", "edtToDate"})
        EXPECT_EQ(screen->findChild<QLineEdit*>(QString::fromLatin1(name))->text(), QStringLiteral("2009/06/10"));
    for (QRadioButton* option : screen->findChildren<QRadioButton*>())
        EXPECT_FALSE(option->isChecked()) << option->text().toStdString();

    // With no option chosen the question is still asked, but after Yes nothing is deleted and no
    // other message follows.
    clickDelete(screen);   // no option: asked, nothing deleted, nothing more said
    EXPECT_EQ(texts(), QStringList{kDeleteQuestion});
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 2);
}

TEST_F(DataMaintenanceScreensTest, DeletingLeaversAndTheCashBookFromTheScreen)
{
    QWidget* screen = deletion();
    ASSERT_NE(screen, nullptr);
    auto* from = screen->findChild<QLineEdit*>(QStringLiteral("edtFromDate"));
    // With leavers chosen only the member with a leaving date (떠남) is removed.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoLeftMembers"))->setChecked(true);
    clickDelete(screen);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원명 FROM T_회원")), QStringList{QStringLiteral("수련중")});

    // The cash book hides the dates but still needs them.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoWholeCashBook"))->setChecked(true);
    EXPECT_FALSE(from->isVisible());
    EXPECT_FALSE(screen->findChild<QLineEdit*>(QStringLiteral("edtToDate"))->isVisible());
    // The from date is checked although hidden: emptying it gives the date-required message after
    // the question, and the cash book stays.
    from->clear();
    shown.clear();
    clickDelete(screen);
    EXPECT_EQ(texts(), (QStringList{kDeleteQuestion, QStringLiteral("일자를 입력하세요.")}));
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);

    // 20090230 names February 30, which is no date, so the format message is shown instead.
    from->setText(QStringLiteral("20090230"));
    shown.clear();
    clickDelete(screen);
    EXPECT_EQ(texts(), (QStringList{kDeleteQuestion, QStringLiteral("날짜 형식을 확인하세요.")}));
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);

    // From 2009-01-01 the range covers the May row; deleting it also clears the closing table, so
    // the last closed month goes from 200905 to empty.
    from->setText(QStringLiteral("20090101"));
    EXPECT_EQ(main->LastClosedMonth(), QStringLiteral("200905"));
    clickDelete(screen);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납마감")), 0);
    EXPECT_EQ(main->LastClosedMonth(), QString()) << "no month is closed any more";

    // Switching to fee payments shows the date fields again.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoFeePayments"))->setChecked(true);
    EXPECT_TRUE(from->isVisible());
}

}
