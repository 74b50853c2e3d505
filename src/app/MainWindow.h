/*
 * Declares the main window, which also implements the Desk interface. Screens reach the opener,
 * the session, the current member and the last closed month through Desk's overrides. The session
 * is held by reference, so it must outlive the window.
 */
#pragma once
#include "app/CommandMap.h"
#include "kit/CurrentMember.h"
#include "app/ScreenOpener.h"
#include "kit/Desk.h"
#include "app/InputMode.h"

#include <QMainWindow>

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class Session;
class WorkArea;

// The main window: work area, menus, bottom toolbar, main-screen lock, and
// the services every screen may call. Creating it opens the session; closing
// it runs the exit sequence.
class MainWindow : public QMainWindow, public Desk {
    Q_OBJECT
public:
    // The window's fixed outer size in pixels.
    static constexpr QSize kSize{798, 596};

    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Dereferences opener_ without a check, so opener_ must be set before any screen calls this.
    ScreenOpener& opener() override { return *opener_; }
    Session& session() override { return session_; }
    CurrentMember& currentMember() override { return currentMember_; }

    // Services for the screens.
    void AddPrintEndRow();
    void SetImeMode(const QString& mode) override;
    bool CheckCashClosing();
    void SetMenusEnabled(bool enabled);
    const QString& LastClosedMonth() const override { return lastClosedMonth_; }
    void refreshLastClosedMonth(bool afterCancellation = false) override;
    void showStatus(const QString& text) override;

    bool isLocked() const;
    void runTarget(const CommandMap::Target& target);

public slots:
    void Btn_OkClick();
    void BitBtn1Click();
    void N84Click();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setProgramWideFormats();
    void fitOuterSize();
    void buildMenus();
    static void closeOpenMenus();
    void buildToolbar();
    void buildLockPanel();
    void placeLockPanel();
    void showAvailability();
    void openMenuBar();
    void evaluateLock();
    void showExitPicture();

    Session& session_;
    WorkArea* workArea_;
    ScreenOpener* opener_;
    QToolBar* toolbar_ = nullptr;
    // Pairs each menu action with the target it runs, so one list can both enable the entries and
    // dispatch them.
    QList<QPair<QAction*, CommandMap::Target>> menuEntries_;
    QList<QMenu*> submenus_;
    // Toolbar launcher buttons, each kept with its target in the same way as the menu entries.
    QList<QPair<QWidget*, CommandMap::Target>> launcherButtons_;
    QPushButton* exitButton_ = nullptr;
    QFrame* lockPanel_ = nullptr;
    QLineEdit* edt_PassWord = nullptr;
    QPushButton* Btn_Ok = nullptr;
    InputMode inputMode_;
    CurrentMember currentMember_;
    QString lastClosedMonth_;
    bool lockEvaluated_ = false;
    // Before any lock evaluation, lockEvaluated_ is false and unlocked_ is true, so the window
    // starts out counting as unlocked.
    bool unlocked_ = true;
    bool closing_ = false;
};
