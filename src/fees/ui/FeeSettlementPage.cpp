/*
 * Builds the fee-settlement tab and moves it between two modes. In browse mode, Query lists the
 * settled rows for the period, division and name. New asks FeeSettlement for a proposal, shows
 * every proposed row ticked, and switches to entering mode. In entering mode, Ok writes back which
 * rows are ticked and hands all rows to FeeSettlement::confirm, while Cancel drops them. The rows_
 * list and the list widget share row indices as keys, so the widget and rows_ must always be
 * refilled together through show().
 */
#include "fees/ui/FeeSettlementPage.h"

#include "common/Clock.h"
#include "fees/FeeSettlement.h"
#include "fees/FeeReceipts.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FeeSettlementPage::FeeSettlementPage(Desk& desk, QWidget* parent) : FeePage(desk, parent)
{
    setObjectName(QStringLiteral("TabSheet5"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    from_ = new Kit::DateField(QStringLiteral("dtpSettleFrom"), this);
    to_ = new Kit::DateField(QStringLiteral("dtpSettleTo"), this);
    from_->setAccessibleName(QStringLiteral("정산 기간 시작월"));
    to_->setAccessibleName(QStringLiteral("정산 기간 종료월"));
    // The default period runs from January 1 of the current year to today.
    const QDate today = Clock::today();
    from_->setDate(QDate(today.year(), 1, 1));
    to_->setDate(today);
    head->addWidget(new QLabel(QStringLiteral("정산 기간 :"), this));
    head->addWidget(from_);
    head->addWidget(new QLabel(QStringLiteral("~"), this));
    head->addWidget(to_);
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision5"), this);
    division_->fill(desk.session());
    name_ = nameCombo(QStringLiteral("cboName5"));
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, this));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, this));
    head->addStretch(1);
    column->addLayout(head);
    list_ = new Kit::TickedList(QStringLiteral("lstSettlement"),
                                {QStringLiteral("선택"), QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부명"),
                                 QStringLiteral("납부일자"), QStringLiteral("납부은행"), QStringLiteral("수련비"),
                                 QStringLiteral("년월분"), QStringLiteral("비고")},
                                this);
    list_->setAccessibleName(QStringLiteral("수련비 정산"));
    column->addWidget(list_, 1);
}

QSet<FeePage::Action> FeeSettlementPage::actions() const
{
    // Ok and Cancel act on the pending proposal, so they are offered only while one exists. New
    // and Query are offered only when none exists.
    if (entering_)
        return {Action::Ok, Action::Cancel};
    return {Action::New, Action::Query};
}

void FeeSettlementPage::run(Action action)
{
    // An action that does not match the current mode is ignored, so a stale toolbar request cannot
    // confirm or cancel nothing.
    if (action == Action::Query && !entering_)
        lookUp();
    else if (action == Action::New && !entering_)
        propose();
    else if (action == Action::Ok && entering_)
        confirm();
    else if (action == Action::Cancel && entering_)
        cancel();
}

void FeeSettlementPage::setNames(const QStringList& names)
{
    fillNames(name_, names);
}

// Pending rows are not carried to another page.
void FeeSettlementPage::leave()
{
    if (entering_)
        cancel();
}

FeeRegister::Filter FeeSettlementPage::filter() const
{
    return {name_->currentText().trimmed(), division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("div")), from_->date(), to_->date()};
}

// Each row's key is its index in rows_ as text, which is how confirm() maps ticks back. With
// ticked true every row starts ticked; otherwise a row is ticked only if row.ticked is set. A
// missing amount shows as 0.
void FeeSettlementPage::show(const QList<FeeRegister::Row>& rows, bool ticked)
{
    rows_ = rows;
    list_->clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const FeeRegister::Row& row = rows_[i];
        list_->addRow(QString::number(i),
                      {QString(), row.memberNumber, row.memberName, row.division, row.paidOn.toString(QStringLiteral("yyyy-MM-dd")),
                       row.bank, FeeReceipts::amountText(row.amount.value_or(0)), row.feeMonth, row.remark},
                      ticked || row.ticked);
    }
}

void FeeSettlementPage::setEntering(bool entering)
{
    entering_ = entering;
    // The period is frozen while rows are pending, so the proposal stays tied to the dates it was
    // made for.
    for (QWidget* field : {static_cast<QWidget*>(from_), static_cast<QWidget*>(to_)})
        field->setEnabled(!entering);
    emit actionsChanged();
}

void FeeSettlementPage::lookUp()
{
    // Looked-up rows are shown all ticked. They are not kept in entering mode.
    show(FeeSettlement::lookUp(desk().session(), filter()), true);
    emit found(int(rows_.size()));
}

void FeeSettlementPage::propose()
{
    FeeSettlement::Proposal proposal;
    try {
        proposal = FeeSettlement::propose(desk().session(), filter(), Clock::today());
    } catch (const UserError& refused) {
        Messages::error(this, refused.message());
        from_->setFocus();
        return;
    }
    show(proposal.rows, true);
    setEntering(true);
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    // The count reported is proposal.members, not the number of rows shown.
    emit found(proposal.members);
}

void FeeSettlementPage::confirm()
{
    // Keys are row indices as text, so index i is ticked when "i" is among the ticked keys. Every
    // row is sent to confirm, ticked or not.
    const QStringList ticked = list_->tickedKeys();
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i].ticked = ticked.contains(QString::number(i));
    try {
        const FeeRegister::Outcome outcome = FeeSettlement::confirm(desk().session(), rows_);
        // Failures listed in the outcome are reported, but the page still leaves entering mode.
        if (!outcome.failed.isEmpty())
            Messages::error(this, outcome.message());
    } catch (const FeeRegister::RowRefused& refused) {
        Messages::error(this, refused.message(), refused.caption);
        return;
    }
    setEntering(false);
}

void FeeSettlementPage::cancel()
{
    rows_.clear();
    list_->clear();
    setEntering(false);
}
