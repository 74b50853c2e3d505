/*
 * Runs the same attendance behaviour for a host window reached through mainWindow_. The award
 * screen is found by its command code through CommandMap. Toolbar clicks arrive at one dispatcher,
 * toolbarClicked, which sends each button to the entry, query or close action. Page state is
 * shared through filters_ and the editing_ flag, as on the other attendance screen. enterDay,
 * editEntry and deleteEntry start edit mode, and only confirmEntries, when writing succeeds, or
 * cancelEntries end it.
 */
#include "attendance/ui/TfAtt0010.h"

#include "shell/CommandMap.h"
#include "shell/ui/ActionGuard.h"
#include "shell/ui/KitCombos.h"
#include "shell/ui/KitFields.h"
#include "shell/ui/KitGrid.h"
#include "shell/ui/KitTableModel.h"
#include "shell/ui/Messages.h"
#include "shell/ui/ScreenKit.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/TfMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using Button = Kit::ModeToolbar::Button;

namespace {
const int kReasonColumn = 7;
const int kDayColumn = 9;
}

// Takes a one-based page number: selectPage(2) shows DailyPage, index 1.
void TfAtt0010::selectPage(int page)
{
    pageControl_->setCurrentIndex(page - 1);
}

int TfAtt0010::currentPage() const
{
    return pageControl_->currentIndex();
}

void TfAtt0010::loadPage()
{
    // One label serves every page, so each tab change restores that page's stored count.
    showFound(currentPage(), filters_[currentPage()].found);
    refreshButtons();
}

// Page 1 browsing: "입     력" and "조     회", and "수     정" / "삭     제" while
// a list is open; editing: "확     인" and "취     소" only. Pages 2 to 4:
// "조     회" and "발     부" (page 4's only once the award screen exists).
void TfAtt0010::refreshButtons()
{
    const int page = currentPage();
    const bool entry = page == EntryPage;
    const bool browsing = !editing_;
    const bool listOpen = entry_.table().rowCount() > 0;
    toolbar_->button(Button::New)->setEnabled(entry && browsing);
    toolbar_->button(Button::Edit)->setEnabled(entry && browsing && listOpen);
    toolbar_->button(Button::Delete)->setEnabled(entry && browsing && listOpen);
    // On page 1, 조회 is off while editing, so the list being edited is not reloaded by a look-up.
    toolbar_->button(Button::Query)->setEnabled(browsing || !entry);
    toolbar_->button(Button::Ok)->setEnabled(entry && editing_);
    toolbar_->button(Button::Cancel)->setEnabled(entry && editing_);
    toolbar_->button(Button::Close)->setEnabled(true);
    // The award screen is looked up by the command code TfPri6020; 발부 on page 4 follows its
    // availability.
    const bool awardsReady = mainWindow_.opener().isAvailable(CommandMap::screen(QStringLiteral("TfPri6020")));
    btnIssue_->setEnabled(page == DailyPage || page == StatusPage || (page == AwardPage && awardsReady));
    btnEmail_->setVisible(page == DailyPage);
}

void TfAtt0010::showFound(int page, int found)
{
    // Stored even for a tab not on show, so loadPage can display it later.
    filters_[page].found = found;
    if (page == currentPage())
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(found));
}

AbsenceFilter TfAtt0010::filter(int page) const
{
    const Filters& f = filters_[page];
    return {f.division->condition(QStringLiteral("m.부별코드"), QStringLiteral("division")), f.name->text()};
}

void TfAtt0010::openCard(int page, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Column 0 of each list grid holds 회원번호.
    const QString number = filters_[page].grid->model()->index(index.row(), 0).data().toString();
    mainWindow_.opener().openMemberCard(number);
}

// 입력 and 조회 run under guardedAction, so a failing build or search is reported here. 삭제 and 확인
// guard their own write steps, and 수정 and 취소 run unguarded.
void TfAtt0010::toolbarClicked(Button button)
{
    switch (button) {
    case Button::New:
        guardedAction(this, [this] { enterDay(); });
        break;
    case Button::Edit:
        editEntry();
        break;
    case Button::Delete:
        deleteEntry();
        break;
    case Button::Query:
        guardedAction(this, [this] { query(); });
        break;
    case Button::Ok:
        confirmEntries();
        break;
    case Button::Cancel:
        cancelEntries();
        break;
    case Button::Close:
        // Close is always enabled by refreshButtons, even while editing.
        ScreenKit::closeScreen(this);
        break;
    default:
        break;
    }
}

// While editing, the list's day cannot change: one list carries one date.
void TfAtt0010::setEditing(bool editing)
{
    editing_ = editing;
    entryModel_->setReadOnly(!editing);
    Filters& f = filters_[EntryPage];
    for (QWidget* field : {static_cast<QWidget*>(f.from), static_cast<QWidget*>(f.to), static_cast<QWidget*>(f.division),
                           static_cast<QWidget*>(f.name)})
        field->setEnabled(!editing);
    // Other tabs are disabled while editing, so the working list cannot be left before 확인 or 취소.
    for (int page = 0; page < PageCount; ++page)
        pageControl_->setTabEnabled(page, !editing || page == EntryPage);
    refreshButtons();
}

void TfAtt0010::enterDay()
{
    // A new list covers only the from date. Edit mode starts only if rows came back.
    entry_.buildDay(filters_[EntryPage].from->date(), filter(EntryPage));
    entryModel_->reload();
    showFound(EntryPage, entry_.table().rowCount());
    setEditing(entry_.table().rowCount() > 0);
}

void TfAtt0010::lookUpEntries()
{
    const Filters& f = filters_[EntryPage];
    // Shows the stored entries of the whole from-to period in browse mode; refreshButtons then
    // enables 수정 and 삭제 when the list has rows.
    entry_.lookUp(f.from->date(), f.to->date(), filter(EntryPage));
    entryModel_->reload();
    showFound(EntryPage, entry_.table().rowCount());
    refreshButtons();
}

void TfAtt0010::editEntry()
{
    setEditing(true);
    Kit::Grid* grid = filters_[EntryPage].grid;
    const QModelIndex current = grid->currentIndex();
    // Puts the cursor on the reason cell of the current row, or of row 0 when none is current.
    grid->setCurrentIndex(entryModel_->index(current.isValid() ? current.row() : 0, kReasonColumn));
}

void TfAtt0010::deleteEntry()
{
    const QModelIndex current = filters_[EntryPage].grid->currentIndex();
    if (!current.isValid())
        return;
    // Removes the row, then enters edit mode, so the deletion ends with 확인 or 취소 like any other
    // edit.
    guardedAction(this, [&] { entryModel_->removeRow(current.row()); });
    setEditing(true);
}

void TfAtt0010::confirmEntries()
{
    // Commits a value still in an open cell editor, so confirm() includes it.
    filters_[EntryPage].grid->commitOpenEditor();
    const bool written = guardedAction(this, QStringLiteral("Error가 발생하였습니다."), [this] { entry_.confirm(); });
    // Reloaded even when writing failed. The screen then stays in edit mode so the user can retry
    // or cancel.
    entryModel_->reload();
    if (!written)
        return;
    showFound(EntryPage, entry_.table().rowCount());
    setEditing(false);
}

void TfAtt0010::cancelEntries()
{
    entryModel_->cancel();
    setEditing(false);
}

// A reason chosen on a member without a stored absence dates the row.
void TfAtt0010::entryEdited(const QModelIndex& index)
{
    if (index.column() != kReasonColumn)
        return;
    entry_.reasonChosen(index.row());
    // The dataChanged emitted for the day cell comes back into entryEdited with column 9 and
    // returns at once, so repainting does not loop.
    const QModelIndex day = entryModel_->index(index.row(), kDayColumn);
    emit entryModel_->dataChanged(day, day);
}

void TfAtt0010::query()
{
    switch (currentPage()) {
    case EntryPage:
        lookUpEntries();
        break;
    case DailyPage:
        queryDaily();
        break;
    case StatusPage:
        queryStatus();
        break;
    default:
        queryAwards();
    }
}

void TfAtt0010::issue()
{
    switch (currentPage()) {
    case DailyPage:
        guardedAction(this, [this] { printDaily(); });
        break;
    case StatusPage:
        guardedAction(this, [this] { printStatus(); });
        break;
    case AwardPage:
        openAwards();
        break;
    // Page 1 has no printout, and 발부 is disabled there.
    default:
        break;
    }
}
