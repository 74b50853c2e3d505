/*
 * The fee screen's page of who paid for a fee month. The constructor builds a filter row and a
 * read-only grid of nine columns, then fills the division choices. The Query action runs lookUp,
 * which checks the typed month, builds a PaymentStatus::Filter, and shows PaymentStatus::find's
 * rows in header order. Double-clicking any cell opens the card of that row's member.
 */
#include "fees/ui/FeeMonthPage.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/MonthKey.h"
#include "common/UserError.h"
#include "fees/PaymentStatus.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

FeeMonthPage::FeeMonthPage(Desk& desk, QWidget* parent) : FeePage(desk, parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    // buildFilters runs before the last line of the constructor uses division_, which it creates,
    // so its call has to stay first.
    column->addWidget(buildFilters());
    grid_ = new Kit::Grid(QStringLiteral("grdMonth"), QStringLiteral("당월 납부 현황"), this);
    model_ = new QStandardItemModel(0, ColumnCount, grid_);
    model_->setHorizontalHeaderLabels({QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부명"),
                                       QStringLiteral("입관일"), QStringLiteral("전화번호"), QStringLiteral("납부일"),
                                       QStringLiteral("납부일자"), QStringLiteral("납부은행"), QStringLiteral("수련비 미납월")});
    grid_->setReadOnly(model_);
    // The widths follow the header labels' order, one per column.
    const int widths[ColumnCount] = {80, 60, 100, 80, 85, 45, 80, 70, 130};
    for (int c = 0; c < ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The member number is always read from the Number column of the clicked row, whichever
        // cell was clicked.
        openCard(model_->index(index.row(), Number).data().toString());
    });
    column->addWidget(grid_, 1);
    division_->fill(desk.session());
}

QWidget* FeeMonthPage::buildFilters()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // A fee month is a month: "yyyymm", this month at first.
    month_ = new Kit::MonthField(QStringLiteral("dtpMonth"), box);
    month_->setText(MonthKey::fromDate(Clock::today()));
    // Wide enough for seven zeros plus 12 pixels, so a six-digit "yyyymm" fits with room to spare.
    month_->setMinimumWidth(month_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision2"), box);
    name_ = nameCombo(QStringLiteral("cboName2"));
    bank_ = new Kit::TextField(QStringLiteral("edtBank"), box, 10);
    row->addWidget(ScreenKit::labelled(QStringLiteral("납부월 분:"), month_, box));
    row->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, box));
    row->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, box));
    row->addWidget(ScreenKit::labelled(QStringLiteral("납부은행"), bank_, box));
    order_ = new QButtonGroup(box);
    const QStringList orders{QStringLiteral("납부일자순"), QStringLiteral("부별순"), QStringLiteral("은행순")};
    for (int i = 0; i < orders.size(); ++i) {
        auto* choice = new QRadioButton(orders[i], box);
        choice->setObjectName(QStringLiteral("rdoOrder%1").arg(i + 1));
        choice->setChecked(i == 0);
        // The button ids 0, 1 and 2 are cast straight to PaymentStatus::Order in lookUp. Its
        // enumerators ByPaymentDate, ByDivision and ByBank match 납부일자순, 부별순 and 은행순, so the list
        // and the enum must keep the same order.
        order_->addButton(choice, i);
        row->addWidget(choice);
    }
    row->addStretch(1);
    return box;
}

void FeeMonthPage::setNames(const QStringList& names)
{
    fillNames(name_, names);
}

void FeeMonthPage::run(Action action)
{
    // Only Query is handled; every other action does nothing on this page.
    if (action == Action::Query)
        lookUp();
}

void FeeMonthPage::lookUp()
{
    const QString month = month_->text().trimmed();
    // A month that is not a valid key stops the lookup with a UserError before any query runs.
    if (!MonthKey::isValid(month))
        throw UserError(QStringLiteral("납부월을 바른 년월(YYYYMM)로 입력하세요."));
    // The filter gets the first day of the month; PaymentStatus uses only its month. The name is
    // passed untrimmed, and PaymentStatus trims it.
    const PaymentStatus::Filter filter{DateText::toDate(MonthKey::firstDayText(month)), division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("division")),
                                       name_->currentText(), bank_->text(), PaymentStatus::Order(order_->checkedId())};
    QList<QStringList> rows;
    for (const PaymentStatus::Row& row : PaymentStatus::find(desk().session(), filter))
        rows << QStringList{row.memberNumber, row.memberName, row.division, row.joined, row.phone,
                            row.paymentDay, row.paidOn, row.bank, row.unpaidMonths};
    showRows(model_, rows);
}
