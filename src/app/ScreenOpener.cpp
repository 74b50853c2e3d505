/*
 * Turns targets into open windows. It keeps a table of named screen kinds (style plus factory),
 * named actions and optional lists of built pages. open() runs an action, asks for the main window
 * to close, or for a screen creates it on first use and otherwise brings the existing instance
 * forward. open_ tracks at most one live instance per name. The screen then receives its
 * arguments, has its page chosen and its first button relabelled, in that order. Dialog screens
 * become top-level windows. Work and Launcher screens live as sub-windows of the work area.
 */
#include "app/ScreenOpener.h"

#include "kit/WorkScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

using CommandMap::PageForm;
using CommandMap::Target;
using CommandMap::TargetKind;

namespace {
// Restores the cursor however the opening ends.
class BusyCursor {
public:
    // Pushes the override cursor only when asked. The destructor pops only in that case, so every
    // push has exactly one matching pop on every return path.
    explicit BusyCursor(bool on) : on_(on)
    {
        if (on_)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool on_;
};

// The main window draws again however the building of a screen ends.
class SuspendedDrawing {
public:
    // Suspends drawing only if it was enabled on entry. A nested open therefore leaves re-enabling
    // to the outer one, and drawing does not resume early.
    SuspendedDrawing(QWidget* window, bool suspend) : window_(suspend && window->updatesEnabled() ? window : nullptr)
    {
        if (window_)
            window_->setUpdatesEnabled(false);
    }
    ~SuspendedDrawing()
    {
        if (window_)
            window_->setUpdatesEnabled(true);
    }

private:
    QWidget* window_;
};

// Gives the MDI frame that holds a work-area screen. For a Dialog screen, whose parent is the main
// window, it gives null.
QMdiSubWindow* frameOf(QWidget* screen)
{
    return qobject_cast<QMdiSubWindow*>(screen->parentWidget());
}
}

ScreenOpener::ScreenOpener(QWidget* mainWindow, QMdiArea* workArea) : mainWindow_(mainWindow), workArea_(workArea)
{
    // Tells a WorkScreen each time its sub-window becomes active. The frame is null when no
    // sub-window is active, and non-WorkScreen widgets are skipped.
    connect(workArea_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* frame) {
        if (auto* work = frame ? qobject_cast<WorkScreen*>(frame->widget()) : nullptr)
            work->activated();
    });
}

void ScreenOpener::registerScreen(const QString& name, Style style, Factory factory, QList<int> builtPages)
{
    // Inserting replaces an earlier registration of the same name. Passing an empty page list
    // removes any stale restriction left by that earlier registration.
    kinds_.insert(name, {style, std::move(factory)});
    if (builtPages.isEmpty())
        builtPages_.remove(name);
    else
        builtPages_.insert(name, std::move(builtPages));
    emit availabilityChanged();
}

void ScreenOpener::registerAction(const QString& name, std::function<void()> action)
{
    actions_.insert(name, std::move(action));
    emit availabilityChanged();
}

bool ScreenOpener::isAvailable(const Target& target) const
{
    switch (target.kind) {
    case TargetKind::Screen:
        // Page 0 means no particular page and always passes. So does any page of a screen without
        // a list. For example, with a list of {3}, page 3 passes and page 2 fails.
        return kinds_.contains(target.name)
               && (target.page == 0 || !builtPages_.contains(target.name) || builtPages_[target.name].contains(target.page));
    case TargetKind::Action:
        return actions_.contains(target.name);
    // Close targets are always available. A Nothing target never is, so its control stays
    // disabled.
    case TargetKind::CloseMainWindow:
    case TargetKind::CloseLauncher:
        return true;
    case TargetKind::Nothing:
        return false;
    }
    // Reached only for enum values the switch does not name.
    return false;
}

bool ScreenOpener::isAvailable(const QString& screen) const
{
    return isAvailable(CommandMap::screen(screen));
}

QWidget* ScreenOpener::open(const QString& screen, const QVariantMap& arguments)
{
    return open(CommandMap::screen(screen), arguments);
}

QWidget* ScreenOpener::openOnPage(const QString& screen, int page)
{
    // EveryTimeLoad both selects and loads the page, even when an existing instance is reused.
    return open(CommandMap::screen(screen, CommandMap::PageForm::EveryTimeLoad, page));
}

QWidget* ScreenOpener::instance(const QString& name) const
{
    return open_.value(name).data();
}

QWidget* ScreenOpener::open(const Target& target, const QVariantMap& arguments)
{
    // An action whose name is not registered falls through to the next check. Since it is not a
    // Screen target, it then returns null.
    if (target.kind == TargetKind::Action && actions_.contains(target.name)) {
        actions_.value(target.name)();
        return nullptr;
    }
    if (target.kind == TargetKind::CloseMainWindow) {
        emit closeMainWindowRequested();
        return nullptr;
    }
    if (target.kind != TargetKind::Screen || !kinds_.contains(target.name))
        return nullptr;

    // The busy cursor covers creation, argument delivery and page loading. It is restored when the
    // function returns.
    BusyCursor busy(target.busyCursor);
    const Kind& kind = kinds_[target.name];
    QWidget* screen = instance(target.name);
    // Remembered so choosePage can tell a fresh screen from a reused one.
    const bool created = !screen;
    if (created)
        screen = create(target.name, kind, target);
    else
        bringToFront(screen, kind, target);
    // Arguments reach the screen before choosePage, so a page loaded there can already use them.
    if (!arguments.isEmpty())
        if (auto* work = qobject_cast<WorkScreen*>(screen))
            work->receive(arguments);
    choosePage(screen, target, created);
    if (!target.firstButtonCaption.isEmpty())
        if (auto* work = qobject_cast<WorkScreen*>(screen))
            work->setFirstButtonCaption(target.firstButtonCaption);
    return screen;
}

QWidget* ScreenOpener::create(const QString& name, const Kind& kind, const Target& target)
{
    // Drawing of the main window stays off from the factory call until placement is done, unless
    // the target sets noSuspend.
    const SuspendedDrawing drawing(mainWindow_, !target.noSuspend);
    QWidget* screen = kind.factory();
    screen->setObjectName(name);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Tracked before it is shown. An open triggered while it shows then finds this instance
    // instead of building a second one.
    open_.insert(name, screen);

    if (kind.style == Style::Dialog) {
        screen->setParent(mainWindow_, Qt::Dialog);
        screen->adjustSize();
        const QRect available = mainWindow_->screen()->availableGeometry();
        // Centres the dialog on the available area of the main window's screen. For example, an
        // 800x600 area centres a 200x100 dialog at 300,250.
        screen->move(available.center() - screen->rect().center());
        screen->show();
    } else {
        QMdiSubWindow* frame = workArea_->addSubWindow(screen);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        if (kind.style == Style::Launcher || target.maximized) {
            if (kind.style == Style::Launcher) {
                // Launchers lose their frame decorations and are re-maximized whenever they are
                // activated again.
                frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
                keepLaunchersMaximized(frame);
            }
            frame->showMaximized();
        } else {
            // Normal work screens always start at kWorkSize in the top-left corner of the work
            // area.
            frame->resize(kWorkSize);
            frame->move(0, 0);
            frame->show();
        }
        workArea_->setActiveSubWindow(frame);
    }
    return screen;
}

void ScreenOpener::bringToFront(QWidget* screen, const Kind& kind, const Target& target)
{
    // Work-area screens are restored in their frame with the same maximize rule used at creation.
    // Dialog screens are raised as windows instead.
    if (QMdiSubWindow* frame = frameOf(screen)) {
        if (kind.style == Style::Launcher || target.maximized)
            frame->showMaximized();
        else
            frame->showNormal();
        workArea_->setActiveSubWindow(frame);
        frame->raise();
        return;
    }
    screen->showNormal();
    screen->raise();
    screen->activateWindow();
}

void ScreenOpener::keepLaunchersMaximized(QMdiSubWindow* window)
{
    // The connection's context is the frame, so the connection ends when that frame is destroyed.
    connect(workArea_, &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow* active) {
        if (active == window && !window->isMaximized())
            window->showMaximized();
    });
}

// Decides per PageForm whether to select target.page and whether to load it. A PageForm of None or
// a non-WorkScreen screen does neither.
void ScreenOpener::choosePage(QWidget* screen, const Target& target, bool created)
{
    auto* work = qobject_cast<WorkScreen*>(screen);
    if (!work || target.form == PageForm::None)
        return;
    // By default the page is selected but not loaded. Each case below only changes what differs
    // from that.
    bool select = true;
    bool load = false;
    switch (target.form) {
    case PageForm::None:
        return;
    case PageForm::EveryTimeLoad:
        load = true;
        break;
    case PageForm::EveryTimeNoLoad:
        break;
    case PageForm::EveryTimeLoadIfNew:
        load = created;
        break;
    case PageForm::IfNew:
        select = created;
        break;
    case PageForm::IfNewLoad:
        select = load = created;
        break;
    case PageForm::Tab:
        // A new card already shows its details tab as built.
        load = !(created && target.page == 1);
        break;
    }
    if (select)
        work->selectPage(target.page);
    if (load)
        work->loadPage();
}

void ScreenOpener::openMemberCard(const QString& memberNumber)
{
    // An empty member number opens nothing. Otherwise PersonalCard opens with the number passed
    // under that key, through the same create-or-reuse path.
    if (!memberNumber.isEmpty())
        open(CommandMap::screen(QStringLiteral("PersonalCard")), {{QStringLiteral("회원번호"), memberNumber}});
}
