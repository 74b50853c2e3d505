#pragma once
#include "datastore/ScreenLock.h"

#include <QWidget>

class QLineEdit;
class Session;

namespace Kit {

// The password row of a locked screen: "비밀번호", the field (`edt_PassWord`,
// up to 8 characters shown as "*") and "확  인" (`Btn_Ok`). The screen
// disables its toolbar and pages while locked(); the button or Enter asks
// the lock, and a right password hides the row and emits unlocked(). A wrong
// one is ignored without a word; a lock that cannot be read stays shut.
class LockPanel : public QWidget {
    Q_OBJECT
public:
    LockPanel(ScreenLock lock, Session& session, QWidget* parent);
    bool evaluate();               // shows the row when the screen is locked; true when locked
    bool isLocked() const { return locked_; }

signals:
    void unlocked();

private:
    void tryPassword();

    ScreenLock lock_;
    Session& session_;
    QLineEdit* password_;
    bool locked_ = true;
};

}
