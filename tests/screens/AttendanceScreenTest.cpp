/*
 * Drives the attendance screen through the main window's menus and launcher, as a user would,
 * against a database holding three members. Each menu entry is expected to bring up the one
 * AttendanceScreen instance, looked up by name, on its page. The tests cover the toolbar on each
 * page, entering and confirming absences into T_결석, a refused insert, the status and award
 * searches, and hand-offs to other screens through registered ReceivingScreen factories. They also
 * cover the absence notice file, which is compared byte for byte. Dialogs are read back through
 * the fixture's shown and texts().
 */
#include "attendance/ui/AttendanceScreen.h"
#include "exchange/NoticeFile.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Stands in for a screen another part of the program builds: it keeps what
// the attendance screen hands it.
class ReceivingScreen : public WorkScreen {
public:
    // Holds a reference, so the caller's map must outlive the screen; the tests keep it in the
    // test body, which outlasts the screen.
    explicit ReceivingScreen(QVariantMap& received) : received_(received) {}
    void receive(const QVariantMap& arguments) override { received_ = arguments; }

private:
    QVariantMap& received_;
};

class AttendanceScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The first two members are in 부별 03 and joined early; the third joined after the start
        // day, which lets the tests see the join-day filter.
        for (const char* row : {"('200901001', '가나다', '03', '2009-01-05')", "('200901002', '라마바', '03', '2009-01-05')",
                                "('200903001', '사아자', '04', '2009-03-11')"})
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일) VALUES ") + QString::fromUtf8(row));
        // The current day is one day before the third member's 입관일, so that member is still in the
        // member count but not in the day's entry list.
        start(QDate(2009, 3, 10));
    }
    AttendanceScreen* openFromMenu(const QStringList& path)
    {
        QAction* entry = menuEntry(path);
        EXPECT_TRUE(entry && entry->isEnabled()) << path.join(QLatin1Char('>')).toStdString();
        entry->trigger();
        // The screen is fetched by name after triggering, so every entry hands back the same
        // instance switched to another page.
        return qobject_cast<AttendanceScreen*>(main->opener().instance(QStringLiteral("AttendanceScreen")));
    }
    AttendanceScreen* openPage(int page)
    {
        // Indexed by the page value, so EntryPage through AwardPage must be 0 to 3 in this order.
        static const char* const entries[] = {"일일결석자입력", "일일결석자확인", "결석현황/월간/일수별", "개근상대상자검색/발부"};
        return openFromMenu({QStringLiteral("출석관리"), QString::fromUtf8(entries[page])});
    }
    void click(AttendanceScreen* s, const char* name)
    {
        auto* b = s->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    bool enabled(AttendanceScreen* s, const char* name) { return s->findChild<QPushButton*>(QLatin1String(name))->isEnabled(); }
    QAbstractItemModel* list(AttendanceScreen* s, const char* grid) { return s->findChild<Kit::Grid*>(QLatin1String(grid))->model(); }
    // Searches column 0, which holds the member number; returns -1 when no row matches.
    int rowOf(QAbstractItemModel* model, const QString& number)
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == number)
                return row;
        return -1;
    }
};

TEST_F(AttendanceScreenTest, MenuEntriesChooseTheirPageAndTheToolbarFollowsIt)
{
    const struct {
        QStringList path;
        int page;
        bool entryButtons;
    } cases[] = {
        {{"출석관리", "일일결석자입력"}, AttendanceScreen::EntryPage, true},
        {{"출석관리", "일일결석자확인"}, AttendanceScreen::DailyPage, false},
        {{"출석관리", "결석현황/월간/일수별"}, AttendanceScreen::StatusPage, false},
        {{"출석관리", "개근상대상자검색/발부"}, AttendanceScreen::AwardPage, false},
        {{"기  타", "인터넷통보자료", "일일결석자"}, AttendanceScreen::DailyPage, false},
    };
    for (const auto& c : cases) {
        AttendanceScreen* screen = openFromMenu(c.path);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("출석 관리"));
        EXPECT_EQ(screen->currentPage(), c.page) << c.path.last().toStdString();
        EXPECT_EQ(enabled(screen, "btnNew"), c.entryButtons);
        EXPECT_TRUE(enabled(screen, "btnQuery"));
        EXPECT_FALSE(enabled(screen, "btnOk"));
        // The issue button is live only on the daily and status pages; entering is offered only on
        // the entry page.
        EXPECT_EQ(enabled(screen, "btnIssue"), c.page == AttendanceScreen::DailyPage || c.page == AttendanceScreen::StatusPage);
    }
    auto* screen = qobject_cast<AttendanceScreen*>(main->opener().instance(QStringLiteral("AttendanceScreen")));
    // Counts all three members, including the one who joined after the current day.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 3"));

    // The registration launcher's "결석자입력" goes to the entry page.
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn_RegistrationLauncher")), Qt::LeftButton);
    QWidget* launcher = main->opener().instance(QStringLiteral("RegistrationLauncher"));
    ASSERT_NE(launcher, nullptr);
    // Clicks every launcher button with that caption, so a second one would also run.
    for (QPushButton* cell : launcher->findChildren<QPushButton*>())
        if (cell->text() == QStringLiteral("결석자입력"))
            QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(screen->currentPage(), AttendanceScreen::EntryPage);
    EXPECT_TRUE(enabled(screen, "btnNew"));
}

TEST_F(AttendanceScreenTest, ADayEnteredAndConfirmedIsSeenAmongTheDailyAbsences)
{
    AttendanceScreen* screen = openPage(AttendanceScreen::EntryPage);
    click(screen, "btnNew");
    ASSERT_TRUE(screen->isEditing());
    // The period field is locked while a day is being entered, so the day cannot change under the
    // typed rows.
    EXPECT_FALSE(screen->findChild<Kit::DateField*>(QStringLiteral("dtpFrom1"))->isEnabled());
    QAbstractItemModel* entries = list(screen, "DBGrid1");
    ASSERT_EQ(entries->rowCount(), 2);   // joined after the day: not listed
    const int row = rowOf(entries, QStringLiteral("200901002"));
    // Column 7 takes the reason as "code)  name" text; choosing it stamps column 9 with the
    // current day.
    ASSERT_TRUE(entries->setData(entries->index(row, 7), QStringLiteral("07)  무단결석")));
    EXPECT_EQ(entries->index(row, 9).data().toString(), QStringLiteral("2009-03-10"));
    ASSERT_TRUE(entries->setData(entries->index(row, 8), QStringLiteral("삼촌")));
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    // One confirmation of a 07 reason writes one absence row and one 벌점 row.
    EXPECT_EQ(data.count(QStringLiteral("T_결석")), 1);
    EXPECT_EQ(data.count(QStringLiteral("T_벌점")), 1);

    // Reopening through the menu switches the same screen to the daily page; the query then finds
    // the row just saved.
    screen = openPage(AttendanceScreen::DailyPage);
    click(screen, "btnQuery");
    QAbstractItemModel* daily = list(screen, "lvList2");
    ASSERT_EQ(daily->rowCount(), 1);
    EXPECT_EQ(daily->index(0, 1).data().toString(), QStringLiteral("라마바"));
    EXPECT_EQ(daily->index(0, 6).data().toString(), QStringLiteral("2009-03-10"));
    // The daily list shows the reason name without its code prefix.
    EXPECT_EQ(daily->index(0, 7).data().toString(), QStringLiteral("무단결석"));
    EXPECT_EQ(daily->index(0, 8).data().toString(), QStringLiteral("삼촌"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 1"));
}

TEST_F(AttendanceScreenTest, AFailedConfirmationSaysSoAndKeepsTheList)
{
    // Makes every insert into T_결석 abort, so the confirmation's save fails.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_결석 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    AttendanceScreen* screen = openPage(AttendanceScreen::EntryPage);
    click(screen, "btnNew");
    QAbstractItemModel* entries = list(screen, "DBGrid1");
    entries->setData(entries->index(0, 7), QStringLiteral("01)  질병"));
    click(screen, "btnOk");
    EXPECT_TRUE(texts().contains(QStringLiteral("Error가 발생하였습니다.")));
    // After the failure the screen stays in editing, and the grid keeps both rows and the typed
    // reason, so the user can retry.
    EXPECT_TRUE(screen->isEditing());
    EXPECT_EQ(entries->rowCount(), 2);
    EXPECT_EQ(entries->index(0, 7).data().toString(), QStringLiteral("01)  질병"));
    data.exec(QStringLiteral("DROP TRIGGER refuse"));
    // The same confirmation, retried once the trigger is gone, saves the kept row: one absence.
    click(screen, "btnOk");
    EXPECT_EQ(data.count(QStringLiteral("T_결석")), 1);
}

TEST_F(AttendanceScreenTest, TheStatusPageKeepsItsCountFilledAndSaysWhenNothingMatches)
{
    AttendanceScreen* screen = openPage(AttendanceScreen::StatusPage);
    auto* days = screen->findChild<QLineEdit*>(QStringLiteral("edtDays"));
    days->clear();
    // Emptying the day count puts "0" back, so the query never runs with an empty count.
    EXPECT_EQ(days->text(), QStringLiteral("0"));
    days->setText(QStringLiteral("2"));
    click(screen, "btnQuery");
    // No member has two absences, so exactly one message comes up, under the caption 출석관리.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("출석관리"));
    EXPECT_EQ(shown[0].text, QStringLiteral("조건에 맞는 자료가 없습니다."));
    days->setText(QStringLiteral("0"));
    click(screen, "btnQuery");
    // A count of 0 lists all three members.
    EXPECT_EQ(list(screen, "lvList3")->rowCount(), 3);
}

TEST_F(AttendanceScreenTest, ListRowsOpenTheCardAndCandidatesGoToTheAwardScreen)
{
    QVariantMap card;
    QVariantMap award;
    AttendanceScreen* screen = openPage(AttendanceScreen::AwardPage);
    // Issuing needs the award screen to be registered with the opener, which this test does next.
    EXPECT_FALSE(enabled(screen, "btnIssue"));   // until the award screen exists
    // The factories capture card and award by reference, so whatever the attendance screen passes
    // through receive() lands in these locals.
    main->opener().registerScreen(QStringLiteral("PersonalCard"), ScreenOpener::Style::Work, [&] { return new ReceivingScreen(card); });
    main->opener().registerScreen(QStringLiteral("AttendanceAwardsScreen"), ScreenOpener::Style::Work, [&] { return new ReceivingScreen(award); });
    screen->findChild<Kit::DateField*>(QStringLiteral("dtpFrom4"))->setDate(QDate(2009, 3, 1));
    screen->findChild<QLineEdit*>(QStringLiteral("edtRemark"))->setText(QStringLiteral("3월 개근"));
    click(screen, "btnQuery");
    auto* grid = screen->findChild<Kit::Grid*>(QStringLiteral("lvList4"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // A double-click on any column of a row passes that row's column-0 member number as 회원번호.
    emit grid->doubleClicked(grid->model()->index(1, 2));
    EXPECT_EQ(card.value(QStringLiteral("회원번호")).toString(), grid->model()->index(1, 0).data().toString());

    click(screen, "btnIssue");
    // Issuing hands over every listed row with the remark, the current day and the period start,
    // under the keys checked here.
    EXPECT_EQ(award.value(QStringLiteral("rows")).toList().size(), 2);
    EXPECT_EQ(award.value(QStringLiteral("비고")).toString(), QStringLiteral("3월 개근"));
    EXPECT_EQ(award.value(QStringLiteral("현재일자")).toDate(), QDate(2009, 3, 10));
    EXPECT_EQ(award.value(QStringLiteral("fdate")).toDate(), QDate(2009, 3, 1));
}

TEST_F(AttendanceScreenTest, AReversedPeriodLeavesNoCandidatesOfTheSearchBefore)
{
    QVariantMap award;
    AttendanceScreen* screen = openPage(AttendanceScreen::AwardPage);
    main->opener().registerScreen(QStringLiteral("AttendanceAwardsScreen"), ScreenOpener::Style::Work, [&] { return new ReceivingScreen(award); });
    auto* from = screen->findChild<Kit::DateField*>(QStringLiteral("dtpFrom4"));
    from->setDate(QDate(2009, 3, 1));
    click(screen, "btnQuery");
    ASSERT_EQ(list(screen, "lvList4")->rowCount(), 2);

    // Moving the start past the period's end turns the next query into an error.
    from->setDate(QDate(2009, 3, 20));
    click(screen, "btnQuery");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("조회 기간의 시작일이 종료일보다 늦습니다.")});
    // The candidates of the earlier search are dropped, not kept, and the found count reads 0.
    EXPECT_EQ(list(screen, "lvList4")->rowCount(), 0);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 0"));
    // With no rows, issuing opens nothing, so the award map stays empty.
    click(screen, "btnIssue");
    EXPECT_TRUE(award.isEmpty());   // nothing to issue: the award screen is not opened
}

// The file as the notice service expects it, written out by hand in CP949
// bytes: the member absent three times once, with the remark after its
// absence, the one absent once with the first line only; the member
// without an e-mail address not at all.
const char* const kNoticeFile =
    "b0e1bcaec5ebbab8a1d90d0a726140782e6b72a1d92d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d92a2ebcf6b7c3bbfd203a20b6f3b8b6b9d9a1d92a2eb0e1bcae"
    "c0cf203a20323030392d30332d3032202f20c1fabab4a1d9266e6273703b266e6273703b266e6273703b266e6273703b"
    "266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b"
    "3a266e6273703b323030392d30332d30352fbacebbf3202f20baceb8f0a1d9266e6273703b266e6273703b266e627370"
    "3b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e6273703b266e627370"
    "3b266e6273703b3a266e6273703b323030392d30332d30392fb9abb4dcb0e1bcaea1d92d2d2d2d2d2d2d2d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d92a2ec0a7bfcd20b0b0c0cc"
    "20b0e1bcaec0cc20c0d6befabdc0b4cfb4d92e20c2fcb0edc7cfbdc3b1e220b9d9b6f8b4cfb4d92ea1d92d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d93031302d"
    "323232322d333333330d0a676140782e6b72a1d92d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d92a2ebcf6b7c3bbfd203a20b0a1b3aab4d9a1d92a2eb0e1bcaec0"
    "cf203a20323030392d30332d3033202f20c1fabab4a1d92d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d92a2ec0a7bfcd20b0b0c0cc20b0e1bcaec0cc20c0d6befa"
    "bdc0b4cfb4d92e20c2fcb0edc7cfbdc3b1e220b9d9b6f8b4cfb4d92ea1d92d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d"
    "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d20a1d93031302d313131312d323232320d0a";

TEST_F(AttendanceScreenTest, TheEmailButtonWritesTheAbsenceNoticeOfTheListedMembers)
{
    // One absence for the first member, three for the second (remarks NULL, empty and '부모'), and
    // one for the third.
    for (const char* row : {"('200901001', '2009-03-03', '01', NULL)", "('200901002', '2009-03-09', '07', '')",
                            "('200901002', '2009-03-02', '01', NULL)", "('200901002', '2009-03-05', '02', '부모')",
                            "('200903001', '2009-03-12', '01', NULL)"})
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고) VALUES ") + QString::fromUtf8(row));
    AttendanceScreen* screen = openPage(AttendanceScreen::DailyPage);
    const QString path = NoticeFile::path(NoticeKind::Absence);

    click(screen, "btnEmail");
    // Writing the notice needs a query first, so the first click only asks for one.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("자료를 조회하세요.")});
    screen->findChild<Kit::DateField*>(QStringLiteral("dtpFrom2"))->setDate(QDate(2009, 3, 1));
    screen->findChild<Kit::DateField*>(QStringLiteral("dtpTo2"))->setDate(QDate(2009, 3, 31));
    click(screen, "btnQuery");
    // All five absences are in the month's range.
    ASSERT_EQ(list(screen, "lvList2")->rowCount(), 5);
    click(screen, "btnEmail");
    EXPECT_EQ(shown.last().caption, QStringLiteral("Caption"));
    // With no member holding an e-mail address, the screen says so and writes no file.
    EXPECT_EQ(shown.last().text, QStringLiteral("E-mail이 모두 존재하지 않습니다."));
    EXPECT_FALSE(QFile::exists(path));

    // Only the first two members get addresses; the third's row is left out of the notice.
    data.exec(QStringLiteral("UPDATE T_회원 SET 이메일 = 'ga@x.kr', 핸드폰번호 = '010-1111-2222' WHERE 회원번호 = '200901001'"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 이메일 = 'ra@x.kr', 핸드폰번호 = '010-2222-3333' WHERE 회원번호 = '200901002'"));
    click(screen, "btnEmail");
    EXPECT_EQ(shown.last().caption, QStringLiteral("출석 관리"));
    // The success message ends with the notice file's name and is shown under the screen's own
    // caption.
    EXPECT_TRUE(shown.last().text.endsWith(QStringLiteral("결석통보.txt 파일이 생성되었습니다.")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as hex, so every byte counts, including the encoding, line endings and order of
    // members and absences.
    EXPECT_EQ(file.readAll().toHex(), QByteArray(kNoticeFile));
}

}
