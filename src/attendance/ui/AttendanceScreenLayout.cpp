/*
 * Builds the attendance screen's widgets and wires them to the behaviour in the other two files.
 * The screen has a count header and four tabs, each a filter row above a grid, and a mode toolbar
 * with 발부 and E-mail통보 added. Each page's widgets are recorded in filters_[page], and the
 * page-specific fields are kept in members, such as the status choice and the award remark. The
 * order of construction matters: the lists are filled before the pages are built, every page is
 * built before the division combos are filled, and signals are connected only after the starting
 * tab is set.
 */
#include "attendance/ui/AttendanceScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "members/LeaveRestReturn.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Tab titles, also used as grid titles, indexed by PageIndex.
const char* const kPageNames[] = {"결석자 입력", "일일 결석자", "결석현황 월간확인/결석일수별 현황", "개근상 대상자 검색/발부"};

// Any day of a month becomes day 1 of the same month and year; this is the default start of pages
// 3 and 4.
QDate firstOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}
}

AttendanceScreen::AttendanceScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk), entry_(desk.session())
{
    setWindowTitle(QStringLiteral("출석 관리"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("출   석   관   리"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    // Runs after countHeader because it writes to lblTotal_. It must run before the pages are
    // built because buildEntryGrid copies reasons_ into the reason column.
    fillLists();
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    for (int page = 0; page < PageCount; ++page)
        pageControl_->addTab(buildPage(page), QString::fromUtf8(kPageNames[page]));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    // Each division combo is filled under its own guardedAction, after buildPage has created all
    // four.
    for (Filters& f : filters_)
        guardedAction(this, [&] { f.division->fill(desk_.session()); });
    // The screen opens on page 2. The index is set before currentChanged is connected, so this
    // change does not call loadPage; the explicit call below does that once, with every widget in
    // place.
    pageControl_->setCurrentIndex(DailyPage);
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    connect(&desk_.opener(), &ScreenDoor::availabilityChanged, this, [this] { refreshButtons(); });
    loadPage();
}

void AttendanceScreen::fillLists()
{
    guardedAction(this, [this] {
        // All under one guard: the absence reasons for the entry grid, the dojang name into
        // lblDojang, and the number of members not left into the total label. dojangName later
        // reads the dojang name back for the printouts.
        reasons_ = AbsenceEntry::reasonEntries(desk_.session());
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(desk_.session()));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(desk_.session(), LeaveRestReturn::Count::NotLeft)));
    });
}

QWidget* AttendanceScreen::buildPage(int index)
{
    auto* widget = new QWidget(pageControl_);
    // Object names run from TabSheet1 to TabSheet4.
    widget->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(buildFilterRow(index, widget));
    switch (index) {
    case EntryPage:
        buildEntryGrid(column, widget);
        break;
    case DailyPage:
        // Each list model is created before buildListGrid, because that method picks its model by
        // page.
        dailyModel_ = new QStandardItemModel(widget);
        buildListGrid(index,
                      {QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부  명"), QStringLiteral("입관 일자"),
                       QStringLiteral("  전화번호"), QStringLiteral("    수련비 미납월"), QStringLiteral(" 결석 일자"),
                       QStringLiteral("      사유"), QStringLiteral("   비고"), QStringLiteral("조회-이메일"),
                       QStringLiteral("조회-핸드폰번호")},
                      column, widget);
        break;
    case StatusPage:
        // The status page puts its 결석일수/전체현황 row between the filter row and the grid.
        column->addWidget(buildStatusChoice(widget));
        statusModel_ = new QStandardItemModel(widget);
        buildListGrid(index,
                      {QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부  명"), QStringLiteral("입관 일자"),
                       QStringLiteral("전화번호"), QStringLiteral("수련비 미납월"), QStringLiteral("결 석 일 자")},
                      column, widget);
        break;
    default:
        awardModel_ = new QStandardItemModel(widget);
        buildListGrid(index,
                      {QStringLiteral("회원 번호"), QStringLiteral("회원명"), QStringLiteral("성별"), QStringLiteral("생년월일"),
                       QStringLiteral("양/음"), QStringLiteral("입관일"), QStringLiteral("부  명"), QStringLiteral("현  품")},
                      column, widget);
    }
    return widget;
}

// Dates, division and name, then the page's own choices.
QWidget* AttendanceScreen::buildFilterRow(int index, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    Filters& f = filters_[index];
    const QString suffix = QString::number(index + 1);
    const QDate today = Clock::today();
    // Pages 3 and 4 lead with a 현재 일자 field. Page 3 passes it as the status search's reference
    // date, and page 4 hands it to the award screen as 현재일자.
    if (index == StatusPage) {
        statusToday_ = new Kit::DateField(QStringLiteral("dtpToday3"), box);
        statusToday_->setDate(today);
        row->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자"), statusToday_, box));
    } else if (index == AwardPage) {
        awardToday_ = new Kit::DateField(QStringLiteral("dtpToday4"), box);
        awardToday_->setDate(today);
        row->addWidget(ScreenKit::labelled(QStringLiteral("현재 일자"), awardToday_, box));
    }
    f.from = new Kit::DateField(QStringLiteral("dtpFrom") + suffix, box);
    f.to = new Kit::DateField(QStringLiteral("dtpTo") + suffix, box);
    // Pages 3 and 4 open on the current month up to today; pages 1 and 2 open on today alone.
    f.from->setDate(index >= StatusPage ? firstOfMonth(today) : today);
    f.to->setDate(today);
    const QString period = index == EntryPage ? QStringLiteral("결석 일자") : QStringLiteral("조회 기간");
    row->addWidget(ScreenKit::labelled(period, f.from, box));
    // The end field has no label of its own, so its accessible name is built from the period
    // label, such as "조회 기간 끝".
    f.to->setAccessibleName(period + QStringLiteral(" 끝"));
    row->addWidget(new QLabel(QStringLiteral("~"), box));
    row->addWidget(f.to);
    f.division = new Kit::DivisionCombo(QStringLiteral("cboDivision") + suffix, box);
    row->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), f.division, box));
    f.name = new QLineEdit(box);
    f.name->setObjectName(QStringLiteral("edtName") + suffix);
    f.name->setMaxLength(10);
    f.name->setMaximumWidth(70);
    row->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), f.name, box));
    row->addStretch(1);
    // A date's width is measured from sample text plus 12 pixels. It is set on every date field in
    // this row, including the 현재 일자 field.
    const int dateWidth = f.from->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 12;
    for (Kit::DateField* field : box->findChildren<Kit::DateField*>())
        field->setMinimumWidth(dateWidth);
    return box;
}

void AttendanceScreen::buildEntryGrid(QVBoxLayout* column, QWidget* page)
{
    // The column order fixes the constants in AttendanceScreen.cpp: seven read-only columns, then
    // reason at 7, remark at 8 and day at 9. Moving a column means changing those constants too.
    Kit::Column reason = Kit::Column::choice(QStringLiteral("사유"), QStringLiteral("결석 사유"), 130, reasons_);
    const Kit::Column remark =
        Kit::Column::phrases(QStringLiteral("비고"), QStringLiteral("비고"), 90, 255, AbsenceEntry::remarkChoices());
    auto shown = [](const QString& field, const QString& caption, int width) {
        Kit::Column c = Kit::Column::text(field, caption, width);
        c.readOnly = true;
        return c;
    };
    // The day cannot be typed in; it changes through AbsenceEntry::reasonChosen, which entryEdited
    // calls.
    Kit::Column day = Kit::Column::date(QStringLiteral("결석일자"), QStringLiteral("결석 일자"), 80);
    day.readOnly = true;
    entryModel_ = new Kit::TableModel(entry_.table(),
                                      {shown(QStringLiteral("회원번호"), QStringLiteral("회원번호"), 78),
                                       shown(QStringLiteral("회원명"), QStringLiteral("회원명"), 60),
                                       shown(QStringLiteral("부명"), QStringLiteral("부  명"), 90),
                                       shown(QStringLiteral("학년"), QStringLiteral("학년"), 50),
                                       shown(QStringLiteral("반"), QStringLiteral("반"), 30),
                                       shown(QStringLiteral("급품명"), QStringLiteral("급  품"), 50),
                                       shown(QStringLiteral("전화번호"), QStringLiteral("전화번호"), 70), reason, remark, day},
                                      page);
    // The model starts read-only, and setEditing unlocks it for the edit mode.
    entryModel_->setReadOnly(true);
    Kit::Grid* grid = new Kit::Grid(QStringLiteral("DBGrid1"), QString::fromUtf8(kPageNames[EntryPage]), page);
    grid->setEditable(entryModel_);
    // Appending is off, so rows come only from buildDay or lookUp.
    grid->setAppendAllowed(false);
    filters_[EntryPage].grid = grid;
    // Only the top-left index is passed, so entryEdited sees the first changed cell of each
    // change.
    connect(entryModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { entryEdited(topLeft); });
    column->addWidget(grid, 1);
}

Kit::Grid* AttendanceScreen::buildListGrid(int page, const QStringList& headers, QVBoxLayout* column, QWidget* parent)
{
    // The page index picks the model, and any page other than 2 or 3 gets the award model.
    auto* model = page == DailyPage ? dailyModel_ : page == StatusPage ? statusModel_ : awardModel_;
    model->setHorizontalHeaderLabels(headers);
    auto* grid = new Kit::Grid(QStringLiteral("lvList%1").arg(page + 1), QString::fromUtf8(kPageNames[page]), parent);
    grid->setReadOnly(model);
    // Edit triggers are off, so a double-click reaches openCard instead of opening a cell editor.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, page](const QModelIndex& index) { openCard(page, index); });
    filters_[page].grid = grid;
    if (page == AwardPage)
        column->addWidget(buildAwardFields(parent));
    column->addWidget(grid, 1);
    return grid;
}

QWidget* AttendanceScreen::buildStatusChoice(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    byDays_ = new QRadioButton(QStringLiteral("결석일수"), box);
    byDays_->setObjectName(QStringLiteral("rdoDays"));
    // 결석일수 is the default choice, with a count of 0. The two buttons share a parent, so Qt keeps
    // them mutually exclusive.
    byDays_->setChecked(true);
    everyone_ = new QRadioButton(QStringLiteral("전체현황"), box);
    everyone_->setObjectName(QStringLiteral("rdoAll"));
    // The count accepts whole numbers from 0 to 99 and shows "0" when empty.
    days_ = new Kit::NumberField(QStringLiteral("edtDays"), box, FieldText::WholeRange{0, 99}, QStringLiteral("0"));
    days_->setAccessibleName(QStringLiteral("결석일수"));
    days_->setValue(0);
    days_->setMaximumWidth(32);
    // Every text change goes through keepDaysFilled, which refills an emptied field.
    connect(days_, &QLineEdit::textChanged, this, [this] { keepDaysFilled(); });
    row->addWidget(byDays_);
    row->addWidget(days_);
    row->addSpacing(12);
    row->addWidget(everyone_);
    row->addStretch(1);
    return box;
}

QWidget* AttendanceScreen::buildAwardFields(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Up to 255 characters; openAwards passes this text to the award screen as 비고.
    awardRemark_ = new Kit::TextField(QStringLiteral("edtRemark"), box, 255);
    row->addWidget(ScreenKit::labelled(QStringLiteral("비고"), awardRemark_, box), 1);
    return box;
}

void AttendanceScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // Maps the toolbar's standard buttons to the entry and query methods; refreshButtons decides
    // which of them are enabled.
    toolbar_->setHandlers(this, {.add = [this] { enterDay(); },
                                 .change = [this] { editEntry(); },
                                 .remove = [this] { deleteEntry(); },
                                 .lookUp = [this] { query(); },
                                 .confirm = [this] { confirmEntries(); },
                                 .cancel = [this] { cancelEntries(); }});
    btnIssue_ = toolbar_->addBeforeClose(QStringLiteral("발     부"), QStringLiteral("btnIssue"));
    connect(btnIssue_, &QPushButton::clicked, this, [this] { issue(); });
    // "E-mail통보" belongs to page 2.
    btnEmail_ = toolbar_->addBeforeClose(QStringLiteral("E-mail통보"), QStringLiteral("btnEmail"));
    connect(btnEmail_, &QPushButton::clicked, this, [this] { writeNotice(); });
    // Every toolbar button, standard or added, gets the same 78-pixel minimum width.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(78);
    layout->addWidget(toolbar_);
}
