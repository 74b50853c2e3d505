#pragma once
#include <QItemSelectionModel>

class QAbstractItemView;

namespace Kit {

// Qt 6.4 answers a screen reader's "Toggle" on a list or grid cell by only
// selecting the cell, so a blind user could never tick a row. This selection
// model tells that request apart from the view's own (mouse and keys move the
// current cell first, through setCurrentIndex) and ticks the row's check box
// as Space or a click would.
class TickingSelection : public QItemSelectionModel {
    Q_OBJECT
public:
    explicit TickingSelection(QAbstractItemModel* model, QObject* parent);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;

private:
    bool isOutsideRequest(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) const;
    QModelIndex checkCell(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) const;

    bool movingCurrent_ = false;
};

// Puts a TickingSelection on the view; call again after every setModel().
void tickOnAccessibleToggle(QAbstractItemView* view);

}
