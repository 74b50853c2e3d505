/*
 * Supplies the screens' grid and the delegate that edits its cells. CellDelegate picks an editor
 * from the kind of the TableModel column, loads it from the EditRole value and writes a code or
 * text back through setData. Grid installs the delegate in setEditable and filters each new
 * editor's keys, so the down-arrow can append a row even while a cell is being edited; setReadOnly
 * turns editing off. With a note column, rows grow taller, the delegate keeps cells to the first
 * line, and paintNotes draws the notes over the rest after the table has painted.
 */
#include "kit/Grid.h"

#include "kit/Export.h"
#include "kit/Fields.h"
#include "kit/TableModel.h"
#include "kit/Ticking.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace Kit {

namespace {
constexpr int kCellHeight = 22;
constexpr int kNotePadding = 6;   // around the note's text, within its line
}

CellDelegate::CellDelegate(TableModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model)
{
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Column& column = model_.columns()[index.column()];
    QWidget* editor = nullptr;
    switch (column.kind) {
    case Column::Kind::Date:
        editor = new DateField(QStringLiteral("edtCell"), parent);
        break;
    case Column::Kind::Month:
        editor = new MonthField(QStringLiteral("edtCell"), parent);
        break;
    case Column::Kind::Number:
        editor = new NumberField(QStringLiteral("edtCell"), parent, column.range, column.format);
        break;
    case Column::Kind::Decimal: {
        auto* line = new QLineEdit(parent);
        line->setObjectName(QStringLiteral("edtCell"));
        line->setAlignment(Qt::AlignRight);
        // The whole text must match: up to five digits and up to two decimals, so "12345.67" and
        // "" are accepted but "123456" is not.
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}(\\.\\d{0,2})?")), line));
        editor = line;
        break;
    }
    case Column::Kind::List: {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboCell"));
        // An empty first item with an empty code lets a cell be cleared and gives setEditorData a
        // fallback.
        box->addItem(QString(), QString());
        for (const CodeLists::Item& item : column.list)
            box->addItem(item.text, item.code);
        editor = box;
        break;
    }
    case Column::Kind::Phrase: {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboCell"));
        box->setEditable(true);
        // NoInsert keeps typed text out of the list; the list only offers phrases, and the cell
        // stores the text itself.
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const CodeLists::Item& item : column.list)
            box->addItem(item.text);
        box->lineEdit()->setValidator(new TextValidator(column.maxCharacters, box));
        editor = box;
        break;
    }
    default: {
        auto* text = new TextField(QStringLiteral("edtCell"), parent, column.maxCharacters);
        if (!column.mask.isEmpty())
            text->setInputMask(column.mask);
        editor = text;
    }
    }
    editor->setAccessibleName(column.caption.simplified());
    // Grid answers this signal by installing itself as the editor's event filter.
    emit editorCreated(editor);
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // An editable combo is a phrase cell and takes the text. A plain combo is a list cell, which
    // falls back to the empty item for an unlisted code. NumberField is tested before the general
    // QLineEdit branch, which would also catch it, so its value is shown formatted; a null value
    // blanks it.
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->isEditable())
        box->setEditText(value.toString());
    else if (box)
        box->setCurrentIndex(qMax(0, box->findData(value.toString())));
    else if (auto* number = qobject_cast<NumberField*>(editor))
        number->setValue(value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong()));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString());
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A list cell stores its item's code and a phrase cell its text; every line editor, number and
    // date fields included, hands over its raw text and leaves conversion to the model's setData.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->isEditable() ? QVariant(box->currentText()) : box->currentData(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

QStyleOptionViewItem CellDelegate::confined(const QStyleOptionViewItem& option) const
{
    QStyleOptionViewItem cell(option);
    // Only the height shrinks and the top stays: a 43-pixel row with cellHeight_ 22 is painted,
    // edited and clicked in its top 22 pixels.
    if (cellHeight_ > 0)
        cell.rect.setHeight(qMin(cellHeight_, cell.rect.height()));
    return cell;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, confined(option), index);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, confined(option), index);
}

// A click ticks a check box only where it is drawn, on the first line.
bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return QStyledItemDelegate::editorEvent(event, model, confined(option), index);
}

Grid::Grid(const QString& objectName, const QString& accessibleName, QWidget* parent) : QTableView(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    verticalHeader()->setDefaultSectionSize(kCellHeight);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    addExportActions(this, accessibleName);
}

void Grid::setEditable(TableModel* model)
{
    editable_ = model;
    setModel(model);
    tickOnAccessibleToggle(this);
    // AnyKeyPressed lets typing into a cell open an editor at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto* delegate = new CellDelegate(*model, this);
    connect(delegate, &CellDelegate::editorCreated, this, [this](QWidget* editor) { editor->installEventFilter(this); });
    setItemDelegate(delegate);
    for (int column = 0; column < model->columns().size(); ++column)
        setColumnWidth(column, model->columns()[column].width);
    // The previous model's note column is shown again first, so it does not stay hidden under the
    // new model.
    if (noteColumn_ >= 0)
        setColumnHidden(noteColumn_, false);
    noteColumn_ = model->noteColumn();
    if (noteColumn_ >= 0) {
        setColumnHidden(noteColumn_, true);
        delegate->setCellHeight(kCellHeight);
        // The row height adds a text line and padding: with a 15-pixel font it is 22 + 15 + 6 =
        // 43, while the delegate keeps cells to the top 22.
        verticalHeader()->setDefaultSectionSize(kCellHeight + fontMetrics().height() + kNotePadding);
    } else {
        verticalHeader()->setDefaultSectionSize(kCellHeight);
    }
}

void Grid::setReadOnly(QAbstractItemModel* model)
{
    editable_ = nullptr;
    if (noteColumn_ >= 0)
        setColumnHidden(noteColumn_, false);
    noteColumn_ = -1;
    setModel(model);
    tickOnAccessibleToggle(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int Grid::firstEditableColumn() const
{
    // Hidden and read-only columns are skipped; if none remain, column 0 is used.
    for (int column = 0; column < editable_->columns().size(); ++column)
        if (!editable_->columns()[column].readOnly && !isColumnHidden(column))
            return column;
    return 0;
}

void Grid::commitOpenEditor()
{
    // indexWidget returns the open editor of the current cell; closing it with NoHint leaves the
    // cursor on that cell.
    if (QWidget* editor = indexWidget(currentIndex()); editor && state() == QAbstractItemView::EditingState) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int Grid::appendRow()
{
    // The open editor is committed first, so its text lands in its own row before the new row is
    // added.
    commitOpenEditor();
    const int row = editable_->appendRow();
    setCurrentIndex(editable_->index(row, firstEditableColumn()));
    setFocus();
    emit rowAppended(row);
    return row;
}

bool Grid::appendsOnDown() const
{
    // An empty model also qualifies, so the first down-arrow creates the first row; with five
    // rows, only row 4 appends.
    return editable_ && !editable_->isReadOnly() && appendAllowed_ && isEnabled()
           && (editable_->rowCount() == 0 || currentIndex().row() == editable_->rowCount() - 1);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Only a plain down-arrow appends; with Shift or Ctrl held, the table moves or selects as
    // usual.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && appendsOnDown()) {
        appendRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

// An open editor (a drop-down above all) takes the down-arrow for itself;
// on the last row it appends instead, as the grid would.
bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && appendsOnDown()) {
        // A combo whose popup is open keeps the key for moving through its list.
        auto* box = qobject_cast<QComboBox*>(watched);
        if (!box || !box->view()->isVisible()) {
            auto* editor = static_cast<QWidget*>(watched);
            // The editor is committed and closed before the row is appended, and returning true
            // swallows the key so the editor never sees it.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            appendRow();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Notes are painted after the cells, so they cover each row's lower part.
    if (noteColumn_ >= 0)
        paintNotes();
}

// Each note covers its row's lower part, grid lines included, up to the
// row's bottom line; it starts under the first cell and scrolls sideways
// with the cells, cut short with "…" where the row is narrower.
void Grid::paintNotes()
{
    QPainter painter(viewport());
    // rowAt gives -1 past the last row, so below the rows the last model row ends the loop; with
    // no rows, first is 0 and last is -1, and nothing is painted.
    const int first = qMax(0, rowAt(0));
    const int bottom = rowAt(viewport()->height() - 1);
    const int last = bottom < 0 ? model()->rowCount() - 1 : bottom;
    const int left = kNotePadding - horizontalOffset();
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row))
            continue;
        // The line starts kCellHeight below the row's top and stops one pixel short to leave the
        // bottom grid line: a row at 43 with height 43 gets a line from 65 that is 20 pixels high.
        const QRect line(0, rowViewportPosition(row) + kCellHeight, viewport()->width(), rowHeight(row) - kCellHeight - 1);
        painter.fillRect(line, palette().base());
        const QRect text(left, line.top(), line.right() - left - kNotePadding, line.height());
        const QString note = model()->index(row, noteColumn_).data().toString();
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(note, Qt::ElideRight, text.width()));
    }
}

}
