/*
 * A right-aligned row of seven mode buttons whose enabled state follows the screen's mode: Ok and
 * Cancel work only while editing, the others only when not, and a button marked unused stays off.
 * Each click is re-emitted as clicked(Button). setMode and setUnused both store their state and
 * then call refresh().
 */
#include "shell/ui/KitToolbar.h"

#include "shell/ui/ScreenKit.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Kit {

QString ModeToolbar::caption(Button button)
{
    // Indexed by Button, so this order must match the enum, as must the names below.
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
        // The spaces that spread the caption are dropped from the accessible name: 입     력 becomes
        // 입력.
        button->setAccessibleName(caption(which).remove(QLatin1Char(' ')));
        connect(button, &QPushButton::clicked, this, [this, which] { emit clicked(which); });
        buttons_[i] = button;
        row->addWidget(button);
    }
    refresh();
}

QPushButton* ModeToolbar::addBeforeClose(const QString& caption, const QString& objectName)
{
    QPushButton* added = ScreenKit::button(caption, objectName, this);
    added->setAccessibleName(QString(caption).remove(QLatin1Char(' ')));
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Inserted at the Close button's layout index, which pushes Close one place to the right.
    row->insertWidget(row->indexOf(buttons_[Close]), added);
    return added;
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
        const bool endsTheMode = i == Ok || i == Cancel;
        buttons_[i]->setEnabled(!unused_[i] && endsTheMode == isEditing());
    }
}

}
