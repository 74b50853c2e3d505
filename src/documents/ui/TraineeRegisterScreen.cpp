/*
 * Lists the trainees returned by trainees() for a division, school year and grade range in a
 * read-only grid, and prints them as a register headed by an event name. The constructor loads the
 * grade items, builds the widgets, then fills the header labels and combos; connection_ is read
 * once here and passed to the report. Look-up replaces listed_ and the grid rows in one step.
 * Printing writes listed_ through fill() and, only if that succeeds, previews the template.
 * Double-clicking a row opens the member card for the number in column 0.
 */
#include "documents/ui/TraineeRegisterScreen.h"

#include "datastore/DojangRecord.h"
#include "members/ActiveTrainees.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace TraineeRegister;
using Button = Kit::ModeToolbar::Button;

namespace {
QStandardItem* cell(const QString& text)
{
    // Every cell is made non-editable, so the grid only displays.
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}
}

TraineeRegisterScreen::TraineeRegisterScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk), connection_(ReportJob::connectionString())
{
    setObjectName(QStringLiteral("TraineeRegisterScreen"));
    setWindowTitle(QStringLiteral("수련생 명부"));
    QStringList grades;
    // The first grade item is dropped, and both grade combos get what is left. If loading fails,
    // both combos start empty.
    guardedAction(this, [&] { grades = gradeItems(desk_.session()).mid(1); });
    build(grades);
    // This runs after build(), because it fills widgets that build() creates.
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
        cboDivision_->fill(session);
        cboSchoolYear_->fill(session);
    });
}

void TraineeRegisterScreen::build(const QStringList& gradeItems)
{
    auto* layout = new QVBoxLayout(this);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("수 련 생 명 부"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;

    cboDivision_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), this, 6);
    cboSchoolYear_ = new Kit::SchoolYearCombo(QStringLiteral("cboSchoolYear"), this);
    // Both ends of the range use the same list, and the pair is read as text by gradeCondition().
    cboGradeFrom_ = new Kit::ChoiceCombo(QStringLiteral("cboGradeFrom"), gradeItems, this);
    cboGradeTo_ = new Kit::ChoiceCombo(QStringLiteral("cboGradeTo"), gradeItems, this);
    edtEvent_ = new Kit::TextField(QStringLiteral("edtEvent"), this, 50);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ScreenKit::labelled(QStringLiteral("부  별"), cboDivision_, this));
    filters->addWidget(ScreenKit::labelled(QStringLiteral("학  년"), cboSchoolYear_, this));
    filters->addWidget(ScreenKit::labelled(QStringLiteral("급   품"), cboGradeFrom_, this));
    filters->addWidget(new QLabel(QStringLiteral("~"), this));
    filters->addWidget(cboGradeTo_);
    filters->addStretch(1);
    cboGradeTo_->setAccessibleName(QStringLiteral("급품 끝"));
    // Each pointer is cast to QComboBox so the initializer list has a single element type.
    for (QComboBox* combo : {static_cast<QComboBox*>(cboDivision_), static_cast<QComboBox*>(cboGradeFrom_),
                             static_cast<QComboBox*>(cboGradeTo_)})
        combo->setMinimumWidth(130);
    layout->addLayout(filters);
    auto* eventRow = new QHBoxLayout;
    eventRow->addWidget(ScreenKit::labelled(QStringLiteral("행 사 명"), edtEvent_, this));
    eventRow->addStretch(1);
    layout->addLayout(eventRow);

    // There are seven columns to match the seven headers; the last one, 비고, gets an empty cell for
    // every row.
    list_ = new QStandardItemModel(0, 7, this);
    list_->setHorizontalHeaderLabels({QStringLiteral("   회원번호"), QStringLiteral("       부"), QStringLiteral("    이 름"),
                                      QStringLiteral("    현 급"), QStringLiteral(" 전화 번호"), QStringLiteral("  학 년"),
                                      QStringLiteral("비고")});
    grdList_ = new Kit::Grid(QStringLiteral("grdList"), QStringLiteral("수련생 명단"), this);
    grdList_->setReadOnly(list_);
    grdList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList_->verticalHeader()->hide();
    grdList_->horizontalHeader()->setStretchLastSection(true);
    // Column 1 holds the division name and is widened to 150.
    grdList_->setColumnWidth(1, 150);
    layout->addWidget(grdList_, 1);

    toolbar_ = new Kit::ModeToolbar(this);
    for (Button unused : {Button::New, Button::Edit, Button::Delete})
        toolbar_->setUnused(unused);
    QPushButton* print = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    layout->addWidget(toolbar_);

    toolbar_->setHandlers(this, {.lookUp = [this] { btnQueryClick(); }});
    connect(print, &QPushButton::clicked, this, &TraineeRegisterScreen::btnPrintClick);
    connect(grdList_, &QAbstractItemView::doubleClicked, this, &TraineeRegisterScreen::openCard);
}

void TraineeRegisterScreen::btnQueryClick()
{
    guardedAction(this, [this] {
        // The three conditions are built from the current combo values; the grade range is passed
        // as the two combo texts.
        listed_ = trainees(desk_.session(), cboDivision_->condition(QStringLiteral("a.부별코드"), QStringLiteral("division")),
                           cboSchoolYear_->condition(QStringLiteral("a.학년"), QStringLiteral("schoolYear")),
                           gradeCondition(cboGradeFrom_->currentText(), cboGradeTo_->currentText()));
        // All old rows are removed before appending, so grid row i always shows listed_[i].
        list_->removeRows(0, list_->rowCount());
        for (const Trainee& t : listed_)
            list_->appendRow({cell(t.number), cell(t.division), cell(t.name), cell(t.grade), cell(t.telephone), cell(t.schoolYear), cell(QString())});
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(listed_.size()));
    });
}

void TraineeRegisterScreen::btnPrintClick()
{
    // This prints the list from the last look-up. The division text and event name are read now,
    // at print time.
    if (!guardedAction(this, [this] { fill(desk_.session(), listed_, cboDivision_->currentText(), edtEvent_->text()); }))
        return;
    // The connection string captured at construction goes with the report request.
    ReportPrinter::run(this, desk_.session(), {kTemplate, QStringLiteral("수련생명부"), connection_, ReportRequest::Preview, {}});
}

void TraineeRegisterScreen::openCard(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Column 0 holds the member number whichever cell was clicked.
    const QString number = list_->item(index.row(), 0)->text();
    desk_.opener().openMemberCard(number);
}
