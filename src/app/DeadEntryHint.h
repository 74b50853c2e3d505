#pragma once
#include <QObject>

class QAction;
class QMenu;
class QStatusBar;

// Qt shows a menu entry's status tip only while the entry is enabled. This
// watches the menus and, while the pointer or the keyboard rests on a
// disabled entry, shows that entry's status tip ("준비 중인 기능입니다.") in
// the main window's status bar.
class DeadEntryHint : public QObject {
    Q_OBJECT
public:
    DeadEntryHint(QStatusBar* statusBar, QObject* parent);
    void watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restOn(QAction* action);

    QStatusBar* statusBar_;
    bool showing_ = false;
};
