// The personal card's fee tab: the member's payments of the year its list
// shows, "V" under each month paid, and "삭제" that writes at once.
#include "members/ui/PersonalCard.h"

#include "common/Clock.h"
#include "fees/ClosedMonth.h"
#include "members/CardFees.h"
#include "members/ui/CardRecordPage.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

using Kit::Column;

namespace {
// A stored payment changes only its remark; what it was paid is in the cash book.
bool typedOnNewRowsOnly(const QString& field)
{
    // These three names must match the fee columns set in buildFeePage; the cell rule there reads
    // a true result as "editable on inserted rows only".
    return field == QStringLiteral("년월분") || field == QStringLiteral("납부일자") || field == QStringLiteral("납부액");
}

// Returns a boxed, centred label; the month captions pass an empty name, while the year and month
// value cells get a name findChild can use.
QLabel* summaryCell(const QString& name, QWidget* parent)
{
    auto* cell = new QLabel(parent);
    cell->setObjectName(name);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameShape(QFrame::Box);
    return cell;
}
}

CardRecordPage* PersonalCard::buildFeePage()
{
    Session& session = desk_.session();
    // The reader calls feeYear() each time it runs, so after the year list changes,
    // page->read(shown_) fetches that year's payments.
    auto* page = new CardRecordPage(QStringLiteral("Fee"), QStringLiteral("수련비납부"), CardFees::table(session),
                                    [this](CachedTable& rows, const QString& number) {
                                        CardFees::read(desk_.session(), rows, number, feeYear());
                                    },
                                    this);
    auto* head = new QWidget(page);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // buildFeeHead binds edtFee, which the new-row hook below looks up by name, so the head is
    // built before any row can be added.
    QWidget* fields = buildFeeHead(head);
    const int thisYear = Clock::today().year();
    cboFeeYear_ = new Kit::ChoiceCombo(QStringLiteral("cboFeeYear"), {QString::number(thisYear - 1), QString::number(thisYear)}, head);
    cboFeeYear_->removeItem(0);
    cboFeeYear_->setCurrentIndex(1);
    auto* top = new QHBoxLayout;
    top->addWidget(fields, 1);
    top->addWidget(ScreenKit::label(QStringLiteral("년도"), cboFeeYear_, head));
    top->addWidget(cboFeeYear_);
    grid->addLayout(top, 0, 0, 1, 13);
    // feeCells_[0] is the year heading and feeCells_[1..12] are the months, in the order
    // showFeeSummary indexes with m + 1.
    feeCells_ << summaryCell(QStringLiteral("lblFeeYear"), head);
    grid->addWidget(feeCells_.first(), 2, 0);
    // Captions go in row 1 and value cells in row 2, each at grid column m, which leaves column 0
    // for the year heading.
    for (int m = 1; m <= 12; ++m) {
        auto* caption = summaryCell(QString(), head);
        caption->setText(QStringLiteral("%1월").arg(m));
        grid->addWidget(caption, 1, m);
        feeCells_ << summaryCell(QStringLiteral("lblFee%1").arg(m), head);
        grid->addWidget(feeCells_.last(), 2, m);
    }
    page->addHead(head);

    // Reading for no member before setColumns gives the table its fields while nobody is shown, as
    // the family grid does.
    guardedAction(this, [&] { CardFees::read(session, page->rows(), QString(), thisYear); });
    Column month = Column::text(QStringLiteral("년월분"), QStringLiteral("년 월 분"), 80);
    month.kind = Column::Kind::Month;
    page->setColumns({month, Column::date(QStringLiteral("납부일자"), QStringLiteral("납 부 일 자"), 110),
                      Column::number(QStringLiteral("납부액"), QStringLiteral("금 액"), 100),
                      Column::text(QStringLiteral("비고"), QStringLiteral("비 고"), 300, 255)},
                     QStringLiteral("비고"), QStringLiteral("납부일자"));
    page->setCellRule([page](int row, const QString& field) {
        // A stored row keeps its month, date and amount locked while its remark can change; an
        // inserted row accepts input in all four columns.
        return !typedOnNewRowsOnly(field) || page->rows().state(row) == CachedTable::RowState::Inserted;
    });
    page->model()->setNewRowHook([this, page](int row) {
        // A new row takes the shown member, the monthly fee from the head's edtFee and today's
        // date.
        CardFees::fillNewRow(page->rows(), row, shown_, findChild<Kit::NumberField*>(QStringLiteral("edtFee"))->value(), Clock::today());
    });
    // Removal goes through removeFee, which writes at once instead of waiting for the edit's
    // confirmation.
    page->setOwnRemove([this](int row) { return removeFee(row); });
    // With no member shown, only the summary refreshes, to show the new year's heading.
    connect(cboFeeYear_, &QComboBox::currentIndexChanged, this, [this, page] {
        if (!shown_.isEmpty())
            page->read(shown_);
        showFeeSummary();
    });
    plugRecordPage(Fees, CardSets::Fees, page);
    return page;
}

int PersonalCard::feeYear() const
{
    // Text that is not a number gives 0.
    return cboFeeYear_->currentText().toInt();
}

void PersonalCard::showFeeSummary()
{
    CardFees::Summary summary;
    summary.heading = QStringLiteral("%1 년").arg(feeYear());
    // Without a member, the default summary is shown with only its heading set.
    if (member_)
        guardedAction(this, [&] { summary = CardFees::summary(desk_.session(), shown_, feeYear()); });
    feeCells_[0]->setText(summary.heading);
    for (int m = 0; m < 12; ++m)
        feeCells_[m + 1]->setText(summary.paid[m] ? QStringLiteral("V") : QString());
}

// A second payment for a fee month, or a payment in a closed month, is
// named before anything is written.
bool PersonalCard::refuseFeeRows()
{
    CardRecordPage* page = recordPages_.value(Fees);
    CardFees::Refusal refusal;
    // When the check itself fails, the rows count as refused, so nothing is written.
    if (!guardedAction(this, [&] { refusal = CardFees::check(desk_.session(), page->rows(), shown_); }))
        return true;
    if (!refusal.refused())
        return false;
    Messages::error(this, refusal.message, refusal.caption);
    pageControl_->setCurrentIndex(Fees);
    // The cursor lands on the refused row in the column whose field the refusal names; with no
    // match it stays where it was.
    for (int column = 0; column < page->model()->columnCount(); ++column)
        if (page->model()->columns()[column].field == refusal.column)
            page->grid()->setCurrentIndex(page->model()->index(refusal.row, column));
    page->grid()->setFocus();
    return true;
}

// Written at once after its question: only this payment and its cash line;
// the edit's other pending rows stay pending, also when the deletion fails.
bool PersonalCard::removeFee(int row)
{
    Session& session = desk_.session();
    CachedTable& rows = recordPages_.value(Fees)->rows();
    QString refusal;
    // The order is refusal check, then question, then removal; a refusal or a "no" returns false
    // before anything is written.
    if (!guardedAction(this, [&] { refusal = CardFees::deletionRefusal(session, rows, row); }))
        return false;
    if (!refusal.isEmpty()) {
        Messages::show(this, QMessageBox::Critical, ClosedMonth::kRefusalCaption, refusal);
        return false;
    }
    if (!Messages::confirmDelete(this, CardFees::kDeleteQuestion))
        return false;
    const bool removed =
        guardedAction(this, CardFees::kDeleteFailed, [&] { CardFees::removeAtOnce(session, rows, row, shown_, feeYear()); });
    // The summary refreshes whether or not the removal succeeded.
    showFeeSummary();
    return removed;
}
