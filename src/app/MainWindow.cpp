#include "app/MainWindow.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"
#include "fees/MonthClosing.h"
#include "datastore/ScreenLock.h"
#include "kit/ActionGuard.h"
#include "app/DeadEntryHint.h"
#include "kit/Messages.h"
#include "kit/Pictures.h"
#include "kit/ProgramStyle.h"
#include "app/ScreenCatalogue.h"
#include "app/ScreenOpener.h"
#include "app/WorkArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

namespace {
const int kToolbarButtonWidth = 113;

QString windowCaption()
{
    return QLatin1String(ProgramFolder::kDataSourceName) + QStringLiteral("KVQE/VISTA") + QStringLiteral("_20090101");
}
}

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    session_.open();   // a failure ends start-up with the engine's message
    // A backup cut off last time (the program killed, the power gone) left a
    // half-written copy as large as the data file in the backup folder.
    DataBackup::removeLeftovers(ProgramFolder::file(QStringLiteral("backup")));

    setProgramWideFormats();
    setFixedSize(kSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(windowCaption());
    QCoreApplication::setApplicationName(QLatin1String(ProgramFolder::kDataSourceName) + QStringLiteral("KVQE"));
    move(screen()->availableGeometry().center() - rect().center());

    workArea_ = new WorkArea(this);
    setCentralWidget(workArea_);
    opener_ = new ScreenOpener(this, workArea_);
    connect(opener_, &ScreenOpener::closeMainWindowRequested, this, &MainWindow::close);
    ScreenCatalogue::registerAll(*opener_, *this);

    buildMenus();
    buildToolbar();
    buildLockPanel();
    showAvailability();
    connect(opener_, &ScreenOpener::availabilityChanged, this, &MainWindow::showAvailability);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &MainWindow::openMenuBar);
    SetImeMode(QStringLiteral("KOREA"));
    // Every money write reads the closed month from the file; the value held
    // here follows, so a month closed by another copy reaches these screens.
    ClosedMonth::setListener([this](Session& session, const QString& lastClosed) {
        if (&session == &session_)
            lastClosedMonth_ = lastClosed;
    });
    refreshLastClosedMonth();

    guardedAction(this, [this] {
        const QString dojang = DojangRecord::name(session_);
        auto* info = new QLabel(QStringLiteral("  %1    %2").arg(dojang, Clock::todayText()), statusBar());
        info->setObjectName(QStringLiteral("lblStatus"));
        statusBar()->addWidget(info);
    });
}

MainWindow::~MainWindow()
{
    ClosedMonth::setListener({});
}

// Dates "YYYY-MM-DD" and times "HH:mm:ss" in every editor (see ProgramStyle
// and DateText); the Korean locale gives the rest of the texts their Korean
// forms; every window carries the program's icon.
void MainWindow::setProgramWideFormats()
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    ProgramStyle::install();
    QApplication::setWindowIcon(Pictures::icon());
    setWindowIcon(Pictures::icon());
}

// The window's size is its outer size, frame included; the frame is known
// only once the window manager has framed the shown window.
void MainWindow::fitOuterSize()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize inner = kSize.shrunkBy(frame);
    if (size() != inner)
        setFixedSize(inner);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void MainWindow::buildMenus()
{
    auto* hint = new DeadEntryHint(statusBar(), this);
    for (const CommandMap::Menu& menu : CommandMap::menus()) {
        QMenu* top = menuBar()->addMenu(menu.caption);
        hint->watch(top);
        QHash<QString, QMenu*> submenus;
        for (const CommandMap::MenuEntry& entry : menu.entries) {
            QMenu* owner = top;
            if (entry.path.size() > 1) {
                QMenu*& sub = submenus[entry.path.first()];
                if (!sub) {
                    sub = top->addMenu(entry.path.first());
                    hint->watch(sub);
                    submenus_ << sub;
                }
                owner = sub;
            }
            QAction* action = owner->addAction(entry.path.last());
            menuEntries_ << qMakePair(action, entry.target);
            if (entry.target.kind == CommandMap::TargetKind::CloseMainWindow) {
                action->setObjectName(QStringLiteral("N84"));
                connect(action, &QAction::triggered, this, &MainWindow::N84Click);
                continue;
            }
            const CommandMap::Target target = entry.target;
            connect(action, &QAction::triggered, this, [this, target] {
                closeOpenMenus();
                runTarget(target);
            });
        }
    }
}

// A click closes the menu it chose from; an entry chosen through the
// accessibility bus leaves it open, holding the keyboard the new screen needs.
void MainWindow::closeOpenMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// An entry or button is live only when its screen exists; the dead ones say
// so in the status bar, and a submenu with no live entry is dead itself. The
// cash book's gate counts for nothing while there is no cash book to open.
void MainWindow::showAvailability()
{
    const QString notReady = ScreenOpener::notReadyTip();
    for (const auto& [action, target] : menuEntries_) {
        const bool available = opener_->isAvailable(target);
        action->setEnabled(available);
        action->setStatusTip(available ? QString() : notReady);
    }
    for (QMenu* submenu : submenus_) {
        const QList<QAction*> entries = submenu->actions();
        const bool live = std::any_of(entries.begin(), entries.end(), [](QAction* a) { return a->isEnabled(); });
        submenu->menuAction()->setEnabled(live);
        submenu->menuAction()->setStatusTip(live ? QString() : notReady);
    }
    for (const auto& [button, target] : launcherButtons_) {
        const bool available = opener_->isAvailable(target);
        button->setEnabled(unlocked_ && available);
        button->setStatusTip(available ? QString() : notReady);
    }
}

void MainWindow::openMenuBar()
{
    for (QAction* menu : menuBar()->actions()) {
        if (menu->isEnabled()) {
            menuBar()->setActiveAction(menu);
            return;
        }
    }
}

void MainWindow::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("ToolBar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    // Seven buttons of 113 fill the window's width: no room for margins.
    toolbar_->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: 0px; }"));
    toolbar_->layout()->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::BottomToolBarArea, toolbar_);
    const QList<CommandMap::Button>& buttons = CommandMap::toolbar();
    for (const CommandMap::Button& entry : buttons) {
        auto* button = new QPushButton(entry.caption, toolbar_);
        button->setFixedWidth(kToolbarButtonWidth);
        button->setMinimumHeight(30);
        toolbar_->addWidget(button);
        if (entry.target.kind == CommandMap::TargetKind::CloseMainWindow) {
            button->setObjectName(QStringLiteral("BitBtn1"));
            exitButton_ = button;
            connect(button, &QPushButton::clicked, this, &MainWindow::BitBtn1Click);
            continue;
        }
        button->setObjectName(QStringLiteral("btn_") + entry.target.name);
        launcherButtons_ << qMakePair(static_cast<QWidget*>(button), entry.target);
        const CommandMap::Target target = entry.target;
        connect(button, &QPushButton::clicked, this, [this, target] { runTarget(target); });
    }
}

// The lock is a panel of the main window itself, not of the work area, so
// that it stays above every child window and screen readers find it.
void MainWindow::buildLockPanel()
{
    lockPanel_ = new QFrame(this);
    lockPanel_->setObjectName(QStringLiteral("pnlLock"));
    lockPanel_->setAccessibleName(QStringLiteral("화면 잠금"));
    lockPanel_->setFrameShape(QFrame::StyledPanel);
    lockPanel_->setAutoFillBackground(true);
    edt_PassWord = new QLineEdit(lockPanel_);
    edt_PassWord->setObjectName(QStringLiteral("edt_PassWord"));
    edt_PassWord->setMaxLength(8);
    edt_PassWord->setEchoMode(QLineEdit::Password);
    edt_PassWord->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // each character shows as "*"
    edt_PassWord->setFixedSize(110, 26);
    edt_PassWord->setAccessibleName(QStringLiteral("비밀번호"));
    auto* label = new QLabel(QStringLiteral("비밀번호"), lockPanel_);
    label->setBuddy(edt_PassWord);
    Btn_Ok = new QPushButton(QStringLiteral("확  인"), lockPanel_);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Ok->setDefault(true);
    Btn_Ok->setFixedSize(75, 26);
    auto* layout = new QHBoxLayout(lockPanel_);
    layout->setContentsMargins(10, 6, 6, 6);
    layout->addWidget(label);
    layout->addWidget(edt_PassWord);
    layout->addWidget(Btn_Ok);
    lockPanel_->adjustSize();
    connect(Btn_Ok, &QPushButton::clicked, this, &MainWindow::Btn_OkClick);
    connect(edt_PassWord, &QLineEdit::returnPressed, this, &MainWindow::Btn_OkClick);
    connect(workArea_, &WorkArea::resized, this, &MainWindow::placeLockPanel);
    lockPanel_->hide();
}

void MainWindow::placeLockPanel()
{
    const QRect area = workArea_->geometry();
    lockPanel_->move(area.right() - lockPanel_->width() - 10, area.bottom() - lockPanel_->height() - 8);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitOuterSize();
    if (!lockEvaluated_) {
        lockEvaluated_ = true;
        evaluateLock();
    }
}

void MainWindow::evaluateLock()
{
    // A lock that cannot be read stays shut.
    bool locked = true;
    guardedAction(this, [&] { locked = ScreenLock::mainScreen().isLocked(session_); });
    SetMenusEnabled(!locked);
    if (edt_PassWord->isVisible())
        edt_PassWord->setFocus();
}

void MainWindow::SetMenusEnabled(bool enabled)
{
    unlocked_ = enabled;
    for (QAction* menu : menuBar()->actions())
        menu->setEnabled(enabled);
    showAvailability();
    exitButton_->setEnabled(enabled);
    lockPanel_->setVisible(!enabled);
    if (!enabled) {
        placeLockPanel();
        lockPanel_->raise();
    }
}

bool MainWindow::isLocked() const
{
    return Btn_Ok->isVisible() || !exitButton_->isEnabled();
}

void MainWindow::Btn_OkClick()
{
    guardedAction(this, [this] {
        if (ScreenLock::mainScreen().accepts(session_, edt_PassWord->text()))
            SetMenusEnabled(true);
    });
}

void MainWindow::BitBtn1Click()
{
    close();
}

void MainWindow::N84Click()
{
    close();
}

void MainWindow::runTarget(const CommandMap::Target& target)
{
    guardedAction(this, [&] {
        if (target.cashGate && !CheckCashClosing())
            return;
        opener_->open(target);
    });
}

void MainWindow::AddPrintEndRow()
{
    PrintTable::addEndRow(session_);
}

// Qt has no call that switches the system's Hangul conversion; the hints
// ask the input method for Latin entry in the focused field, or release it.
void MainWindow::SetImeMode(const QString& mode)
{
    if (!inputMode_.apply(mode))
        return;
    QWidget* field = QApplication::focusWidget();
    if (!field)
        return;
    const Qt::InputMethodHints latin = Qt::ImhPreferLatin | Qt::ImhLatinOnly;
    field->setInputMethodHints(inputMode_.conversion() == InputMode::Latin ? field->inputMethodHints() | latin
                                                                           : field->inputMethodHints() & ~latin);
    QGuiApplication::inputMethod()->update(Qt::ImHints);
}

// The cash book opens only once it is set up and every month before the
// previous one is closed; otherwise the screen that does the missing step
// opens instead.
bool MainWindow::CheckCashClosing()
{
    const MonthClosing::Gate gate = MonthClosing(session_).gate(Clock::today());
    if (gate.outcome == MonthClosing::Gate::Outcome::Pass)
        return true;
    Messages::show(this, QMessageBox::Critical, windowTitle(), gate.message);
    if (gate.outcome == MonthClosing::Gate::Outcome::NeedsSetUp) {
        opener_->open(CommandMap::unsuspended(CommandMap::screen(QStringLiteral("CashOpeningBalanceScreen"))));
        return false;
    }
    QWidget* closing = opener_->open(CommandMap::unsuspended(CommandMap::screen(QStringLiteral("MonthClosingScreen"))));
    if (closing)
        QMetaObject::invokeMethod(closing, "setMonth", Q_ARG(QDate, QDate::fromString(gate.month, QStringLiteral("yyyyMM"))));
    return false;
}

// An unreadable value is held as ClosedMonth::kUnreadable, which closes every
// month: payments and joinings are refused rather than let into a month that
// may be closed.
void MainWindow::showStatus(const QString& text)
{
    statusBar()->showMessage(text);
}

void MainWindow::refreshLastClosedMonth(bool afterCancellation)
{
    if (!guardedAction(this, [&] {
            lastClosedMonth_ = afterCancellation ? ClosedMonth::latestAfterCancellation(session_) : ClosedMonth::latest(session_);
        }))
        lastClosedMonth_ = ClosedMonth::kUnreadable;
}

void MainWindow::showExitPicture()
{
    opener_->open(CommandMap::maximized(CommandMap::screen(QStringLiteral("ClosingPicture"))));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    showExitPicture();
    session_.close();
    Messages::information(this, QStringLiteral("종료"), QStringLiteral("Quenmar2000"));
    event->accept();
}
