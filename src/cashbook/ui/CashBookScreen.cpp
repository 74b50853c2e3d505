/*
 * Builds the cash book window and runs its frame: a header with the name read by
 * DojangRecord::name and a found-count label, the lock panel, five tabs and a mode toolbar. It
 * also routes tab changes, the lock and the print button. Each tab brought to the front goes
 * through loadPage. loadPage first returns the page to browsing and stops there while the screen
 * is locked. Otherwise it sets the toolbar from kPageButtons and loads that page's data. The page
 * bodies are built and filled in the other CashBookScreen files.
 */
#include "cashbook/ui/CashBookScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "datastore/ScreenLock.h"
#include "kit/ActionGuard.h"
#include "kit/LockPanel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;

namespace {

// Tab captions in PageIndex order; the constructor adds the tabs in this order, so a tab's index
// is its PageIndex.
const char* const kPageNames[] = {"입/출금등록", "거래 내역", "거래처등록", "입/출금항목등록", "입/출금내역조회"};

// Which of 입력, 수정, 삭제, 조회, 확인, 취소 each page offers; "인     쇄" and
// "종     료" stay on everywhere.
constexpr bool kPageButtons[CashBookScreen::PageCount][6] = {
    {true, true, true, false, true, true},
    {true, true, true, false, true, true},
    {true, true, true, false, true, true},
    {false, false, false, false, false, false},
    {false, false, false, true, false, false},
};

}

// The day starts as today. setDay puts it on the calendar and the picker before the lock is
// applied. applyLock comes last and disables the toolbar and tabs if the lock panel reports the
// screen locked.
CashBookScreen::CashBookScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("CashBookScreen"));
    setWindowTitle(QStringLiteral("금전출납"));
    resize(788, 480);
    day_ = Clock::today();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    lockPanel_ = new Kit::LockPanel(ScreenLock::cashBook(), desk_.session(), this);
    layout->addWidget(lockPanel_);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // Each tab gets the widget buildPage returns, named TabSheet1 to TabSheet5.
    for (int page = 0; page < PageCount; ++page)
        pageControl_->addTab(buildPage(page), QString::fromUtf8(kPageNames[page]));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    fillHeader();
    setDay(day_);
    // Connected only after the tabs exist and the day is set, so adding the tabs does not run
    // loadPage on a half-built screen.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    connect(lockPanel_, &Kit::LockPanel::unlocked, this, &CashBookScreen::unlocked);
    applyLock();
}

void CashBookScreen::buildHeader(QVBoxLayout* layout)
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

void CashBookScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // Only the entry page answers the editing buttons; the inquiry page
    // answers "조     회" alone.
    toolbar_->setHandlers(this, {.add = [this] { if (currentPage() == EntryPage) addLine(); },
                                 .change = [this] { if (currentPage() == EntryPage) changeLine(); },
                                 .remove = [this] { if (currentPage() == EntryPage) deleteLine(); },
                                 .lookUp = [this] { if (currentPage() == LedgerPage) runInquiry(); },
                                 .confirm = [this] { if (currentPage() == EntryPage) confirmLine(); },
                                 .cancel = [this] { if (currentPage() == EntryPage) cancelLine(); }});
    // Print sits before the close button and is enabled on every page by setPageButtons; print()
    // decides what a press does.
    btnPrint_ = toolbar_->addBeforeClose(QStringLiteral("인     쇄"), QStringLiteral("btnPrint"));
    connect(btnPrint_, &QPushButton::clicked, this, &CashBookScreen::print);
    // Eight buttons share the 788-wide screen.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(86);
    layout->addWidget(toolbar_);
}

QWidget* CashBookScreen::buildPage(int index)
{
    auto* page = new QWidget(pageControl_);
    // TabSheet numbers are 1-based: tab 0 is TabSheet1.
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

void CashBookScreen::fillHeader()
{
    // The header label is looked up by the object name lblDojang, so this relies on the label from
    // ScreenKit::dojangLabel carrying that name.
    guardedAction(this, [this] { findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(desk_.session())); });
}

void CashBookScreen::applyLock()
{
    // evaluate decides the lock; while locked neither the toolbar nor the tabs take input, and
    // loadPage returns before loading any data.
    const bool locked = lockPanel_->evaluate();
    toolbar_->setEnabled(!locked);
    pageControl_->setEnabled(!locked);
}

void CashBookScreen::unlocked()
{
    toolbar_->setEnabled(true);
    pageControl_->setEnabled(true);
    // loadPage skipped the page's data while the screen was locked, so it is loaded now.
    loadPage();
}

bool CashBookScreen::isLocked() const
{
    return lockPanel_->isLocked();
}

void CashBookScreen::selectPage(int page)
{
    // The page number is 1-based and the tab index 0-based: page 1 is the entry tab. The tab
    // signal is blocked, so this switch does not run loadPage by itself.
    const QSignalBlocker quiet(pageControl_);
    pageControl_->setCurrentIndex(page - 1);
}

int CashBookScreen::currentPage() const
{
    return pageControl_->currentIndex();
}

// A page brought to the front always leaves the mode it was left in.
void CashBookScreen::loadPage()
{
    // Leaving Add or Change comes before the lock check, so even a locked screen drops a
    // half-typed line.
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

void CashBookScreen::setPageButtons()
{
    const int page = currentPage();
    // Each button's state is read from the current page's row of kPageButtons, with the Button
    // value as the column.
    for (Button button : {Button::New, Button::Edit, Button::Delete, Button::Query, Button::Ok, Button::Cancel})
        toolbar_->button(button)->setEnabled(kPageButtons[page][button]);
    toolbar_->button(Button::Close)->setEnabled(true);
    btnPrint_->setEnabled(true);
}

void CashBookScreen::cancelPage()
{
    switch (currentPage()) {
    case EntryPage:
        // cancelLine is only needed when a line is being added or changed.
        if (entryMode_ != Mode::Browse)
            cancelLine();
        break;
    case ItemsPage:
        setCodeMode(groups_, Mode::Browse);
        setCodeMode(items_, Mode::Browse);
        break;
    default:
        break;
    }
}

// Printing does nothing on the register pages.
void CashBookScreen::print()
{
    if (currentPage() == EntryPage)
        printDay();
    else if (currentPage() == LedgerPage)
        printInquiry();
}

void CashBookScreen::notify(const QString& text)
{
    desk_.showStatus(text);
}
