/*
 * Builds the fitness screen's widgets: a header with total and found counts, three tab pages, and
 * the mode toolbar with a print button, then wires their signals to the action methods. The
 * constructor builds the pages before the toolbar, fills the lists only once every combo, label
 * and the grid exist, and connects the tab change last. makeModel rebuilds the grid's columns from
 * the item headings, and its fixed column order is what the entry, edit and obesity code rely on.
 */
#include "fitness/ui/FitnessScreen.h"

#include "common/Clock.h"
#include "fitness/FitnessItems.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every date field starts on today.
Kit::DateField* dateField(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* field = new Kit::DateField(name, parent);
    field->setAccessibleName(accessibleName);
    field->setDate(Clock::today());
    // Width fits one digit more than a YYYY-MM-DD date, plus 14 pixels.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 14);
    return field;
}

}

FitnessScreen::FitnessScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk), table_(desk.session(), {})
{
    setObjectName(QStringLiteral("FitnessScreen"));
    setWindowTitle(QStringLiteral("체력측정"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->addTab(buildEntryPage(), QStringLiteral("측정 결과 입력/조회"));
    pageControl_->addTab(buildGraphPage(), QStringLiteral("측정 자료 그래프 출력"));
    pageControl_->addTab(buildSheetPage(), QStringLiteral("체력 측정표 인쇄"));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    // Comes after the tabs and toolbar: it fills the combos of all three pages, sets the header
    // labels and attaches the model to grid_.
    fillLists();
    // Connected after the tabs are added, so adding the first tab does not call loadPage.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    // Sets the opening button state; the model was already made read-only in makeModel.
    refreshButtons();
}

FitnessScreen::~FitnessScreen() = default;

void FitnessScreen::buildHeader(QVBoxLayout* layout)
{
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("체   력   측   정"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
}

QWidget* FitnessScreen::buildEntryPage()
{
    auto* page = new QWidget(pageControl_);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    comBu_ = new Kit::DivisionCombo(QStringLiteral("Com_bu"), page);
    comBu_->setAccessibleName(QStringLiteral("부 명"));
    inDateFrom_ = dateField(QStringLiteral("inDateFrom"), QStringLiteral("조회 기간 시작일"), page);
    inDateTo_ = dateField(QStringLiteral("inDateTo"), QStringLiteral("조회 기간 종료일"), page);
    inToday_ = dateField(QStringLiteral("inToday"), QStringLiteral("현재 일자"), page);
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), comBu_, page));
    auto* period = new QWidget(page);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->addWidget(new QLabel(QStringLiteral("조회 기간"), period));
    periodRow->addWidget(inDateFrom_);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), period));
    periodRow->addWidget(inDateTo_);
    head->addWidget(period);
    head->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자"), inToday_, page));
    head->addStretch(1);
    column->addLayout(head);
    buildGrid(page);
    column->addWidget(grid_, 1);
    return page;
}

void FitnessScreen::buildGrid(QWidget* page)
{
    grid_ = new Kit::Grid(QStringLiteral("DBGrid1"), QStringLiteral("측정 결과"), page);
    // Rows come only from a proposal or a look-up, never from appending in the grid.
    grid_->setAppendAllowed(false);
}

// Column Ann is headed by the item whose code is "Ann".
void FitnessScreen::makeModel(const QStringList& headings)
{
    // Four read-only fixed columns first, so the first item column is 4, as enter, edit and
    // cellChanged expect.
    QList<Kit::Column> columns{Kit::Column::text(QStringLiteral("회원번호"), QStringLiteral("회원번호"), 80),
                               Kit::Column::text(QStringLiteral("회원명"), QStringLiteral("회원명"), 56),
                               Kit::Column::text(QStringLiteral("부명"), QStringLiteral("부명"), 76),
                               Kit::Column::date(QStringLiteral("측정일자"), QStringLiteral("측정일자"), 78)};
    for (Kit::Column& c : columns)
        c.readOnly = true;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        columns << Kit::Column::decimal(FitnessItems::code(i), headings.value(i), 52);
    Kit::Column obesity = Kit::Column::decimal(QStringLiteral("비만도"), QStringLiteral("비만도"), 52);
    obesity.readOnly = true;   // worked out from height and weight
    // Obesity goes last, which is the column cellChanged refreshes.
    columns << obesity;
    model_ = std::make_unique<Kit::TableModel>(table_, columns);
    // Starts read-only; setEditing lifts this for Add and Change.
    model_->setReadOnly(true);
    grid_->setEditable(model_.get());
    connect(model_.get(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { cellChanged(topLeft.row(), topLeft.column()); });
}

QWidget* FitnessScreen::buildGraphPage()
{
    auto* page = new QWidget(pageControl_);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    comBu1_ = new Kit::DivisionCombo(QStringLiteral("com_bu1"), page);
    comBu1_->setAccessibleName(QStringLiteral("부 명"));
    dbcomName_ = new Kit::CodeCombo(QStringLiteral("dbcom_name"), page);
    dbcomName_->setMinimumWidth(110);
    dbcomSet_ = new Kit::CodeCombo(QStringLiteral("dbcom_set"), page);
    dbcomSet_->setMaxVisibleItems(12);
    dbcomSet_->setMinimumWidth(150);
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), comBu1_, page));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이  름"), dbcomName_, page));
    head->addWidget(ScreenKit::labelled(QStringLiteral("항  목  명"), dbcomSet_, page));
    head->addStretch(1);
    column->addLayout(head);
    chart_ = new QChartView(page);
    chart_->setObjectName(QStringLiteral("DBChart1"));
    chart_->setAccessibleName(QStringLiteral("측정 자료 그래프"));
    chart_->setRenderHint(QPainter::Antialiasing);
    column->addWidget(chart_, 1);
    // A new division on the graph page reloads the trainee list, except during a fill.
    connect(comBu1_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            fillTrainees();
    });
    // Choosing an item, or another trainee once an item is chosen, draws the graph.
    for (QComboBox* choice : {dbcomSet_, dbcomName_})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            // Both combos share one handler, and nothing is drawn until an item is chosen.
            if (!filling_ && !dbcomSet_->code().isEmpty())
                drawGraph();
        });
    return page;
}

QWidget* FitnessScreen::buildSheetPage()
{
    auto* page = new QWidget(pageControl_);
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    auto* head = new QHBoxLayout;
    comBu2_ = new Kit::DivisionCombo(QStringLiteral("com_bu2"), page);
    comBu2_->setAccessibleName(QStringLiteral("부 명"));
    indate2_ = dateField(QStringLiteral("indate2"), QStringLiteral("측정 일자"), page);
    auto* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("BitBtn4"), page);
    print->setAccessibleName(QStringLiteral("프린트"));
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), comBu2_, page));
    head->addWidget(ScreenKit::labelled(QStringLiteral("측정 일자"), indate2_, page));
    head->addWidget(print);
    head->addStretch(1);
    column->addLayout(head);
    column->addStretch(1);
    // The sheet page prints through its own button, apart from the toolbar's print.
    connect(print, &QPushButton::clicked, this, [this] { printSheet(); });
    return page;
}

void FitnessScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // This screen deletes nothing: its "삭     제" stays off.
    toolbar_->setUnused(Kit::ModeToolbar::Delete);
    btnPrint_ = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btn_Print"));
    // The width applies to every toolbar button, the added print button included.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(84);
    // Add runs enter, Change runs edit, and confirm and cancel both end in Browse.
    toolbar_->setHandlers(this, {.add = [this] { enter(); },
                                 .change = [this] { edit(); },
                                 .lookUp = [this] { lookUp(); },
                                 .confirm = [this] { confirm(); },
                                 .cancel = [this] { cancel(); }});
    connect(btnPrint_, &QPushButton::clicked, this, [this] { printResults(); });
    layout->addWidget(toolbar_);
}
