/*
 * Tests the three transfer screens opened from the main window's menu: the report writer, the
 * leavers' export and the arrivals' import. SetUp adds three members, two of them with a leave
 * date, and starts the program on 2009-06-10. Each test opens a screen through its menu entry,
 * clicks its buttons and checks the recorded message texts, the files written to or removed from
 * the program folder, and the rows added to the data. Files for import are written with put before
 * the import screen is opened, so its list already sees them.
 */
#include "common/Cp949.h"
#include "common/ProgramFolder.h"
#include "exchange/CentralReport.h"
#include "exchange/TransferFormat.h"
#include "kit/Lists.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class TransferScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 퇴관일, 주민등록번호) VALUES "
                                 "('200901001', '김떠남', '01', '2009-01-02', '2009-06-10', '010101-3000000'), "
                                 "('200901002', '이떠남', '01', NULL, '2009-06-09', '020202-4000000'), "
                                 "('200901003', '김수련', '01', '2009-01-02', NULL, '030303-3000000')"));
        // The two leave dates fall on this date and one day before it.
        start(QDate(2009, 6, 10));
    }
    QWidget* open(const QString& entry, const QString& screen)
    {
        QAction* action = menuEntry({QStringLiteral("기  타"), entry});
        // EXPECT rather than ASSERT, so a missing entry still returns and the caller's ASSERT_NE
        // on the result stops the test.
        EXPECT_NE(action, nullptr);
        EXPECT_TRUE(action && action->isEnabled());
        if (action)
            action->trigger();
        // Returns nullptr once the screen has been closed and deleted, as the first test checks.
        return main->opener().instance(screen);
    }
    static void click(QWidget* screen, const char* button)
    {
        auto* found = screen->findChild<QPushButton*>(QString::fromLatin1(button));
        // An ASSERT here only leaves the helper; the test itself carries on.
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    static QString incoming(const QString& name) { return ProgramFolder::file(QStringLiteral("입관자료/") + name); }
    static void put(const QString& name, const QByteArray& bytes)
    {
        QFile file(incoming(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when it goes out of scope, so the bytes are on disk before any screen
        // lists the folder.
        file.write(bytes);
    }
};

// The three screens are small fixed windows centred in the work area.
TEST_F(TransferScreensTest, ScreensAreSmallCentredWindows)
{
    // Expected frame size and caption for each menu entry; the entry and caption literals are
    // UTF-8, hence fromUtf8.
    const struct {
        const char* entry;
        const char* screen;
        QSize size;
        const char* caption;
    } screens[] = {{"분석자료", "CentralReportScreen", {270, 219}, "중앙보고 자료"},
                   {"온라인퇴관자료", "TransferOutScreen", {370, 219}, "온라인 퇴관자료"},
                   {"온라인입관자료", "TransferInScreen", {270, 219}, "온라인 입관자료"}};
    for (const auto& s : screens) {
        QWidget* screen = open(QString::fromUtf8(s.entry), QString::fromLatin1(s.screen));
        ASSERT_NE(screen, nullptr) << s.screen;
        auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->size(), s.size) << s.screen;
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(s.caption));
        const QRect area = frame->mdiArea()->viewport()->rect();
        // Centres are integer points, so a difference of 1 pixel is allowed; only the horizontal
        // centre is checked.
        EXPECT_LE(std::abs(frame->geometry().center().x() - area.center().x()), 1) << s.screen;
        click(screen, "btnClose");
        // After flushDeletes, the closed screen must no longer be found by the opener.
        flushDeletes();
        EXPECT_EQ(main->opener().instance(QString::fromLatin1(s.screen)), nullptr);
    }
}

TEST_F(TransferScreensTest, CentralReportIsWrittenFromItsScreen)
{
    QWidget* screen = open(QStringLiteral("분석자료"), QStringLiteral("CentralReportScreen"));
    ASSERT_NE(screen, nullptr);
    click(screen, "btnCreate");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("작업이 완료되었습니다.")});
    EXPECT_EQ(shown.first().caption, QStringLiteral("중앙보고자료"));
    EXPECT_TRUE(QFile::exists(CentralReport::path(data.session())));
}

TEST_F(TransferScreensTest, LeaversAreLookedUpUntickedWithTheirMessages)
{
    QWidget* screen = open(QStringLiteral("온라인퇴관자료"), QStringLiteral("TransferOutScreen"));
    ASSERT_NE(screen, nullptr);
    auto* list = screen->findChild<Kit::TickedList*>(QStringLiteral("lvList"));
    ASSERT_NE(list, nullptr);
    click(screen, "btnCreate");
    // Creating before any look-up is refused with its own message.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("퇴관자료를 조회후 선택하세요.")});

    shown.clear();
    // No member's name has 박 in it, so the look-up returns nothing.
    screen->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("박"));
    click(screen, "btnLookUp");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("조건에 맞는 자료가 없습니다.")});
    EXPECT_EQ(shown.first().caption, QStringLiteral("온라인 통보자료"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);
    EXPECT_EQ(list->topLevelItemCount(), 0);

    shown.clear();
    // Of the two 김 members, only the one with a leave date, 2009-06-10, is listed, and it is
    // unticked.
    screen->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("김"));
    screen->findChild<QCheckBox*>(QStringLiteral("chkDate"))->setChecked(true);
    click(screen, "btnLookUp");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("김떠남"));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(list->isColumnHidden(4));
    click(screen, "btnCreate");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("퇴관 대상자를 선택하세요.")});

    shown.clear();
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    click(screen, "btnCreate");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("퇴관자료 생성이 완료되었습니다.")});
    // The file name is the resident number without its hyphen, 010101-3000000 → 0101013000000,
    // followed by the member's name.
    const QString written = ProgramFolder::file(QStringLiteral("퇴관자료/0101013000000김떠남.txt"));
    ASSERT_TRUE(QFile::exists(written));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read back through TransferFormat::decode: first section, first record.
    EXPECT_EQ(TransferFormat::decode(file.readAll()).first().first().value("회원명"), QStringLiteral("김떠남"));
}

// Builds import contents with one slot per section: a member record in section 0 and one
// absence-date record in section 3. The enrolment test later finds that record as one T_결석 row.
TransferFormat::Contents arriving()
{
    TransferFormat::Contents contents(TransferFormat::sections().size());
    contents[0] << TransferFormat::Record{{"회원명", QStringLiteral("박도착")}, {"입관동기코드", QStringLiteral("01")}};
    contents[3] << TransferFormat::Record{{"결석일자", QStringLiteral("2009-03-02")}};
    return contents;
}

TEST_F(TransferScreensTest, NoWaitingFileIsSaid)
{
    QWidget* screen = open(QStringLiteral("온라인입관자료"), QStringLiteral("TransferInScreen"));
    ASSERT_NE(screen, nullptr);
    click(screen, "btnRegister");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("입관 자료가 존재하지 않습니다.")});
}

TEST_F(TransferScreensTest, ArrivingTraineeIsEnrolledAndHisFileRemoved)
{
    // An uppercase .TXT and an empty file are both listed, and the empty a.txt sorts first as row
    // 0.
    put(QStringLiteral("b.TXT"), TransferFormat::encode(arriving()));
    put(QStringLiteral("a.txt"), QByteArray());
    QWidget* screen = open(QStringLiteral("온라인입관자료"), QStringLiteral("TransferInScreen"));
    ASSERT_NE(screen, nullptr);
    auto* files = screen->findChild<QTableView*>(QStringLiteral("lstFiles"));
    auto* enrolled = screen->findChild<QTableView*>(QStringLiteral("lstEnrolled"));
    ASSERT_EQ(files->model()->rowCount(), 2);

    click(screen, "btnRegister");
    // No row is selected yet.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("입관 대상자를 선택하세요.")});

    shown.clear();
    files->selectRow(0);
    click(screen, "btnRegister");
    // Row 0 is the empty a.txt, which is refused as having no data.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("파일에 입관 자료가 존재하지 않습니다.")});

    shown.clear();
    files->selectRow(1);
    click(screen, "btnRegister");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("입관 처리가 되었습니다.")});
    ASSERT_EQ(enrolled->model()->rowCount(), 1);
    EXPECT_EQ(enrolled->model()->index(0, 0).data().toString(), QStringLiteral("박도착"));
    // Only the enrolled file is deleted; the empty one stays listed.
    EXPECT_FALSE(QFile::exists(incoming(QStringLiteral("b.TXT"))));
    EXPECT_EQ(files->model()->rowCount(), 1);
    // The new number begins with the start date's year and month, 2009 and 06, unlike the 200901
    // numbers from SetUp.
    EXPECT_EQ(data.scalar("SELECT 회원번호 FROM T_회원 WHERE 회원명 = '박도착'"), QStringLiteral("200906001"));
    EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM T_결석 WHERE 회원번호 = '200906001'").toInt(), 1);
}

// Two copies of one file: the second says who the trainee is already, adds
// no member and, like any refused file, stays in the folder.
TEST_F(TransferScreensTest, ASecondCopyOfAnEnrolledFileIsRefusedAndKept)
{
    put(QStringLiteral("a.txt"), TransferFormat::encode(arriving()));
    put(QStringLiteral("b.txt"), TransferFormat::encode(arriving()));
    QWidget* screen = open(QStringLiteral("온라인입관자료"), QStringLiteral("TransferInScreen"));
    ASSERT_NE(screen, nullptr);
    auto* files = screen->findChild<QTableView*>(QStringLiteral("lstFiles"));
    files->selectRow(0);
    click(screen, "btnRegister");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("입관 처리가 되었습니다.")});
    const int members = data.count("T_회원");

    shown.clear();
    // After a.txt is enrolled and removed, b.txt moves up to row 0, so row 0 is selected again.
    files->selectRow(0);
    click(screen, "btnRegister");
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("이미 입관 처리된 수련생입니다."))) << texts().first().toStdString();
    EXPECT_TRUE(texts().first().contains(QStringLiteral("박도착 (회원번호 200906001)"))) << texts().first().toStdString();
    EXPECT_EQ(data.count("T_회원"), members);
    // Still one absence row, because the second file's section-3 record was not added.
    EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM T_결석").toInt(), 1);
    EXPECT_TRUE(QFile::exists(incoming(QStringLiteral("b.txt"))));
    EXPECT_EQ(screen->findChild<QTableView*>(QStringLiteral("lstEnrolled"))->model()->rowCount(), 1);
}

TEST_F(TransferScreensTest, FaultyFileIsRefusedAndKept)
{
    QByteArray bytes = TransferFormat::encode(arriving());
    // The encoding carries the text "T_결석,1"; changing its 1 to 2 is enough for the screen to
    // refuse the file and name T_결석 in the message.
    bytes.replace(Cp949::encode(QStringLiteral("T_결석,1")), Cp949::encode(QStringLiteral("T_결석,2")));
    put(QStringLiteral("bad.txt"), bytes);
    QWidget* screen = open(QStringLiteral("온라인입관자료"), QStringLiteral("TransferInScreen"));
    ASSERT_NE(screen, nullptr);
    screen->findChild<QTableView*>(QStringLiteral("lstFiles"))->selectRow(0);
    // Counted before the click, so the check below proves no member was added.
    const int members = data.count("T_회원");
    click(screen, "btnRegister");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().caption, QStringLiteral("온라인 입관자료"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);
    EXPECT_TRUE(shown.first().text.contains(QStringLiteral("T_결석"))) << shown.first().text.toStdString();
    EXPECT_EQ(data.count("T_회원"), members);
    EXPECT_TRUE(QFile::exists(incoming(QStringLiteral("bad.txt"))));
}

}
