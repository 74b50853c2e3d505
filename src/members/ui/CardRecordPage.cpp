/*
 * A page pairs a grid over a CachedTable with optional Add, Delete and Cancel buttons.
 * setColumns() creates the model that read(), setEditing(), add(), remove() and cancel() use, so
 * it must come first. The Reader fills the rows for a member. Actions set through setOwnActions()
 * and setOwnRemove() replace the model's own add, cancel and remove. After an own action succeeds,
 * the model is reloaded and changed is emitted.
 */
#include "members/ui/CardRecordPage.h"

#include "datastore/CachedTable.h"
#include "kit/ActionGuard.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The kit's model with the page's cell rule on top: a cell the rule refuses
// is shown but cannot be edited.
class RuledModel : public Kit::TableModel {
public:
    // The rule is held by reference to the page's cellRule_, so a rule assigned after setColumns()
    // still applies.
    RuledModel(CachedTable& rows, const QList<Kit::Column>& columns, const CardRecordPage::CellRule& rule, QObject* parent)
        : Kit::TableModel(rows, columns, parent), rule_(rule)
    {
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags result = Kit::TableModel::flags(index);
        // Each cell is checked with its row and field name. An empty rule leaves every cell as the
        // kit model decides.
        if (index.isValid() && rule_ && !rule_(index.row(), columns()[index.column()].field))
            result &= ~Qt::ItemIsEditable;
        return result;
    }

private:
    const CardRecordPage::CellRule& rule_;
};
}

CardRecordPage::CardRecordPage(const QString& name, const QString& caption, std::unique_ptr<CachedTable> rows, Reader reader,
                               QWidget* parent, bool withButtons)
    : QWidget(parent), rows_(std::move(rows)), reader_(std::move(reader)), caption_(caption)
{
    setObjectName(QStringLiteral("page") + name);
    grid_ = new Kit::Grid(QStringLiteral("grd") + name, caption, this);
    auto* column = new QVBoxLayout;
    // Buttons are created in the order Add, Delete, Cancel, and buttons_[0..2] below depend on
    // that order.
    for (const auto& [text, suffix] : {std::pair{"추가", "Add"}, std::pair{"삭제", "Delete"}, std::pair{"취소", "Cancel"}}) {
        if (!withButtons)
            break;
        auto* button = ScreenKit::button(QString::fromUtf8(text), QStringLiteral("btn") + name + QString::fromLatin1(suffix), this);
        button->setAccessibleName(caption + QLatin1Char(' ') + QString::fromUtf8(text));
        button->setMinimumWidth(60);
        buttons_ << button;
        column->addWidget(button);
    }
    column->addStretch();
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    gridColumn_ = new QVBoxLayout;
    gridColumn_->setSpacing(2);
    gridColumn_->addWidget(grid_, 1);
    row->addLayout(gridColumn_, 1);
    row->addLayout(column);
    layout_->addLayout(row, 1);
    // A page without buttons connects nothing and stays read-only.
    if (!withButtons)
        return;
    connect(buttons_[0], &QPushButton::clicked, this, &CardRecordPage::add);
    connect(buttons_[1], &QPushButton::clicked, this, &CardRecordPage::remove);
    connect(buttons_[2], &QPushButton::clicked, this, &CardRecordPage::cancel);
}

CardRecordPage::~CardRecordPage() = default;

void CardRecordPage::addHead(QWidget* head)
{
    layout_->insertWidget(0, head);
}

void CardRecordPage::addAboveGrid(QWidget* line)
{
    // Each line goes directly above the grid, so lines added one after another appear top to
    // bottom in call order.
    gridColumn_->insertWidget(gridColumn_->indexOf(grid_), line);
}

void CardRecordPage::addBelowGrid(QWidget* line)
{
    gridColumn_->addWidget(line);
}

void CardRecordPage::setColumns(const QList<Kit::Column>& columns, const QString& cursorColumn, const QString& dateColumn)
{
    cursorColumn_ = cursorColumn;
    dateColumn_ = dateColumn;
    // The model takes cellRule_ by reference and is owned by the page.
    model_ = new RuledModel(*rows_, columns, cellRule_, this);
    grid_->setEditable(model_);
    // Row inserts, row removals and cell edits all emit changed.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &CardRecordPage::changed);
    connect(model_, &QAbstractItemModel::dataChanged, this, &CardRecordPage::changed);
}

// Matched by visible text, e.g. "삭제". Returns null when no button has that caption.
QPushButton* CardRecordPage::button(const QString& caption) const
{
    for (QPushButton* b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void CardRecordPage::setOwnActions(std::function<bool()> add, std::function<bool()> cancel)
{
    ownAdd_ = std::move(add);
    ownCancel_ = std::move(cancel);
}

void CardRecordPage::dropAdd()
{
    // The flag keeps Add disabled when setEditing() enables the other buttons.
    addDropped_ = true;
    buttons_[0]->hide();
    buttons_[0]->setEnabled(false);
}

void CardRecordPage::setOwnRemove(std::function<bool(int row)> remove)
{
    ownRemove_ = std::move(remove);
}

void CardRecordPage::read(const QString& memberNumber)
{
    // The model is reloaded after the reader, so the grid shows the rows just read.
    guardedAction(this, [&] { reader_(*rows_, memberNumber); });
    readFor_ = memberNumber;
    model_->reload();
}

void CardRecordPage::setEditing(bool editing)
{
    // A page without buttons stays read-only even while editing.
    model_->setReadOnly(!editing || buttons_.isEmpty());
    for (QPushButton* b : buttons_)
        b->setEnabled(editing && !(ownAdd_ && b == buttons_[1]) && !(addDropped_ && b == buttons_[0]));
}

// The cursor goes to the row's text, the date being today's already.
void CardRecordPage::add()
{
    if (ownAdd_) {
        // A false result means nothing changed, so no reload and no signal.
        if (ownAdd_()) {
            model_->reload();
            emit changed();
        }
        return;
    }
    // A non-empty refusal from the add check is shown and no row is added.
    if (addCheck_) {
        if (const QString refusal = addCheck_(); !refusal.isEmpty()) {
            Messages::error(this, refusal, QStringLiteral("확인"));
            return;
        }
    }
    // If no column's field equals cursorColumn_, the row is added with no cell focused.
    const int row = grid_->appendRow();
    for (int column = 0; column < model_->columns().size(); ++column)
        if (model_->columns()[column].field == cursorColumn_) {
            grid_->setCurrentIndex(model_->index(row, column));
            grid_->edit(grid_->currentIndex());
        }
}

void CardRecordPage::remove()
{
    const int row = grid_->currentIndex().row();
    // With no current row the index is -1, and nothing is removed.
    if (row < 0 || row >= model_->rowCount())
        return;
    if (!ownRemove_) {
        // Without an own remove, the row is removed through the model.
        guardedAction(this, [&] { model_->removeRow(row); });
        return;
    }
    if (ownRemove_(row)) {
        model_->reload();
        emit changed();
    }
}

void CardRecordPage::cancel()
{
    if (ownCancel_) {
        if (ownCancel_()) {
            model_->reload();
            emit changed();
        }
        return;
    }
    // The model's cancel is followed by cancelled. An own cancel emits changed instead.
    model_->cancel();
    emit cancelled();
}
