/*
 * Declares the cash book screen: its five pages, the modes that the entry page and the code lists
 * pass through, and the widgets and state each page keeps. The public accessors return the entry
 * day, its lines, the entry mode and panel, the last ledger result and the request handed to the
 * transactions page. Widgets are made by the build methods with Qt parents, and the pointers stay
 * null until then. lines_ mirrors the rows of the day's grid. entryMode_ and loadingDay_ decide
 * which widget signals are acted on.
 */
#pragma once
#include "cashbook/CashBook.h"
#include "cashbook/Ledger.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QDate>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class Desk;
class LedgerModel;

namespace Kit {
class DateField;
class Grid;
class LockPanel;
class NumberField;
class TextField;
}

// The cash book: the day's lines with their entry, the account items and the
// ledger inquiries. The transactions and vendor pages are hosted here for
// the vendor work. All rules live in CashBook, AccountItems and Ledger.
class CashBookScreen : public WorkScreen {
    Q_OBJECT
public:
    // Tab order, and also the row order of kPageButtons; PageCount is the number of tabs and the
    // bound of the per-page tables.
    enum PageIndex { EntryPage, TradePage, VendorPage, ItemsPage, LedgerPage, PageCount };
    // Browse is the resting state; Add and Change hold while a line or code is typed, until it is
    // confirmed or cancelled.
    enum class Mode { Browse, Add, Change };
    // The values are the indices of the stacked panels, in the order buildEntryArea adds them.
    enum class Panel { Amount, Member, Vendor };
    // The three ledger inquiries, matching the three buttons in inquiryButtons_.
    enum class Inquiry { ByDate, Vendor, ByItem };
    // What "거래 내역 으로.." hands to the transactions page.
    struct TradeRequest {
        // The vendor code, taken from the vendor line's remark.
        QString vendorCode;
        QDate day;
        QString direction;   // "0" income, "1" expense
    };

    explicit CashBookScreen(Desk& desk, QWidget* parent = nullptr);

    // page is 1-based; switching this way does not load the page.
    void selectPage(int page) override;
    // Returns the current page to browsing, then loads its data unless the screen is locked.
    void loadPage() override;

    int currentPage() const;
    bool isLocked() const;
    Mode entryMode() const { return entryMode_; }
    // The panel shown below the entry fields, read back from the stacked widget's current index.
    Panel panel() const;
    QDate day() const { return day_; }
    // Shows the day on the calendar and the picker and reloads the entry page when it is in front;
    // an invalid date is ignored.
    void setDay(const QDate& day);
    const QList<CashBook::Line>& lines() const { return lines_; }
    const Ledger::Result& ledger() const { return ledger_; }
    const TradeRequest& tradeRequest() const { return tradeRequest_; }

private:
    // One code table on the items page, with its grid, its edit fields, its buttons and its own
    // mode; groups_ and items_ each hold one.
    struct CodeList {
        Kit::Grid* grid = nullptr;
        QStandardItemModel* model = nullptr;
        QLineEdit* code = nullptr;
        Kit::TextField* name = nullptr;
        // Sized for the five CodeButton values.
        QPushButton* buttons[5] = {};
        Mode mode = Mode::Browse;
        int length = 0;
    };
    enum CodeButton { CodeAdd, CodeEdit, CodeDelete, CodeOk, CodeCancel };

    // Frame.
    void buildHeader(QVBoxLayout* layout);
    void buildToolbar(QVBoxLayout* layout);
    QWidget* buildPage(int page);
    void fillHeader();
    void applyLock();
    void unlocked();
    void setPageButtons();
    void cancelPage();
    void notify(const QString& text);
    void print();

    // "입/출금등록".
    QWidget* buildEntryPage(QWidget* page);
    QWidget* buildEntryArea(QWidget* page);
    QWidget* buildMemberPanel(QWidget* parent);
    QWidget* buildVendorPanel(QWidget* parent);
    void dayPicked();
    void loadDay();
    void showLine(int row);
    void categoryChanged();
    void showPanel(Panel panel);
    void showMember(const QString& feeLink);
    void showTransactions(int lineNumber);
    void setEntryMode(Mode mode);
    int selectedRow() const;
    const CashBook::Line* selectedLine() const;
    CashBook::Entry typedEntry() const;
    void addLine();
    void changeLine();
    bool confirmLine();
    void cancelLine();
    void deleteLine();
    void toFees();
    void toTrades();
    void printDay();

    // "입/출금항목등록".
    QWidget* buildItemsPage(QWidget* page);
    void buildCodeList(CodeList& list, const QString& prefix, const QString& caption, const QStringList& headers,
                       QWidget* page, QVBoxLayout* column);
    void loadGroups();
    void loadItems();
    QString selectedGroup() const;
    void showCode(CodeList& list);
    void setCodeMode(CodeList& list, Mode mode);
    void codeClicked(CodeList& list, CodeButton button);
    void confirmCode(CodeList& list);
    void deleteCode(CodeList& list);

    // "입/출금내역조회".
    QWidget* buildLedgerPage(QWidget* page);
    Inquiry inquiry() const;
    void prepareInquiry();
    void fillLedgerCategories();
    void ledgerCategoryPicked();
    void runInquiry();
    void showLedgerTotals();
    void printInquiry();

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    Kit::LockPanel* lockPanel_ = nullptr;
    QLabel* lblFound_ = nullptr;

    // Entry page.
    QDate day_;
    Kit::DateField* dtpDay_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QLabel* lblDayOfMonth_ = nullptr;
    Kit::Grid* grdDay_ = nullptr;
    QStandardItemModel* dayModel_ = nullptr;
    QLabel* lblIncome_ = nullptr;
    QLabel* lblExpense_ = nullptr;
    QLabel* lblDayTotal_ = nullptr;
    QWidget* entryArea_ = nullptr;
    QComboBox* cboCategory_ = nullptr;
    QComboBox* cboItem_ = nullptr;
    QComboBox* cboKind_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    Kit::NumberField* edtAmount_ = nullptr;
    QPlainTextEdit* memRemark_ = nullptr;
    QPushButton* btnAddMore_ = nullptr;
    // Filled in the order of the member panel's captions: name, sex, division, grade, number,
    // birthday, phone, fee.
    QLabel* memberFields_[8] = {};
    QStandardItemModel* paymentsModel_ = nullptr;
    QStandardItemModel* tradesModel_ = nullptr;
    // The day's lines in grid row order. An empty day has one blank grid row and no line, so row 0
    // then maps to no line.
    QList<CashBook::Line> lines_;
    Mode entryMode_ = Mode::Browse;
    // Set while code fills the grid and the combos, so the row and category signals do not run
    // showLine or categoryChanged.
    bool loadingDay_ = false;
    // Filled by toTrades just before the transactions tab is brought to the front.
    TradeRequest tradeRequest_;

    // Items page.
    CodeList groups_;
    CodeList items_;

    // Ledger page.
    QRadioButton* inquiryButtons_[3] = {};
    Kit::DateField* dtpFrom_ = nullptr;
    Kit::DateField* dtpTo_ = nullptr;
    QWidget* itemFilters_ = nullptr;
    QComboBox* cboMain_ = nullptr;
    QComboBox* cboSub_ = nullptr;
    Kit::TextField* edtRemark_ = nullptr;
    Kit::Grid* grdLedger_ = nullptr;
    LedgerModel* ledgerModel_ = nullptr;
    QLabel* ledgerTotals_[4] = {};
    // Result of the last inquiry run on the ledger page.
    Ledger::Result ledger_;
    QDate ledgerFrom_, ledgerTo_;
    Inquiry ledgerInquiry_ = Inquiry::ByDate;
    bool categoriesFilled_ = false;
};
