/*
 * Drives the leave, rest and return pages: the first button lists candidates and opens processing,
 * in which the list's reason cells or ticks can be changed, then "확     인" writes them and "취
 * 소" redraws the rows last loaded. Each page keeps its own rows, model, processing flag and found
 * count in pages_, so switching tabs only reloads captions and buttons through loadPage. Each
 * state change here ends with refreshButtons, which sets the toolbar's enabled buttons from the
 * current page alone. filling_ keeps the screen's own model writes from being taken as user edits
 * in rowEdited.
 */
#include "members/ui/LeaveRestReturnScreen.h"

#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>

#include <algorithm>

using namespace LeaveRestReturn;
using Button = Kit::ModeToolbar::Button;

namespace {
// Indexed by page: the first button's caption on the leave, rest and return pages.
const char* const kFirstCaptions[] = {"퇴     관", "휴     관", "복     관"};
const QString kNothingChosen = QStringLiteral("선택된 회원이 없습니다.");

// Every list cell starts read-only; setEditable later opens only the reason cells or the ticks.
QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}
}

// A caption change reaches the accessible name too, which reads it without blanks.
void LeaveRestReturnScreen::setCaption(Button button, const QString& caption)
{
    QPushButton* shown = toolbar_->button(button);
    shown->setText(caption);
    // For example "퇴     관" is announced as "퇴관".
    shown->setAccessibleName(QString(caption).remove(QLatin1Char(' ')));
}

void LeaveRestReturnScreen::fillLists()
{
    guardedAction(this, [this] {
        // reasons_ is the list every ReasonDelegate holds by reference, so refilling it here
        // changes what their editors offer the next time one opens.
        reasons_ = reasonEntries(desk_.session());
        for (int page = 0; page < PageCount; ++page) {
            Kit::DivisionCombo* combo = pages_[page].division;
            combo->fill(desk_.session());
            // This screen writes its division items with one blank after the
            // code, or none on the return page.
            const QString separator = page == ReturnPage ? QStringLiteral(")") : QStringLiteral(") ");
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, QString(combo->itemText(i)).replace(QStringLiteral(")  "), separator));
        }
        const QString dojang = DojangRecord::name(desk_.session());
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(dojang);
        // The header's total starts as the count of members not left.
        showTotal(Count::NotLeft);
    });
}

void LeaveRestReturnScreen::selectPage(int page)
{
    // page is counted from one here, while the tab index counts from zero, so 1 selects the leave
    // page.
    pageControl_->setCurrentIndex(page - 1);
}

int LeaveRestReturnScreen::currentPage() const
{
    return pageControl_->currentIndex();
}

void LeaveRestReturnScreen::loadPage()
{
    const int page = currentPage();
    // The toolbar is shared by all three pages, so its captions follow the page each time it is
    // shown; the rest page's second button sets members as left, the others delete.
    setCaption(Button::New, QString::fromUtf8(kFirstCaptions[page]));
    setCaption(Button::Delete, page == RestPage ? QStringLiteral("퇴     관") : QStringLiteral("삭     제"));
    // lblFound_ is shared too, so it is rewritten with the stored count of the page now shown.
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(pages_[page].found));
    refreshButtons();
}

void LeaveRestReturnScreen::setFirstButtonCaption(const QString& caption)
{
    setCaption(Button::New, caption);
}

// Browsing: the first button and "조     회" on; processing: the list and
// "확     인" / "취     소" on. The page's boxes switch the first button off
// while they ask for another list.
void LeaveRestReturnScreen::refreshButtons()
{
    const int page = currentPage();
    const Page& p = pages_[page];
    // Only the leave page's period box and the rest page's resting-to-leave box count; nothing on
    // the return page disables its first button this way.
    const bool boxTicked = (page == LeavePage && leaversByPeriod_->isChecked()) || (page == RestPage && restingToLeave_->isChecked());
    toolbar_->button(Button::New)->setEnabled(!p.processing && !boxTicked);
    toolbar_->button(Button::Query)->setEnabled(!p.processing);
    // The second button also needs a list that allows it, as query or firstButton set in
    // secondButton.
    toolbar_->button(Button::Delete)->setEnabled(!p.processing && p.secondButton);
    toolbar_->button(Button::Ok)->setEnabled(p.processing);
    toolbar_->button(Button::Cancel)->setEnabled(p.processing);
    toolbar_->button(Button::Close)->setEnabled(true);
}

void LeaveRestReturnScreen::showTotal(Count which)
{
    // Remembered so confirm and secondButton can re-read the same count after writing.
    totalShown_ = which;
    lblTotal_->setText(QStringLiteral("총 원 : %1").arg(count(desk_.session(), which)));
}

Search LeaveRestReturnScreen::search(int page) const
{
    Search s;
    s.processing = pages_[page].date->date();
    s.name = pages_[page].name->text();
    s.division = pages_[page].division->condition(QStringLiteral("a.부별코드"), QStringLiteral("division"));
    if (page == LeavePage) {
        s.byPeriod = leaversByPeriod_->isChecked();
        s.from = delDateFrom_->date();
        s.to = delDateTo_->date();
    } else if (page == RestPage) {
        s.byPeriod = restingToLeave_->isChecked();
        s.from = retDateFrom_->date();
        s.to = retDateTo_->date();
    }
    // The processing day is always required; the period bounds only when the page's box is ticked,
    // and the return page never sets byPeriod here.
    if (!s.processing.isValid() || (s.byPeriod && (!s.from.isValid() || !s.to.isValid())))
        throw UserError(QStringLiteral("날짜를 YYYY-MM-DD로 바르게 입력하세요."));
    return s;
}

void LeaveRestReturnScreen::show(int page, const QList<Row>& rows)
{
    Page& p = pages_[page];
    // p.rows keeps the loaded rows untouched by later cell edits; cancel and rowEdited read back
    // from it.
    p.rows = rows;
    p.found = int(rows.size());
    // The view must hear of the rows; only the screen's own reaction to an
    // edited cell is held off while they are filled.
    const QScopedValueRollback filling(filling_, true);
    // Rows are rebuilt as new read-only items, so any editable state must be set again afterwards,
    // as query and setProcessing do.
    p.model->removeRows(0, p.model->rowCount());
    for (const Row& row : rows) {
        QList<QStandardItem*> items{cell(row.number), cell(row.name),  cell(row.joinDate), cell(row.day),
                                    cell(row.birthDate), cell(row.sex), cell(row.phone),    cell(row.reason)};
        if (page == ReturnPage) {
            // The tick starts unchecked and not checkable until setEditable opens it; it sits at
            // column Tick, pushing 부명 one column right on the return page.
            QStandardItem* tick = cell(QString());
            tick->setCheckable(false);
            tick->setCheckState(Qt::Unchecked);
            items << tick;
        }
        items << cell(row.division);
        p.model->appendRow(items);
    }
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(p.found));
}

void LeaveRestReturnScreen::setEditable(int page, bool editable)
{
    Page& p = pages_[page];
    const QScopedValueRollback filling(filling_, true);
    for (int row = 0; row < p.model->rowCount(); ++row) {
        // The return page opens or closes its ticks, the others their reason cells; filling_ is
        // held because changing these flags makes the model report the items as changed.
        if (page == ReturnPage)
            p.model->item(row, Tick)->setCheckable(editable);
        else
            p.model->item(row, Reason)->setEditable(editable);
    }
}

void LeaveRestReturnScreen::setProcessing(int page, bool processing)
{
    pages_[page].processing = processing;
    setEditable(page, processing);
    refreshButtons();
}

// Choosing a reason dates the row with the processing day; a tick clears
// the date and reason it shows, an untick puts them back.
void LeaveRestReturnScreen::rowEdited(int page, int row, int column)
{
    // Skips the screen's own writes from show, setEditable and below; filling_ is raised for this
    // method's setText calls so they do not come back here through itemChanged.
    if (filling_)
        return;
    Page& p = pages_[page];
    const QScopedValueRollback filling(filling_, true);
    // On the leave and rest pages a row with a chosen reason gets the processing day as shown in
    // the date field, which is what choices looks for.
    if (page != ReturnPage && column == Reason)
        p.model->item(row, Day)->setText(p.date->text());
    if (page == ReturnPage && column == Tick) {
        const bool ticked = p.model->item(row, Tick)->checkState() == Qt::Checked;
        // Unticking restores the day and reason loaded in p.rows, so model rows and p.rows must
        // stay at the same indexes.
        p.model->item(row, Day)->setText(ticked ? QString() : p.rows[row].day);
        p.model->item(row, Reason)->setText(ticked ? QString() : p.rows[row].reason);
    }
}

QList<Choice> LeaveRestReturnScreen::choices(int page) const
{
    const Page& p = pages_[page];
    QList<Choice> chosen;
    // A row counts as chosen when its day cell is not empty, which on the leave and rest pages is
    // how rowEdited marks a row with a chosen reason; each choice pairs the member number with the
    // reason text shown.
    for (int row = 0; row < p.model->rowCount(); ++row)
        if (!p.model->item(row, Day)->text().isEmpty())
            chosen << Choice{p.rows[row].number, p.model->item(row, Reason)->text()};
    return chosen;
}

void LeaveRestReturnScreen::firstButton()
{
    const int page = currentPage();
    // On the return page the radio choice picks whether resting or left members are listed.
    const List which = page == LeavePage  ? List::LeaveCandidates
                       : page == RestPage ? List::RestCandidates
                       : fromRest_->isChecked() ? List::ReturnFromRest
                                                : List::ReturnFromLeave;
    if (page == RestPage) {
        // The rest page falls back to its ordinary rest captions and leaves the resting-to-leave
        // list.
        restToLeaveListed_ = false;
        setCaptions(RestPage, QStringLiteral("휴관일"), QStringLiteral("휴관사유"));
    }
    pages_[page].secondButton = false;
    // If search throws, show is never reached and the page keeps its rows and mode, though the
    // steps above have already run.
    show(page, list(desk_.session(), which, search(page)));
    if (page != ReturnPage)
        showTotal(Count::NotLeft);
    // Processing opens only when the list has rows; an empty result leaves the page browsing.
    setProcessing(page, pages_[page].found > 0);
}

void LeaveRestReturnScreen::query()
{
    const int page = currentPage();
    Page& p = pages_[page];
    if (page == LeavePage) {
        show(page, list(desk_.session(), List::Leavers, search(page)));
        showTotal(Count::Left);
        // Deleting a leaver is offered only when the leavers list has rows.
        p.secondButton = p.found > 0;
    } else if (page == RestPage) {
        showTotal(Count::Resting);
        restToLeaveListed_ = restingToLeave_->isChecked();
        // With the box ticked the rest page lists resting members due to leave; only then is the
        // second button on and the reason cells editable outside processing.
        show(page, list(desk_.session(), restToLeaveListed_ ? List::RestingToLeave : List::Resting, search(page)));
        p.secondButton = restToLeaveListed_ && p.found > 0;
        setEditable(page, p.secondButton);
    } else {
        show(page, list(desk_.session(), fromRest_->isChecked() ? List::ReturnFromRest : List::ReturnFromLeave, search(page)));
    }
    refreshButtons();
}

void LeaveRestReturnScreen::confirm()
{
    const int page = currentPage();
    Page& p = pages_[page];
    if (page == ReturnPage) {
        QStringList ticked;
        // On the return page the ticks, not the day cells, choose the members to return.
        for (int row = 0; row < p.model->rowCount(); ++row)
            if (p.model->item(row, Tick)->checkState() == Qt::Checked)
                ticked << p.rows[row].number;
        confirmReturn(desk_.session(), p.date->date(), fromRest_->isChecked() ? ReturnFrom::Rest : ReturnFrom::Leave, ticked);
        p.grid->setCurrentIndex(p.model->index(0, 0));
    } else if (page == LeavePage) {
        confirmLeave(desk_.session(), p.date->date(), choices(page));
    } else {
        confirmRest(desk_.session(), p.date->date(), choices(page));
    }
    // Processing ends whichever page wrote, then the total last shown is read again.
    setProcessing(page, false);
    showTotal(totalShown_);
}

void LeaveRestReturnScreen::secondButton()
{
    const int page = currentPage();
    Page& p = pages_[page];
    if (page == LeavePage) {
        // With no current cell the first row is taken; an empty list returns at the size check.
        const int row = p.grid->currentIndex().isValid() ? p.grid->currentIndex().row() : 0;
        if (row >= p.rows.size())
            return;
        // Only Yes goes on; No, Cancel or closing the box leave the row.
        if (Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"),
                           QStringLiteral("본 자료는 퇴관자료에 남지를 않고 완전 삭제가 됩니다."),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
            return;
        deleteLeaver(desk_.session(), p.rows[row].number);
        // The row leaves p.rows and the model at the same index so the two stay aligned for
        // rowEdited and choices.
        p.rows.removeAt(row);
        p.model->removeRow(row);
        p.found = int(p.rows.size());
        // The second button stays off after one deletion until query lists leavers again.
        p.secondButton = false;
    } else if (page == RestPage && restToLeaveListed_) {
        const QList<Choice> chosen = choices(page);
        // At least one chosen row must carry a reason whose reasonCode is not empty; otherwise the
        // user is told no member was chosen.
        if (std::none_of(chosen.cbegin(), chosen.cend(), [](const Choice& c) { return !reasonCode(c.reasonEntry).isEmpty(); })) {
            Messages::error(this, kNothingChosen, QStringLiteral("확인요망"));
            return;
        }
        if (Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"),
                           QStringLiteral("선택하신 회원은 모두 퇴관처리되며\r이 처리는 되돌릴 수 없습니다."),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
            return;
        confirmRestToLeave(desk_.session(), p.date->date(), chosen);
        p.secondButton = false;
        setEditable(page, false);
        // Unticking the box runs its toggled handler, which restores the rest captions and
        // refreshes the buttons.
        restingToLeave_->setChecked(false);
    }
    showTotal(totalShown_);
    refreshButtons();
}

void LeaveRestReturnScreen::cancel()
{
    const int page = currentPage();
    // Redraws the rows as last loaded, which drops every reason, day and tick changed in the
    // model.
    show(page, pages_[page].rows);
    setProcessing(page, false);
}
