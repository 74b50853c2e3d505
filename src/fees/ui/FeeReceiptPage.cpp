/*
 * Looks up the payments of a date period, filtered by name and division, and shows them in a
 * ticked list. From that list it prints receipts or writes a notification file. lookUp keeps the
 * rows in rows_ and keys each list row by its index, so tickedRows can map the ticks back onto
 * rows_. issue and writeFile both work from that copy, and writeFile refuses with a message when
 * nothing has been looked up.
 */
#include "fees/ui/FeeReceiptPage.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "exchange/NoticeFile.h"
#include "kit/Combos.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

FeeReceiptPage::FeeReceiptPage(Desk& desk, QWidget* parent) : FeePage(desk, parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    period_ = new Kit::PeriodFilter(QStringLiteral("dtpReceipt"), QStringLiteral("납부 일자"), this);
    // The period starts as today to today.
    period_->from()->setDate(Clock::today());
    period_->to()->setDate(Clock::today());
    head->addWidget(period_);
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision4"), this);
    division_->fill(desk.session());
    name_ = nameCombo(QStringLiteral("cboName4"));
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, this));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, this));
    auto* plain = new QRadioButton(QStringLiteral("형식출력"), this);
    plain->setObjectName(QStringLiteral("rbPlain"));
    plain->setChecked(true);
    forms_ = new QRadioButton(QStringLiteral("Forms출력"), this);
    forms_->setObjectName(QStringLiteral("rbForms"));
    head->addWidget(plain);
    head->addWidget(forms_);
    head->addStretch(1);
    column->addLayout(head);

    footer_ = new QPlainTextEdit(this);
    footer_->setObjectName(QStringLiteral("memFooter"));
    // Three text lines high, plus 12 pixels for the frame.
    footer_->setMaximumHeight(footer_->fontMetrics().lineSpacing() * 3 + 12);
    column->addWidget(ScreenKit::labelled(QStringLiteral("영수증 밑란의 기록"), footer_, this));

    list_ = new Kit::TickedList(QStringLiteral("lstReceipts"),
                                {QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부명"), QStringLiteral("납부월"),
                                 QStringLiteral("납부일자"), QStringLiteral("납부금액"), QStringLiteral("비고"),
                                 QStringLiteral("조회용-이메일"), QStringLiteral("조회용-핸드폰번호")},
                                this);
    list_->setAccessibleName(QStringLiteral("영수증 발부"));
    column->addWidget(list_, 1);
    // Column 0 holds the member number, which opens that member's card.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openCard(item->text(0)); });
}

QSet<FeePage::Action> FeeReceiptPage::actions() const
{
    return {Action::Query, Action::Issue, Action::MakeData};
}

void FeeReceiptPage::run(Action action)
{
    if (action == Action::Query)
        lookUp();
    else if (action == Action::Issue)
        issue();
    else if (action == Action::MakeData)
        writeFile();
}

void FeeReceiptPage::setNames(const QStringList& names)
{
    fillNames(name_, names);
}

QList<FeeReceipts::Row> FeeReceiptPage::tickedRows() const
{
    // Copies every row and sets each copy's ticked flag from the list. The keys are the row
    // indices as text that lookUp gave, so key "2" ticks rows[2], and unticked rows stay in the
    // result with ticked false.
    QList<FeeReceipts::Row> rows = rows_;
    const QStringList ticked = list_->tickedKeys();
    for (int i = 0; i < rows.size(); ++i)
        rows[i].ticked = ticked.contains(QString::number(i));
    return rows;
}

void FeeReceiptPage::lookUp()
{
    rows_ = FeeReceipts::lookUp(desk().session(),
                                {period_->from()->date(), period_->to()->date(), name_->currentText().trimmed(), division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("div"))});
    // Cleared first so that old rows and their ticks don't mix with the new ones; the keys restart
    // at 0.
    list_->clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const FeeReceipts::Row& row = rows_[i];
        list_->addRow(QString::number(i), {row.memberNumber, row.memberName, row.division, row.feeMonth,
                                           row.paidOn.toString(QStringLiteral("yyyy-MM-dd")), FeeReceipts::amountText(row.amount),
                                           row.remark, row.email, row.mobile});
    }
    // Emitted before the no-data message, so the count already reads 0 when the message appears.
    emit found(int(rows_.size()));
    if (rows_.isEmpty())
        Messages::show(this, QMessageBox::Critical, kCaption, FeeReceipts::kNoData);
}

void FeeReceiptPage::issue()
{
    Session& session = desk().session();
    // fillPrint receives every looked-up row with its flag, together with today's date, the footer
    // text and the dojang name.
    FeeReceipts::fillPrint(session, tickedRows(), {Clock::today(), footer_->toPlainText(), DojangRecord::name(session)});
    // The Forms choice picks the second report file; the plain choice is checked at construction.
    const QString file = forms_->isChecked() ? QStringLiteral("영수증2.rpt") : QStringLiteral("영수증.rpt");
    ReportPrinter::run(this, session, {file, QStringLiteral("영수증"), ReportJob::connectionString(), ReportRequest::Preview, {}});
}

void FeeReceiptPage::writeFile()
{
    // Without a lookup there is nothing to write, so the user is told to list first.
    if (rows_.isEmpty()) {
        Messages::show(this, QMessageBox::Information, kCaption, NoticeMessages::kListFirst);
        return;
    }
    const QString path = FeeReceipts::writeFile(desk().session(), tickedRows());
    Messages::information(this, NoticeMessages::created(path), kCaption);
}
