/*
 * Builds the cash-book work screen: a header with the dojang name and a found-count label, a lock
 * panel, five tabbed pages and a mode toolbar with a print button. Every page change goes through
 * loadPage. It puts the newly shown page back in browse mode, stops there while the screen is
 * locked, then sets the toolbar from kPageButtons and loads that page's data. Toolbar clicks are
 * routed by the current page: the ledger page only answers Query, the entry page takes the line
 * commands, and the other pages ignore them. The lock panel gates the toolbar and the pages, and
 * an unlock reloads the current page.
 */
#include "cashbook/ui/TfMon0010.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "shell/ScreenLock.h"
#include "shell/ui/ActionGuard.h"
#include "shell/ui/KitLock.h"
#include "shell/ui/ScreenKit.h"
#include "shell/ui/TfMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;

namespace {

// One tab title per page, in the order the constructor adds the tabs, so a name's index is its
// page's tab index and its row in kPageButtons.
const char* const kPageNames[] = {"입/출금등록", "거래 내역", "거래처등록", "입/출금항목등록", "입/출금내역조회"};

// Which of 입력, 수정, 삭제, 조회, 확인, 취소 each page offers; "인     쇄" and
// "종     료" stay on everywhere.
constexpr bool kPageButtons[TfMon0010::PageCount][6] = {
    {true, true, true, false, true, true},
    {true, true, true, false, true, true},
    {true, true, true, false, true, true},
    {false, false, false, false, false, false},
    {false, false, false, true, false, false},
};

}

TfMon0010::TfMon0010(TfMain& mainWindow, QWidget* parent) : WorkScreen(parent), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("TfMon0010"));
    setWindowTitle(QStringLiteral("금전출납"));
    resize(788, 480);
    // The day is set before anything is built because setDay(day_) runs once the pages exist.
    day_ = Clock::today();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    lockPanel_ = new Kit::LockPanel(ScreenLock::cashBook(), mainWindow_.session(), this);
    layout->addWidget(lockPanel_);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    for (int page = 0; page < PageCount; ++page)
        pageControl_->addTab(buildPage(page), QString::fromUtf8(kPageNames[page]));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    // fillHeader finds the dojang label by its object name, so it can only run after buildHeader
    // has created it.
    fillHeader();
    setDay(day_);
    // This is connected only after every tab exists. Adding the first tab makes it current and
    // emits currentChanged, which would run loadPage before the toolbar it enables is built.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    connect(lockPanel_, &Kit::LockPanel::unlocked, this, &TfMon0010::unlocked);
    // When the lock panel evaluates as locked, the toolbar and the pages start disabled.
    applyLock();
}

void TfMon0010::buildHeader(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addWidget(ScreenKit::dojangLabel(this));
    row->addWidget(ScreenKit::titlePanel(QStringLiteral("금   전   출   납"), this), 1);
    lblFound_ = new QLabel(QStringLiteral("검색건수 :"), this);
    lblFound_->setObjectName(QStringLiteral("lblFound"));
    lblFound_->setMinimumWidth(110);
    row->addWidget(lblFound_);
    layout->addLayout(row);
}

void TfMon0010::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    connect(toolbar_, &Kit::ModeToolbar::clicked, this, &TfMon0010::toolbarClicked);
    btnPrint_ = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    // Printing has its own slot and does not pass through toolbarClicked.
    connect(btnPrint_, &QPushButton::clicked, this, &TfMon0010::print);
    // Eight buttons share the 788-wide screen.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(86);
    layout->addWidget(toolbar_);
}

QWidget* TfMon0010::buildPage(int index)
{
    auto* page = new QWidget(pageControl_);
    // Object names are 1-based: TabSheet1 to TabSheet5.
    page->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
    switch (index) {
    case EntryPage:
        return buildEntryPage(page);
    case ItemsPage:
        return buildItemsPage(page);
    case LedgerPage:
        return buildLedgerPage(page);
    default:
        return page;   // the transactions and vendors come with the vendor work
    }
}

void TfMon0010::fillHeader()
{
    guardedAction(this, [this] { findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(mainWindow_.session())); });
}

void TfMon0010::applyLock()
{
    // evaluate() returns true when the screen is locked, so both controls take the opposite state.
    const bool locked = lockPanel_->evaluate();
    toolbar_->setEnabled(!locked);
    pageControl_->setEnabled(!locked);
}

void TfMon0010::unlocked()
{
    toolbar_->setEnabled(true);
    pageControl_->setEnabled(true);
    // loadPage returned early while the screen was locked, so the current page is loaded now.
    loadPage();
}

bool TfMon0010::isLocked() const
{
    return lockPanel_->isLocked();
}

void TfMon0010::selectPage(int page)
{
    // selectPage takes a 1-based page number. With signals blocked, the switch neither cancels a
    // mode nor loads the page, so the caller must do that itself.
    const QSignalBlocker quiet(pageControl_);
    pageControl_->setCurrentIndex(page - 1);
}

int TfMon0010::currentPage() const
{
    return pageControl_->currentIndex();
}

// A page brought to the front always leaves the mode it was left in.
void TfMon0010::loadPage()
{
    // The mode is dropped before the lock check, so even a locked screen never keeps an open edit.
    cancelPage();
    if (isLocked())
        return;
    setPageButtons();
    switch (currentPage()) {
    case EntryPage:
        loadDay();
        break;
    case ItemsPage:
        loadGroups();
        break;
    case LedgerPage:
        prepareInquiry();
        break;
    default:
        break;
    }
}

void TfMon0010::setPageButtons()
{
    const int page = currentPage();
    for (Button button : {Button::New, Button::Edit, Button::Delete, Button::Query, Button::Ok, Button::Cancel})
        toolbar_->button(button)->setEnabled(kPageButtons[page][button]);
    // Close and print stay on for every page, whatever the table says.
    toolbar_->button(Button::Close)->setEnabled(true);
    btnPrint_->setEnabled(true);
}

void TfMon0010::cancelPage()
{
    switch (currentPage()) {
    case EntryPage:
        if (entryMode_ != Mode::Browse)
            cancelLine();
        break;
    case ItemsPage:
        // On the items page, both the group list and the item list go back to browse.
        setCodeMode(groups_, Mode::Browse);
        setCodeMode(items_, Mode::Browse);
        break;
    default:
        break;
    }
}

void TfMon0010::toolbarClicked(Button button)
{
    if (button == Button::Close) {
        ScreenKit::closeScreen(this);
        return;
    }
    // On the ledger page only Query acts; its table row leaves the other line buttons disabled
    // anyway.
    if (currentPage() == LedgerPage) {
        if (button == Button::Query)
            guardedAction(this, [this] { runInquiry(); });
        return;
    }
    // Pages other than the entry page have no toolbar commands.
    if (currentPage() != EntryPage)
        return;
    switch (button) {
    case Button::New:
        addLine();
        break;
    case Button::Edit:
        changeLine();
        break;
    case Button::Delete:
        deleteLine();
        break;
    case Button::Ok:
        confirmLine();
        break;
    case Button::Cancel:
        cancelLine();
        break;
    default:
        break;
    }
}

// Printing does nothing on the register pages.
void TfMon0010::print()
{
    if (currentPage() == EntryPage)
        printDay();
    else if (currentPage() == LedgerPage)
        printInquiry();
}

void TfMon0010::notify(const QString& text)
{
    mainWindow_.statusBar()->showMessage(text);
}
