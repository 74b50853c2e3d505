/*
 * Runs the attendance screen's actions and keeps its mode. The toolbar's 조회 and 발부 are dispatched
 * by the current tab. Page 1 holds a working list in entry_, shown through entryModel_. enterDay,
 * editEntry and deleteEntry put the screen into edit mode, and confirmEntries or cancelEntries
 * take it out. The per-page state lives in filters_, indexed by PageIndex; it holds each page's
 * filter widgets, grid and last found count. refreshButtons and showFound read that state back
 * whenever the tab, the mode or the list changes.
 */
#include "attendance/ui/AttendanceScreen.h"

#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using Button = Kit::ModeToolbar::Button;

namespace {
const int kReasonColumn = 7;
const int kDayColumn = 9;
}

// Takes a one-based page number: selectPage(3) shows tab index 2, StatusPage. currentPage()
// answers in the zero-based PageIndex values.
void AttendanceScreen::selectPage(int page)
{
    pageControl_->setCurrentIndex(page - 1);
}

int AttendanceScreen::currentPage() const
{
    return pageControl_->currentIndex();
}

void AttendanceScreen::loadPage()
{
    // lblFound_ is one label shared by all pages, so changing tabs puts back the count that page
    // last stored in filters_.
    showFound(currentPage(), filters_[currentPage()].found);
    refreshButtons();
}

// Page 1 browsing: "입     력" and "조     회", and "수     정" / "삭     제" while
// a list is open; editing: "확     인" and "취     소" only. Pages 2 to 4:
// "조     회" and "발     부" (page 4's only once the award screen exists).
void AttendanceScreen::refreshButtons()
{
    const int page = currentPage();
    const bool entry = page == EntryPage;
    const bool browsing = !editing_;
    const bool listOpen = entry_.table().rowCount() > 0;
    toolbar_->button(Button::New)->setEnabled(entry && browsing);
    toolbar_->button(Button::Edit)->setEnabled(entry && browsing && listOpen);
    toolbar_->button(Button::Delete)->setEnabled(entry && browsing && listOpen);
    // On page 1 조회 is off while editing, so a look-up does not reload the list being edited; on
    // the other pages it stays on.
    toolbar_->button(Button::Query)->setEnabled(browsing || !entry);
    toolbar_->button(Button::Ok)->setEnabled(entry && editing_);
    toolbar_->button(Button::Cancel)->setEnabled(entry && editing_);
    toolbar_->button(Button::Close)->setEnabled(true);
    // Re-evaluated whenever the opener emits availabilityChanged, which the constructor connects
    // to refreshButtons.
    const bool awardsReady = desk_.opener().isAvailable(QStringLiteral("AttendanceAwardsScreen"));
    btnIssue_->setEnabled(page == DailyPage || page == StatusPage || (page == AwardPage && awardsReady));
    btnEmail_->setVisible(page == DailyPage);
}

void AttendanceScreen::showFound(int page, int found)
{
    // The count is stored even for a page not on show, so loadPage can display it once that tab is
    // chosen.
    filters_[page].found = found;
    if (page == currentPage())
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(found));
}

AbsenceFilter AttendanceScreen::filter(int page) const
{
    const Filters& f = filters_[page];
    return {f.division->condition(QStringLiteral("m.부별코드"), QStringLiteral("division")), f.name->text()};
}

void AttendanceScreen::openCard(int page, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Column 0 of each list grid holds 회원번호, so the clicked row's first cell gives the member
    // number.
    const QString number = filters_[page].grid->model()->index(index.row(), 0).data().toString();
    desk_.opener().openMemberCard(number);
}

// While editing, the list's day cannot change: one list carries one date.
void AttendanceScreen::setEditing(bool editing)
{
    editing_ = editing;
    entryModel_->setReadOnly(!editing);
    Filters& f = filters_[EntryPage];
    for (QWidget* field : {static_cast<QWidget*>(f.from), static_cast<QWidget*>(f.to), static_cast<QWidget*>(f.division),
                           static_cast<QWidget*>(f.name)})
        field->setEnabled(!editing);
    // Every tab but page 1 is disabled while editing, so the user cannot leave the working list
    // before 확인 or 취소.
    for (int page = 0; page < PageCount; ++page)
        pageControl_->setTabEnabled(page, !editing || page == EntryPage);
    refreshButtons();
}

void AttendanceScreen::enterDay()
{
    // Only the from date is used, because a new list is built for one day. Edit mode starts only
    // if that day gave rows, so an empty result leaves the screen browsing.
    entry_.buildDay(filters_[EntryPage].from->date(), filter(EntryPage));
    entryModel_->reload();
    showFound(EntryPage, entry_.table().rowCount());
    setEditing(entry_.table().rowCount() > 0);
}

void AttendanceScreen::lookUpEntries()
{
    const Filters& f = filters_[EntryPage];
    // Loads the stored entries of the whole from-to period but stays browsing. refreshButtons then
    // enables 수정 and 삭제 when rows came back.
    entry_.lookUp(f.from->date(), f.to->date(), filter(EntryPage));
    entryModel_->reload();
    showFound(EntryPage, entry_.table().rowCount());
    refreshButtons();
}

void AttendanceScreen::editEntry()
{
    setEditing(true);
    Kit::Grid* grid = filters_[EntryPage].grid;
    const QModelIndex current = grid->currentIndex();
    // Puts the cursor on the reason cell of the current row, or of row 0 when no cell is current.
    grid->setCurrentIndex(entryModel_->index(current.isValid() ? current.row() : 0, kReasonColumn));
}

void AttendanceScreen::deleteEntry()
{
    const QModelIndex current = filters_[EntryPage].grid->currentIndex();
    if (!current.isValid())
        return;
    // The row is removed from the model, and edit mode then starts, so the deletion ends like any
    // other edit, with 확인 or 취소.
    guardedAction(this, [&] { entryModel_->removeRow(current.row()); });
    setEditing(true);
}

void AttendanceScreen::confirmEntries()
{
    // Commits a value still sitting in an open cell editor, so confirm() sees it.
    filters_[EntryPage].grid->commitOpenEditor();
    const bool written = guardedAction(this, QStringLiteral("Error가 발생하였습니다."), [this] { entry_.confirm(); });
    // The model is reloaded whether or not writing succeeded. On failure the screen stays in edit
    // mode, so the user can try again or cancel.
    entryModel_->reload();
    if (!written)
        return;
    showFound(EntryPage, entry_.table().rowCount());
    setEditing(false);
}

void AttendanceScreen::cancelEntries()
{
    entryModel_->cancel();
    setEditing(false);
}

// A reason chosen on a member without a stored absence dates the row.
void AttendanceScreen::entryEdited(const QModelIndex& index)
{
    if (index.column() != kReasonColumn)
        return;
    // reasonChosen may set the row's day. The dataChanged emitted below repaints that cell. It
    // comes back into this method with column 9 and returns at the first check, so it does not
    // loop.
    entry_.reasonChosen(index.row());
    const QModelIndex day = entryModel_->index(index.row(), kDayColumn);
    emit entryModel_->dataChanged(day, day);
}

void AttendanceScreen::query()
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
    // The default branch covers AwardPage.
    default:
        queryAwards();
    }
}

void AttendanceScreen::issue()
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
    // Page 1 has no printout, and refreshButtons keeps 발부 disabled there.
    default:
        break;
    }
}
