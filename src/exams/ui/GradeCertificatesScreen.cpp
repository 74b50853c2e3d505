/*
 * Lists active trainees filtered by name and division, lets the user tick rows, numbers the ticked
 * members through issue() and then previews the certificate report. The constructor builds the
 * widgets. It then fills the dojang label, the trainee total, the division combo, a name combo
 * without duplicates and the latest exam number from the session. btnQueryClick refills both the
 * list and listed_, the hash keyed by member number that btnIssueClick reads back for each ticked
 * key, so issuing works on the rows of the last query. Double-clicking a row opens that member's
 * card.
 */
#include "exams/ui/GradeCertificatesScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "datastore/RecordRules.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace GradeCertificates;
using ActiveTrainees::Trainee;
using Button = Kit::ModeToolbar::Button;

GradeCertificatesScreen::GradeCertificatesScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("GradeCertificatesScreen"));
    setWindowTitle(QStringLiteral("급증 발부"));
    build();
    // The date is set outside the guarded block, so it is filled even when loading from the
    // session fails.
    edtExamDate_->setDate(Clock::today());
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
        cboDivision_->fill(session);
        QList<CodeLists::Item> names;
        // seen keeps each name once even when two trainees share it; both code and text of an item
        // are the name, so cboName_->code() later hands a name, not a member number, to
        // ActiveTrainees::list.
        QStringList seen;
        for (const Trainee& t : ActiveTrainees::list(session, {}, QString(), ActiveTrainees::Order::ByDivisionAndGrade))
            if (!seen.contains(t.name)) {
                seen << t.name;
                names.append({t.name, t.name});
            }
        // The trainees arrive ordered by division and grade, so the names are sorted
        // alphabetically here; after the duplicate check no two items compare equal.
        std::sort(names.begin(), names.end(), [](const CodeLists::Item& a, const CodeLists::Item& b) { return a.text < b.text; });
        cboName_->fill(names);
        // The latest exam number is shown as text and sent back trimmed when issuing.
        edtExam_->setValue(QString::number(RecordRules::latestExamNumber(session)));
    });
}

void GradeCertificatesScreen::build()
{
    auto* layout = new QVBoxLayout(this);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("급 증 발 부"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;

    cboName_ = new Kit::CodeCombo(QStringLiteral("cboName"), this);
    cboDivision_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), this);
    edtExam_ = new Kit::TextField(QStringLiteral("edtExam"), this, 4);
    edtExam_->setMaximumWidth(60);
    edtExamDate_ = new Kit::DateField(QStringLiteral("edtExamDate"), this);
    rbFormatted_ = new QRadioButton(QStringLiteral("형식 출력"), this);
    rbFormatted_->setObjectName(QStringLiteral("rbFormatted"));
    // Formatted output is the default; btnIssueClick reads only rbFormatted_, and the two radio
    // buttons share a parent, so Qt keeps them exclusive.
    rbFormatted_->setChecked(true);
    auto* rbForms = new QRadioButton(QStringLiteral("Forms 출력"), this);
    rbForms->setObjectName(QStringLiteral("rbForms"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(ScreenKit::labelled(QStringLiteral("개    인"), cboName_, this));
    filters->addWidget(ScreenKit::labelled(QStringLiteral("부    별"), cboDivision_, this));
    filters->addStretch(1);
    layout->addLayout(filters);
    auto* exam = new QHBoxLayout;
    exam->addWidget(ScreenKit::labelled(QStringLiteral("심 사 명"), edtExam_, this));
    exam->addWidget(new QLabel(QStringLiteral("회"), this));
    exam->addWidget(ScreenKit::labelled(QStringLiteral("심 사 일 자"), edtExamDate_, this));
    exam->addWidget(rbFormatted_);
    exam->addWidget(rbForms);
    exam->addStretch(1);
    layout->addLayout(exam);

    lvList_ = new Kit::TickedList(QStringLiteral("lvList"),
                                  {QStringLiteral("   회원번호"), QStringLiteral("   회원명"), QStringLiteral("   부"), QStringLiteral("현급"),
                                   QStringLiteral("  생년월일"), QStringLiteral("   학년"), QStringLiteral("   반"), QStringLiteral("비고")},
                                  this);
    lvList_->setAccessibleName(QStringLiteral("급증 발부 명단"));
    layout->addWidget(lvList_, 1);

    auto* toolbar = new Kit::ModeToolbar(this);
    // New, Edit and Delete are marked unused; only the look-up handler is wired below.
    for (Button unused : {Button::New, Button::Edit, Button::Delete})
        toolbar->setUnused(unused);
    QPushButton* issue = toolbar->addBeforeClose(QStringLiteral("발     부"), QStringLiteral("btnIssue"));
    layout->addWidget(toolbar);

    toolbar->setHandlers(this, {.lookUp = [this] { btnQueryClick(); }});
    connect(issue, &QPushButton::clicked, this, &GradeCertificatesScreen::btnIssueClick);
    connect(lvList_, &QTreeWidget::itemDoubleClicked, this, &GradeCertificatesScreen::openCard);
}

void GradeCertificatesScreen::btnQueryClick()
{
    guardedAction(this, [this] {
        // The division condition uses the column a.부별코드 and the parameter name "division".
        const SqlCondition division = cboDivision_->condition(QStringLiteral("a.부별코드"), QStringLiteral("division"));
        const QList<Trainee> found = ActiveTrainees::list(desk_.session(), division, cboName_->code(), ActiveTrainees::Order::ByDivisionAndGrade);
        // The list and listed_ are cleared together so no member number from an earlier query can
        // be ticked and looked up.
        lvList_->clear();
        listed_.clear();
        for (const Trainee& t : found) {
            lvList_->addRow(t.number, {t.number, t.name, t.division, t.grade, t.birthDate, t.schoolYear, t.schoolClass, QString()});
            // Only name, grade and birth date are kept, keyed by the same member number that is
            // the row's key.
            listed_.insert(t.number, {t.name, t.grade, t.birthDate});
        }
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(found.size()));
    });
}

// The engine's message ends a failed numbering; no preview follows, so an
// empty page never passes for issued certificates.
void GradeCertificatesScreen::btnIssueClick()
{
    QList<Ticked> ticked;
    for (const QString& number : lvList_->tickedKeys())
        ticked << listed_.value(number);
    // With nothing ticked the method returns without a message.
    if (ticked.isEmpty())
        return;
    // An invalid exam date falls back to today.
    const QDate examDate = edtExamDate_->date().isValid() ? edtExamDate_->date() : Clock::today();
    const bool issued = guardedAction(this, QStringLiteral("급증을 발부하지 못했습니다."), [&] {
        issue(desk_.session(), ticked, edtExam_->text().trimmed(), examDate);
    });
    // A failed numbering returns here, before any report is started.
    if (!issued)
        return;
    // The template depends on the formatted/Forms choice; the report always opens as a preview.
    ReportPrinter::run(this, desk_.session(),
                       {certificateTemplate(rbFormatted_->isChecked()), QStringLiteral("급증발부"), ReportJob::connectionString(),
                        ReportRequest::Preview, {}});
}

void GradeCertificatesScreen::openCard()
{
    // currentKey() is the member number given to addRow.
    desk_.opener().openMemberCard(lvList_->currentKey());
}
