#pragma once
#include "common/FieldText.h"
#include "datastore/CodeLists.h"

#include <QAbstractTableModel>

#include <functional>

class CachedTable;

namespace Kit {

// One column of a grid: the CachedTable column it shows and how.
struct Column {
    enum class Kind { Text, Date, Month, Number, List, Decimal, Phrase, Tick, Note };
    QString field;
    QString caption;
    int width = 80;
    Kind kind = Kind::Text;
    QString mask;                       // an input mask for a text cell ("9999-9999")
    QList<CodeLists::Item> list;        // List: the code is stored, the text shown
    bool readOnly = false;
    QString format = QStringLiteral(",##0");   // Number, Decimal: the display mask
    int maxCharacters = 0;              // Text: the column's width in characters, 0 for a memo
    FieldText::WholeRange range;        // Number

    static Column text(const QString& field, const QString& caption, int width, int maxCharacters = 0);
    static Column date(const QString& field, const QString& caption, int width = 90);
    static Column number(const QString& field, const QString& caption, int width, FieldText::WholeRange range = {});
    // A measured value: digits with the decimal places of `format`, never negative.
    static Column decimal(const QString& field, const QString& caption, int width, const QString& format = QStringLiteral("##0.0"));
    static Column choice(const QString& field, const QString& caption, int width, const QStringList& texts);
    // Free text, with ready-made phrases offered in a drop-down.
    static Column phrases(const QString& field, const QString& caption, int width, int maxCharacters, const QStringList& texts);
    // A check box stored as "1" (ticked) or "0"; ticked by click, Space or a
    // screen reader's toggle, never through an editor.
    static Column tick(const QString& field, const QString& caption, int width);
    // A row's long text, read only: the grid shows it as a line of its own
    // under the row's cells, and a screen reader hears it as every cell's
    // description. It is exported as a column.
    static Column note(const QString& field, const QString& caption);
};

// The rows of a CachedTable as the grid edits them. A new row gets its
// generated keys from the screen's hook; a removal can be refused (a code
// still in use); apply() checks every new and changed row before anything
// is written and throws UserError with the first refusal.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(CachedTable& table, QList<Column> columns, QObject* parent = nullptr);

    const QList<Column>& columns() const { return columns_; }
    int noteColumn() const;   // the Note column, -1 when there is none
    CachedTable& table() { return table_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    using RowHook = std::function<void(int row)>;
    using RowCheck = std::function<QString(int row)>;   // "" when the row may go
    void setNewRowHook(RowHook hook) { newRowHook_ = std::move(hook); }
    void setRowCheck(RowCheck check) { rowCheck_ = std::move(check); }
    void setRemoveCheck(RowCheck check) { removeCheck_ = std::move(check); }

    int appendRow();
    void removeRow(int row);              // throws UserError when the removal is refused
    void clearRows();                     // every row, new or loaded, goes
    void reload();                        // after the table was loaded again
    void apply();                         // throws UserError (with the row) or DbError
    void cancel();
    int refusedRow() const { return refusedRow_; }
    // The greatest value of a numeric column + 1 (1 for an empty grid): the
    // running number of a new row.
    qint64 nextNumber(const QString& field) const;

    static constexpr const char* kTicked = "1";
    static constexpr const char* kUnticked = "0";

private:
    QVariant shown(const Column& column, const QVariant& value) const;
    QVariant tickData(const QVariant& value, int role) const;
    bool setTick(const QModelIndex& index, const QVariant& value, int role);
    QVariant stored(const Column& column, const QVariant& typed) const;

    CachedTable& table_;
    QList<Column> columns_;
    bool readOnly_ = false;
    RowHook newRowHook_;
    RowCheck rowCheck_;
    RowCheck removeCheck_;
    int refusedRow_ = -1;
};

}
