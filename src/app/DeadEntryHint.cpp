/*
 * Tracks which entry of each watched menu the pointer or keyboard rests on, and restOn shows a
 * disabled entry's status tip in the status bar. Hiding a menu clears the hint. Only a message
 * this hint put there itself is ever cleared.
 */
#include "app/DeadEntryHint.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

DeadEntryHint::DeadEntryHint(QStatusBar* statusBar, QObject* parent) : QObject(parent), statusBar_(statusBar) {}

void DeadEntryHint::watch(QMenu* menu)
{
    menu->installEventFilter(this);
}

bool DeadEntryHint::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = static_cast<QMenu*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        restOn(menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        break;
    case QEvent::KeyPress:
        // The menu moves its highlight after this filter; read it afterwards.
        QTimer::singleShot(0, menu, [this, menu] { restOn(menu->activeAction()); });
        break;
    case QEvent::Hide:
        restOn(nullptr);
        break;
    default:
        break;
    }
    // Returning false lets the menu still handle every event, so hovering and key navigation work
    // as usual.
    return false;
}

void DeadEntryHint::restOn(QAction* action)
{
    if (action && !action->isEnabled() && !action->isSeparator() && !action->statusTip().isEmpty()) {
        statusBar_->showMessage(action->statusTip());
        showing_ = true;
    } else if (showing_) {
        statusBar_->clearMessage();
        showing_ = false;
    }
}
