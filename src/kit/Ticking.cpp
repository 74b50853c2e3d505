#include "kit/Ticking.h"

#include <QAbstractItemView>

namespace Kit {

TickingSelection::TickingSelection(QAbstractItemModel* model, QObject* parent) : QItemSelectionModel(model, parent) {}

void TickingSelection::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    movingCurrent_ = true;
    QItemSelectionModel::setCurrentIndex(index, command);
    movingCurrent_ = false;
}

void TickingSelection::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (isOutsideRequest(index, command)) {
        const QModelIndex cell = checkCell(index, command);
        if (cell.isValid()) {
            const bool ticked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    QItemSelectionModel::select(index, command);
}

// The view's own selecting goes through setCurrentIndex, a whole selection,
// or (a click's release) the current cell with a clearing or toggling
// command. What is left is a plain select or deselect of a cell that is not
// the current one: the accessibility layer's toggle.
bool TickingSelection::isOutsideRequest(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) const
{
    const auto kind = command & ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Rows);
    const bool plainToggle = kind == QItemSelectionModel::Select || kind == QItemSelectionModel::Deselect;
    return plainToggle && !movingCurrent_ && index.isValid() && index != currentIndex();
}

// The cell itself when it has a check box; for a whole-row request, the
// row's first check box.
QModelIndex TickingSelection::checkCell(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) const
{
    const auto tickable = [](const QModelIndex& cell) {
        return cell.flags().testFlag(Qt::ItemIsUserCheckable) && cell.flags().testFlag(Qt::ItemIsEnabled);
    };
    if (tickable(index))
        return index;
    if (!command.testFlag(QItemSelectionModel::Rows))
        return {};
    for (int column = 0; column < model()->columnCount(index.parent()); ++column) {
        const QModelIndex cell = index.siblingAtColumn(column);
        if (tickable(cell))
            return cell;
    }
    return {};
}

void tickOnAccessibleToggle(QAbstractItemView* view)
{
    QItemSelectionModel* previous = view->selectionModel();
    if (qobject_cast<TickingSelection*>(previous) || !view->model())
        return;
    view->setSelectionModel(new TickingSelection(view->model(), view));
    delete previous;
}

}
