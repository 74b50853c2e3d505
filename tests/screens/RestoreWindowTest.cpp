#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/Query.h"
#include "exchange/ui/RestoreWindow.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RestoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages::setPresenter([this](const Messages::Shown& box, QMessageBox::StandardButtons) {
            shown << box;
            return QMessageBox::Yes;
        });
        RestoreWindow::setCopyChooser([this](QWidget*, const QString& folder) {
            offeredFolder = folder;
            return chosen;
        });
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '보관'), ('200903002', '둘째')"));
        copy = ProgramFolder::file(QStringLiteral("backup/Quenmar2000.db"));
        DataBackup::copyTo(data.session(), copy);
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        data.session().close();   // the program has ended
    }
    void TearDown() override
    {
        RestoreWindow::setCopyChooser({});
        Messages::setPresenter({});
    }
    void click(const QString& button)
    {
        auto* target = window.findChild<QPushButton*>(button);
        ASSERT_TRUE(target && target->isEnabled()) << button.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QString label(const QString& name) { return window.findChild<QLabel*>(name)->text(); }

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
    EXPECT_EQ(QDir(ProgramFolder::file(QStringLiteral("Data"))).entryList({QStringLiteral("Quenmar2000-복구전-*.db")}).size(), 1);

    data.session().open();
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 2);
}

TEST_F(RestoreWindowTest, AnUnfitCopyIsRefusedAndCannotBeRestored)
{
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
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0);
}

}
