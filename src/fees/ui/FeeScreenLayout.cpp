/*
 * Builds the fee screen: the header counts, the lock panel, the tab control with one widget per
 * page, then the toolbar. The order matters. Every page must exist before fillSelectors hands out
 * names, and loadPage and applyLock run last, so the buttons and the lock state apply to the
 * finished screen. The register page is built here in full; the other pages are created and wired
 * to the screen's count label and button refresh.
 */
#include "fees/ui/FeeScreen.h"

#include "fees/ui/FeeMonthPage.h"
#include "fees/ui/FeeUnpaidPage.h"
#include "fees/ui/FeeReceiptPage.h"
#include "fees/ui/FeeSettlementPage.h"
#include "fees/ui/FeeYearEndPage.h"

#include "common/Clock.h"
#include "datastore/ScreenLock.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/LockPanel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tab captions in PageIndex order; the array needs PageCount entries.
const char* const kPageNames[] = {"납부등록/조회", "당월 납부 현황", "미납현황/납부 통지서",
                                  "영수증 발부",   "수련비 정산",    "연말정산/세무서"};

}

FeeScreen::FeeScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("FeeScreen"));
    setWindowTitle(QStringLiteral("수련비"));
    resize(788, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    buildLockPanel(layout);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // buildPage fills pages_ as it goes, so each tab index equals its PageIndex.
    for (int page = 0; page < PageCount; ++page)
        pageControl_->addTab(buildPage(page), QString::fromUtf8(kPageNames[page]));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    // The names go out only now that every page exists.
    fillSelectors();
    // Connected only after the tabs are added, so adding them calls no loadPage; the call below
    // then loads the first page once.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    loadPage();
    // While locked, applyLock turns off the whole toolbar and page control, over the button states
    // loadPage just set.
    applyLock();
}

void FeeScreen::buildHeader(QVBoxLayout* layout)
{
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("수   련   비"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
}

void FeeScreen::buildLockPanel(QVBoxLayout* layout)
{
    lockPanel_ = new Kit::LockPanel(ScreenLock::feeScreen(), desk_.session(), this);
    // Unlocking re-enables the screen and resets the buttons by page and mode.
    connect(lockPanel_, &Kit::LockPanel::unlocked, this, &FeeScreen::unlock);
    layout->addWidget(lockPanel_);
}

// The register is the screen's own page: its period, selectors and working
// list; every later page is a FeePage with its own.
QWidget* FeeScreen::buildPage(int index)
{
    switch (index) {
    case MonthPage:
        // Each page is stored at its index and connected before the tab control takes it.
        connectPage(pages_[index] = new FeeMonthPage(desk_, pageControl_));
        return pages_[index];
    case UnpaidPage:
        connectPage(pages_[index] = new FeeUnpaidPage(desk_, pageControl_));
        return pages_[index];
    case ReceiptPage:
        connectPage(pages_[index] = new FeeReceiptPage(desk_, pageControl_));
        return pages_[index];
    case SettlementPage:
        connectPage(pages_[index] = new FeeSettlementPage(desk_, pageControl_));
        return pages_[index];
    case YearEndPage:
        connectPage(pages_[index] = new FeeYearEndPage(desk_, pageControl_));
        return pages_[index];
    // Only RegisterPage falls through to be built below.
    default:
        break;
    }
    auto* widget = new QWidget(pageControl_);
    widget->setObjectName(QStringLiteral("TabSheet1"));
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(3, 3, 3, 3);
    auto* head = new QHBoxLayout;
    // Object names end in 1, the register's page number, as the later pages end in theirs
    // (cboDivision4 on page 4).
    selectors_.division = new Kit::DivisionCombo(QStringLiteral("cboDivision1"), widget);
    selectors_.name = new QComboBox(widget);
    selectors_.name->setObjectName(QStringLiteral("cboName1"));
    selectors_.name->setEditable(true);
    selectors_.name->setInsertPolicy(QComboBox::NoInsert);
    // Six Hangul syllables plus 30 pixels, the same as the pages' name boxes.
    selectors_.name->setMinimumWidth(selectors_.name->fontMetrics().horizontalAdvance(QStringLiteral("가나다라마바")) + 30);
    dateFrom_ = new Kit::DateField(QStringLiteral("dtpFrom"), widget);
    dateTo_ = new Kit::DateField(QStringLiteral("dtpTo"), widget);
    dateFrom_->setAccessibleName(QStringLiteral("납부 기간 시작일"));
    dateTo_->setAccessibleName(QStringLiteral("납부 기간 종료일"));
    // The period starts as today to today.
    for (Kit::DateField* field : {dateFrom_, dateTo_})
        field->setDate(Clock::today());
    head->addWidget(new QLabel(QStringLiteral("납부 기간"), widget));
    head->addWidget(dateFrom_);
    head->addWidget(new QLabel(QStringLiteral("~"), widget));
    head->addWidget(dateTo_);
    head->addWidget(ScreenKit::labelled(QStringLiteral("부 명"), selectors_.division, widget));
    head->addWidget(ScreenKit::labelled(QStringLiteral("이 름"), selectors_.name, widget));
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(buildRegisterPage(widget), 1);
    return widget;
}

QWidget* FeeScreen::buildRegisterPage(QWidget* page)
{
    grid_ = new Kit::Grid(QStringLiteral("grdRegister"), QStringLiteral("납부등록/조회"), page);
    // The model is parented to the grid, so it is destroyed with it.
    model_ = new QStandardItemModel(0, ColumnCount, grid_);
    model_->setHorizontalHeaderLabels({QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("부명"),
                                       QStringLiteral("납부일"), QStringLiteral("납부일자"), QStringLiteral("납부은행"),
                                       QStringLiteral("수련비"), QStringLiteral("년월분"), QStringLiteral("비고"),
                                       QStringLiteral("선택"), QStringLiteral("구분")});
    grid_->setReadOnly(model_);
    // Every edit trigger is on; whether a cell can be edited is decided per item by openRow.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Widths in pixels, in Column order.
    const int widths[ColumnCount] = {82, 60, 100, 45, 80, 70, 70, 55, 100, 40, 40};
    for (int c = 0; c < ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    // A typed amount is shown as the list shows amounts once its cell is
    // left; what is no whole number stays as typed, for "확     인" to refuse.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (item->column() == Amount)
            showAmount(item);
    });
    // A row opened by "수     정" stays open until the cursor leaves it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // In Entry mode every row stays open wherever the cursor goes.
        if (mode_ == Mode::Correction)
            closeAllRows();
    });
    return grid_;
}

void FeeScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // A page in front takes 입력, 조회, 확인 and 취소 and leaves 수정 and 삭제
    // unanswered; the register answers them all.
    toolbar_->setHandlers(
        this, {.add = [this] { if (pageInFront()) runOnPage(int(FeePage::Action::New)); else propose(); },
               .change = [this] { if (!pageInFront()) correct(); },
               .remove = [this] { if (!pageInFront()) remove(); },
               .lookUp = [this] { if (pageInFront()) runOnPage(int(FeePage::Action::Query)); else lookUp(); },
               .confirm =
                   [this] {
                       if (pageInFront())
                           runOnPage(int(FeePage::Action::Ok));
                       else
                           guardedAction(this, FeeRegister::kSaveFailed, [this] { confirm(); });
                   },
               .cancel = [this] { if (pageInFront()) runOnPage(int(FeePage::Action::Cancel)); else cancel(); }});
    // "발     부" and "자료생성" stand before "종     료".
    btnIssue_ = toolbar_->addBeforeClose(QStringLiteral("발     부"), QStringLiteral("btnIssue"));
    btnMakeData_ = toolbar_->addBeforeClose(QStringLiteral("자료생성"), QStringLiteral("btnMakeData"));
    connect(btnIssue_, &QPushButton::clicked, this, [this] { runOnPage(int(FeePage::Action::Issue)); });
    connect(btnMakeData_, &QPushButton::clicked, this, [this] { runOnPage(int(FeePage::Action::MakeData)); });
    // Nine buttons share the 788-wide screen: narrower than the kit's usual.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(78);
    layout->addWidget(toolbar_);
}
