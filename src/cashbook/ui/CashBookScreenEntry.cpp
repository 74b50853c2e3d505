/*
 * Builds and runs the 입/출금등록 page: a calendar and a date picker choose the day, a grid lists the
 * day's cash lines with the day's totals, and an entry area below shows or edits the selected
 * line. Picking a day runs loadDay, which reads lines, totals and categories through CashBook and
 * refills the grid. Moving the grid row runs showLine to fill the entry fields, and
 * categoryChanged picks the amount, member or vendor panel from the category's kind. addLine and
 * changeLine enter Add or Change mode, confirmLine saves through CashBook and reloads the day, and
 * cancelLine returns to browsing. loadingDay_ and entryMode_ keep programmatic widget changes from
 * re-entering these steps.
 */
#include "cashbook/ui/CashBookScreen.h"
#include "cashbook/ui/DailySettlementScreen.h"

#include "common/DateText.h"
#include "common/NumberFormat.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;
using CashBook::Line;
using CashBook::LineKind;

namespace {

// Grid column order. LinkColumn holds the line's fee link and stays hidden, and DayColumnCount
// sizes the blank row of an empty day.
enum DayColumn { NumberColumn, CategoryColumn, ItemColumn, IncomeColumn, ExpenseColumn, RemarkColumn, LinkColumn, DayColumnCount };
const QString kIncome = QStringLiteral("입금");
const QString kExpense = QStringLiteral("출금");
// Longest remark kept; longer text is cut back by the remark box's textChanged handler.
constexpr int kRemarkLength = 200;

// Grid cells are read-only; right alignment is used for the amount columns.
QStandardItem* cell(const QString& text, bool right = false)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString money(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0"));
}

// One column per header, no rows yet.
QStandardItemModel* listModel(const QStringList& headers, QObject* parent)
{
    auto* model = new QStandardItemModel(0, int(headers.size()), parent);
    model->setHorizontalHeaderLabels(headers);
    return model;
}

// Grids built here select whole rows, one row at a time.
Kit::Grid* listGrid(const QString& name, const QString& caption, QStandardItemModel* model, QWidget* parent)
{
    auto* grid = new Kit::Grid(name, caption, parent);
    grid->setReadOnly(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QLabel* totalLabel(const QString& name, QWidget* parent)
{
    // Starts at a zero amount until loadDay sets the day's totals.
    auto* label = new QLabel(NumberFormat::won(0), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

}

// The day and its list side by side, the entry area below them across the
// page, so the whole page fits the screen's usual 788 x 480.
QWidget* CashBookScreen::buildEntryPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    auto* top = new QHBoxLayout;

    auto* dayColumn = new QVBoxLayout;
    auto* pickRow = new QHBoxLayout;
    dtpDay_ = new Kit::DateField(QStringLiteral("dtpDate"), page);
    auto* back = ScreenKit::button(QStringLiteral("◀"), QStringLiteral("btnMonthBack"), page);
    auto* forward = ScreenKit::button(QStringLiteral("▶"), QStringLiteral("btnMonthForward"), page);
    back->setAccessibleName(QStringLiteral("이전 달"));
    forward->setAccessibleName(QStringLiteral("다음 달"));
    for (QPushButton* button : {back, forward})
        button->setFixedSize(28, 24);
    lblDayOfMonth_ = new QLabel(page);
    lblDayOfMonth_->setObjectName(QStringLiteral("lblDay"));
    lblDayOfMonth_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #122040;"));
    pickRow->addWidget(ScreenKit::labelled(QStringLiteral("일자"), dtpDay_, page));
    pickRow->addWidget(lblDayOfMonth_);
    pickRow->addStretch(1);
    pickRow->addWidget(back);
    pickRow->addWidget(forward);
    calendar_ = new QCalendarWidget(page);
    calendar_->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar_->setAccessibleName(QStringLiteral("달력"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFixedSize(240, 165);
    dayColumn->addLayout(pickRow);
    dayColumn->addWidget(calendar_);
    dayColumn->addStretch(1);
    top->addLayout(dayColumn);

    auto* listColumn = new QVBoxLayout;
    dayModel_ = listModel({QStringLiteral("No."), QStringLiteral("주항목"), QStringLiteral("소항목"), QStringLiteral("입금액"),
                           QStringLiteral("출금액"), QStringLiteral("적요"), QStringLiteral("수련비순번")},
                          page);
    grdDay_ = listGrid(QStringLiteral("grdDay"), QStringLiteral("입/출금 목록"), dayModel_, page);
    // The fee link stays in the model for each row but is not shown.
    grdDay_->setColumnHidden(LinkColumn, true);
    grdDay_->verticalHeader()->setDefaultSectionSize(20);
    // Widths of the six visible columns, No. through 적요; the loop stops before LinkColumn.
    const int widths[] = {48, 90, 80, 72, 72, 110};
    for (int c = 0; c < LinkColumn; ++c)
        grdDay_->setColumnWidth(c, widths[c]);
    listColumn->addWidget(grdDay_, 1);
    auto* totals = new QHBoxLayout;
    lblIncome_ = totalLabel(QStringLiteral("lblIncome"), page);
    lblExpense_ = totalLabel(QStringLiteral("lblExpense"), page);
    lblDayTotal_ = totalLabel(QStringLiteral("lblDayTotal"), page);
    totals->addWidget(ScreenKit::labelled(QStringLiteral("입금총액"), lblIncome_, page));
    totals->addWidget(ScreenKit::labelled(QStringLiteral("출금총액"), lblExpense_, page));
    totals->addWidget(ScreenKit::labelled(QStringLiteral("하루총계"), lblDayTotal_, page));
    listColumn->addLayout(totals);
    top->addLayout(listColumn, 1);
    layout->addLayout(top, 1);
    layout->addWidget(buildEntryArea(page));

    // Typing a valid date moves the calendar, which runs dayPicked. The inequality checks here and
    // in dayPicked stop the picker and the calendar from setting each other again.
    connect(dtpDay_, &QLineEdit::textChanged, this, [this] {
        if (dtpDay_->date().isValid() && dtpDay_->date() != calendar_->selectedDate())
            calendar_->setSelectedDate(dtpDay_->date());
    });
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &CashBookScreen::dayPicked);
    // The arrows move a month at a time through CashBook::monthBack and monthForward and reload
    // through setDay.
    connect(back, &QPushButton::clicked, this, [this] { setDay(CashBook::monthBack(day_)); });
    connect(forward, &QPushButton::clicked, this, [this] { setDay(CashBook::monthForward(day_)); });
    // A row change refills the fields only while browsing and not during loadDay, whose own
    // showLine call follows.
    connect(grdDay_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!loadingDay_ && entryMode_ == Mode::Browse)
                    showLine(current.row());
            });
    return page;
}

QWidget* CashBookScreen::buildEntryArea(QWidget* page)
{
    entryArea_ = new QWidget(page);
    entryArea_->setObjectName(QStringLiteral("pnlEntry"));
    entryArea_->setFixedHeight(128);
    auto* column = new QHBoxLayout(entryArea_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    cboCategory_ = new QComboBox(entryArea_);
    cboCategory_->setObjectName(QStringLiteral("cboCategory"));
    cboItem_ = new QComboBox(entryArea_);
    cboItem_->setObjectName(QStringLiteral("cboItem"));
    // Both lists are editable so any text can be typed. NoInsert keeps typed text out of the
    // lists, and each list holds at most 1000 entries.
    for (QComboBox* box : {cboCategory_, cboItem_}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxCount(1000);
    }
    cboKind_ = new QComboBox(entryArea_);
    cboKind_->setObjectName(QStringLiteral("cboKind"));
    // Two kinds, 입금 for income and 출금 for expense; typedEntry sends whether 입금 is chosen.
    cboKind_->addItems({kIncome, kExpense});
    form->addRow(ScreenKit::label(QStringLiteral("주항목"), cboCategory_, entryArea_), cboCategory_);
    form->addRow(ScreenKit::label(QStringLiteral("소항목"), cboItem_, entryArea_), cboItem_);
    form->addRow(ScreenKit::label(QStringLiteral("입력형식"), cboKind_, entryArea_), cboKind_);
    for (QComboBox* box : {cboCategory_, cboItem_, cboKind_})
        box->setFixedWidth(150);
    column->addLayout(form);

    // The panels are added as amount, member, vendor, the order of the Panel values used as their
    // indices.
    panels_ = new QStackedWidget(entryArea_);
    panels_->setObjectName(QStringLiteral("pnlKinds"));
    auto* amount = new QWidget(panels_);
    amount->setObjectName(QStringLiteral("pnlAmount"));
    auto* amountForm = new QFormLayout(amount);
    amountForm->setContentsMargins(0, 0, 0, 0);
    edtAmount_ = new Kit::NumberField(QStringLiteral("edtAmount"), amount);
    edtAmount_->setMaxLength(13);   // ten digits with their separators
    edtAmount_->setDigitsShown(10);
    memRemark_ = new QPlainTextEdit(amount);
    memRemark_->setObjectName(QStringLiteral("memRemark"));
    memRemark_->setFixedHeight(46);
    btnAddMore_ = ScreenKit::button(QStringLiteral("추가입력"), QStringLiteral("btnAddMore"), amount);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(edtAmount_);
    amountRow->addWidget(btnAddMore_);
    amountRow->addStretch(1);
    amountForm->addRow(ScreenKit::label(QStringLiteral("금액"), edtAmount_, amount), amountRow);
    amountForm->addRow(ScreenKit::label(QStringLiteral("적요"), memRemark_, amount), memRemark_);
    panels_->addWidget(amount);
    panels_->addWidget(buildMemberPanel(panels_));
    panels_->addWidget(buildVendorPanel(panels_));
    column->addWidget(panels_, 1);

    // Filling or setting the category during loadDay or showLine does not run categoryChanged;
    // showLine runs it once itself.
    connect(cboCategory_, &QComboBox::currentTextChanged, this, [this] {
        if (!loadingDay_)
            categoryChanged();
    });
    // Cutting the text back emits textChanged again, but the text is then within kRemarkLength, so
    // it stops after one round.
    connect(memRemark_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memRemark_->toPlainText();
        if (text.size() > kRemarkLength)
            memRemark_->setPlainText(text.left(kRemarkLength));
    });
    // Saves the typed line and, only when it was saved, starts a new one at once.
    connect(btnAddMore_, &QPushButton::clicked, this, [this] {
        if (confirmLine())
            addLine();
    });
    // Stays disabled until showPanel enables it for editing or for the fee and vendor panels.
    entryArea_->setEnabled(false);
    return entryArea_;
}

QWidget* CashBookScreen::buildMemberPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlMember"));
    auto* column = new QHBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* details = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // The caption order matches the texts showMember puts into memberFields_.
    const char* const captions[] = {"회원명 :", "성별 :", "부별 :", "급품 :", "회원번호 :", "생일 :", "전화번호 :", "현재수련비 :"};
    // Eight caption and value pairs, two per row: item i goes to row i/2, its caption in column
    // (i%2)*2 and its value just after. For example, 생일 at i = 5 lands in row 2, columns 2 and 3.
    for (int i = 0; i < 8; ++i) {
        memberFields_[i] = new QLabel(panel);
        memberFields_[i]->setObjectName(QStringLiteral("lblMember%1").arg(i + 1));
        grid->addWidget(ScreenKit::label(QString::fromUtf8(captions[i]), memberFields_[i], panel), i / 2, (i % 2) * 2);
        grid->addWidget(memberFields_[i], i / 2, (i % 2) * 2 + 1);
    }
    details->addLayout(grid);
    auto* toFee = ScreenKit::button(QStringLiteral("수련비납부로.."), QStringLiteral("btnToFee"), panel);
    connect(toFee, &QPushButton::clicked, this, &CashBookScreen::toFees);
    details->addWidget(toFee, 0, Qt::AlignLeft);
    column->addLayout(details);
    paymentsModel_ = listModel({QStringLiteral("납부월"), QStringLiteral("납부일자"), QStringLiteral("납부액")}, panel);
    auto* payments = listGrid(QStringLiteral("grdPayments"), QStringLiteral("납부 내역"), paymentsModel_, panel);
    payments->verticalHeader()->setDefaultSectionSize(20);
    payments->verticalHeader()->hide();
    payments->setColumnWidth(0, 58);
    payments->setColumnWidth(1, 82);
    payments->setColumnWidth(2, 66);
    column->addWidget(payments, 1);
    return panel;
}

QWidget* CashBookScreen::buildVendorPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlVendor"));
    auto* column = new QHBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    tradesModel_ = listModel({QStringLiteral("순번"), QStringLiteral("품목"), QStringLiteral("규격"), QStringLiteral("수량"),
                              QStringLiteral("단가"), QStringLiteral("공급가액"), QStringLiteral("세액"), QStringLiteral("비고")},
                             panel);
    auto* trades = listGrid(QStringLiteral("grdTrades"), QStringLiteral("거래 내역"), tradesModel_, panel);
    trades->verticalHeader()->setDefaultSectionSize(20);
    trades->verticalHeader()->hide();
    const int widths[] = {36, 80, 50, 40, 60, 70, 56, 80};
    for (int c = 0; c < 8; ++c)
        trades->setColumnWidth(c, widths[c]);
    column->addWidget(trades, 1);
    // Hands the selected vendor line to the transactions page through toTrades.
    auto* toTrade = ScreenKit::button(QStringLiteral("거래 내역 으로.."), QStringLiteral("btnToTrade"), panel);
    connect(toTrade, &QPushButton::clicked, this, &CashBookScreen::toTrades);
    column->addWidget(toTrade, 0, Qt::AlignBottom);
    return panel;
}

void CashBookScreen::setDay(const QDate& day)
{
    if (!day.isValid())
        return;
    // The calendar emits selectionChanged only when the date or the shown month changes, so
    // dayPicked is also called directly to reload an unchanged day.
    calendar_->setSelectedDate(day);
    dayPicked();
}

// The picker and the calendar always show the same day; a new day is a new
// page load.
void CashBookScreen::dayPicked()
{
    const QDate picked = calendar_->selectedDate();
    day_ = picked;
    if (dtpDay_->date() != picked)
        dtpDay_->setDate(picked);
    lblDayOfMonth_->setText(NumberFormat::format(double(picked.day()), QStringLiteral("00")));
    // Reloads only when the entry page is in front and unlocked; loadPage first drops any line
    // being typed.
    if (currentPage() == EntryPage && !isLocked())
        loadPage();
}

void CashBookScreen::loadDay()
{
    // All three reads come before any widget is touched, so a read that throws leaves the grid,
    // the combos and loadingDay_ as they were.
    guardedAction(this, [this] {
        Session& session = desk_.session();
        const QList<Line> lines = CashBook::dayLines(session, day_);
        const CashBook::Totals totals = CashBook::dayTotals(session, day_);
        const QStringList categories = CashBook::categories(session);
        // The current row is kept by position, before the model is cleared.
        const int keep = selectedRow();
        loadingDay_ = true;
        lines_ = lines;
        dayModel_->removeRows(0, dayModel_->rowCount());
        // Each row follows DayColumn order; the fee link goes to the hidden last column.
        for (const Line& line : lines_)
            dayModel_->appendRow({cell(NumberFormat::format(double(line.number), QStringLiteral("00000"))), cell(line.category),
                                  cell(line.item), cell(money(line.income), true), cell(money(line.expense), true),
                                  cell(line.remark), cell(line.feeLink)});
        // An empty day gets one blank row so the grid still has a current row. lines_ stays empty,
        // so showLine finds no line for that row and clears the fields.
        if (lines_.isEmpty()) {
            QList<QStandardItem*> empty;
            for (int c = 0; c < DayColumnCount; ++c)
                empty << cell(QString());
            dayModel_->appendRow(empty);
        }
        lblIncome_->setText(NumberFormat::won(totals.income));
        lblExpense_->setText(NumberFormat::won(totals.expense));
        lblDayTotal_->setText(NumberFormat::won(totals.balance()));
        cboCategory_->clear();
        cboCategory_->addItems(categories);
        // Clamps the kept row into the rows now shown; for example, row 4 kept with 3 rows shown
        // gives row 2. There is always at least one row, so the upper bound is never negative.
        const int row = qBound(0, keep, int(dayModel_->rowCount()) - 1);
        grdDay_->setCurrentIndex(dayModel_->index(row, 0));
        // loadingDay_ covered the category refill and the row change, so showLine runs just once,
        // here, for the chosen row.
        loadingDay_ = false;
        showLine(row);
    });
}

int CashBookScreen::selectedRow() const
{
    const QModelIndex current = grdDay_->currentIndex();
    // Row 0 when the grid has no current row.
    return current.isValid() ? current.row() : 0;
}

const Line* CashBookScreen::selectedLine() const
{
    const int row = selectedRow();
    // Null on the blank row of an empty day or on any row past lines_.
    return row >= 0 && row < lines_.size() ? &lines_[row] : nullptr;
}

// The entry type follows the stored amounts, not their shown text.
void CashBookScreen::showLine(int row)
{
    const Line* line = row >= 0 && row < lines_.size() ? &lines_[row] : nullptr;
    // Setting the combos with loadingDay_ on keeps each change from running categoryChanged; it
    // runs once afterwards.
    loadingDay_ = true;
    cboCategory_->setCurrentText(line ? line->category : QString());
    cboItem_->setCurrentText(line ? line->item : QString());
    // With no line the kind shows 출금.
    cboKind_->setCurrentText(line && line->isIncome() ? kIncome : kExpense);
    loadingDay_ = false;
    categoryChanged();
    // categoryChanged may refill the item list, which clears its text, so the line's item is set
    // again.
    cboItem_->setCurrentText(line ? line->item : QString());
    // Only ordinary lines put their amount and remark in the fields; no line, or a fee or vendor
    // line, leaves them blank.
    if (line && line->kind() == LineKind::Ordinary) {
        edtAmount_->setValue(line->isIncome() ? line->income : line->expense);
        memRemark_->setPlainText(line->remark);
    } else {
        edtAmount_->setValue(std::nullopt);
        memRemark_->clear();
    }
}

// While a line is typed every category shows the amount panel: a fee or
// vendor category is refused when the line is confirmed.
void CashBookScreen::categoryChanged()
{
    // The kind comes from the category text, not from the selected line.
    const LineKind kind = CashBook::kindOf(cboCategory_->currentText());
    const Line* line = selectedLine();
    // While browsing, a fee category shows the member panel for the selected line's fee link,
    // which is empty when no line is selected.
    if (entryMode_ == Mode::Browse && kind == LineKind::Fee) {
        showPanel(Panel::Member);
        showMember(line ? line->feeLink : QString());
        return;
    }
    // A vendor category shows the transactions recorded on day_ for the selected line's number,
    // with 0 when no line is selected.
    if (entryMode_ == Mode::Browse && kind == LineKind::Vendor) {
        showPanel(Panel::Vendor);
        showTransactions(line ? line->number : 0);
        return;
    }
    // The typed item is saved first because clearing the list clears the editable text; it is put
    // back after the refill.
    const QString item = cboItem_->currentText();
    guardedAction(this, [this] {
        const QStringList items = CashBook::itemsOf(desk_.session(), cboCategory_->currentText());
        cboItem_->clear();
        cboItem_->addItems(items);
    });
    cboItem_->setCurrentText(item);
    showPanel(Panel::Amount);
}

void CashBookScreen::showPanel(Panel panel)
{
    panels_->setCurrentIndex(int(panel));
    // Outside adding and changing only the fee and vendor panels are live,
    // for their buttons.
    const bool editing = entryMode_ != Mode::Browse;
    // For example, browsing an ordinary line shows the amount panel with the whole area disabled,
    // while browsing a fee line leaves the area enabled but its three combos disabled.
    entryArea_->setEnabled(editing || panel != Panel::Amount);
    for (QWidget* field : std::initializer_list<QWidget*>{cboCategory_, cboItem_, cboKind_})
        field->setEnabled(editing);
}

CashBookScreen::Panel CashBookScreen::panel() const
{
    return Panel(panels_->currentIndex());
}

void CashBookScreen::showMember(const QString& feeLink)
{
    // Cleared first, so an empty fee link leaves the member fields and the payments blank.
    paymentsModel_->removeRows(0, paymentsModel_->rowCount());
    for (QLabel* field : memberFields_)
        field->clear();
    if (feeLink.isEmpty())
        return;
    guardedAction(this, [&] {
        const CashBook::Member member = CashBook::memberOf(desk_.session(), feeLink);
        // Same order as the member panel's captions; the fee is shown as money.
        const QString texts[] = {member.name,   member.sex,      member.division, member.grade,
                                 member.number, member.birthday, member.phone,    NumberFormat::won(member.fee)};
        for (int i = 0; i < 8; ++i)
            memberFields_[i]->setText(texts[i]);
        for (const CashBook::FeePayment& payment : member.payments)
            paymentsModel_->appendRow({cell(payment.feeMonth), cell(payment.paidOn), cell(money(payment.amount), true)});
    });
}

void CashBookScreen::showTransactions(int lineNumber)
{
    // Cleared first; a lineNumber of 0 from an unselected line is passed on to CashBook as it is.
    tradesModel_->removeRows(0, tradesModel_->rowCount());
    guardedAction(this, [&] {
        for (const CashBook::Transaction& t : CashBook::transactionsOf(desk_.session(), day_, lineNumber))
            tradesModel_->appendRow({cell(QString::number(t.number)), cell(t.article), cell(t.size),
                                     cell(money(t.quantity), true), cell(money(t.unitPrice), true),
                                     cell(money(t.supplyValue), true), cell(money(t.tax), true), cell(t.remark)});
    });
}

void CashBookScreen::setEntryMode(Mode mode)
{
    entryMode_ = mode;
    const bool browsing = mode == Mode::Browse;
    // The grid is disabled outside Browse, so the selected row, which changeLine and confirmLine
    // use, cannot move while a line is typed.
    grdDay_->setEnabled(browsing);
    // In Add, New stays enabled and Edit is off; in Change, Edit stays enabled and New is off.
    // Delete is on only while browsing.
    toolbar_->button(Button::New)->setEnabled(mode != Mode::Change);
    toolbar_->button(Button::Edit)->setEnabled(mode != Mode::Add);
    toolbar_->button(Button::Delete)->setEnabled(browsing);
    // Redraws the current panel so its fields follow the new mode.
    showPanel(panel());
}

void CashBookScreen::addLine()
{
    // Only from browsing; a second press while adding is ignored.
    if (entryMode_ != Mode::Browse)
        return;
    setEntryMode(Mode::Add);
    // A fee or vendor category cannot be typed here, so the first category is chosen instead, or
    // none when the list is empty.
    if (CashBook::kindOf(cboCategory_->currentText()) != LineKind::Ordinary)
        cboCategory_->setCurrentIndex(cboCategory_->count() > 0 ? 0 : -1);
    // In Add mode this always shows the amount panel and loads the category's items.
    categoryChanged();
    cboItem_->setCurrentText(QString());
    edtAmount_->setValue(std::nullopt);
    memRemark_->clear();
    // A new line starts as an expense.
    cboKind_->setCurrentText(kExpense);
    cboCategory_->setFocus();
}

// Fee and vendor lines are changed where they come from, not here.
void CashBookScreen::changeLine()
{
    const Line* line = selectedLine();
    // Needs browsing, a selected line and the amount panel, so a fee or vendor line is never
    // changed here.
    if (entryMode_ != Mode::Browse || !line || panel() != Panel::Amount)
        return;
    // Read before the mode changes. When the amount is blank, the fields are refilled from the
    // selected line once the mode is Change, so categoryChanged keeps the amount panel.
    const bool reload = edtAmount_->isBlank();
    setEntryMode(Mode::Change);
    if (reload)
        showLine(selectedRow());
    cboCategory_->setFocus();
}

CashBook::Entry CashBookScreen::typedEntry() const
{
    // The amount goes as typed text; CashBook decides whether the entry is complete and the amount
    // a number.
    return {cboCategory_->currentText(), cboItem_->currentText(), cboKind_->currentText() == kIncome, edtAmount_->text(),
            memRemark_->toPlainText()};
}

// Missing entries make "확     인" do nothing; a reserved category or an
// amount that is no number is told and the page stays in its mode.
bool CashBookScreen::confirmLine()
{
    if (entryMode_ == Mode::Browse)
        return false;
    const CashBook::Entry entry = typedEntry();
    if (!CashBook::isComplete(entry))
        return false;
    if (const QString refusal = CashBook::entryRefusal(entry); !refusal.isEmpty()) {
        Messages::error(this, refusal);
        cboCategory_->setFocus();
        return false;
    }
    int number = 0;
    const Line* line = selectedLine();
    // Add takes the new line's number from CashBook::add, and Change keeps the selected line's
    // number; the number is used to reselect the saved line after the reload. A failed save leaves
    // the mode as it was and returns false.
    const bool saved = guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        if (entryMode_ == Mode::Add)
            number = CashBook::add(desk_.session(), day_, entry);
        else
            CashBook::change(desk_.session(), day_, number = line->number, entry);
    });
    if (!saved)
        return false;
    // Set directly, not through setEntryMode: setPageButtons resets the toolbar for the page, and
    // the grid is enabled before loadDay.
    entryMode_ = Mode::Browse;
    setPageButtons();
    grdDay_->setEnabled(true);
    loadDay();
    // Selecting the saved line's row runs showLine through the grid's row signal, since the page
    // is browsing again.
    for (int row = 0; row < lines_.size(); ++row)
        if (lines_[row].number == number)
            grdDay_->setCurrentIndex(dayModel_->index(row, 0));
    // true lets 추가입력 start the next line.
    return true;
}

void CashBookScreen::cancelLine()
{
    // The typed text is dropped; showLine refills the fields from the selected line.
    entryMode_ = Mode::Browse;
    grdDay_->setEnabled(true);
    // Toolbar buttons are reset only when the entry page is in front and unlocked.
    if (currentPage() == EntryPage && !isLocked())
        setPageButtons();
    showLine(selectedRow());
}

void CashBookScreen::deleteLine()
{
    const Line* line = selectedLine();
    if (!line) {
        // No selected line, including the blank row of an empty day, is only reported on the
        // status bar.
        notify(CashBook::kNothingToDelete);
        return;
    }
    // Kind and number are copied because loadDay replaces lines_, which the pointer points into.
    const LineKind kind = line->kind();
    const int number = line->number;
    // The question depends on the line's kind. The day is reloaded after any attempt and after a
    // refusal for an ordinary line; a refused fee or vendor line returns without reloading.
    if (Messages::confirmDelete(this, CashBook::deletionQuestion(kind)))
        guardedAction(this, CashBook::kDeletionFailed, [&] { CashBook::remove(desk_.session(), day_, number); });
    else if (kind != LineKind::Ordinary)
        return;
    loadDay();
}

void CashBookScreen::toFees()
{
    // Opens the fee screen on its page 1.
    desk_.opener().openOnPage(QStringLiteral("FeeScreen"), 1);
}

// The vendor line keeps the vendor's code in its remark.
void CashBookScreen::toTrades()
{
    const Line* line = selectedLine();
    if (!line || line->kind() != LineKind::Vendor)
        return;
    // Direction is "0" for an income line and "1" for an expense line.
    tradeRequest_ = {line->remark, day_, line->isIncome() ? QStringLiteral("0") : QStringLiteral("1")};
    // Not blocked, so the tab change runs loadPage for the transactions page.
    pageControl_->setCurrentIndex(TradePage);
}

void CashBookScreen::printDay()
{
    // Prints through the daily settlement screen for the entry page's day.
    DailySettlementScreen::showFor(desk_, window(), day_);
}
