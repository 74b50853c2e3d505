/*
 * Declares the fee screen: a tab control of six pages. The first page, the register, is kept by
 * the screen itself through a grid, its model and rows_; the other five are FeePage objects held
 * in pages_. The toolbar and two extra buttons are enabled per page in front and per Mode.
 * isLocked is read from whether the page control is enabled.
 */
#pragma once
#include "fees/FeeRegister.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QVBoxLayout;
class FeePage;
class Desk;

namespace Kit {
class DateField;
class DivisionCombo;
class Grid;
class LockPanel;
}

// The fee screen: six pages over the members' monthly fees. Page 1 proposes
// the unpaid months, saves the ticked ones, looks payments up by their date,
// corrects and deletes them; all writes go through FeeRegister.
class FeeScreen : public WorkScreen {
    Q_OBJECT
public:
    // These are tab indices. pages_ is indexed by the same values, and its RegisterPage slot stays
    // null.
    enum PageIndex { RegisterPage, MonthPage, UnpaidPage, ReceiptPage, SettlementPage, YearEndPage, PageCount };
    // The model's column order: the header labels and widths follow it, and openRow, readEdits and
    // showMarker read cells by it.
    enum Column { Number, Name, Division, PaymentDay, PaidOn, Bank, Amount, FeeMonth, Remark, Tick, Marker, ColumnCount };
    // Idle has no open rows; Entry follows a proposal, LookedUp follows a lookup, and Correction
    // opens one looked-up row.
    enum class Mode { Idle, Entry, Correction, LookedUp };

    explicit FeeScreen(Desk& desk, QWidget* parent = nullptr);

    void selectPage(int page) override;
    void loadPage() override;

    int currentPage() const;
    Mode mode() const { return mode_; }
    bool isLocked() const;
    QStandardItemModel* listModel() const { return model_; }
    FeePage* page(int index) const { return pages_[index]; }   // null for the register
    const QList<FeeRegister::Row>& rows() const { return rows_; }

private:
    struct Selectors {
        Kit::DivisionCombo* division = nullptr;
        QComboBox* name = nullptr;
    };

    void buildHeader(QVBoxLayout* layout);
    QWidget* buildPage(int page);
    QWidget* buildRegisterPage(QWidget* page);
    void buildToolbar(QVBoxLayout* layout);
    void buildLockPanel(QVBoxLayout* layout);
    void fillSelectors();
    void applyLock();
    void unlock();

    FeePage* pageInFront() const;
    void runOnPage(int action);
    void connectPage(FeePage* page);
    void refreshButtons();
    void setMode(Mode mode);
    void show(const QList<FeeRegister::Row>& rows);
    void showMarker(int row);
    void showAmount(QStandardItem* item);
    void openRow(int row, bool open);
    void closeAllRows();
    void readEdits();
    FeeRegister::Filter filter() const;
    void refuseRow(const FeeRegister::RowRefused& refused);

    void propose();
    void lookUp();
    void confirm();
    void correct();
    void remove();
    void cancel();

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QPushButton* btnIssue_ = nullptr;
    QPushButton* btnMakeData_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::LockPanel* lockPanel_ = nullptr;
    Kit::DateField* dateFrom_ = nullptr;
    Kit::DateField* dateTo_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    Selectors selectors_;   // the register's
    // Zero-initialised, so the register's slot stays null.
    FeePage* pages_[PageCount] = {};
    QList<FeeRegister::Row> rows_;
    Mode mode_ = Mode::Idle;
    // Stays -1 until the constructor's first loadPage, so no page is told to leave then.
    int loadedPage_ = -1;
};
