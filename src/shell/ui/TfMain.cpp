#include "shell/ui/TfMain.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"
#include "fees/MonthClosing.h"
#include "shell/ScreenLock.h"
#include "shell/ui/ActionGuard.h"
#include "shell/ui/DeadEntryHint.h"
#include "shell/ui/Messages.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/ProgramStyle.h"
#include "shell/ui/ScreenCatalogue.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/WorkArea.h"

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

TfMain::TfMain(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("TfMain"));
    session_.open();   // a failure ends start-up with the engine's message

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
    connect(opener_, &ScreenOpener::closeMainWindowRequested, this, &TfMain::close);
    ScreenCatalogue::registerAll(*opener_, *this);

    buildMenus();
    buildToolbar();
    buildLockPanel();
    showAvailability();
    connect(opener_, &ScreenOpener::availabilityChanged, this, &TfMain::showAvailability);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &TfMain::openMenuBar);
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

TfMain::~TfMain()
{
    ClosedMonth::setListener({});
}

// Dates "YYYY-MM-DD" and times "HH:mm:ss" in every editor (see ProgramStyle
// and DateText); the Korean locale gives the rest of the texts their Korean
// forms; every window carries the program's icon.
void TfMain::setProgramWideFormats()
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    ProgramStyle::install();
    QApplication::setWindowIcon(Pictures::icon());
    setWindowIcon(Pictures::icon());
}

// The window's size is its outer size, frame included; the frame is known
// only once the window manager has framed the shown window.
void TfMain::fitOuterSize()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize inner = kSize.shrunkBy(frame);
    if (size() != inner)
        setFixedSize(inner);
}

void TfMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

void TfMain::buildMenus()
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
                connect(action, &QAction::triggered, this, &TfMain::N84Click);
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
void TfMain::closeOpenMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// An entry or button is live only when its screen exists; the dead ones say
// so in the status bar, and a submenu with no live entry is dead itself. The
// cash book's gate counts for nothing while there is no cash book to open.
void TfMain::showAvailability()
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

void TfMain::openMenuBar()
{
    for (QAction* menu : menuBar()->actions()) {
        if (menu->isEnabled()) {
            menuBar()->setActiveAction(menu);
            return;
        }
    }
}

void TfMain::buildToolbar()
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
            connect(button, &QPushButton::clicked, this, &TfMain::BitBtn1Click);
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
void TfMain::buildLockPanel()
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
    connect(Btn_Ok, &QPushButton::clicked, this, &TfMain::Btn_OkClick);
    connect(edt_PassWord, &QLineEdit::returnPressed, this, &TfMain::Btn_OkClick);
    connect(workArea_, &WorkArea::resized, this, &TfMain::placeLockPanel);
    lockPanel_->hide();
}

void TfMain::placeLockPanel()
{
    const QRect area = workArea_->geometry();
    lockPanel_->move(area.right() - lockPanel_->width() - 10, area.bottom() - lockPanel_->height() - 8);
}

void TfMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitOuterSize();
    if (!lockEvaluated_) {
        lockEvaluated_ = true;
        evaluateLock();
    }
}

void TfMain::evaluateLock()
{
    // A lock that cannot be read stays shut.
    bool locked = true;
    guardedAction(this, [&] { locked = ScreenLock::mainScreen().isLocked(session_); });
    SetMenusEnabled(!locked);
    if (edt_PassWord->isVisible())
        edt_PassWord->setFocus();
}

void TfMain::SetMenusEnabled(bool enabled)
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

bool TfMain::isLocked() const
{
    return Btn_Ok->isVisible() || !exitButton_->isEnabled();
}

void TfMain::Btn_OkClick()
{
    guardedAction(this, [this] {
        if (ScreenLock::mainScreen().accepts(session_, edt_PassWord->text()))
            SetMenusEnabled(true);
    });
}

void TfMain::BitBtn1Click()
{
    close();
}

void TfMain::N84Click()
{
    close();
}

void TfMain::runTarget(const CommandMap::Target& target)
{
    guardedAction(this, [&] {
        if (target.cashGate && !CheckCashClosing())
            return;
        opener_->open(target);
    });
}

void TfMain::AddPrintEndRow()
{
    PrintTable::addEndRow(session_);
}

// Qt has no call that switches the system's Hangul conversion; the hints
// ask the input method for Latin entry in the focused field, or release it.
void TfMain::SetImeMode(const QString& mode)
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
bool TfMain::CheckCashClosing()
{
    const MonthClosing::Gate gate = MonthClosing(session_).gate(Clock::today());
    if (gate.outcome == MonthClosing::Gate::Outcome::Pass)
        return true;
    Messages::show(this, QMessageBox::Critical, windowTitle(), gate.message);
    if (gate.outcome == MonthClosing::Gate::Outcome::NeedsSetUp) {
        opener_->open(CommandMap::unsuspended(CommandMap::screen(QStringLiteral("TfMoneyMaster"))));
        return false;
    }
    QWidget* closing = opener_->open(CommandMap::unsuspended(CommandMap::screen(QStringLiteral("TfEndYesNo"))));
    if (closing)
        QMetaObject::invokeMethod(closing, "setMonth", Q_ARG(QDate, QDate::fromString(gate.month, QStringLiteral("yyyyMM"))));
    return false;
}

// An unreadable value is held as ClosedMonth::kUnreadable, which closes every
// month: payments and joinings are refused rather than let into a month that
// may be closed.
void TfMain::refreshLastClosedMonth(bool afterCancellation)
{
    if (!guardedAction(this, [&] {
            lastClosedMonth_ = afterCancellation ? ClosedMonth::latestAfterCancellation(session_) : ClosedMonth::latest(session_);
        }))
        lastClosedMonth_ = ClosedMonth::kUnreadable;
}

void TfMain::showExitPicture()
{
    opener_->open(CommandMap::maximized(CommandMap::screen(QStringLiteral("Tfexit"))));
}

void TfMain::closeEvent(QCloseEvent* event)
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
