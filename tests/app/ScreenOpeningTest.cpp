/*
 * Tests the main window shell: its caption, menus and toolbar, the password lock, and how
 * ScreenOpener builds, reuses, selects, loads and closes screens. FakeScreen records each call the
 * opener makes on it, so a test can read back the pages selected, the loads and the arguments
 * received. ShellTest finds the shell's widgets by object name. Each test changes the data first
 * and only then calls start(), because the lock settings are read when the window starts.
 */
#include "datastore/Query.h"
#include "app/CommandMap.h"
#include "kit/Messages.h"
#include "app/ScreenOpener.h"
#include "app/TaskLauncher.h"
#include "app/MainWindow.h"
#include "kit/WorkScreen.h"
#include "support/MainWindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CommandMap::PageForm;

// A multi-page screen that records what the shell asked of it.
class FakeScreen : public WorkScreen {
public:
    // The pages passed to selectPage, in the order they were asked for.
    QList<int> selected;
    int loads = 0;
    QString firstButton;
    QVariantMap received;
    QStringList loadedWith;   // the member number the screen had at each load
    std::function<void()> onActivation;
    void selectPage(int page) override { selected << page; }
    // Records the member number held at each load. That shows whether receive() ran before the
    // load or after it.
    void loadPage() override
    {
        ++loads;
        loadedWith << received.value(QStringLiteral("회원번호")).toString();
    }
    void receive(const QVariantMap& arguments) override { received = arguments; }
    // Runs the test's hook, if one is set, when the shell brings this screen to the front.
    void activated() override
    {
        if (onActivation)
            onActivation();
    }
    void setFirstButtonCaption(const QString& caption) override { firstButton = caption; }
};

class ShellTest : public MainWindowTest {
protected:
    // One entry per top-level menu-bar action, in the bar's order.
    QList<QMenu*> topMenus() const
    {
        QList<QMenu*> list;
        for (QAction* action : main->menuBar()->actions())
            list << action->menu();
        return list;
    }
    QPushButton* button(const QString& name) const { return main->findChild<QPushButton*>(name); }
    QLineEdit* passwordField() const { return main->findChild<QLineEdit*>(QStringLiteral("edt_PassWord")); }
    QMdiArea* workArea() const { return main->findChild<QMdiArea*>(); }
};

TEST_F(ShellTest, MainWindowShowsItsCaptionMenusAndToolbar)
{
    start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quenmar2000KVQE/VISTA_20090101"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quenmar2000KVQE"));
    // Checks the outer frame size, not the client area.
    EXPECT_EQ(main->frameGeometry().size(), QSize(798, 596));   // the outer size, frame included
    EXPECT_FALSE(main->windowIcon().isNull());

    QStringList captions;
    for (QMenu* menu : topMenus())
        captions << menu->title();
    EXPECT_EQ(captions, (QStringList{"개인관리", "종합관리", "인원현황", "일괄입력", "체력측정", "심사관리", "출석관리",
                                     "수련비", "퇴관처리", "양식출력", "금전출납", "환경설정", "기  타"}));

    QStringList toolbar;
    // The buttons are taken in the order findChildren returns them, and each must be 113 pixels
    // wide.
    for (QPushButton* b : main->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->findChildren<QPushButton*>()) {
        toolbar << b->text();
        EXPECT_EQ(b->width(), 113) << b->text().toStdString();
    }
    EXPECT_EQ(toolbar, (QStringList{" 등 록 업 무", " 조 회 업 무", " 퇴 관 업 무", " 양 식 출 력", " 심 사 업 무",
                                    " 환 경 정 의", " 종       료"}));
    // With no lock set, the password field stays hidden.
    EXPECT_FALSE(passwordField()->isVisible());
}

// Each menu lists its entries in order, submenus included; entries whose
// screen is not built yet stay in place, disabled.
TEST_F(ShellTest, MenusFollowTheCommandMapEntryByEntry)
{
    start();
    const QList<QMenu*> menus = topMenus();
    // The bar must hold exactly one top menu per CommandMap menu so that the two can be matched by
    // index.
    ASSERT_EQ(menus.size(), CommandMap::menus().size());
    for (int m = 0; m < menus.size(); ++m) {
        QStringList shown;
        // Walks the menu depth first: a submenu's title becomes a prefix such as "A > " for its
        // entries, and only leaf actions are listed.
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& prefix) {
            for (QAction* action : menu->actions()) {
                if (action->menu())
                    walk(action->menu(), prefix + action->text() + QStringLiteral(" > "));
                else
                    shown << prefix + action->text();
            }
        };
        walk(menus[m], QString());
        QStringList expected;
        // Entry paths are joined with the same separator, so a three-level path compares directly
        // with the walked text.
        for (const CommandMap::MenuEntry& entry : CommandMap::menus()[m].entries)
            expected << entry.path.join(QStringLiteral(" > "));
        EXPECT_EQ(shown, expected) << menus[m]->title().toStdString();
    }
    // The action named N84 must stay enabled.
    QAction* exit = main->findChild<QAction*>(QStringLiteral("N84"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isEnabled());
}

TEST_F(ShellTest, LockedMainScreenOpensOnlyWithTheRightPassword)
{
    // Sets a password and turns its check on before start(), so the window comes up locked.
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 메인화면 = '1234', 메인화면체크유무 = '1'"));
    start();
    for (QMenu* menu : topMenus())
        EXPECT_FALSE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
    EXPECT_FALSE(button(QStringLiteral("btn_RegistrationLauncher"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("BitBtn1"))->isEnabled());
    ASSERT_TRUE(passwordField()->isVisible());
    EXPECT_TRUE(button(QStringLiteral("Btn_Ok"))->isVisible());
    EXPECT_EQ(passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordField()->maxLength(), 8);

    // A wrong password leaves the lock up, keeps the typed text and leaves the menus disabled.
    QTest::keyClicks(passwordField(), QStringLiteral("9999"));
    QTest::mouseClick(button(QStringLiteral("Btn_Ok")), Qt::LeftButton);
    EXPECT_TRUE(passwordField()->isVisible());
    EXPECT_EQ(passwordField()->text(), QStringLiteral("9999"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(topMenus().first()->menuAction()->isEnabled());

    // The field still holds "9999", and keyClicks appends. Without the clear the field would read
    // "99991234", which is within the 8-character limit but wrong.
    passwordField()->clear();
    QTest::keyClicks(passwordField(), QStringLiteral("1234"));
    // Return submits the same way as the OK button.
    QTest::keyClick(passwordField(), Qt::Key_Return);
    EXPECT_FALSE(passwordField()->isVisible());
    EXPECT_FALSE(button(QStringLiteral("Btn_Ok"))->isVisible());
    for (QMenu* menu : topMenus())
        EXPECT_TRUE(menu->menuAction()->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("btn_RegistrationLauncher"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
}

TEST_F(ShellTest, OpeningRuleKeepsOneInstanceAndReopensFresh)
{
    start();
    ScreenOpener& opener = main->opener();
    int built = 0;
    // The factory counts how many times it builds, so the test can tell reuse from rebuilding.
    opener.registerScreen(QStringLiteral("Fake"), ScreenOpener::Style::Work, [&built] {
        ++built;
        return new FakeScreen;
    });
    const CommandMap::Target target = CommandMap::screen(QStringLiteral("Fake"));
    QWidget* first = opener.open(target);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("Fake"));
    auto* frame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(frame, nullptr);
    // A new work screen opens at 788 x 480 at the origin of the work area.
    EXPECT_EQ(frame->size(), QSize(788, 480));
    EXPECT_EQ(frame->pos(), QPoint(0, 0));

    // Opening an open screen restores its minimized frame and activates it without building it
    // again.
    frame->showMinimized();
    EXPECT_EQ(opener.open(target), first);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(workArea()->activeSubWindow(), frame);
    EXPECT_EQ(built, 1);

    // Closing deletes the screen later. flushDeletes lets that deletion run so the opener no
    // longer reports an instance.
    frame->close();
    flushDeletes();
    EXPECT_EQ(opener.instance(QStringLiteral("Fake")), nullptr);
    QWidget* second = opener.open(target);
    EXPECT_EQ(built, 2);
    EXPECT_NE(opener.instance(QStringLiteral("Fake")), nullptr);
    // A plain target has no page form, so the rebuilt screen is not loaded.
    EXPECT_EQ(static_cast<FakeScreen*>(second)->loads, 0);
}

// Expected selections and load counts, first when open() builds the screen and then when it is
// already open.
struct PageCase {
    PageForm form;
    QList<int> selectedWhenNew;
    int loadsWhenNew;
    QList<int> selectedWhenOpen;
    int loadsWhenOpen;
};

TEST_F(ShellTest, PageFormsSelectAndLoadAsTheEntryAsks)
{
    start();
    ScreenOpener& opener = main->opener();
    opener.registerScreen(QStringLiteral("Fake"), ScreenOpener::Style::Work, [] { return new FakeScreen; });
    // For example, EveryTimeLoadIfNew selects page 3 both times but loads only when new, while
    // IfNew and IfNewLoad do nothing on a second open.
    const PageCase cases[] = {
        {PageForm::None, {}, 0, {}, 0},
        {PageForm::EveryTimeLoad, {3}, 1, {3}, 1},
        {PageForm::EveryTimeNoLoad, {3}, 0, {3}, 0},
        {PageForm::EveryTimeLoadIfNew, {3}, 1, {3}, 0},
        {PageForm::IfNew, {3}, 0, {}, 0},
        {PageForm::IfNewLoad, {3}, 1, {}, 0},
        {PageForm::Tab, {3}, 1, {3}, 1},
    };
    for (const PageCase& c : cases) {
        const CommandMap::Target target = CommandMap::screen(QStringLiteral("Fake"), c.form, 3);
        auto* screen = static_cast<FakeScreen*>(opener.open(target));
        EXPECT_EQ(screen->selected, c.selectedWhenNew) << int(c.form);
        EXPECT_EQ(screen->loads, c.loadsWhenNew) << int(c.form);
        // The counters are reset so the second open is measured on its own.
        screen->selected.clear();
        screen->loads = 0;
        opener.open(target);
        EXPECT_EQ(screen->selected, c.selectedWhenOpen) << int(c.form);
        EXPECT_EQ(screen->loads, c.loadsWhenOpen) << int(c.form);
        // Each case closes and flushes its screen so the next case starts from a fresh build.
        screen->parentWidget()->close();
        flushDeletes();
    }
    // A new card shows its first tab as built, without the tab-change run.
    auto* card = static_cast<FakeScreen*>(opener.open(CommandMap::screen(QStringLiteral("Fake"), PageForm::Tab, 1)));
    EXPECT_EQ(card->selected, QList<int>{1});
    EXPECT_EQ(card->loads, 0);
    opener.open(CommandMap::screen(QStringLiteral("Fake"), PageForm::Tab, 1));
    EXPECT_EQ(card->loads, 1);
    // The leave screen's entries name the mode on its first button.
    opener.open(CommandMap::withFirstButton(CommandMap::screen(QStringLiteral("Fake"), PageForm::EveryTimeLoad, 2),
                                            QStringLiteral("휴     관")));
    EXPECT_EQ(card->firstButton, QStringLiteral("휴     관"));
}

TEST_F(ShellTest, DialogsAreWindowsOfTheirOwnAboveTheMainWindow)
{
    start();
    main->opener().registerScreen(QStringLiteral("SmallDialog"), ScreenOpener::Style::Dialog, [] {
        auto* w = new QWidget;
        w->resize(300, 200);
        return w;
    });
    QWidget* dialog = main->opener().open(CommandMap::screen(QStringLiteral("SmallDialog")));
    ASSERT_NE(dialog, nullptr);
    // A Dialog-style screen becomes a top-level window owned by the main window, keeps its own
    // size and adds nothing to the work area.
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), main.get());
    EXPECT_EQ(dialog->size(), QSize(300, 200));
    EXPECT_TRUE(workArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, LaunchersOpenMaximizedWithAThreeWideGridAndCloseThemselves)
{
    start();
    for (const CommandMap::Launcher& launcher : CommandMap::launchers()) {
        // Each launcher is opened by the toolbar button named "btn_" followed by its screen name.
        QPushButton* opening = button(QStringLiteral("btn_") + launcher.screen);
        ASSERT_NE(opening, nullptr) << launcher.screen.toStdString();
        QTest::mouseClick(opening, Qt::LeftButton);
        QWidget* window = main->opener().instance(launcher.screen);
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        EXPECT_TRUE(frame->isMaximized());

        const QList<QPushButton*> cells = window->findChildren<QPushButton*>();
        // The grid is padded with blank cells to full rows, and the close cell comes last.
        // LeavingLauncher, for example, has three entries, two blanks and "종료", which makes two
        // rows of three.
        EXPECT_EQ(cells.size() % TaskLauncher::kColumns, 0);
        QStringList captions;
        for (QPushButton* cell : cells)
            captions << cell->text();
        EXPECT_EQ(captions, TaskLauncher::gridCaptions(launcher));
        EXPECT_EQ(captions.last(), launcher.buttons.last().caption);

        // Deactivating and then reactivating the frame must maximize it again after it was
        // restored to normal.
        frame->showNormal();
        workArea()->setActiveSubWindow(nullptr);
        workArea()->setActiveSubWindow(frame);
        EXPECT_TRUE(frame->isMaximized()) << "re-maximized on activation";

        // The last cell closes the launcher, which leaves no instance once deletions are flushed.
        QTest::mouseClick(cells.last(), Qt::LeftButton);
        flushDeletes();
        EXPECT_EQ(main->opener().instance(launcher.screen), nullptr);
    }
    const QStringList grid = TaskLauncher::gridCaptions(*CommandMap::launcher(QStringLiteral("LeavingLauncher")));
    EXPECT_EQ(grid, (QStringList{"퇴관처리", "휴관처리", "복관처리", "", "", "종료"}));
}

TEST_F(ShellTest, ExitShowsThePictureClosesTheSessionAndSaysEnd)
{
    start();
    // BitBtn1 is the exit button. Exit must produce exactly one message text, open the closing
    // picture, close the data session and hide the window.
    QTest::mouseClick(button(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("종료")});
    EXPECT_NE(main->opener().instance(QStringLiteral("ClosingPicture")), nullptr);
    EXPECT_FALSE(data.session().isOpen());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(ShellTest, AddPrintEndRowAppendsTheEndRow)
{
    start();
    // One existing row plus the end row, with seqno 100000 and G01 '999', gives a count of two.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (1, 'a')"));
    main->AddPrintEndRow();
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno = 100000 AND G01 = '999'")).toInt(), 1);
    EXPECT_EQ(data.count(QStringLiteral("Print")), 2);
}

// A member list hands a member to the card in two ways: as arguments of the
// opening, which arrive before the page loads whether the card was open or
// not, and as the shared current member that open screens follow.
TEST_F(ShellTest, ScreensHandAMemberOnByArgumentsAndTheCurrentMember)
{
    start();
    ScreenOpener& opener = main->opener();
    QStringList followed;
    // The factory records the current member at construction and then follows each change. The
    // connection uses the card as context, so it ends when the card is deleted.
    opener.registerScreen(QStringLiteral("FakeCard"), ScreenOpener::Style::Work, [this, &followed] {
        auto* card = new FakeScreen;
        followed << main->currentMember().number();
        QObject::connect(&main->currentMember(), &CurrentMember::changed, card,
                         [&followed](const QString& number) { followed << number; });
        return card;
    });
    // EveryTimeLoad on page 2 makes every open of the card load it.
    const CommandMap::Target details = CommandMap::screen(QStringLiteral("FakeCard"), PageForm::EveryTimeLoad, 2);

    main->currentMember().set(QStringLiteral("200903001"));
    // The arguments arrive before the first load, so that load already sees 200903001.
    auto* card = static_cast<FakeScreen*>(opener.open(details, {{QStringLiteral("회원번호"), QStringLiteral("200903001")}}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->loadedWith, QStringList{"200903001"});

    main->currentMember().set(QStringLiteral("200812015"));
    // Reopening returns the same card. The new arguments replace the old ones before the reload,
    // so the second load sees 200812015 and the date.
    EXPECT_EQ(opener.open(details, {{QStringLiteral("회원번호"), QStringLiteral("200812015")},
                                    {QStringLiteral("일자"), QDate(2009, 3, 10)}}),
              card);
    EXPECT_EQ(card->loadedWith, (QStringList{"200903001", "200812015"}));
    EXPECT_EQ(card->received.value(QStringLiteral("일자")).toDate(), QDate(2009, 3, 10));

    // Without arguments, the received map stays as it was, and the EveryTimeLoad reload reads the
    // last number again.
    opener.open(details);   // a plain opening keeps what the card was given
    EXPECT_EQ(card->loadedWith.last(), QStringLiteral("200812015"));
    // The first number comes from construction, because the set before open() ran before the card
    // existed. The second comes from the changed signal.
    EXPECT_EQ(followed, (QStringList{"200903001", "200812015"}));

    // A screen that reads the member when it comes to the front.
    QStringList readOnActivation;
    opener.registerScreen(QStringLiteral("FakeList"), ScreenOpener::Style::Work, [] { return new FakeScreen; });
    auto* list = static_cast<FakeScreen*>(opener.open(CommandMap::screen(QStringLiteral("FakeList"))));
    // The card reads the member each time it is activated: 200701007 when it is activated
    // directly, then 200905002 when open() brings it back in front of the list.
    card->onActivation = [&] { readOnActivation << main->currentMember().number(); };
    main->currentMember().set(QStringLiteral("200701007"));
    workArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(card->parentWidget()));
    workArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
    main->currentMember().set(QStringLiteral("200905002"));
    opener.open(details);
    EXPECT_EQ(readOnActivation, (QStringList{"200701007", "200905002"}));
}

}

namespace {

// Returns the first button in the launcher whose caption matches exactly, or null if there is
// none.
QPushButton* cell(QWidget* launcher, const QString& caption)
{
    for (QPushButton* b : launcher->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Returns null when there is no screen, so a missing instance fails the ASSERT that follows
// instead of crashing.
QMdiSubWindow* frameOf(QWidget* screen)
{
    return screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
}

// The everyday route: a maximized launcher, then a work screen from it. The
// screen keeps 788 x 480 at (0, 0) however often the two change places; a
// screen asked for maximized (the cash book) fills the area inside its own
// frame. The main window's caption and menu bar stay its own throughout.
TEST_F(ShellTest, LauncherRouteKeepsWorkScreensAtTheirSizeAndTheCaptionUnchanged)
{
    start();
    // Qt can move a maximized subwindow's title into the main window's caption and its controls
    // into the menu bar corners. These checks require that neither happens.
    const QString caption = main->windowTitle();
    const auto menuBarIsItsOwn = [&] {
        EXPECT_EQ(main->windowTitle(), caption);
        EXPECT_EQ(main->menuBar()->cornerWidget(Qt::TopLeftCorner), nullptr);
        EXPECT_EQ(main->menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
    };
    QTest::mouseClick(button(QStringLiteral("btn_RegistrationLauncher")), Qt::LeftButton);
    QMdiSubWindow* launcher = frameOf(main->opener().instance(QStringLiteral("RegistrationLauncher")));
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->isMaximized());

    // A cell in the launcher opens the enrolment form in front of the launcher, which stays
    // maximized behind it.
    QTest::mouseClick(cell(launcher->widget(), QStringLiteral("입관원서작성")), Qt::LeftButton);
    QMdiSubWindow* form = frameOf(main->opener().instance(QStringLiteral("EnrolmentForm")));
    ASSERT_NE(form, nullptr);
    const auto atItsOwnSize = [&] {
        EXPECT_FALSE(form->isMaximized());
        EXPECT_EQ(form->geometry(), QRect(QPoint(0, 0), ScreenOpener::kWorkSize));
    };
    atItsOwnSize();
    menuBarIsItsOwn();

    // Switching between the two re-maximizes the launcher and puts the form back at its own
    // geometry.
    workArea()->setActiveSubWindow(launcher);
    EXPECT_TRUE(launcher->isMaximized());
    workArea()->setActiveSubWindow(form);
    atItsOwnSize();
    menuBarIsItsOwn();

    QTest::mouseClick(cell(launcher->widget(), QStringLiteral("수입지출등록")), Qt::LeftButton);
    QMdiSubWindow* cashBook = frameOf(main->opener().instance(QStringLiteral("CashBookScreen")));
    ASSERT_NE(cashBook, nullptr);
    EXPECT_TRUE(cashBook->isMaximized());
    menuBarIsItsOwn();
    workArea()->setActiveSubWindow(form);
    atItsOwnSize();
    menuBarIsItsOwn();
    // The bar still holds only the 13 top menus, with nothing added by the maximized frames.
    EXPECT_EQ(main->menuBar()->actions().size(), 13);
}

// Entries live only when their screen exists: the fitness entries wait for
// their screens, a submenu with no live entry is
// dead as well, and a dead entry or button says in the status bar why.
TEST_F(ShellTest, DeadEntriesAreDisabledAndSayTheyAreNotReady)
{
    start();
    const QString notReady = ScreenOpener::notReadyTip();
    for (const char* entry : {"측정결과일괄출력", "체력측정시상", "비만도측정"}) {
        // Entries are found by their caption path from the top menu.
        QAction* action = menuEntry({QStringLiteral("체력측정"), QString::fromUtf8(entry)});
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_FALSE(action->isEnabled()) << entry;
        EXPECT_EQ(action->statusTip(), notReady) << entry;
    }
    // The notification menu lives through its fee-screen entries while its
    // other entries wait for their screens.
    QAction* notices = menuEntry({QStringLiteral("기  타"), QStringLiteral("인터넷통보자료")});
    EXPECT_TRUE(notices->isEnabled());
    EXPECT_TRUE(menuEntry({QStringLiteral("기  타"), QStringLiteral("인터넷통보자료"), QStringLiteral("납부통지서")})->isEnabled());
    EXPECT_FALSE(menuEntry({QStringLiteral("기  타"), QStringLiteral("인터넷통보자료"), QStringLiteral("체력측정")})->isEnabled());
    EXPECT_TRUE(menuEntry({QStringLiteral("개인관리"), QStringLiteral("신규등록")})->isEnabled());
    EXPECT_TRUE(menuEntry({QStringLiteral("개인관리"), QStringLiteral("신규등록"), QStringLiteral("입관원서")})->isEnabled());

    // Registering a screen while running enables its entry and clears the tip, so the entries
    // follow the opener's registry as it changes.
    main->opener().registerScreen(QStringLiteral("FitnessEvaluationPrintScreen"), ScreenOpener::Style::Work, [] { return new QWidget; });
    QAction* fitness = menuEntry({QStringLiteral("기  타"), QStringLiteral("인터넷통보자료"), QStringLiteral("체력측정")});
    EXPECT_TRUE(fitness->isEnabled());
    EXPECT_TRUE(fitness->statusTip().isEmpty());

    // The pointer resting on a dead menu entry.
    QMenu* fitnessMenu = menuEntry({QStringLiteral("체력측정")})->menu();
    // The popup is opened at the origin so that actionGeometry gives a point the mouse move will
    // hit.
    fitnessMenu->popup(QPoint(0, 0));
    QAction* first = menuEntry({QStringLiteral("체력측정"), QStringLiteral("체력측정시상")});
    QTest::mouseMove(fitnessMenu, fitnessMenu->actionGeometry(first).center());
    EXPECT_EQ(main->statusBar()->currentMessage(), notReady);
    // processEvents lets the hover update reach the status bar before it is read.
    QTest::keyClick(fitnessMenu, Qt::Key_Down);   // the keyboard moves on to the next dead entry
    QCoreApplication::processEvents();
    EXPECT_NE(fitnessMenu->activeAction(), first);
    EXPECT_EQ(main->statusBar()->currentMessage(), notReady);
    // Hiding the menu clears the message.
    fitnessMenu->hide();
    EXPECT_TRUE(main->statusBar()->currentMessage().isEmpty());

    // The pointer on a dead launcher button.
    QTest::mouseClick(button(QStringLiteral("btn_InquiryLauncher")), Qt::LeftButton);
    QPushButton* dead = cell(main->opener().instance(QStringLiteral("InquiryLauncher")), QStringLiteral("일일현황"));
    ASSERT_NE(dead, nullptr);
    EXPECT_FALSE(dead->isEnabled());
    // The enter event is sent straight to the disabled button, and the button must still show why
    // it is dead.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(dead, &enter);
    EXPECT_EQ(main->statusBar()->currentMessage(), notReady);
}

TEST_F(ShellTest, F10OpensTheMenuBarUnlessLocked)
{
    start();
    // F10 activates the first top menu and opens it.
    QTest::keyClick(main.get(), Qt::Key_F10);
    QAction* first = main->menuBar()->actions().first();
    EXPECT_EQ(main->menuBar()->activeAction(), first);
    EXPECT_TRUE(first->menu()->isVisible());
    first->menu()->hide();

    // The active action is cleared so that the earlier F10 cannot satisfy the locked check.
    main->SetMenusEnabled(false);
    main->menuBar()->setActiveAction(nullptr);
    QTest::keyClick(main.get(), Qt::Key_F10);
    EXPECT_EQ(main->menuBar()->activeAction(), nullptr);
}

// Screen readers and test drivers walk the accessibility tree: the lock's
// field and button must be in it, named, while the lock is shown.
QAccessibleInterface* findAccessible(QAccessibleInterface* node, QAccessible::Role role, const QString& name)
{
    // Searches depth first and returns the first node matching both role and name, or null when
    // nothing matches or the node is null.
    if (!node)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findAccessible(node->child(i), role, name))
            return found;
    return nullptr;
}

TEST_F(ShellTest, LockPanelIsLabelledAndReachableByAccessibleName)
{
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 메인화면 = '1234', 메인화면체크유무 = '1'"));
    start();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main.get());
    // The lock's field and button are found by accessible name, the way a screen reader or test
    // driver would find them.
    QAccessibleInterface* field = findAccessible(window, QAccessible::EditableText, QStringLiteral("비밀번호"));
    QAccessibleInterface* ok = findAccessible(window, QAccessible::Button, QStringLiteral("확  인"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(field->state().invisible);
    QStringList labels;
    // Exactly one label names the password field as its buddy.
    for (QLabel* l : main->findChildren<QLabel*>())
        if (l->buddy() == passwordField())
            labels << l->text();
    EXPECT_EQ(labels, QStringList{"비밀번호"});

    // Typing through the accessible field and pressing the accessible button unlocks.
    field->editableTextInterface()->insertText(0, QStringLiteral("1234"));
    // The press is an animated click, so the unlock finishes later; the test waits up to 2000 ms
    // for the field to hide.
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());   // an animated click
    EXPECT_TRUE(QTest::qWaitFor([this] { return !passwordField()->isVisible(); }, 2000));
    EXPECT_TRUE(button(QStringLiteral("BitBtn1"))->isEnabled());
}

}
