#pragma once
#include "cashbook/Ledger.h"

#include <QAbstractTableModel>

// The rows of a ledger inquiry as the list shows them. A year holds tens of
// thousands of lines, so the rows are formatted as they are painted, not
// copied into items.
class LedgerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Day, Number, Category, Item, Income, Expense, Balance, Remark, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void show(const Ledger::Result* result, bool withBalance);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const Ledger::Row& row, int column) const;

    const Ledger::Result* result_ = nullptr;
    bool withBalance_ = true;
};
