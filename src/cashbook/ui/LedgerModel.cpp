/*
 * Table model that shows a Ledger::Result owned elsewhere, keeping only a pointer to it. show()
 * swaps the pointer and the balance flag inside a model reset, and every read goes through
 * result_. Display text is formatted here, while kExportRole returns the raw amounts. With a null
 * result the table has no rows.
 */
#include "cashbook/ui/LedgerModel.h"

#include "common/NumberFormat.h"
#include "kit/Export.h"

namespace {

// Amounts are formatted with the ",##0" pattern through NumberFormat.
QString money(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0"));
}

}

void LedgerModel::show(const Ledger::Result* result, bool withBalance)
{
    // The reset makes views drop their cached rows before the pointer changes; the caller must
    // keep the result alive while it is shown.
    beginResetModel();
    result_ = result;
    withBalance_ = withBalance;
    endResetModel();
}

int LedgerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !result_ ? 0 : int(result_->rows.size());
}

int LedgerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString LedgerModel::text(const Ledger::Row& row, int column) const
{
    switch (column) {
    case Day:
        return row.day;
    case Number:
        return NumberFormat::format(double(row.number), QStringLiteral("00000"));
    case Category:
        return row.category;
    case Item:
        return row.item;
    case Income:
        return money(row.income);
    case Expense:
        return money(row.expense);
    case Balance:
        // The balance is optional per row; a row without one shows an empty cell.
        return row.balance ? money(*row.balance) : QString();
    case Remark:
        return row.remark;
    default:
        return {};
    }
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const
{
    // Besides a null result, a row index past the end of the result also yields an empty value.
    if (!index.isValid() || !result_ || index.row() >= result_->rows.size())
        return {};
    const Ledger::Row& row = result_->rows[index.row()];
    const int column = index.column();
    const bool amount = column == Income || column == Expense || column == Balance;
    if (role == Qt::DisplayRole)
        return text(row, column);
    if (role == Qt::TextAlignmentRole && amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Export reads the numbers themselves, not formatted text; a missing balance exports as a null
    // QVariant.
    if (role == Kit::kExportRole && amount) {
        if (column == Balance)
            return row.balance ? QVariant(*row.balance) : QVariant();
        return column == Income ? row.income : row.expense;
    }
    return {};
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const kHeaders[] = {"날짜", "순번", "주항목", "소항목", "입금액", "출금액", "잔액", "적요"};
    // The balance header is blank when the model was shown without the balance.
    if (section == Balance && !withBalance_)
        return QString();
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}
