/*
 * Collects a division, a school year, an exam date and a kyu-first or poom-first order, and prints
 * the score sheet from them. print() builds a ScoreSheet::Search from the widgets, lets
 * ScoreSheet::fill prepare it in the session and then runs the report as a preview or straight to
 * the printer. The combos are filled from the session after the widgets exist.
 */
#include "exams/ui/ScoreSheetScreen.h"

#include "common/Clock.h"
#include "exams/ScoreSheet.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ScoreSheetScreen::ScoreSheetScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("심사 채점표 인쇄"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("심사 채점표 인쇄"), this));
    auto* form = new QFormLayout;
    division_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), this);
    schoolYear_ = new Kit::SchoolYearCombo(QStringLiteral("cboSchoolYear"), this);
    examDate_ = new Kit::DateField(QStringLiteral("dtpExamDate"), this);
    examDate_->setDate(Clock::today());
    form->addRow(ScreenKit::label(QStringLiteral("부       별:"), division_, this), division_);
    form->addRow(ScreenKit::label(QStringLiteral("학  년  별:"), schoolYear_, this), schoolYear_);
    form->addRow(ScreenKit::label(QStringLiteral("심사일자 :"), examDate_, this), examDate_);
    auto* orders = new QHBoxLayout;
    // The group keeps the two order buttons exclusive; kyu-first starts checked.
    auto* group = new QButtonGroup(this);
    kyuFirst_ = new QRadioButton(QStringLiteral("유급자순"), this);
    kyuFirst_->setObjectName(QStringLiteral("rdoKyuFirst"));
    poomFirst_ = new QRadioButton(QStringLiteral("유품자순"), this);
    poomFirst_->setObjectName(QStringLiteral("rdoPoomFirst"));
    group->addButton(kyuFirst_);
    group->addButton(poomFirst_);
    kyuFirst_->setChecked(true);
    orders->addWidget(kyuFirst_);
    orders->addWidget(poomFirst_);
    form->addRow(orders);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    QPushButton* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    QPushButton* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    layout->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(true); }); });
    connect(print, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(false); }); });
    // If filling fails the screen still opens, with the combos left unfilled.
    guardedAction(this, [this] {
        division_->fill(desk_.session());
        schoolYear_->fill(desk_.session());
    });
}

void ScoreSheetScreen::print(bool preview)
{
    Session& session = desk_.session();
    ScoreSheet::Search search;
    search.examDate = examDate_->date();
    // Poom-first only when its button is checked; otherwise kyu-first.
    search.order = poomFirst_->isChecked() ? ScoreSheet::Order::PoomFirst : ScoreSheet::Order::KyuFirst;
    search.division = division_->condition(QStringLiteral("a.부별코드"), QStringLiteral("division"));
    // Each condition names its column under alias a. and its own parameter name.
    search.schoolYear = schoolYear_->condition(QStringLiteral("a.학년"), QStringLiteral("schoolyear"));
    // If fill throws, the guardedAction around print() stops before any report opens.
    ScoreSheet::fill(session, search);
    ReportPrinter::run(this, session,
                       {ScoreSheet::kTemplate, QStringLiteral("심사채점표"), ReportJob::connectionString(),
                        preview ? ReportRequest::Preview : ReportRequest::Printer, {}});
}
