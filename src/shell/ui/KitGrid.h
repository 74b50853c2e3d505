#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

namespace Kit {

class TableModel;

// Editors by column kind: a masked date, a month, a whole number within the
// column's range, a drop-down of the column's list, or text that refuses
// control characters and counts characters as the column does.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(TableModel& model, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editorCreated(QWidget* editor) const;

private:
    TableModel& model_;
};

// The one grid of every screen. Over a TableModel it edits a CachedTable
// working copy: the down-arrow on the last row appends a row (from any
// cell, also with an editor or drop-down open), and "추가 "-style buttons
// call appendRow(). Over any other model it only shows rows (long query
// results). Every grid exports and copies from its context menu.
class Grid : public QTableView {
    Q_OBJECT
public:
    Grid(const QString& objectName, const QString& accessibleName, QWidget* parent);

    void setEditable(TableModel* model);
    void setReadOnly(QAbstractItemModel* model);
    TableModel* editableModel() const { return editable_; }
    void setAppendAllowed(bool allowed) { appendAllowed_ = allowed; }

    int appendRow();            // the new row, with the cursor in its first editable cell
    void commitOpenEditor();    // what is typed in an open cell reaches the model

signals:
    void rowAppended(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool appendsOnDown() const;
    int firstEditableColumn() const;

    TableModel* editable_ = nullptr;
    bool appendAllowed_ = true;
};

}
