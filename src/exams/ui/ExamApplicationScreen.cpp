/*
 * Lists the members applying for a promotion exam and prints the chosen application letter. The
 * constructor builds the exam inputs, a ticked list with hidden columns and the toolbar, then
 * loads the stored exam fields, memo, dojang name and total count. 조회 fills rows_ through list()
 * and mirrors them into the list, keyed by member number. 인쇄 checks the fee and the entered Form
 * through check(), then passes rows_ and the ticked keys to fillPrint and previews the template
 * that templateOf picks. rows_ is only filled by 조회, so print works on the last lookup.
 */
#include "exams/ui/ExamApplicationScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "documents/HomeLetters.h"
#include "exams/ui/ExamLetterFields.h"
#include "members/LeaveRestReturn.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimeEdit>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;
using namespace ExamApplication;

namespace {

// The shown columns, then the ones the print reads from the list.
const QStringList kHeaders{QStringLiteral(" 회원번호"), QStringLiteral("   회원명"), QStringLiteral("      부"),
                           QStringLiteral("     현급"), QStringLiteral("     학년"), QStringLiteral("     반"),
                           QStringLiteral("비고"),      QStringLiteral("응심급"),   QStringLiteral("응심급코드"),
                           QStringLiteral("출석률"),    QStringLiteral("승벌점"),   QStringLiteral("급품코드")};
// Columns from 응심급 on are filled for each row but not shown.
constexpr int kFirstHidden = 7;

}

ExamApplicationScreen::ExamApplicationScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("승급심사신청서 인쇄"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("승 급 심 사 신 청 서"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    layout->addWidget(buildInputs());
    list_ = new Kit::TickedList(QStringLiteral("lvList"), kHeaders, this);
    for (int column = kFirstHidden; column < kHeaders.size(); ++column)
        list_->setColumnHidden(column, true);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Column 0 holds the member number.
        desk_.opener().openMemberCard(item->text(0));
    });
    layout->addWidget(list_, 1);
    buildToolbar(layout);
    // load runs last because it fills widgets built above: exam_, memo_ and the count labels.
    guardedAction(this, [this] { load(); });
}

ExamApplicationScreen::~ExamApplicationScreen() = default;

void ExamApplicationScreen::load()
{
    Session& session = desk_.session();
    exam_->load(session);
    const QString memo = HomeLetters::read(session, HomeLetters::Kind::ExamApplication);
    // A memo of only blanks is shown as an empty box.
    memo_->setPlainText(memo.trimmed().isEmpty() ? QString() : memo);
    // The label is found by object name among the screen's children.
    findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
    lblTotal_->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(session, LeaveRestReturn::Count::NotLeft)));
}

QWidget* ExamApplicationScreen::buildInputs()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const QDate today = Clock::today();
    // ExamLetterFields places its fields in the grid; the fee and closing-date rows go at row 1,
    // columns 2 and 3.
    exam_ = std::make_unique<ExamLetterFields>(grid, box);
    fee_ = new Kit::NumberField(QStringLiteral("edtFee"), box);
    fee_->setDigitsShown(7);
    fee_->setValue(0);
    // The month takes 1-12 and the day 1-31; both start at today's date.
    closingMonth_ = new Kit::NumberField(QStringLiteral("msk_JumsuMM"), box, {1, 12}, QStringLiteral("0"));
    closingMonth_->setDigitsShown(2);
    closingMonth_->setValue(today.month());
    closingDay_ = new Kit::NumberField(QStringLiteral("msk_JumsuDD"), box, {1, 31}, QStringLiteral("0"));
    closingDay_->setDigitsShown(2);
    closingDay_->setValue(today.day());
    for (Kit::NumberField* closing : {closingMonth_, closingDay_})
        closing->setMaximumWidth(closing->minimumWidth() + 8);

    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(ScreenKit::label(QStringLiteral("심 사 비"), fee_, box));
    feeRow->addWidget(fee_);
    feeRow->addWidget(new QLabel(QStringLiteral("원"), box));
    feeRow->addStretch();
    grid->addLayout(feeRow, 1, 2);
    auto* closingRow = new QHBoxLayout;
    closingRow->addWidget(ScreenKit::label(QStringLiteral("접수일자"), closingMonth_, box));
    closingMonth_->setAccessibleName(QStringLiteral("접수월"));
    closingRow->addWidget(closingMonth_);
    closingRow->addWidget(new QLabel(QStringLiteral("월"), box));
    closingRow->addWidget(closingDay_);
    closingDay_->setAccessibleName(QStringLiteral("접수일"));
    closingRow->addWidget(new QLabel(QStringLiteral("일"), box));
    closingRow->addStretch();
    grid->addLayout(closingRow, 1, 3);

    memo_ = new QPlainTextEdit(box);
    memo_->setObjectName(QStringLiteral("sim_Main"));
    memo_->setToolTip(QStringLiteral("표시되어 있는 곳까지 세로로 10줄"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Ten lines fill the box to its lower edge: the edge is the mark.
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * kMemoLines + 12);
    // Every edit is cut back to the line limit.
    connect(memo_, &QPlainTextEdit::textChanged, this, &ExamApplicationScreen::keepTenLines);
    auto* memoBox = new QVBoxLayout;
    memoBox->setSpacing(1);
    memoBox->addWidget(ScreenKit::label(QStringLiteral(" 심사 내용 "), memo_, box));
    memoBox->addWidget(memo_);
    grid->addLayout(memoBox, 2, 0, 1, 3);
    grid->addWidget(buildChoices(box), 2, 3);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    return box;
}

QWidget* ExamApplicationScreen::buildChoices(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* designBox = new QGroupBox(QStringLiteral("양식"), box);
    auto* designColumn = new QVBoxLayout(designBox);
    designColumn->setContentsMargins(6, 2, 6, 2);
    designColumn->setSpacing(0);
    auto* designGroup = new QButtonGroup(designBox);
    const QStringList designNames{QStringLiteral("영역평가 신청서"), QStringLiteral("심사내용및 평가표"),
                                  QStringLiteral("심사채점및 결과평가"), QStringLiteral("영역별평가 및 안내문")};
    for (int i = 0; i < designNames.size(); ++i) {
        auto* radio = new QRadioButton(designNames[i], designBox);
        radio->setObjectName(QStringLiteral("rdoDesign%1").arg(i + 1));
        designGroup->addButton(radio);
        designColumn->addWidget(radio);
        // Radio order matches the Design values, since design() casts the index.
        designs_ << radio;
    }
    designs_.first()->setChecked(true);
    column->addWidget(designBox);

    auto* styleRow = new QHBoxLayout;
    auto* styleGroup = new QButtonGroup(box);
    formStyle_ = new QRadioButton(QStringLiteral("형식출력"), box);
    formStyle_->setObjectName(QStringLiteral("rdoForm"));
    formsStyle_ = new QRadioButton(QStringLiteral("Forms출력"), box);
    formsStyle_->setObjectName(QStringLiteral("rdoForms"));
    styleGroup->addButton(formStyle_);
    styleGroup->addButton(formsStyle_);
    formStyle_->setChecked(true);
    styleRow->addWidget(formStyle_);
    styleRow->addWidget(formsStyle_);
    column->addLayout(styleRow);
    withMerit_ = new QCheckBox(QStringLiteral("상벌 포함"), box);
    withMerit_->setObjectName(QStringLiteral("chkMerit"));
    withMerit_->setChecked(true);
    column->addWidget(withMerit_);
    column->addStretch();
    return box;
}

void ExamApplicationScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    for (Button unused : {Button::New, Button::Edit, Button::Delete, Button::Ok, Button::Cancel})
        toolbar_->setUnused(unused);
    // Of the mode buttons, only look-up is used; it runs query().
    toolbar_->setHandlers(this, {.lookUp = [this] { query(); }});
    QPushButton* printButton = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    // The width is also given to the added print button.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(78);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    layout->addWidget(toolbar_);
}

// Lines past the tenth are not printed, so they are not kept either.
void ExamApplicationScreen::keepTenLines()
{
    QTextDocument* document = memo_->document();
    if (document->blockCount() <= kMemoLines)
        return;
    // The cursor goes to the end of the last kept block and selects to the document end, so the
    // newline and every later line are removed; the removal fires textChanged again, which returns
    // at the count check.
    QTextCursor cursor(document->findBlockByNumber(kMemoLines - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

Design ExamApplicationScreen::design() const
{
    // The first checked design wins; with none checked, AreaEvaluation is used.
    for (int i = 0; i < designs_.size(); ++i)
        if (designs_[i]->isChecked())
            return Design(i);
    return Design::AreaEvaluation;
}

Form ExamApplicationScreen::form() const
{
    Form form;
    form.date = exam_->examDate->date();
    form.time = exam_->time->time();
    form.number = exam_->number->text();
    form.place = exam_->place->text();
    form.attire = exam_->attire->text();
    // An empty fee counts as 0.
    form.fee = fee_->value().value_or(0);
    form.closingMonth = closingMonth_->text();
    form.closingDay = closingDay_->text();
    form.memo = memo_->toPlainText();
    form.design = design();
    form.style = formsStyle_->isChecked() ? Style::Forms : Style::Form;
    return form;
}

QWidget* ExamApplicationScreen::fieldOf(Entry entry) const
{
    // Maps the entry that check() refused to the widget that takes focus; Date and None fall
    // through to the exam date field.
    switch (entry) {
    case Entry::ClosingMonth:
        return closingMonth_;
    case Entry::ClosingDay:
        return closingDay_;
    case Entry::Place:
        return exam_->place;
    case Entry::Attire:
        return exam_->attire;
    case Entry::Date:
    case Entry::None:
        break;
    }
    return exam_->examDate;
}

void ExamApplicationScreen::query()
{
    // The division condition is on a.부별코드 with parameter name "division"; the exam date and the
    // merit box go along with it.
    rows_ = list(desk_.session(), {exam_->division->condition(QStringLiteral("a.부별코드"), QStringLiteral("division")),
                                         exam_->examDate->date(), withMerit_->isChecked()});
    list_->clear();
    for (const Row& row : rows_)
        list_->addRow(row.number, {row.number, row.name, row.division, row.gradeName, row.schoolYear, row.className, QString(),
                                   row.appliedGrade, row.appliedGradeCode, QString::number(row.attendance),
                                   QString::number(row.merit), row.gradeCode});
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows_.size()));
}

void ExamApplicationScreen::print()
{
    // A blank fee is set to 0 before validation, so an empty box prints as 0.
    if (fee_->isBlank())
        fee_->setValue(0);
    if (!fee_->isValid()) {
        Messages::error(this, QStringLiteral("심사비를 숫자로 입력하세요."));
        fee_->setFocus();
        return;
    }
    const Form entered = form();
    // The form is checked before anything is written to Print.
    const Refusal refusal = check(entered);
    if (refusal.refused()) {
        Messages::error(this, refusal.message);
        fieldOf(refusal.entry)->setFocus();
        return;
    }
    guardedAction(this, [this, &entered] {
        Session& session = desk_.session();
        // rows_ comes from the last 조회; the ticked keys choose among those rows.
        fillPrint(session, rows_, list_->tickedKeys(), entered);
        const Template chosen = templateOf(entered.design, entered.style);
        ReportPrinter::run(this, session, {chosen.file, chosen.title, {}, ReportRequest::Preview, {}});
    });
}
