#pragma once
#include "members/LeaveRestReturn.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class Desk;

namespace Kit {
class DateField;
class DivisionCombo;
class Grid;
}

// Leave, rest and return in batches. Each page lists members, holds the
// reasons or ticks chosen in its list until "확     인" writes them all or
// "취     소" drops them, and keeps that state while another page is shown.
class LeaveRestReturnScreen : public WorkScreen {
    Q_OBJECT
public:
    enum PageIndex { LeavePage, RestPage, ReturnPage, PageCount };
    // The list's columns; the return list has the tick before 부명.
    enum Column { Number, Name, JoinDate, Day, BirthDate, Sex, Phone, Reason, Tick };

    explicit LeaveRestReturnScreen(Desk& desk, QWidget* parent = nullptr);

    void selectPage(int page) override;
    void loadPage() override;
    void setFirstButtonCaption(const QString& caption) override;

    int currentPage() const;
    bool isProcessing(int page) const { return pages_[page].processing; }
    QStandardItemModel* listModel(int page) const { return pages_[page].model; }

private:
    struct Page {
        Kit::DateField* date = nullptr;
        Kit::DivisionCombo* division = nullptr;
        QLineEdit* name = nullptr;
        Kit::Grid* grid = nullptr;
        QStandardItemModel* model = nullptr;
        QList<LeaveRestReturn::Row> rows;
        bool processing = false;
        bool secondButton = false;   // "삭     제" / "퇴     관" may be used
        int found = 0;
    };

    void buildHeader(class QVBoxLayout* layout);
    QWidget* buildPage(int page);
    QWidget* buildLeaveBox(QWidget* parent);
    QWidget* buildRestBox(QWidget* parent);
    QWidget* buildReturnChoice(QWidget* parent);
    void buildToolbar(class QVBoxLayout* layout);
    void fillLists();
    void setCaption(Kit::ModeToolbar::Button button, const QString& caption);

    LeaveRestReturn::Search search(int page) const;
    void show(int page, const QList<LeaveRestReturn::Row>& rows);
    void setCaptions(int page, const QString& day, const QString& reason);
    void setProcessing(int page, bool processing);
    void setEditable(int page, bool editable);
    void refreshButtons();
    void showTotal(LeaveRestReturn::Count which);
    void rowEdited(int page, int row, int column);
    QList<LeaveRestReturn::Choice> choices(int page) const;

    void firstButton();
    void secondButton();
    void query();
    void confirm();
    void cancel();

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    QCheckBox* leaversByPeriod_ = nullptr;
    QCheckBox* restingToLeave_ = nullptr;
    Kit::DateField* delDateFrom_ = nullptr;
    Kit::DateField* delDateTo_ = nullptr;
    Kit::DateField* retDateFrom_ = nullptr;
    Kit::DateField* retDateTo_ = nullptr;
    QRadioButton* fromRest_ = nullptr;
    QRadioButton* fromLeave_ = nullptr;
    QStringList reasons_;
    LeaveRestReturn::Count totalShown_ = LeaveRestReturn::Count::NotLeft;
    Page pages_[PageCount];
    bool restToLeaveListed_ = false;   // the rest list shows resting members to be set as left
    bool filling_ = false;
};
