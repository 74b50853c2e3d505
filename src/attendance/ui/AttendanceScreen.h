#pragma once
#include "attendance/AbsenceEntry.h"
#include "attendance/AbsenceLists.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QVBoxLayout;
class Desk;

namespace Kit {
class DateField;
class DivisionCombo;
class Grid;
class NumberField;
class TableModel;
class TextField;
}

// Attendance: absences entered by day (page 1), the absences of a period
// (page 2), the status by days absent (page 3) and the perfect-attendance
// candidates (page 4). Page 1 edits a working list until "확     인"; the
// other pages only list, print and open the member's card.
//
// "발     부" on page 4 opens the award screen AttendanceAwardsScreen with the values
// "rows" (a list of maps with 회원번호, 회원명, 성별, 생년월일, 양력음력,
// 입관일, 급품코드, 급품명, 부명, in list order), "fdate", "tdate",
// "현재일자" (the issue date) and "비고".
class AttendanceScreen : public WorkScreen {
    Q_OBJECT
public:
    enum PageIndex { EntryPage, DailyPage, StatusPage, AwardPage, PageCount };

    explicit AttendanceScreen(Desk& desk, QWidget* parent = nullptr);

    void selectPage(int page) override;
    void loadPage() override;

    int currentPage() const;
    bool isEditing() const { return editing_; }

private:
    struct Filters {
        Kit::DateField* from = nullptr;
        Kit::DateField* to = nullptr;
        Kit::DivisionCombo* division = nullptr;
        QLineEdit* name = nullptr;
        Kit::Grid* grid = nullptr;
        int found = 0;
    };

    // Layout (AttendanceScreenLayout.cpp).
    QWidget* buildPage(int page);
    QWidget* buildFilterRow(int page, QWidget* parent);
    void buildEntryGrid(QVBoxLayout* column, QWidget* page);
    Kit::Grid* buildListGrid(int page, const QStringList& headers, QVBoxLayout* column, QWidget* parent);
    QWidget* buildStatusChoice(QWidget* parent);
    QWidget* buildAwardFields(QWidget* parent);
    void buildToolbar(QVBoxLayout* layout);
    void fillLists();

    // Behaviour (AttendanceScreen.cpp).
    void refreshButtons();
    void setEditing(bool editing);
    void showFound(int page, int found);
    AbsenceFilter filter(int page) const;
    void openCard(int page, const QModelIndex& index);
    void enterDay();
    void lookUpEntries();
    void editEntry();
    void deleteEntry();
    void confirmEntries();
    void cancelEntries();
    void entryEdited(const QModelIndex& index);
    void query();
    void issue();

    // Pages 2 to 4 (AttendanceScreenLists.cpp).
    void queryDaily();
    void queryStatus();
    void queryAwards();
    void printDaily();
    void printStatus();
    void openAwards();
    void writeNotice();
    void keepDaysFilled();
    QString dojangName() const;

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QPushButton* btnIssue_ = nullptr;
    QPushButton* btnEmail_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Filters filters_[PageCount];
    AbsenceEntry entry_;
    Kit::TableModel* entryModel_ = nullptr;
    QStringList reasons_;
    bool editing_ = false;

    QStandardItemModel* dailyModel_ = nullptr;
    QStandardItemModel* statusModel_ = nullptr;
    QStandardItemModel* awardModel_ = nullptr;
    QList<AbsenceLists::Absence> daily_;
    QList<AbsenceLists::Status> status_;
    QList<AbsenceLists::Candidate> awards_;
    QDate dailyFrom_;
    QDate dailyTo_;
    QDate statusFrom_;
    QDate statusTo_;
    Kit::DateField* statusToday_ = nullptr;
    QRadioButton* byDays_ = nullptr;
    QRadioButton* everyone_ = nullptr;
    Kit::NumberField* days_ = nullptr;
    Kit::DateField* awardToday_ = nullptr;
    Kit::TextField* awardRemark_ = nullptr;
};
