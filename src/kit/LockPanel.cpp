/*
 * Shows a password row over a locked screen. evaluate() asks the ScreenLock inside guardedAction
 * and shows or hides the row to match. tryPassword, run by the button or by Enter, asks the lock
 * to accept the typed text. Only a right password clears locked_, hides the row and emits
 * unlocked().
 */
#include "kit/LockPanel.h"

#include "kit/ActionGuard.h"
#include "kit/ScreenKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Kit {

LockPanel::LockPanel(ScreenLock lock, Session& session, QWidget* parent)
    : QWidget(parent), lock_(std::move(lock)), session_(session), password_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pnlLock"));
    setAccessibleName(QStringLiteral("화면 잠금"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    password_->setObjectName(QStringLiteral("edt_PassWord"));
    password_->setEchoMode(QLineEdit::Password);
    // Allows at most 8 characters, as the lock expects.
    password_->setMaxLength(8);
    auto* ok = ScreenKit::button(QStringLiteral("확  인"), QStringLiteral("Btn_Ok"), this);
    ok->setAccessibleName(QStringLiteral("확인"));
    row->addStretch(1);
    row->addWidget(ScreenKit::label(QStringLiteral("비밀번호"), password_, this));
    row->addWidget(password_);
    row->addWidget(ok);
    row->addStretch(1);
    connect(ok, &QPushButton::clicked, this, &LockPanel::tryPassword);
    connect(password_, &QLineEdit::returnPressed, this, &LockPanel::tryPassword);
    // Starts hidden; evaluate() decides whether it shows.
    hide();
}

bool LockPanel::evaluate()
{
    // Set before the check, so a lock check that fails inside guardedAction leaves the screen
    // locked.
    locked_ = true;
    guardedAction(parentWidget(), [this] { locked_ = lock_.isLocked(session_); });
    setVisible(locked_);
    // Focus goes to the password so the user can type at once.
    if (locked_)
        password_->setFocus();
    return locked_;
}

void LockPanel::tryPassword()
{
    guardedAction(parentWidget(), [this] {
        // A wrong password returns silently and leaves the row shown with its text.
        if (!lock_.accepts(session_, password_->text()))
            return;
        locked_ = false;
        hide();
        // Emitted after hiding, so the screen re-enables its controls with the row already gone.
        emit unlocked();
    });
}

}
