/*
 * Grid model over a CachedTable: each Column says which table field a grid column shows and how,
 * and the model turns stored values into cell text and typed text back into stored values. Edits
 * go straight into the CachedTable and only reach the database through apply(), which first runs
 * the screen's row check on every new or changed row. The screen's hooks fill a new row's keys,
 * refuse a removal, or refuse a row. Tick columns bypass the editor path and store "1" or "0" from
 * check-state changes. All reads and writes go through the CachedTable given at construction,
 * which must outlive the model.
 */
#include "kit/TableModel.h"

#include "common/DateText.h"
#include "common/NumberFormat.h"
#include "common/UserError.h"
#include "datastore/CachedTable.h"
#include "kit/Export.h"

#include <cmath>

namespace Kit {

Column Column::text(const QString& field, const QString& caption, int width, int maxCharacters)
{
    Column column;
    column.field = field;
    column.caption = caption;
    column.width = width;
    column.maxCharacters = maxCharacters;
    return column;
}

Column Column::date(const QString& field, const QString& caption, int width)
{
    // Every other factory starts from text(), so a column keeps the default format, kind-specific
    // fields stay empty and readOnly stays false unless that factory sets them.
    Column column = text(field, caption, width);
    column.kind = Kind::Date;
    return column;
}

Column Column::number(const QString& field, const QString& caption, int width, FieldText::WholeRange range)
{
    Column column = text(field, caption, width);
    column.kind = Kind::Number;
    column.range = range;
    return column;
}

Column Column::decimal(const QString& field, const QString& caption, int width, const QString& format)
{
    Column column = text(field, caption, width);
    column.kind = Kind::Decimal;
    column.format = format;
    return column;
}

Column Column::choice(const QString& field, const QString& caption, int width, const QStringList& texts)
{
    Column column = text(field, caption, width);
    column.kind = Kind::List;
    // A plain choice stores the text it shows, so code and text are the same string.
    for (const QString& choice : texts)
        column.list << CodeLists::Item{choice, choice};
    return column;
}

Column Column::phrases(const QString& field, const QString& caption, int width, int maxCharacters, const QStringList& texts)
{
    Column column = text(field, caption, width, maxCharacters);
    column.kind = Kind::Phrase;
    for (const QString& phrase : texts)
        column.list << CodeLists::Item{phrase, phrase};
    return column;
}

Column Column::tick(const QString& field, const QString& caption, int width)
{
    Column column = text(field, caption, width);
    column.kind = Kind::Tick;
    return column;
}

Column Column::note(const QString& field, const QString& caption)
{
    // A width of 0 and readOnly mean the note is never edited in place; it is only shown under the
    // row and heard as every cell's description.
    Column column = text(field, caption, 0);
    column.kind = Kind::Note;
    column.readOnly = true;
    return column;
}

TableModel::TableModel(CachedTable& table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.rowCount();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int TableModel::noteColumn() const
{
    // Only the first Note column counts; any later one is treated like an ordinary read-only
    // column.
    for (int column = 0; column < columns_.size(); ++column)
        if (columns_[column].kind == Column::Kind::Note)
            return column;
    return -1;
}

QVariant TableModel::shown(const Column& column, const QVariant& value) const
{
    switch (column.kind) {
    case Column::Kind::Date:
        return DateText::display(value);
    case Column::Kind::Number:
    case Column::Kind::Decimal:
        return NumberFormat::format(value, column.format);
    case Column::Kind::List:
        // A stored code that matches no entry is shown as the code itself rather than as an empty
        // cell.
        for (const CodeLists::Item& item : column.list)
            if (item.code == value.toString())
                return item.text;
        return value.toString();
    default:
        return value.toString();
    }
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // These two roles answer with the row's note for every cell of the row, whatever column is
    // asked, and with no value when there is no Note column.
    if (role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole) {
        const int note = noteColumn();
        return note < 0 ? QVariant() : QVariant(table_.value(index.row(), columns_[note].field).toString());
    }
    const Column& column = columns_[index.column()];
    const QVariant value = table_.value(index.row(), column.field);
    // Tick columns are answered before the role switch, so a check box cell has no display text or
    // alignment, only its check state.
    if (column.kind == Column::Kind::Tick)
        return tickData(value, role);
    switch (role) {
    case Qt::DisplayRole:
        return shown(column, value);
    case Qt::EditRole:
        // Decimal cells are edited as they are shown, so the editor opens with the same rounded
        // text that setData compares against.
        if (column.kind == Column::Kind::Decimal)
            return shown(column, value);
        return column.kind == Column::Kind::Date ? QVariant(DateText::display(value)) : value;
    case kExportRole:
        // Export keeps real numbers for Decimal and Number cells so a spreadsheet gets values
        // rather than formatted text; a null value falls back to its shown text.
        if (column.kind == Column::Kind::Decimal && !value.isNull())
            return value.toDouble();
        return column.kind == Column::Kind::Number && !value.isNull() ? QVariant(value.toLongLong()) : shown(column, value);
    case Qt::TextAlignmentRole:
        return column.kind == Column::Kind::Number || column.kind == Column::Kind::Decimal ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                                          : QVariant();
    default:
        return {};
    }
}

QVariant TableModel::tickData(const QVariant& value, int role) const
{
    // Anything other than exactly "1", including a null or blank value, reads as unticked.
    const bool ticked = value.toString() == QLatin1String(kTicked);
    switch (role) {
    case Qt::CheckStateRole:
        return ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::EditRole:
    case kExportRole:
        return QString::fromLatin1(ticked ? kTicked : kUnticked);
    default:
        return {};
    }
}

// Turns typed text into the value to store. An invalid QVariant means refused, while a null
// QVariant of a typed metatype means blank and is stored as an empty field.
QVariant TableModel::stored(const Column& column, const QVariant& typed) const
{
    const QString text = typed.toString();
    switch (column.kind) {
    case Column::Kind::Date:
        // A date cell whose mask is left with no digits typed counts as blank instead of storing
        // the mask's literal characters.
        return FieldText::isBlankMasked(text) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.trimmed());
    case Column::Kind::Month:
        return text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.trimmed());
    case Column::Kind::Number: {
        if (FieldText::isBlankNumber(text))
            return QVariant(QMetaType(QMetaType::LongLong));
        // A number outside the column's range, or text that is not a whole number, yields no value
        // and the edit is refused.
        const std::optional<qint64> number = FieldText::wholeNumber(text, column.range);
        return number ? QVariant(*number) : QVariant();
    }
    case Column::Kind::Decimal: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        // Negative, non-finite or unparsable text is refused, since a measured value is never
        // negative.
        if (!ok || !std::isfinite(number) || number < 0)
            return {};
        // The decimal places come from the format: "##0.0" has its point at 3 of 5 characters,
        // giving 5 − 3 − 1 = 1 place; a format without a point such as ",##0" rounds to 0 places.
        const qsizetype point = column.format.indexOf(QLatin1Char('.'));
        return NumberFormat::round(number, point < 0 ? 0 : int(column.format.size() - point - 1));
    }
    default: {
        const QString cleaned = FieldText::withoutRefusedCharacters(text);
        // The length limit is checked after refused characters are dropped, so those characters do
        // not count toward maxCharacters.
        if (column.maxCharacters > 0 && FieldText::characterCount(cleaned) > column.maxCharacters)
            return {};
        return cleaned.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cleaned);
    }
    }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Tick cells are routed before the editable check because they carry ItemIsUserCheckable, not
    // ItemIsEditable, and setTick checks its own flag.
    if (index.isValid() && columns_[index.column()].kind == Column::Kind::Tick)
        return setTick(index, value, role);
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Column& column = columns_[index.column()];
    // A measured value shown to fewer decimals than stored: leaving its cell
    // as shown keeps the stored value whole.
    if (column.kind == Column::Kind::Decimal && value.toString().trimmed() == shown(column, table_.value(index.row(), column.field)).toString())
        return true;
    // Nothing is written and no dataChanged is emitted for a refused value, so the cell keeps its
    // old content.
    const QVariant toStore = stored(column, value);
    if (!toStore.isValid())
        return false;   // refused: out of range or too long
    table_.setValue(index.row(), column.field, toStore);
    emit dataChanged(index, index);
    return true;
}

// A check state from a click, Space or a screen reader, or "1"/"0" typed or pasted.
bool TableModel::setTick(const QModelIndex& index, const QVariant& value, int role)
{
    // Without ItemIsUserCheckable, which flags() drops in a read-only grid or column, no role can
    // change the tick.
    if (!(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    bool ticked = false;
    if (role == Qt::CheckStateRole)
        ticked = value.toInt() == Qt::Checked;
    else if (role == Qt::EditRole && (value.toString() == QLatin1String(kTicked) || value.toString() == QLatin1String(kUnticked)))
        ticked = value.toString() == QLatin1String(kTicked);
    else
        return false;
    table_.setValue(index.row(), columns_[index.column()].field, QString::fromLatin1(ticked ? kTicked : kUnticked));
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // A read-only model or column keeps only the base flags, which leaves out both ItemIsEditable
    // and ItemIsUserCheckable.
    if (!index.isValid() || readOnly_ || columns_[index.column()].readOnly)
        return result;
    return result | (columns_[index.column()].kind == Column::Kind::Tick ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

int TableModel::appendRow()
{
    const int row = table_.rowCount();
    // The new row's index is the old row count; the hook runs before endInsertRows so views first
    // see the row with its generated keys already set.
    beginInsertRows({}, row, row);
    table_.appendRow();
    if (newRowHook_)
        newRowHook_(row);
    endInsertRows();
    return row;
}

void TableModel::removeRow(int row)
{
    // The check runs before beginRemoveRows, so a refusal throws while the model is still
    // consistent and the row stays.
    if (removeCheck_) {
        if (const QString refusal = removeCheck_(row); !refusal.isEmpty())
            throw UserError(refusal);
    }
    beginRemoveRows({}, row, row);
    table_.removeRow(row);
    endRemoveRows();
}

void TableModel::clearRows()
{
    beginResetModel();
    // Rows are removed from the end so each removal leaves the indexes of the remaining rows
    // unchanged.
    while (table_.rowCount() > 0)
        table_.removeRow(table_.rowCount() - 1);
    endResetModel();
}

void TableModel::reload()
{
    // An empty reset makes every view read rows and values afresh from the CachedTable after it
    // was loaded again elsewhere.
    beginResetModel();
    endResetModel();
}

void TableModel::apply()
{
    // The refused row is cleared first, so after a successful apply refusedRow() returns -1 again.
    refusedRow_ = -1;
    if (rowCheck_) {
        for (int row = 0; row < table_.rowCount(); ++row) {
            // Unchanged rows are skipped; only new and changed rows go through the screen's check.
            if (table_.state(row) == CachedTable::RowState::Unchanged)
                continue;
            if (const QString refusal = rowCheck_(row); !refusal.isEmpty()) {
                refusedRow_ = row;
                // The loop stops at the first refusing row, so nothing is written and refusedRow()
                // points at that row.
                throw UserError(refusal);
            }
        }
    }
    table_.apply();
    // The reset after apply lets the views re-read the rows as the table now holds them.
    reload();
}

void TableModel::cancel()
{
    beginResetModel();
    table_.cancel();
    endResetModel();
}

qint64 TableModel::nextNumber(const QString& field) const
{
    qint64 greatest = 0;
    // Non-numeric or empty values read as 0 and negative values never beat the starting 0; values
    // 3 and 7 give 8, and no rows give 1.
    for (int row = 0; row < table_.rowCount(); ++row)
        greatest = qMax(greatest, table_.value(row, field).toLongLong());
    return greatest + 1;
}

}
