/*
 * Builds and drives the codes page of the cash book screen. The page has two lists side by side:
 * groups on the left, and on the right the items of the selected group. Each list has a read-only
 * grid, code and name fields, and five buttons. Both lists use the same CodeList shape and the
 * same methods, which tell them apart by comparing the list's address with groups_. Changing the
 * group row puts the group list back into browsing and reloads the items. Add and Edit lock the
 * other list until Ok saves through AccountItems or Cancel returns to browsing.
 */
#include "cashbook/AccountItems.h"
#include "cashbook/ui/CashBookScreen.h"

#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Name fields take at most this many characters; code lengths come from AccountItems for each
// list.
constexpr int kNameLength = 30;
// Captions and object-name suffixes are paired by index, and that index is cast to the CodeButton
// passed to codeClicked, so the order must follow CodeAdd through CodeCancel.
const char* const kCodeButtons[] = {"추가", "수정", "삭제", "확인", "취소"};
const char* const kCodeButtonNames[] = {"Add", "Edit", "Delete", "Ok", "Cancel"};

// Cells are not editable, so changes reach the data only through the code and name fields and the
// Ok button.
QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// Removes every row and then appends one two-column row (code, name) per code; an empty list
// leaves the model empty.
void fill(QStandardItemModel* model, const QList<AccountItems::Code>& codes)
{
    model->removeRows(0, model->rowCount());
    for (const AccountItems::Code& code : codes)
        model->appendRow({cell(code.code), cell(code.name)});
}

// Codes are typed in upper case.
void upperCaseAsTyped(QLineEdit* field)
{
    // textEdited fires only for user edits, so the setText below does not re-enter this slot;
    // setText moves the cursor to the end, so the old position is put back to let typing continue
    // mid-text.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const int at = field->cursorPosition();
        field->setText(text.toUpper());
        field->setCursorPosition(at);
    });
}

}

QWidget* CashBookScreen::buildItemsPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(3, 3, 3, 3);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The lengths must be set before buildCodeList, which copies them into setMaxLength.
    groups_.length = AccountItems::kGroupCodeLength;
    items_.length = AccountItems::kItemCodeLength;
    buildCodeList(groups_, QStringLiteral("Group"), QStringLiteral("구분코드"), {QStringLiteral("구분코드"), QStringLiteral("구분 이름")},
                  page, left);
    buildCodeList(items_, QStringLiteral("Item"), QStringLiteral("상세코드"), {QStringLiteral("상세코드"), QStringLiteral("상세 이름")},
                  page, right);
    auto* range = new QLabel(QStringLiteral("구분코드 범위\n입/출금등록 : 000 ~ 999\n거래 내역 : 000 ~ 999를\n 제외한 나머지"), page);
    range->setObjectName(QStringLiteral("lblCodeRange"));
    left->addWidget(range);
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    // The items list is already built when this connects, because the slot calls loadItems, which
    // reads items_.
    connect(groups_.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        setCodeMode(groups_, Mode::Browse);
        loadItems();
    });
    connect(items_.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { setCodeMode(items_, Mode::Browse); });
    return page;
}

void CashBookScreen::buildCodeList(CodeList& list, const QString& prefix, const QString& caption, const QStringList& headers,
                              QWidget* page, QVBoxLayout* column)
{
    // The model is owned by the page and starts with no rows and two columns.
    list.model = new QStandardItemModel(0, 2, page);
    list.model->setHorizontalHeaderLabels(headers);
    // The object name comes from the prefix, for example "grdGroup"; headers must hold at least
    // two entries, because index 1 is read here and again below.
    list.grid = new Kit::Grid(QStringLiteral("grd%1").arg(prefix), headers[1].simplified(), page);
    list.grid->setReadOnly(list.model);
    list.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    list.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    list.grid->setColumnWidth(1, 200);
    column->addWidget(list.grid, 1);
    auto* fields = new QHBoxLayout;
    list.code = new QLineEdit(page);
    list.code->setObjectName(QStringLiteral("edt%1Code").arg(prefix));
    list.code->setMaxLength(list.length);
    upperCaseAsTyped(list.code);
    list.name = new Kit::TextField(QStringLiteral("edt%1Name").arg(prefix), page, kNameLength);
    fields->addWidget(ScreenKit::labelled(caption, list.code, page));
    fields->addWidget(ScreenKit::labelled(headers[1], list.name, page), 1);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    for (int b = 0; b < 5; ++b) {
        list.buttons[b] = ScreenKit::button(QString::fromUtf8(kCodeButtons[b]),
                                            QStringLiteral("btn%1%2").arg(prefix, QLatin1String(kCodeButtonNames[b])), page);
        list.buttons[b]->setMinimumWidth(60);
        buttons->addWidget(list.buttons[b]);
        // Captures the address of a member of this screen, so the lambda always reaches the same
        // CodeList.
        CodeList* target = &list;
        connect(list.buttons[b], &QPushButton::clicked, this, [this, target, b] { codeClicked(*target, CodeButton(b)); });
    }
    column->addLayout(buttons);
    // Both fields start disabled; only setCodeMode enables them, according to the mode.
    list.code->setEnabled(false);
    list.name->setEnabled(false);
}

void CashBookScreen::loadGroups()
{
    guardedAction(this, [this] {
        // Remembers the current row, then blocks selection signals during the refill so that
        // clearing the rows does not run the row-change slot against a half-filled model.
        const int keep = groups_.grid->currentIndex().row();
        {
            const QSignalBlocker quiet(groups_.grid->selectionModel());
            fill(groups_.model, AccountItems::groups(desk_.session()));
        }
        // Keeps the same row where possible: if row 5 was current and only 3 rows remain, qBound
        // picks row 2, and no selection (-1) becomes row 0.
        groups_.grid->setCurrentIndex(groups_.model->index(qBound(0, keep, groups_.model->rowCount() - 1), 0));
        showCode(groups_);
        // Called directly, so the items follow even when the current row did not change and no
        // signal fires.
        loadItems();
    });
}

QString CashBookScreen::selectedGroup() const
{
    const QModelIndex current = groups_.grid->currentIndex();
    // Returns an empty string when no group row is current; setCodeMode uses this to keep the item
    // Add button off.
    return current.isValid() ? groups_.model->item(current.row(), 0)->text() : QString();
}

// The item list always shows the items of the group selected.
void CashBookScreen::loadItems()
{
    guardedAction(this, [this] {
        const int keep = items_.grid->currentIndex().row();
        {
            const QSignalBlocker quiet(items_.grid->selectionModel());
            // Fetches only the items of the group that is selected now, so loadGroups must restore
            // the group row before calling this.
            fill(items_.model, AccountItems::items(desk_.session(), selectedGroup()));
        }
        items_.grid->setCurrentIndex(items_.model->index(qBound(0, keep, items_.model->rowCount() - 1), 0));
        showCode(items_);
    });
    // Runs outside the guard, so the group fields are refreshed even if loading the items failed.
    showCode(groups_);
}

void CashBookScreen::showCode(CodeList& list)
{
    const QModelIndex current = list.grid->currentIndex();
    // Outside Browse the fields are blanked rather than filled, so callers in Add or Change mode
    // leave them to the user.
    const bool shown = current.isValid() && list.mode == Mode::Browse;
    list.code->setText(shown ? list.model->item(current.row(), 0)->text() : QString());
    list.name->setValue(shown ? list.model->item(current.row(), 1)->text() : QString());
}

void CashBookScreen::setCodeMode(CodeList& list, Mode mode)
{
    list.mode = mode;
    CodeList& other = &list == &groups_ ? items_ : groups_;
    const bool browsing = mode == Mode::Browse;
    // The code can be typed only when adding; Change keeps the code and edits the name.
    list.code->setEnabled(mode == Mode::Add);
    list.name->setEnabled(!browsing);
    // Adding an item needs a selected group; adding a group only needs browse mode.
    list.buttons[CodeAdd]->setEnabled(browsing && (&list == &groups_ || !selectedGroup().isEmpty()));
    list.buttons[CodeEdit]->setEnabled(browsing);
    list.buttons[CodeDelete]->setEnabled(browsing);
    // Ok and Cancel stay enabled in every mode; confirmCode ignores Ok while browsing.
    list.buttons[CodeOk]->setEnabled(true);
    list.buttons[CodeCancel]->setEnabled(true);
    // While one list is being edited, the other list's grid and all its buttons are locked, so the
    // selection under edit cannot change.
    other.grid->setEnabled(browsing);
    for (QPushButton* button : other.buttons)
        button->setEnabled(browsing);
    if (browsing)
        showCode(list);
}

void CashBookScreen::codeClicked(CodeList& list, CodeButton button)
{
    switch (button) {
    case CodeAdd:
        setCodeMode(list, Mode::Add);
        list.code->clear();
        list.name->clear();
        list.code->setFocus();
        break;
    case CodeEdit:
        // Edit without a current row does nothing.
        if (!list.grid->currentIndex().isValid())
            return;
        setCodeMode(list, Mode::Change);
        list.name->setFocus();
        break;
    case CodeDelete:
        deleteCode(list);
        break;
    case CodeOk:
        confirmCode(list);
        break;
    case CodeCancel:
        setCodeMode(list, Mode::Browse);
        break;
    }
}

// A code of the wrong length or a blank name does nothing; a code that
// exists is told and the list stays in its mode.
void CashBookScreen::confirmCode(CodeList& list)
{
    if (list.mode == Mode::Browse)
        return;
    const AccountItems::Code typed{list.code->text(), list.name->text()};
    // A code that does not match the list's length or a blank name returns silently, leaving the
    // mode as it was.
    if (!AccountItems::isComplete(typed, list.length))
        return;
    const bool groups = &list == &groups_;
    const QModelIndex current = list.grid->currentIndex();
    // The code of the row being changed is the key for rename and change; in Add mode it is not
    // used.
    const QString oldCode = current.isValid() ? list.model->item(current.row(), 0)->text() : QString();
    bool duplicate = false;
    // Duplicate is caught inside the guard, so it is not reported as a save error; saved is false
    // only for other failures.
    const bool saved = guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        Session& session = desk_.session();
        try {
            if (groups && list.mode == Mode::Add)
                AccountItems::addGroup(session, typed);
            else if (groups)
                AccountItems::renameGroup(session, oldCode, typed.name);
            else if (list.mode == Mode::Add)
                AccountItems::addItem(session, selectedGroup(), typed);
            else
                AccountItems::changeItem(session, selectedGroup(), oldCode, typed);
        } catch (const AccountItems::Duplicate&) {
            duplicate = true;
        }
    });
    if (duplicate) {
        Messages::error(this, AccountItems::kDuplicate);
        list.code->setFocus();
        return;
    }
    if (!saved)
        return;
    // Compared in trimmed upper-case form, so that the row just saved can be found in the reloaded
    // model.
    const QString code = typed.code.trimmed().toUpper();
    // Returns to browsing before the reload, so showCode fills the fields instead of blanking
    // them.
    setCodeMode(list, Mode::Browse);
    if (groups)
        loadGroups();
    else
        loadItems();
    // Makes the saved code current when it is found; otherwise the row restored by the reload
    // stays current.
    for (int row = 0; row < list.model->rowCount(); ++row)
        if (list.model->item(row, 0)->text() == code)
            list.grid->setCurrentIndex(list.model->index(row, 0));
}

void CashBookScreen::deleteCode(CodeList& list)
{
    // In browse mode the code field shows the current row, so this deletes the selected code; an
    // empty field does nothing.
    const QString code = list.code->text().trimmed();
    if (code.isEmpty() || !Messages::confirmDelete(this, QStringLiteral("삭제하시겠습니까?")))
        return;
    const bool groups = &list == &groups_;
    guardedAction(this, QStringLiteral("삭제 에러 입니다."), [&] {
        if (groups)
            AccountItems::removeGroup(desk_.session(), code);
        else
            AccountItems::removeItem(desk_.session(), selectedGroup(), code);
    });
    // The list is reloaded even when the delete failed inside the guard.
    if (groups)
        loadGroups();
    else
        loadItems();
}
