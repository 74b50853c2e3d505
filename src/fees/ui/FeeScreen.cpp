/*
 * Implements the fee screen's register page and routes toolbar buttons to whichever page is in
 * front. The register moves through modes. propose fills the list and opens every row for entry,
 * lookUp fills it read-only, and correct opens the current row. confirm reads the edits back into
 * rows_, checks the ticked amounts, saves through FeeRegister and returns to Idle. rows_ and the
 * model stay index-aligned, so row i of the model is rows_[i], and show, remove and cancel change
 * both together.
 */
#include "fees/ui/FeeScreen.h"

#include "common/FieldText.h"
#include "common/NumberFormat.h"
#include "datastore/DbError.h"
#include "datastore/DojangRecord.h"
#include "fees/ClosedMonth.h"
#include "fees/ui/FeePage.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/LockPanel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

using Button = Kit::ModeToolbar::Button;
using FeeRegister::Row;

namespace {

// Every list cell starts read-only; openRow later makes the editable columns writable.
QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// None gives an empty cell, which is what a row with no status shows.
QString markerText(FeeRegister::Marker marker)
{
    switch (marker) {
    case FeeRegister::Marker::Proposed:
        return QStringLiteral("입력");
    case FeeRegister::Marker::Saved:
        return QStringLiteral("저장");
    case FeeRegister::Marker::Failed:
        return QStringLiteral("실패");
    case FeeRegister::Marker::None:
        break;
    }
    return {};
}

// Blank is "no amount". Any whole number is read as typed, so that the
// register names one outside the payment column; text that is no number
// is refused here, naming what was typed.
std::optional<qint64> amountOf(const QString& typed)
{
    return FieldText::wholeNumber(typed, FieldText::kAnyWhole);
}

QString amountText(std::optional<qint64> amount)
{
    // No amount shows as a blank cell; an amount is grouped by the ",##0" pattern, so 1234567
    // shows as "1,234,567".
    return amount ? NumberFormat::format(double(*amount), QStringLiteral(",##0")) : QString();
}

QStandardItem* amountCell(std::optional<qint64> amount)
{
    QStandardItem* item = cell(amountText(amount));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}

// Formatting an already formatted amount changes nothing, so the change
// this makes does not come back here.
void FeeScreen::showAmount(QStandardItem* item)
{
    if (const std::optional<qint64> amount = amountOf(item->text()))
        item->setText(amountText(amount));
}

void FeeScreen::fillSelectors()
{
    guardedAction(this, [this] {
        Session& session = desk_.session();
        const QStringList names = FeeRegister::memberNames(session);
        // The names are read once and handed to every later page and to the register's own
        // selector; the register's slot in pages_ is null and is skipped.
        for (FeePage* page : pages_)
            if (page)
                page->setNames(names);
        selectors_.division->fill(session);
        selectors_.name->addItem(QString());
        selectors_.name->addItems(names);
        selectors_.name->setCurrentIndex(0);
        // Counts the names returned, so 42 names show "총 원 : 42".
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(names.size()));
        const QString dojang = DojangRecord::name(session);
        // The label is found by its object name, since the screen keeps no pointer to it.
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(dojang);
    });
}

void FeeScreen::applyLock()
{
    // While the panel reports locked, neither the toolbar nor the pages take input; isLocked reads
    // this state back from the page control.
    const bool locked = lockPanel_->evaluate();
    toolbar_->setEnabled(!locked);
    pageControl_->setEnabled(!locked);
}

void FeeScreen::unlock()
{
    toolbar_->setEnabled(true);
    pageControl_->setEnabled(true);
    // Turning everything back on would also light buttons the current mode forbids, so
    // refreshButtons sets each button again.
    refreshButtons();
}

bool FeeScreen::isLocked() const
{
    return !pageControl_->isEnabled();
}

void FeeScreen::selectPage(int page)
{
    // Callers number pages from 1 and tabs count from 0, so selectPage(1) shows RegisterPage.
    pageControl_->setCurrentIndex(page - 1);
}

int FeeScreen::currentPage() const
{
    return pageControl_->currentIndex();
}

// Only a real change of page ends an entry or correction: the rows it left
// stay unsaved in the list until a new "입     력".
void FeeScreen::loadPage()
{
    if (currentPage() != loadedPage_ && mode_ != Mode::Idle) {
        closeAllRows();
        mode_ = Mode::Idle;
    }
    // A page is told to leave only when there was an earlier page and that page is a FeePage;
    // loadedPage_ is -1 at construction, and the register has no page object.
    if (currentPage() != loadedPage_ && loadedPage_ >= 0 && pages_[loadedPage_])
        pages_[loadedPage_]->leave();
    // Recording the page makes a later call on the same tab change neither the mode nor any page.
    loadedPage_ = currentPage();
    refreshButtons();
}

void FeeScreen::setMode(Mode mode)
{
    mode_ = mode;
    refreshButtons();
}

// The register sets its buttons by its mode; a later page says which of
// its actions are live.
void FeeScreen::refreshButtons()
{
    if (FeePage* page = pageInFront()) {
        const QSet<FeePage::Action> live = page->actions();
        const auto enable = [this](Button button, bool on) { toolbar_->button(button)->setEnabled(on); };
        enable(Button::New, live.contains(FeePage::Action::New));
        enable(Button::Query, live.contains(FeePage::Action::Query));
        // Correction and deletion belong only to the register, so they stay off whatever a page
        // reports.
        enable(Button::Edit, false);
        enable(Button::Delete, false);
        enable(Button::Ok, live.contains(FeePage::Action::Ok));
        enable(Button::Cancel, live.contains(FeePage::Action::Cancel));
        enable(Button::Close, true);
        btnIssue_->setEnabled(live.contains(FeePage::Action::Issue));
        btnMakeData_->setEnabled(live.contains(FeePage::Action::MakeData));
        return;
    }
    // On the register, a lookup with 3 rows (LookedUp) enables 수정, 삭제 and 취소 but not 확인. After
    // propose (Entry), 확인, 취소 and, with rows, 삭제 are on, and 입력 and 조회 are off.
    const bool hasRows = model_->rowCount() > 0;
    const bool register_ = currentPage() == RegisterPage;
    const auto enable = [this](Button button, bool on) { toolbar_->button(button)->setEnabled(on); };
    enable(Button::New, register_ && mode_ == Mode::Idle);
    enable(Button::Query, register_ && mode_ == Mode::Idle);
    enable(Button::Edit, register_ && mode_ == Mode::LookedUp && hasRows);
    // A proposed row may leave the list during an entry as well.
    enable(Button::Delete, register_ && mode_ != Mode::Idle && hasRows);
    enable(Button::Ok, register_ && (mode_ == Mode::Entry || mode_ == Mode::Correction));
    enable(Button::Cancel, register_ && mode_ != Mode::Idle);
    enable(Button::Close, true);
    // The issue and data buttons belong only to later pages.
    btnIssue_->setEnabled(false);
    btnMakeData_->setEnabled(false);
}

FeePage* FeeScreen::pageInFront() const
{
    // Null on the register, whose slot is empty, and on index -1 when no tab is current; callers
    // then handle the button themselves.
    return currentPage() >= 0 ? pages_[currentPage()] : nullptr;
}

void FeeScreen::connectPage(FeePage* page)
{
    connect(page, &FeePage::actionsChanged, this, &FeeScreen::refreshButtons);
    // Every page reports its count into the screen's single 검색인원 label.
    connect(page, &FeePage::found, this, [this](int rows) { lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows)); });
}

void FeeScreen::runOnPage(int action)
{
    if (FeePage* page = pageInFront())
        guardedAction(this, [page, action] { page->run(FeePage::Action(action)); });
}

FeeRegister::Filter FeeScreen::filter() const
{
    // Both dates must be valid before any query runs; if either is not, a UserError names the
    // expected format.
    if (!dateFrom_->date().isValid() || !dateTo_->date().isValid())
        throw UserError(QStringLiteral("납부 기간을 YYYY-MM-DD로 바르게 입력하세요."));
    const Selectors& s = selectors_;
    // The name is passed untrimmed, unlike the later pages' namePrefix.
    return {s.name->currentText(), s.division->condition(QStringLiteral("m.부별코드"), QStringLiteral("division")),
            dateFrom_->date(), dateTo_->date()};
}

void FeeScreen::show(const QList<Row>& rows)
{
    // rows_ is replaced together with the model, so index i names the same row in both.
    rows_ = rows;
    model_->removeRows(0, model_->rowCount());
    for (const Row& row : rows) {
        QStandardItem* tick = cell(QString());
        // The tick shows its state, but only openRow makes it checkable.
        tick->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
        model_->appendRow({cell(row.memberNumber), cell(row.memberName), cell(row.division), cell(row.paymentDay),
                           cell(row.paidOn.toString(QStringLiteral("yyyy-MM-dd"))), cell(row.bank),
                           amountCell(row.amount), cell(row.feeMonth), cell(row.remark),
                           tick, cell(markerText(row.marker))});
    }
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows.size()));
    // The cursor starts on the first row's amount, so typing can begin there.
    if (!rows.isEmpty())
        grid_->setCurrentIndex(model_->index(0, Amount));
}

void FeeScreen::showMarker(int row)
{
    // Rewrites the marker and remark cells from rows_, so whatever changed there since show
    // reaches the list.
    model_->item(row, Marker)->setText(markerText(rows_[row].marker));
    model_->item(row, Remark)->setText(rows_[row].remark);
}

void FeeScreen::openRow(int row, bool open)
{
    // Only the amount, month and remark become editable; the member, date and bank cells stay
    // fixed.
    for (Column column : {Amount, FeeMonth, Remark})
        model_->item(row, column)->setEditable(open);
    // Closing also removes checkability, so a closed row's tick can't change.
    model_->item(row, Tick)->setCheckable(open);
}

void FeeScreen::closeAllRows()
{
    for (int row = 0; row < model_->rowCount(); ++row)
        openRow(row, false);
}

void FeeScreen::readEdits()
{
    // An editor still open holds text the model lacks, so it is committed first; otherwise the
    // last typed cell would be lost.
    grid_->commitOpenEditor();
    for (int i = 0; i < rows_.size(); ++i) {
        // A blank amount and text that is no whole number both read as no amount; confirm tells
        // them apart by the raw cell text.
        rows_[i].amount = amountOf(model_->item(i, Amount)->text());
        rows_[i].feeMonth = model_->item(i, FeeMonth)->text().trimmed();
        rows_[i].remark = model_->item(i, Remark)->text();
        rows_[i].ticked = model_->item(i, Tick)->checkState() == Qt::Checked;
    }
}

void FeeScreen::propose()
{
    // filter() runs outside the try, so its date error leaves propose without the focus handling
    // below.
    const FeeRegister::Filter period = filter();
    QList<Row> proposed;
    try {
        proposed = FeeRegister::propose(desk_.session(), period);
    } catch (const DbError&) {
        throw;
    } catch (const UserError& refused) {
        Messages::error(this, QString::fromUtf8(refused.what()));
        dateFrom_->setFocus();
        return;
    }
    show(proposed);
    // Every proposed row is opened, so the whole list takes entry at once.
    for (int row = 0; row < model_->rowCount(); ++row)
        openRow(row, true);
    setMode(Mode::Entry);
    grid_->setFocus();
}

void FeeScreen::lookUp()
{
    show(FeeRegister::lookUp(desk_.session(), filter()));
    setMode(Mode::LookedUp);
}

void FeeScreen::correct()
{
    const QModelIndex current = grid_->currentIndex();
    // Nothing happens without a current row; only that row opens, and moving the cursor off it
    // closes it again.
    if (model_->rowCount() == 0 || !current.isValid())
        return;
    openRow(current.row(), true);
    setMode(Mode::Correction);
}

void FeeScreen::refuseRow(const FeeRegister::RowRefused& refused)
{
    Messages::show(this, QMessageBox::Critical, refused.caption, QString::fromUtf8(refused.what()));
    // The cursor goes to the refused field: Amount for an amount refusal and FeeMonth for any
    // other.
    const QModelIndex index = model_->index(refused.row, refused.field == FeeRegister::Field::Amount ? Amount : FeeMonth);
    grid_->setCurrentIndex(index);
    openRow(refused.row, true);
    grid_->setFocus();
    // Opening the editor straight away lets the user retype the refused value.
    grid_->edit(index);
}

void FeeScreen::confirm()
{
    readEdits();
    FeeRegister::Outcome outcome;
    try {
        for (int row = 0; row < rows_.size(); ++row) {
            const QString typed = model_->item(row, Amount)->text();
            // Runs before anything is saved. A ticked row whose amount text is neither blank nor a
            // whole number, such as "abc", stops the save; a ticked row with a blank amount passes
            // on to FeeRegister.
            if (rows_[row].ticked && !rows_[row].amount && !FieldText::isBlankNumber(typed))
                throw FeeRegister::RowRefused(FieldText::moneyRefusal(typed), QStringLiteral("확인요망"), row, FeeRegister::Field::Amount);
        }
        // The mode picks the FeeRegister call. 확인 is enabled only in Entry and Correction, so
        // anything other than Entry here is Correction.
        outcome = mode_ == Mode::Entry ? FeeRegister::confirmEntry(desk_.session(), rows_)
                                       : FeeRegister::confirmCorrection(desk_.session(), rows_);
    } catch (const FeeRegister::RowRefused& refused) {
        refuseRow(refused);
        return;
    }
    // The markers are refreshed even when some rows failed; those failures are reported after the
    // list returns to Idle.
    for (int row = 0; row < rows_.size(); ++row)
        showMarker(row);
    closeAllRows();
    setMode(Mode::Idle);
    if (!outcome.failed.isEmpty())
        Messages::error(this, outcome.message());
}

void FeeScreen::remove()
{
    const QModelIndex current = grid_->currentIndex();
    // The row must exist in rows_ as well as in the model.
    if (!current.isValid() || current.row() >= rows_.size())
        return;
    const int row = current.row();
    QString refusal;
    // If asking for the refusal fails, nothing is deleted; an empty refusal means the row may go.
    if (!guardedAction(this, [&] { refusal = FeeRegister::deletionRefusal(desk_.session(), rows_[row]); }))
        return;
    if (!refusal.isEmpty()) {
        Messages::show(this, QMessageBox::Critical, ClosedMonth::kRefusalCaption, refusal);
        return;
    }
    if (!Messages::confirmDelete(this, FeeRegister::kDeleteQuestion))
        return;
    guardedAction(this, FeeRegister::kDeleteFailed, [this, row] {
        FeeRegister::remove(desk_.session(), rows_[row]);
        // If FeeRegister::remove throws, the lines after it don't run, so rows_ and the model both
        // keep the row and stay aligned.
        rows_.removeAt(row);
        model_->removeRow(row);
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows_.size()));
    });
    // Runs whether or not the delete succeeded, since the row count decides 수정 and 삭제.
    refreshButtons();
}

void FeeScreen::cancel()
{
    // Drops the whole working list, unsaved proposals included.
    rows_.clear();
    model_->removeRows(0, model_->rowCount());
    setMode(Mode::Idle);
}
