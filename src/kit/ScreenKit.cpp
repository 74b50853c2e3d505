/*
 * Helpers that build the parts every screen shares: the dark title panel, the dojang label, the
 * list header with its two count labels, sized toolbar buttons, and labels that also name their
 * field for screen readers. Each helper creates its widgets with the given parent and returns them
 * unlaid unless it is handed a layout, as countHeader is. closeScreen closes the window that holds
 * a screen.
 */
#include "kit/ScreenKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ScreenKit {

QLabel* titlePanel(const QString& text, QWidget* parent)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QStringLiteral("pnlTitle"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(40);
    // The selector names the panel's object, so this style does not spread to other labels that
    // pick up the panel's style sheet.
    panel->setStyleSheet(QStringLiteral("QLabel#pnlTitle { font-size: 17px; font-weight: bold; color: #ffffff;"
                                        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b4a86, stop:1 #122040);"
                                        " border: 1px solid #0b1630; border-radius: 3px; }"));
    return panel;
}

QLabel* dojangLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblDojang"));
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #122040;"));
    return label;
}

CountLabels countHeader(QVBoxLayout* layout, const QString& title, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(dojangLabel(parent));
    // The stretch factor of 1 lets the title panel take all the width left between the dojang
    // label and the count labels.
    row->addWidget(titlePanel(title, parent), 1);
    auto* right = new QVBoxLayout;
    const CountLabels counts{new QLabel(QStringLiteral("총 원 :"), parent), new QLabel(QStringLiteral("검색인원 : "), parent)};
    counts.total->setObjectName(QStringLiteral("lblTotal"));
    counts.found->setObjectName(QStringLiteral("lblFound"));
    right->addWidget(counts.total);
    right->addWidget(counts.found);
    row->addLayout(right);
    layout->addLayout(row);
    return counts;
}

QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setMinimumSize(88, 30);
    return button;
}

QLabel* label(const QString& text, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    // The accessible name is the caption without colons and with its spaces collapsed, so "회원명 :"
    // names its field "회원명".
    QString name = text;
    name.remove(QLatin1Char(':'));
    field->setAccessibleName(name.simplified());
    return label;
}


QWidget* labelled(const QString& text, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    // Zero margins keep the box's label and field level with the other widgets of the row it
    // joins.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(text, field, box));
    row->addWidget(field);
    return box;
}

void closeScreen(QWidget* screen)
{
    // A screen with a parent widget lives inside a frame, and closing that frame closes the whole
    // window around the screen.
    if (QWidget* frame = screen->parentWidget())
        frame->close();
    else
        screen->close();
}

}
