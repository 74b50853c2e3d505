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
    // Cells, their check boxes and editors keep to the row's first line
    // when the row is taller (a note line below); 0 for the whole row.
    void setCellHeight(int height) { cellHeight_ = height; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

signals:
    void editorCreated(QWidget* editor) const;

private:
    QStyleOptionViewItem confined(const QStyleOptionViewItem& option) const;

    TableModel& model_;
    int cellHeight_ = 0;
};

// The one grid of every screen. Over a TableModel it edits a CachedTable
// working copy: the down-arrow on the last row appends a row (from any
// cell, also with an editor or drop-down open), and "추가 "-style buttons
// call appendRow(). Over any other model it only shows rows (long query
// results). Every grid exports and copies from its context menu. A model
// with a Note column gets taller rows: the cells on the first line and the
// note as a second line across the row's whole width.
class Grid : public QTableView {
    Q_OBJECT
public:
    Grid(const QString& objectName, const QString& accessibleName, QWidget* parent);

    void setEditable(TableModel* model);
    void setReadOnly(QAbstractItemModel* model);
    TableModel* editableModel() const { return editable_; }
    void setAppendAllowed(bool allowed) { appendAllowed_ = allowed; }
    int noteColumn() const { return noteColumn_; }   // shown as a line, not a cell; -1 without

    int appendRow();            // the new row, with the cursor in its first editable cell
    void commitOpenEditor();    // what is typed in an open cell reaches the model

signals:
    void rowAppended(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool appendsOnDown() const;
    int firstEditableColumn() const;
    void paintNotes();

    TableModel* editable_ = nullptr;
    bool appendAllowed_ = true;
    int noteColumn_ = -1;
};

}
