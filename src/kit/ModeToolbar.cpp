/*
 * Builds the row of mode buttons and ties every click to two paths: the clicked() signal, then the
 * matching handler set by setHandlers. Each handler runs through runGuarded inside guardedAction
 * on the screen, with the save message for delete and confirm. refresh() recomputes every button's
 * enabled state from the mode and the unused marks, and setMode and setUnused both call it.
 * Screens may add their own buttons before close.
 */
#include "kit/ModeToolbar.h"

#include "kit/ActionGuard.h"
#include "kit/ScreenKit.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Kit {

QString ModeToolbar::caption(Button button)
{
    // Both tables follow the Button order from New to Close, so a new enum value needs an entry
    // here too.
    static const char* const captions[] = {"입     력", "수     정", "삭     제", "조     회",
                                           "확     인", "취     소", "종     료"};
    return QString::fromUtf8(captions[button]);
}

QString ModeToolbar::objectNameOf(Button button)
{
    static const char* const names[] = {"btnNew", "btnEdit", "btnDelete", "btnQuery", "btnOk", "btnCancel", "btnClose"};
    return QString::fromLatin1(names[button]);
}

ModeToolbar::ModeToolbar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (int i = 0; i < ButtonCount; ++i) {
        const auto which = Button(i);
        QPushButton* button = ScreenKit::button(caption(which), objectNameOf(which), this);
        // Screen readers get the caption without spaces: "입     력" is read as "입력".
        button->setAccessibleName(caption(which).remove(QLatin1Char(' ')));
        // The signal goes out before the handler runs, so listeners of clicked() act first.
        connect(button, &QPushButton::clicked, this, [this, which] {
            emit clicked(which);
            run(which);
        });
        buttons_[i] = button;
        row->addWidget(button);
    }
    // Starts in Browse mode: OK and Cancel off, the rest on.
    refresh();
}

QPushButton* ModeToolbar::addBeforeClose(const QString& caption, const QString& objectName)
{
    QPushButton* added = ScreenKit::button(caption, objectName, this);
    added->setAccessibleName(QString(caption).remove(QLatin1Char(' ')));
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Each added button lands right before Close, so added buttons keep the order they were added
    // in.
    row->insertWidget(row->indexOf(buttons_[Close]), added);
    return added;
}

QPushButton* ModeToolbar::addPrintButton(const QString& caption, const QString& objectName)
{
    QPushButton* added = addBeforeClose(caption, objectName);
    // Print runs without a failure message, so guardedAction's default applies.
    connect(added, &QPushButton::clicked, this, [this] { runGuarded(handlers_.print, QString()); });
    return added;
}

void ModeToolbar::setHandlers(QWidget* screen, Handlers handlers, const QString& saveMessage)
{
    screen_ = screen;
    handlers_ = std::move(handlers);
    saveMessage_ = saveMessage;
}

void ModeToolbar::run(Button button)
{
    // Before setHandlers, screen_ is null and a click only emits clicked().
    if (!screen_)
        return;   // a screen that still listens to clicked() alone
    switch (button) {
    case New:
        return runGuarded(handlers_.add, QString());
    case Edit:
        return runGuarded(handlers_.change, QString());
    case Delete:
        // Delete and OK pass the screen's save message; the other buttons pass none.
        return runGuarded(handlers_.remove, saveMessage_);
    case Query:
        return runGuarded(handlers_.lookUp, QString());
    case Ok:
        return runGuarded(handlers_.confirm, saveMessage_);
    case Cancel:
        return runGuarded(handlers_.cancel, QString());
    case Close:
        // Without a close handler, the toolbar closes the screen itself.
        if (!handlers_.close) {
            ScreenKit::closeScreen(screen_);
            return;
        }
        return runGuarded(handlers_.close, QString());
    case ButtonCount:
        return;
    }
}

void ModeToolbar::runGuarded(const std::function<void()>& handler, const QString& failureMessage)
{
    // A button with no handler does nothing, though it may still be enabled.
    if (!handler || !screen_)
        return;
    // An empty message picks the guardedAction overload without one.
    if (failureMessage.isEmpty())
        guardedAction(screen_, handler);
    else
        guardedAction(screen_, failureMessage, handler);
}

void ModeToolbar::setMode(Mode mode)
{
    mode_ = mode;
    refresh();
}

void ModeToolbar::setUnused(Button button, bool unused)
{
    unused_[button] = unused;
    refresh();
}

void ModeToolbar::refresh()
{
    for (int i = 0; i < ButtonCount; ++i) {
        // In Browse, isEditing() is false, so only buttons that do not end the mode are enabled;
        // in Add or Change only OK and Cancel are. A button marked unused stays off in every mode.
        const bool endsTheMode = i == Ok || i == Cancel;
        buttons_[i]->setEnabled(!unused_[i] && endsTheMode == isEditing());
    }
}

}
