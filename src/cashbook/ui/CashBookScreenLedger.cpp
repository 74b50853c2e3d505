/*
 * Builds and runs the ledger page of the cash book screen. Three radio buttons choose an inquiry
 * kind, date and category filters narrow it, a grid shows the result through LedgerModel, and four
 * labels show totals. prepareInquiry resets the page whenever the kind changes, and runInquiry
 * fetches a Ledger result into ledger_ and points the model at it. printInquiry writes that result
 * and opens a report preview. ledgerFrom_, ledgerTo_ and ledgerInquiry_ record the last run, so
 * printing uses what was actually fetched rather than the current widget values. The vendor kind
 * is skipped by both running and printing.
 */
#include "cashbook/ui/LedgerModel.h"
#include "cashbook/ui/CashBookScreen.h"

#include "cashbook/CashBook.h"
#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "common/UserError.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The index of each entry is cast to Inquiry by inquiry(), so the order must match the enum: by
// date, vendor, by item.
const char* const kInquiryNames[] = {"입/출금 일자별 조회", "거래처거래내역 조회", "입/출금 항목별 조회"};
const char* const kInquiryObjects[] = {"rdoByDate", "rdoVendor", "rdoByItem"};
// Same order as the values array in showLedgerTotals: income, expense, balance, current.
const char* const kTotalCaptions[] = {"입금총액", "출금총액", "잔      액", "현      잔"};
const char* const kTotalObjects[] = {"lblSumIncome", "lblSumExpense", "lblSumBalance", "lblCurrent"};

}

QWidget* CashBookScreen::buildLedgerPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(3, 3, 3, 3);
    auto* modes = new QHBoxLayout;
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        inquiryButtons_[i] = new QRadioButton(QString::fromUtf8(kInquiryNames[i]), page);
        inquiryButtons_[i]->setObjectName(QLatin1String(kInquiryObjects[i]));
        // The button id equals the index, although the slot below ignores it and reads the checked
        // button itself.
        group->addButton(inquiryButtons_[i], i);
        modes->addWidget(inquiryButtons_[i]);
    }
    inquiryButtons_[0]->setChecked(true);
    modes->addStretch(1);
    column->addLayout(modes);

    auto* filters = new QHBoxLayout;
    dtpFrom_ = new Kit::DateField(QStringLiteral("dtpFrom"), page);
    dtpTo_ = new Kit::DateField(QStringLiteral("dtpTo"), page);
    filters->addWidget(ScreenKit::labelled(QStringLiteral("날짜별 조회 :"), dtpFrom_, page));
    dtpFrom_->setAccessibleName(QStringLiteral("날짜별 조회 시작일"));
    filters->addWidget(new QLabel(QStringLiteral("~"), page));
    filters->addWidget(dtpTo_);
    dtpTo_->setAccessibleName(QStringLiteral("날짜별 조회 종료일"));
    // Wraps the sub-category box and the remark field so that both are hidden and shown together,
    // only for the by-item kind.
    itemFilters_ = new QWidget(page);
    auto* itemRow = new QHBoxLayout(itemFilters_);
    itemRow->setContentsMargins(0, 0, 0, 0);
    cboSub_ = new QComboBox(itemFilters_);
    cboSub_->setObjectName(QStringLiteral("cboSub"));
    edtRemark_ = new Kit::TextField(QStringLiteral("edtRemark"), itemFilters_, 200);
    itemRow->addWidget(ScreenKit::labelled(QStringLiteral("소 항목 :"), cboSub_, itemFilters_));
    itemRow->addWidget(ScreenKit::labelled(QStringLiteral("적요 :"), edtRemark_, itemFilters_));
    cboMain_ = new QComboBox(page);
    cboMain_->setObjectName(QStringLiteral("cboMain"));
    for (QComboBox* box : {cboMain_, cboSub_})
        box->setMinimumWidth(100);
    filters->addWidget(ScreenKit::labelled(QStringLiteral("주 항목 :"), cboMain_, page));
    filters->addWidget(itemFilters_);
    filters->addStretch(1);
    column->addLayout(filters);

    ledgerModel_ = new LedgerModel(page);
    grdLedger_ = new Kit::Grid(QStringLiteral("grdLedger"), QStringLiteral("입/출금 내역"), page);
    grdLedger_->setReadOnly(ledgerModel_);
    grdLedger_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLedger_->verticalHeader()->setDefaultSectionSize(20);
    // One width per LedgerModel column; there are eight entries, so ColumnCount must not exceed
    // eight.
    const int widths[] = {80, 50, 90, 90, 80, 80, 90, 120};
    for (int c = 0; c < LedgerModel::ColumnCount; ++c)
        grdLedger_->setColumnWidth(c, widths[c]);
    column->addWidget(grdLedger_, 1);

    auto* totals = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        ledgerTotals_[i] = new QLabel(QStringLiteral("0"), page);
        ledgerTotals_[i]->setObjectName(QLatin1String(kTotalObjects[i]));
        ledgerTotals_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ledgerTotals_[i]->setFrameShape(QFrame::StyledPanel);
        ledgerTotals_[i]->setMinimumWidth(100);
        totals->addWidget(ScreenKit::labelled(QString::fromUtf8(kTotalCaptions[i]), ledgerTotals_[i], page));
    }
    column->addLayout(totals);

    connect(group, &QButtonGroup::idClicked, this, [this] { prepareInquiry(); });
    // activated fires only when the user picks an entry, not when fillLedgerCategories refills the
    // box.
    connect(cboMain_, &QComboBox::activated, this, [this] { ledgerCategoryPicked(); });
    return page;
}

CashBookScreen::Inquiry CashBookScreen::inquiry() const
{
    // The first checked button wins; if none is checked, the by-date kind is used.
    for (int i = 0; i < 3; ++i)
        if (inquiryButtons_[i]->isChecked())
            return Inquiry(i);
    return Inquiry::ByDate;
}

// Each preparation starts a new inquiry from today; by item keeps the
// category list and the filter texts it was given.
void CashBookScreen::prepareInquiry()
{
    for (Kit::DateField* field : {dtpFrom_, dtpTo_})
        field->setDate(Clock::today());
    // The old result is dropped and the model is pointed at the empty ledger, so the grid shows no
    // rows.
    ledger_ = {};
    const Inquiry chosen = inquiry();
    ledgerModel_->show(&ledger_, chosen != Inquiry::ByItem);
    grdLedger_->setColumnHidden(LedgerModel::Balance, chosen == Inquiry::ByItem);
    for (QLabel* total : ledgerTotals_)
        total->setText(QStringLiteral("0"));
    itemFilters_->setVisible(chosen == Inquiry::ByItem);
    // Hides the parent widget of cboMain_ for the vendor kind.
    cboMain_->parentWidget()->setVisible(chosen != Inquiry::Vendor);
    // By date always refreshes the categories; the other kinds fill them only once, so their
    // chosen category and filters survive later preparations.
    if (chosen == Inquiry::ByDate || !categoriesFilled_) {
        fillLedgerCategories();
        categoriesFilled_ = true;
    }
}

void CashBookScreen::fillLedgerCategories()
{
    guardedAction(this, [this] {
        const QStringList names = CashBook::categories(desk_.session());
        cboMain_->clear();
        // The all entry is always first in both boxes, ahead of the fetched names.
        cboMain_->addItem(Ledger::kAll);
        cboMain_->addItems(names);
        cboSub_->clear();
        cboSub_->addItem(Ledger::kAll);
    });
}

void CashBookScreen::ledgerCategoryPicked()
{
    guardedAction(this, [this] {
        // The sub-category list follows the chosen main category and is rebuilt on each pick.
        const QStringList names = CashBook::itemsOf(desk_.session(), cboMain_->currentText());
        cboSub_->clear();
        cboSub_->addItem(Ledger::kAll);
        cboSub_->addItems(names);
    });
}

// The vendor inquiry comes with the vendor work.
void CashBookScreen::runInquiry()
{
    const Inquiry chosen = inquiry();
    if (chosen == Inquiry::Vendor)
        return;
    if (!dtpFrom_->date().isValid() || !dtpTo_->date().isValid())
        throw UserError(QStringLiteral("조회 기간을 YYYY-MM-DD로 바르게 입력하세요."));
    Session& session = desk_.session();
    ledgerFrom_ = dtpFrom_->date();
    ledgerTo_ = dtpTo_->date();
    ledgerInquiry_ = chosen;
    // Detaches the model before ledger_ is replaced, because the model holds a pointer to it and
    // views must not read rows during the assignment.
    ledgerModel_->show(nullptr, chosen == Inquiry::ByDate);
    ledger_ = chosen == Inquiry::ByDate
                  ? Ledger::byDate(session, ledgerFrom_, ledgerTo_)
                  : Ledger::byItem(session, ledgerFrom_, ledgerTo_, {cboMain_->currentText(), cboSub_->currentText(), edtRemark_->text()});
    ledgerModel_->show(&ledger_, chosen == Inquiry::ByDate);
    showLedgerTotals();
}

void CashBookScreen::showLedgerTotals()
{
    lblFound_->setText(QStringLiteral("검색건수 : %1").arg(ledger_.found));
    // The balance comes from the result's own calculation, not from the two totals on the page.
    const qint64 values[] = {ledger_.income, ledger_.expense, ledger_.balance(), ledger_.current};
    for (int i = 0; i < 4; ++i)
        ledgerTotals_[i]->setText(NumberFormat::won(values[i]));
}

void CashBookScreen::printInquiry()
{
    if (inquiry() == Inquiry::Vendor)
        return;
    // No rows means no inquiry has run yet, or the last one found nothing.
    if (ledger_.rows.isEmpty()) {
        Messages::error(this, Ledger::kPrintBeforeInquiry);
        return;
    }
    // Uses the kind of the last run, not the radio button checked now.
    const bool byDate = ledgerInquiry_ == Inquiry::ByDate;
    const bool written = guardedAction(this, [this] { Ledger::writePrint(desk_.session(), ledger_, ledgerFrom_, ledgerTo_); });
    if (!written)
        return;
    // The report file and title follow the last inquiry kind; the request always goes to the
    // preview.
    ReportRequest request{byDate ? QStringLiteral("REPORT\\mon02_d.rpt") : QStringLiteral("REPORT\\mon02_i.Rpt"),
                          byDate ? QStringLiteral("일/출금 일자별 조회") : QStringLiteral("일/출금 항목별 조회"),
                          ReportJob::connectionString(), ReportRequest::Preview, {}};
    ReportPrinter::run(this, desk_.session(), request);
}
