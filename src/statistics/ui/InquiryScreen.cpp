/*
 * Shows Kukkiwon exam applicants for the 종합관리 screen, which has one page. The filter row, a print
 * choice and a read-only grid sit over a cached table that the screen owns. A look-up turns the
 * filters into a filter, loads the table, reloads the grid, and updates the found count and the
 * print button. Printing first asks for a refusal; if there is none, it opens the application form
 * with the listed rows. Double-clicking a row opens that member's card, and `loadPage` refills the
 * filter lists.
 */
#include "statistics/ui/InquiryScreen.h"

#include "datastore/CachedTable.h"
#include "datastore/DojangRecord.h"
#include "exams/KukkiwonApplicants.h"
#include "exams/KukkiwonExams.h"
#include "kit/KukkiwonFilters.h"
#include "members/ActiveTrainees.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;

namespace {
QList<Kit::Column> applicantColumns()
{
    // Every column is read-only, so the grid only displays.
    auto shown = [](const QString& field, const QString& caption, int width) {
        Kit::Column column = Kit::Column::text(field, caption, width);
        column.readOnly = true;
        return column;
    };
    // A list column: "1" shows as 선택 and "0" shows blank.
    Kit::Column tick = shown(QStringLiteral("선택"), QStringLiteral("선  택"), 50);
    tick.kind = Kit::Column::Kind::List;
    tick.list = {{QStringLiteral("1"), QStringLiteral("선택")}, {QStringLiteral("0"), QString()}};
    return {shown(QStringLiteral("회원번호"), QStringLiteral("회 원 번 호"), 80), shown(QStringLiteral("회원명"), QStringLiteral("이 름"), 70),
            shown(QStringLiteral("부명"), QStringLiteral("부"), 90), shown(QStringLiteral("급품명"), QStringLiteral("급"), 60),
            shown(QStringLiteral("심사명"), QStringLiteral("심 사 명"), 60), shown(QStringLiteral("생년월일"), QStringLiteral("생 년 월 일"), 85),
            shown(QStringLiteral("심사일자"), QStringLiteral("심 사 일 자"), 85), shown(QStringLiteral("응심번호"), QStringLiteral("응 심 번 호"), 80),
            shown(QStringLiteral("단증번호"), QStringLiteral("단 증 번 호"), 80), tick};
}
}

InquiryScreen::InquiryScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk), table_(std::make_unique<CachedTable>(desk.session(), CachedTable::Statements{}))
{
    setObjectName(QStringLiteral("InquiryScreen"));
    setWindowTitle(QStringLiteral("종합관리"));
    auto* layout = new QVBoxLayout(this);
    // The header's dojang label is not returned here; the constructor finds it later by its object
    // name.
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("종   합   관   리"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildKukkiwonPage(), QStringLiteral("국기원/심사신청서/접수증"));
    layout->addWidget(pages_, 1);

    toolbar_ = new Kit::ModeToolbar(this);
    btnPrint_ = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    // Entering, changing and deleting applicants come with the page's entry work.
    for (Button unused : {Button::New, Button::Edit, Button::Delete, Button::Ok, Button::Cancel})
        toolbar_->setUnused(unused);
    layout->addWidget(toolbar_);
    toolbar_->setHandlers(this, {.lookUp = [this] { btnQueryClick(); }});
    connect(btnPrint_, &QPushButton::clicked, this, &InquiryScreen::btnPrintClick);

    // The dojang name and headcount are read once, when the screen is built.
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
    });
}

InquiryScreen::~InquiryScreen() = default;

QWidget* InquiryScreen::buildKukkiwonPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet10"));
    auto* layout = new QVBoxLayout(page);
    filters_ = std::make_unique<KukkiwonFilters>(page, QStringLiteral("Kukkiwon"), 5);
    layout->addLayout(filters_->row);

    auto* printChoice = new QGroupBox(QStringLiteral("인쇄시"), page);
    auto* choices = new QHBoxLayout(printChoice);
    rdoApplication_ = new QRadioButton(QStringLiteral("심사신청서"), printChoice);
    rdoApplication_->setObjectName(QStringLiteral("rdoApplication"));
    rdoApplication_->setChecked(true);
    rdoReceipt_ = new QRadioButton(QStringLiteral("접수증"), printChoice);
    rdoReceipt_->setObjectName(QStringLiteral("rdoReceipt"));
    rdoReceipt_->setEnabled(false);   // the receipt list is not built yet
    rdoReceipt_->setToolTip(ScreenDoor::notReadyTip());
    choices->addWidget(rdoApplication_);
    choices->addWidget(rdoReceipt_);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(printChoice);
    choiceRow->addStretch(1);
    layout->addLayout(choiceRow);

    model_ = new Kit::TableModel(*table_, applicantColumns(), this);
    model_->setReadOnly(true);
    grdApplicants_ = new Kit::Grid(QStringLiteral("grdKukkiwon"), QStringLiteral("국기원 심사 응심자"), page);
    // The grid uses a read-only model and refuses new rows, so it only displays the listed rows.
    grdApplicants_->setEditable(model_);
    grdApplicants_->setAppendAllowed(false);
    grdApplicants_->verticalHeader()->hide();
    layout->addWidget(grdApplicants_, 1);
    connect(grdApplicants_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            desk_.opener().openMemberCard(table_->value(index.row(), QStringLiteral("회원번호")).toString());
    });
    return page;
}

void InquiryScreen::selectPage(int page)
{
    Q_UNUSED(page);   // page 10 is the only page built so far
    pages_->setCurrentIndex(0);
}

// The page-change handling: the lists are read afresh and the toolbar
// returns to the page's start; an opening with the busy cursor has its
// cursor restored by the opener once this returns.
void InquiryScreen::loadPage()
{
    guardedAction(this, [this] {
        Session& session = desk_.session();
        filters_->fill(session, KukkiwonExams::danGrades(session), KukkiwonApplicants::names(session));
    });
    // The look-up button is enabled even if filling the lists failed. The print button is enabled
    // only when rows are already listed.
    toolbar_->button(Button::Query)->setEnabled(true);
    btnPrint_->setEnabled(table_->rowCount() > 0);
}

void InquiryScreen::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter runs the look-up, but only while its button is enabled; every other key goes
    // to the base screen.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && toolbar_->button(Button::Query)->isEnabled()) {
        btnQueryClick();
        return;
    }
    WorkScreen::keyPressEvent(event);
}

void InquiryScreen::showFound()
{
    // Reloads before counting, so the grid and the found label agree.
    model_->reload();
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(table_->rowCount()));
    btnPrint_->setEnabled(table_->rowCount() > 0);
}

void InquiryScreen::btnQueryClick()
{
    // The division condition is built from column b.부별코드 and a parameter named "division".
    const KukkiwonApplicants::Filter filter{
        filters_->name->code(), filters_->division->condition(QStringLiteral("b.부별코드"), QStringLiteral("division")), filters_->grade->code(),
        filters_->exam->text(), filters_->examDate()};
    // If the load fails, the screen keeps its previous rows, count and print button.
    if (!guardedAction(this, [&] { KukkiwonApplicants::load(*table_, desk_.session(), filter); }))
        return;
    showFound();
    // An empty result still clears the grid and sets the count to 0 before the message appears.
    if (table_->rowCount() == 0)
        Messages::show(this, QMessageBox::Critical, QStringLiteral("종합관리"), QStringLiteral("조건에 맞는 자료가 없습니다."));
}

// The form gets the listed rows and their round as they are now: closing this
// screen or listing again later changes nothing on the form. The round is the
// rows' own exam number, so a number typed after the look-up cannot put a
// round on the form that none of its rows sat.
void InquiryScreen::btnPrintClick()
{
    const QList<KukkiwonApplicants::Applicant> rows = KukkiwonApplicants::listed(*table_);
    // The refusal is checked against both the typed exam number and the rows, and it can ask for
    // focus to move to the exam number field.
    if (const auto refusal = KukkiwonApplicants::printRefusal(filters_->exam->text(), rows)) {
        Messages::show(this, QMessageBox::Critical, refusal->caption, refusal->message);
        if (refusal->focusExamNumber)
            filters_->exam->setFocus();
        return;
    }
    // Only the application form is opened; with the receipt chosen, nothing happens.
    if (!rdoApplication_->isChecked())
        return;
    desk_.opener().open(QStringLiteral("KukkiwonApplicationScreen"),
                              {{QStringLiteral("applicants"), QVariant::fromValue(rows)},
                               {QStringLiteral("round"), QString::number(rows.first().examNumber)}});
}
