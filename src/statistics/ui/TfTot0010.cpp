/*
 * Builds the "종합관리" screen with a single Kukkiwon exam tab: a filter row, a print-choice box and a
 * read-only applicant grid, with the grid's model reading from the screen's own CachedTable.
 * loadPage refills the filter lists. A query, started from the Query button or from Enter, builds
 * a filter from those widgets, loads matching applicants into the table and then calls showFound
 * to refresh the grid, the found count and the print button. Printing reads the same table and
 * passes its rows to the form screen. The table is the state that the model, the double-click
 * handler and printing all share.
 */
#include "statistics/ui/TfTot0010.h"

#include "datastore/CachedTable.h"
#include "datastore/DojangRecord.h"
#include "exams/KukkiwonApplicants.h"
#include "exams/ui/KukkiwonFilters.h"
#include "members/ActiveTrainees.h"
#include "shell/CommandMap.h"
#include "shell/ui/ActionGuard.h"
#include "shell/ui/KitCombos.h"
#include "shell/ui/KitFields.h"
#include "shell/ui/KitGrid.h"
#include "shell/ui/KitTableModel.h"
#include "shell/ui/Messages.h"
#include "shell/ui/ScreenKit.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/TfMain.h"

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
// Every column is read-only. The last one is a list column that shows "선택" for the stored value
// "1" and a blank for "0", so only ticked rows display a word.
QList<Kit::Column> applicantColumns()
{
    auto shown = [](const QString& field, const QString& caption, int width) {
        Kit::Column column = Kit::Column::text(field, caption, width);
        column.readOnly = true;
        return column;
    };
    // The tick column is built through shown so that it is read-only like the others, and only
    // then turned into a list column.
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

// table_ is created in the initializer list, before the body runs; buildKukkiwonPage needs it
// there because it binds model_ to *table_.
TfTot0010::TfTot0010(TfMain& mainWindow, QWidget* parent)
    : WorkScreen(parent), mainWindow_(mainWindow), table_(std::make_unique<CachedTable>(mainWindow.session(), CachedTable::Statements{}))
{
    setObjectName(QStringLiteral("TfTot0010"));
    setWindowTitle(QStringLiteral("종합관리"));
    auto* layout = new QVBoxLayout(this);
    // countHeader adds the heading to the layout and returns its total and found labels, which are
    // kept so later queries can rewrite them.
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("종   합   관   리"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // This is the only tab, which is why selectPage always selects index 0.
    pages_->addTab(buildKukkiwonPage(), QStringLiteral("국기원/심사신청서/접수증"));
    layout->addWidget(pages_, 1);

    toolbar_ = new Kit::ModeToolbar(this);
    // Print sits just before Close. Of the mode buttons only Query and Close remain in use, and
    // toolbarClicked handles just those two.
    btnPrint_ = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    // Entering, changing and deleting applicants come with the page's entry work.
    for (Button unused : {Button::New, Button::Edit, Button::Delete, Button::Ok, Button::Cancel})
        toolbar_->setUnused(unused);
    layout->addWidget(toolbar_);
    connect(toolbar_, &Kit::ModeToolbar::clicked, this, &TfTot0010::toolbarClicked);
    connect(btnPrint_, &QPushButton::clicked, this, &TfTot0010::btnPrintClick);

    // The dojang label is not stored as a member; it is looked up by its object name. The total
    // count is that of active trainees, not of listed applicants.
    guardedAction(this, [this] {
        Session& session = mainWindow_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
    });
}

TfTot0010::~TfTot0010() = default;

QWidget* TfTot0010::buildKukkiwonPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet10"));
    auto* layout = new QVBoxLayout(page);
    // filters_ owns the filter widgets' helper object, while the widgets themselves are parented
    // to page; only their row layout is added here.
    filters_ = std::make_unique<KukkiwonFilters>(page, QStringLiteral("Kukkiwon"), 5);
    layout->addLayout(filters_->row);

    auto* printChoice = new QGroupBox(QStringLiteral("인쇄시"), page);
    auto* choices = new QHBoxLayout(printChoice);
    rdoApplication_ = new QRadioButton(QStringLiteral("심사신청서"), printChoice);
    rdoApplication_->setObjectName(QStringLiteral("rdoApplication"));
    // Application starts checked and Receipt is disabled, so Application stays the choice;
    // btnPrintClick does nothing when it is not checked.
    rdoApplication_->setChecked(true);
    rdoReceipt_ = new QRadioButton(QStringLiteral("접수증"), printChoice);
    rdoReceipt_->setObjectName(QStringLiteral("rdoReceipt"));
    rdoReceipt_->setEnabled(false);   // the receipt list is not built yet
    rdoReceipt_->setToolTip(ScreenOpener::notReadyTip());
    choices->addWidget(rdoApplication_);
    choices->addWidget(rdoReceipt_);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(printChoice);
    choiceRow->addStretch(1);
    layout->addLayout(choiceRow);

    // The model shares table_ with this screen. It displays whatever the last
    // KukkiwonApplicants::load left in the table once reload is called.
    model_ = new Kit::TableModel(*table_, applicantColumns(), this);
    model_->setReadOnly(true);
    grdApplicants_ = new Kit::Grid(QStringLiteral("grdKukkiwon"), QStringLiteral("국기원 심사 응심자"), page);
    grdApplicants_->setEditable(model_);
    grdApplicants_->setAppendAllowed(false);
    grdApplicants_->verticalHeader()->hide();
    layout->addWidget(grdApplicants_, 1);
    // The model row index is used as the table row, which assumes the two line up row for row. An
    // invalid index, such as a click on empty grid space, opens nothing.
    connect(grdApplicants_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            mainWindow_.opener().openMemberCard(table_->value(index.row(), QStringLiteral("회원번호")).toString());
    });
    return page;
}

void TfTot0010::selectPage(int page)
{
    // Every requested page number leads to the one tab.
    Q_UNUSED(page);   // page 10 is the only page built so far
    pages_->setCurrentIndex(0);
}

// The page-change handling: the lists are read afresh and the toolbar
// returns to the page's start; an opening with the busy cursor has its
// cursor restored by the opener once this returns.
void TfTot0010::loadPage()
{
    // The filter lists are filled from the applicants' names each time the page is shown, so the
    // name filter follows the current data.
    guardedAction(this, [this] {
        Session& session = mainWindow_.session();
        filters_->fill(session, KukkiwonApplicants::names(session));
    });
    toolbar_->button(Button::Query)->setEnabled(true);
    // The table keeps its rows across page changes, so printing stays available when an earlier
    // query found anyone.
    btnPrint_->setEnabled(table_->rowCount() > 0);
}

void TfTot0010::keyPressEvent(QKeyEvent* event)
{
    // Enter starts a query only while Query is enabled; in every other case the key goes to
    // WorkScreen unchanged.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && toolbar_->button(Button::Query)->isEnabled()) {
        btnQueryClick();
        return;
    }
    WorkScreen::keyPressEvent(event);
}

void TfTot0010::toolbarClicked(Button button)
{
    if (button == Button::Query)
        btnQueryClick();
    else if (button == Button::Close)
        ScreenKit::closeScreen(this);
}

// The model has to be reloaded after each load into table_, because the table is filled outside
// the model.
void TfTot0010::showFound()
{
    model_->reload();
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(table_->rowCount()));
    btnPrint_->setEnabled(table_->rowCount() > 0);
}

void TfTot0010::btnQueryClick()
{
    // The division filter is passed as a condition on the column b.부별코드, not as a code, unlike
    // name and grade.
    const KukkiwonApplicants::Filter filter{
        filters_->name->code(), filters_->division->condition(QStringLiteral("b.부별코드"), QStringLiteral("division")), filters_->grade->code(),
        filters_->exam->text(), filters_->examDate()};
    // When the guarded load reports failure, the grid, the count and the print button keep their
    // previous state.
    if (!guardedAction(this, [&] { KukkiwonApplicants::load(*table_, mainWindow_.session(), filter); }))
        return;
    showFound();
    // showFound has already run, so for an empty result the count reads 0 and print is disabled
    // before the message appears.
    if (table_->rowCount() == 0)
        Messages::show(this, QMessageBox::Critical, QStringLiteral("종합관리"), QStringLiteral("조건에 맞는 자료가 없습니다."));
}

// The form gets the listed rows and their round as they are now: closing this
// screen or listing again later changes nothing on the form. The round is the
// rows' own exam number, so a number typed after the look-up cannot put a
// round on the form that none of its rows sat.
void TfTot0010::btnPrintClick()
{
    const QList<KukkiwonApplicants::Applicant> rows = KukkiwonApplicants::listed(*table_);
    // printRefusal compares the exam number in the field with the listed rows. When it refuses, it
    // can also ask for focus to move to the exam number field so the user can correct it.
    if (const auto refusal = KukkiwonApplicants::printRefusal(filters_->exam->text(), rows)) {
        Messages::show(this, QMessageBox::Critical, refusal->caption, refusal->message);
        if (refusal->focusExamNumber)
            filters_->exam->setFocus();
        return;
    }
    if (!rdoApplication_->isChecked())
        return;
    // The form screen is resolved through CommandMap. The round is the first row's exam number,
    // converted to text.
    mainWindow_.opener().open(CommandMap::screen(QStringLiteral("TfPri4030")),
                              {{QStringLiteral("applicants"), QVariant::fromValue(rows)},
                               {QStringLiteral("round"), QString::number(rows.first().examNumber)}});
}
