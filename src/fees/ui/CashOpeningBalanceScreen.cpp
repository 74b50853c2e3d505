/*
 * Screen for the cash book's opening values: start month, cumulative income and cumulative
 * expense. The constructor builds the fields and buttons, then load() reads MonthClosing's row
 * count and first row, shows them and locks the fields. Edit unlocks the fields. OK checks the
 * values with validateOpening; on refusal it shows the message and focuses the field named;
 * otherwise it saves, refreshes the desk's last closed month and reloads. Query and Cancel both
 * just reload, dropping anything typed. rows_, taken from the row count, decides whether Edit and
 * Query are offered.
 */
#include "fees/ui/CashOpeningBalanceScreen.h"

#include "common/FieldText.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Cumulative totals of many years run past a 32-bit column's range.
constexpr FieldText::WholeRange kCumulativeWon{0, 999'999'999'999'999};

// Money fields accept 0 to 999,999,999,999,999, which is 15 digits, so 15 digits are shown.
Kit::NumberField* moneyField(const QString& name, QWidget* parent)
{
    auto* edit = new Kit::NumberField(name, parent, kCumulativeWon);
    edit->setDigitsShown(15);
    return edit;
}

void showMoney(Kit::NumberField* field, const QString& stored)
{
    // The stored text is converted with the same range as the field, so the field and the stored
    // value use one limit.
    field->setValue(FieldText::wholeNumber(stored, kCumulativeWon));
}
}

CashOpeningBalanceScreen::CashOpeningBalanceScreen(Desk& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("금전출납초기값 설정"));
    setFixedSize(470, 280);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("금 전 출 납 초 기 값 설 정"), this));

    edtStartMonth_ = new Kit::MonthField(QStringLiteral("edtStartMonth"), this);
    edtIncome_ = moneyField(QStringLiteral("edtIncome"), this);
    edtExpense_ = moneyField(QStringLiteral("edtExpense"), this);

    auto* form = new QFormLayout;
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(edtStartMonth_);
    monthRow->addWidget(new QLabel(QStringLiteral("(YYYYMM)"), this));
    form->addRow(ScreenKit::label(QStringLiteral("시작 년월:"), edtStartMonth_, this), monthRow);
    form->addRow(ScreenKit::label(QStringLiteral("입금 누계:"), edtIncome_, this), edtIncome_);
    form->addRow(ScreenKit::label(QStringLiteral("출금 누계:"), edtExpense_, this), edtExpense_);
    layout->addLayout(form);
    auto* note = new QLabel(QStringLiteral("1회 이상 마감된 경우에는 수정 불가능 합니다."), this);
    note->setStyleSheet(QStringLiteral("color: #a01818;"));
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    btnEdit_ = ScreenKit::button(QStringLiteral("수     정"), QStringLiteral("btnEdit"), this);
    btnQuery_ = ScreenKit::button(QStringLiteral("조     회"), QStringLiteral("btnQuery"), this);
    btnOk_ = ScreenKit::button(QStringLiteral("확     인"), QStringLiteral("btnOk"), this);
    btnCancel_ = ScreenKit::button(QStringLiteral("취     소"), QStringLiteral("btnCancel"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종     료"), QStringLiteral("btnClose"), this);
    for (QPushButton* b : {btnEdit_, btnQuery_, btnOk_, btnCancel_, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btnEdit_, &QPushButton::clicked, this, &CashOpeningBalanceScreen::btnEditClick);
    connect(btnQuery_, &QPushButton::clicked, this, &CashOpeningBalanceScreen::btnQueryClick);
    connect(btnOk_, &QPushButton::clicked, this, &CashOpeningBalanceScreen::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &CashOpeningBalanceScreen::btnCancelClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Loading here makes the screen open with the stored values and in the locked state.
    load();
}

void CashOpeningBalanceScreen::load()
{
    guardedAction(this, [this] {
        MonthClosing closing(desk_.session());
        rows_ = closing.rowCount();
        const MonthClosing::Opening first = closing.firstRow();
        edtStartMonth_->setText(first.startMonth);
        showMoney(edtIncome_, first.income);
        showMoney(edtExpense_, first.expense);
    });
    // setEditing reads rows_ as it stands after the action, so the buttons follow the row count
    // just read.
    setEditing(false);
}

// Only the first set-up, before any month after it is closed, can change.
void CashOpeningBalanceScreen::setEditing(bool editing)
{
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{edtStartMonth_, edtIncome_, edtExpense_})
        edit->setEnabled(editing);
    // Edit and Query stay available only while MonthClosing has at most one row: 0 or 1 rows
    // enables them, 2 or more keeps them disabled, as the red note says.
    btnEdit_->setEnabled(!editing && rows_ <= 1);
    btnQuery_->setEnabled(!editing && rows_ <= 1);
    btnOk_->setEnabled(editing);
    btnCancel_->setEnabled(editing);
}

QLineEdit* CashOpeningBalanceScreen::field(MonthClosing::Field which) const
{
    switch (which) {
    case MonthClosing::Field::StartMonth:
        return edtStartMonth_;
    case MonthClosing::Field::Income:
        return edtIncome_;
    case MonthClosing::Field::Expense:
        return edtExpense_;
    // None returns nullptr, so a refusal that names no field moves the focus nowhere.
    case MonthClosing::Field::None:
        break;
    }
    return nullptr;
}

void CashOpeningBalanceScreen::btnEditClick()
{
    setEditing(true);
    edtStartMonth_->setFocus();
}

void CashOpeningBalanceScreen::btnQueryClick()
{
    load();
}

void CashOpeningBalanceScreen::btnOkClick()
{
    // The values are taken from the fields before the action starts; validation and saving both
    // use this one copy.
    const MonthClosing::Opening opening{edtStartMonth_->text(), edtIncome_->text(), edtExpense_->text()};
    guardedAction(this, [&] {
        MonthClosing closing(desk_.session());
        const MonthClosing::Refusal refusal = closing.validateOpening(opening);
        if (refusal.refused()) {
            Messages::error(this, refusal.message, QStringLiteral("확인"));
            if (QLineEdit* edit = field(refusal.field))
                edit->setFocus();
            return;
        }
        closing.saveOpening(opening);
        // The desk is refreshed after saving and before reloading, so it and this screen both show
        // the new opening.
        desk_.refreshLastClosedMonth();
        load();
    });
}

void CashOpeningBalanceScreen::btnCancelClick()
{
    // Reloading replaces typed values with the stored ones and locks the fields again.
    load();
}
