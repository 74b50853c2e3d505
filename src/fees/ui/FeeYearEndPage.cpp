/*
 * Builds the year-end certificate tab, which lists members for a division and name and prints fee
 * certificates for the ticked ones. A row of labelled line edits holds the year, the parent
 * details and the class hours that go onto the certificates. Query stores the YearEndCertificates
 * rows and shows them keyed by row index. Issue checks the year, copies the rows with their ticks,
 * fills the print data together with the dojang name and today's date, and previews the report.
 */
#include "fees/ui/FeeYearEndPage.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "kit/Combos.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

FeeYearEndPage::FeeYearEndPage(Desk& desk, QWidget* parent) : FeePage(desk, parent)
{
    setObjectName(QStringLiteral("TabSheet6"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision6"), this);
    division_->fill(desk.session());
    name_ = nameCombo(QStringLiteral("cboName6"));
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), division_, this));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), name_, this));
    head->addStretch(1);
    column->addLayout(head);
    auto* form = new QHBoxLayout;
    // field() adds each edit into fields_, so fields_ must be set before the first call.
    fields_ = form;
    // The year defaults to the current year and is limited to four characters.
    year_ = field(QStringLiteral("edtYear"), QStringLiteral("연  도"), QString::number(Clock::today().year()), 5);
    year_->setMaxLength(4);
    parentName_ = field(QStringLiteral("edtParentName"), QStringLiteral("부모성명"), QString(), 7);
    parentNumber_ = field(QStringLiteral("edtParentNumber"), QStringLiteral("주민등록번호(납세번호)"), QString(), 14);
    relation_ = field(QStringLiteral("edtRelation"), QStringLiteral("관계"), QStringLiteral("자"), 4);
    hoursPerDay_ = field(QStringLiteral("edtHoursPerDay"), QStringLiteral("1일 수업시간"), QString(), 3);
    daysPerWeek_ = field(QStringLiteral("edtDaysPerWeek"), QStringLiteral("1주간 수업일수"), QStringLiteral("5"), 3);
    form->addStretch(1);
    column->addLayout(form);
    list_ = new Kit::TickedList(QStringLiteral("lstYearEnd"),
                                {QStringLiteral("회원번호"), QStringLiteral("입관일자"), QStringLiteral("회원명"), QStringLiteral("부명"),
                                 QStringLiteral("비    고"), QStringLiteral("주소"), QStringLiteral("주민등록번호")},
                                this);
    list_->setAccessibleName(QStringLiteral("연말정산/세무서"));
    column->addWidget(list_, 1);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openCard(item->text(0)); });
}

QLineEdit* FeeYearEndPage::field(const QString& objectName, const QString& label, const QString& text, int width)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(objectName);
    // The width is width times the width of '0', plus 16 pixels of padding.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * width + 16);
    fields_->addWidget(ScreenKit::labelled(label, edit, this));
    return edit;
}

QSet<FeePage::Action> FeeYearEndPage::actions() const
{
    return {Action::Query, Action::Issue};
}

void FeeYearEndPage::run(Action action)
{
    if (action == Action::Query)
        lookUp();
    else if (action == Action::Issue)
        issue();
}

void FeeYearEndPage::setNames(const QStringList& names)
{
    fillNames(name_, names);
}

void FeeYearEndPage::lookUp()
{
    // The name is trimmed; the division adds its condition under the parameter "div".
    rows_ = YearEndCertificates::lookUp(desk().session(), {name_->currentText().trimmed(), division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("div"))});
    list_->clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const YearEndCertificates::Row& row = rows_[i];
        // Rows are keyed by their index in rows_ and start unticked. The remark column is left
        // empty.
        list_->addRow(QString::number(i),
                      {row.memberNumber, row.joined.toString(QStringLiteral("yyyy-MM-dd")), row.memberName, row.division, QString(),
                       row.address, row.residentNumber},
                      false);
    }
    emit found(int(rows_.size()));
}

void FeeYearEndPage::issue()
{
    // A non-empty refusal stops issuing and moves focus back to the year.
    if (const QString refusal = YearEndCertificates::yearRefusal(year_->text()); !refusal.isEmpty()) {
        Messages::show(this, QMessageBox::Information, kCaption, refusal, QMessageBox::Ok);
        year_->setFocus();
        return;
    }
    // Ticks are set on a copy, mapped by index, so rows_ keeps its looked-up state.
    QList<YearEndCertificates::Row> rows = rows_;
    const QStringList ticked = list_->tickedKeys();
    for (int i = 0; i < rows.size(); ++i)
        rows[i].ticked = ticked.contains(QString::number(i));
    Session& session = desk().session();
    YearEndCertificates::fillPrint(session, rows,
                                   {year_->text(), parentName_->text(), parentNumber_->text(), relation_->text(), hoursPerDay_->text(),
                                    daysPerWeek_->text(), DojangRecord::name(session), Clock::today()});
    // Opens 납입증명.rpt as a preview titled 연말정산.
    ReportPrinter::run(this, session,
                       {QStringLiteral("납입증명.rpt"), QStringLiteral("연말정산"), ReportJob::connectionString(), ReportRequest::Preview, {}});
}
