/*
 * Builds a launcher screen from its command-map entry. withFillers pads the buttons so the closing
 * one lands in the last column, the constructor lays the cells into a three-wide grid and disables
 * blank or unavailable ones, and a click either closes the launcher or hands the target to the
 * ScreenOpener inside guardedAction.
 */
#include "app/TaskLauncher.h"

#include "kit/ActionGuard.h"
#include "app/ScreenOpener.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using CommandMap::Button;
using CommandMap::Target;
using CommandMap::TargetKind;

namespace {
const QColor kGround(226, 232, 242);

// Holds back the last button, appends captionless nothing-targets until the count is one short of
// a full row, then puts it back. Five buttons become four, one blank and the closing one: six
// cells, closing at row 1, column 2. One button gets two blanks before it; an empty list stays
// empty.
QList<Button> withFillers(const CommandMap::Launcher& launcher)
{
    QList<Button> cells = launcher.buttons;
    if (cells.isEmpty())
        return cells;
    const Button closing = cells.takeLast();
    while ((cells.size() + 1) % TaskLauncher::kColumns != 0)
        cells.append(Button{QString(), CommandMap::nothing()});
    cells.append(closing);
    return cells;
}
}

QStringList TaskLauncher::gridCaptions(const CommandMap::Launcher& launcher)
{
    QStringList captions;
    for (const Button& button : withFillers(launcher))
        captions << button.caption;
    return captions;
}

TaskLauncher::TaskLauncher(const CommandMap::Launcher& launcher, ScreenOpener& opener, QWidget* parent)
    : QWidget(parent), opener_(opener)
{
    setWindowTitle(launcher.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 30, 60, 30);

    auto* title = new QLabel(launcher.title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 26px; font-weight: bold; color: #122040;"
                                        " background: #ffffff; border: 2px solid #122040;"
                                        " border-radius: 6px; padding: 8px; }"));
    layout->addWidget(title);
    layout->addSpacing(16);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    const QList<Button> cells = withFillers(launcher);
    for (int i = 0; i < cells.size(); ++i) {
        const Button& cell = cells[i];
        auto* button = new QPushButton(cell.caption, this);
        // Cells are named by their 1-based grid position, blanks included.
        button->setObjectName(QStringLiteral("btnCell%1").arg(i + 1));
        button->setMinimumHeight(40);
        button->setStyleSheet(QStringLiteral("QPushButton { font-size: 15px; background: #ffffff;"
                                             " border: 1px solid #5a6478; border-radius: 4px; }"
                                             " QPushButton:hover { background: #fff3c4; }"
                                             " QPushButton:disabled { color: #9aa0aa; }"));
        // A blank cell is disabled without a tip; a captioned cell whose target the opener reports
        // unavailable is disabled and gets the not-ready status tip.
        const bool available = opener.isAvailable(cell.target);
        button->setEnabled(!cell.caption.isEmpty() && available);
        if (!cell.caption.isEmpty() && !available)
            button->setStatusTip(ScreenOpener::notReadyTip());
        // The target is copied into the lambda because the cell list is local to the constructor.
        const Target target = cell.target;
        connect(button, &QPushButton::clicked, this, [this, target] { buttonClicked(target); });
        // Row and column come from the index: index 5 with three columns goes to row 1, column 2.
        grid->addWidget(button, i / kColumns, i % kColumns);
    }
    layout->addLayout(grid);
    layout->addStretch();
}

void TaskLauncher::buttonClicked(const Target& target)
{
    if (target.kind == TargetKind::CloseLauncher) {
        // Inside an MDI frame the frame itself is closed, so the sub-window goes and not just its
        // contents.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
        return;
    }
    // Every other target goes to the opener, which decides by its own rule whether a screen is
    // built or brought to the front.
    guardedAction(this, [&] { opener_.open(target); });
}

// A plain ground: the work area's picture, stretched and washed out behind
// the grid, only competed with the captions.
void TaskLauncher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the flat ground colour is painted; the title and buttons draw their white faces through
    // their style sheets.
    painter.fillRect(rect(), kGround);
}
