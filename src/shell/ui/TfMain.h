#pragma once
#include "shell/CommandMap.h"
#include "shell/CurrentMember.h"
#include "shell/InputMode.h"

#include <QMainWindow>

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class Session;
class ScreenOpener;
class WorkArea;

// The main window: work area, menus, bottom toolbar, main-screen lock, and
// the services every screen may call. Creating it opens the session; closing
// it runs the exit sequence.
class TfMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kSize{798, 596};

    explicit TfMain(Session& session, QWidget* parent = nullptr);
    ~TfMain() override;

    ScreenOpener& opener() { return *opener_; }
    Session& session() { return session_; }
    CurrentMember& currentMember() { return currentMember_; }

    // Services for the screens.
    void AddPrintEndRow();
    void SetImeMode(const QString& mode);
    bool CheckCashClosing();
    void SetMenusEnabled(bool enabled);
    // Follows every read of the file's closed month (money writes read it
    // too); ClosedMonth::kUnreadable, closing every month, when unreadable.
    const QString& LastClosedMonth() const { return lastClosedMonth_; }
    // After a cancellation an empty result is kept as "000000".
    void refreshLastClosedMonth(bool afterCancellation = false);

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
    QList<QPair<QAction*, CommandMap::Target>> menuEntries_;
    QList<QMenu*> submenus_;
    QList<QPair<QWidget*, CommandMap::Target>> launcherButtons_;
    QPushButton* exitButton_ = nullptr;
    QFrame* lockPanel_ = nullptr;
    QLineEdit* edt_PassWord = nullptr;
    QPushButton* Btn_Ok = nullptr;
    InputMode inputMode_;
    CurrentMember currentMember_;
    QString lastClosedMonth_;
    bool lockEvaluated_ = false;
    bool unlocked_ = true;
    bool closing_ = false;
};
