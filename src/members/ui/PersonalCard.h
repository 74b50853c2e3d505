#pragma once
#include "datastore/CachedTable.h"
#include "members/CardRecords.h"
#include "members/CardSets.h"
#include "members/MemberCard.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QHash>

#include <memory>
#include <optional>

class CardRecordPage;
class MemberPhotoView;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPushButton;
class QTabWidget;
class Desk;

namespace Kit {
class CodeCombo;
class Grid;
class TableModel;
}

// The personal management card: one trainee at a time, found by name or by
// stepping through the members that have not left, or handed over by
// another screen through the shared current member. Its first tab holds
// the details and the family; the record tabs follow. "수     정" opens
// every tab for editing until "확     인" saves it all at once or
// "취     소" drops it; "삭    제" deletes the member for good.
class PersonalCard : public WorkScreen {
    Q_OBJECT
public:
    enum Tab { Details, Suggestions, LifeRecords, Exams, Awards, Fitness, Attendance, Fees, Badges, Points, Concentration, Notices, TabCount };

    explicit PersonalCard(Desk& desk, QWidget* parent = nullptr);
    ~PersonalCard() override;

    void selectPage(int page) override;
    void loadPage() override;
    void receive(const QVariantMap& arguments) override;
    void activated() override;

    const QString& shownMember() const { return shown_; }
    bool isEditing() const { return toolbar_->isEditing(); }
    MemberPhotoView* photo() const { return imgPhoto_; }
    Kit::Grid* familyGrid() const { return grdFamily_; }
    CardRecordPage* recordPage(Tab tab) const { return recordPages_.value(tab); }

public slots:
    void btnEditClick();
    void btnOkClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnPriorClick();
    void btnNextClick();
    void btnFamilyAddClick();
    void btnFamilyDeleteClick();
    void btnFamilyCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader(class QVBoxLayout* layout);
    QWidget* buildDetailsPage();
    void buildFields(QGridLayout* grid, QWidget* page);
    QWidget* buildNameCell(QWidget* page);
    CardRecordPage* buildFeePage();
    QWidget* buildFeeHead(QWidget* page);
    int feeYear() const;
    void showFeeSummary();
    bool refuseFeeRows();
    bool removeFee(int row);
    void buildFamily();
    QLayout* familyButtons(QWidget* page);
    CardRecordPage* buildNotesPage(Tab tab, CardRecords::Notes kind, const char* name, const QString& caption,
                                   const QString& dateCaption, const QString& textCaption);
    CardRecordPage* buildAwardsPage();
    CardRecordPage* buildConcentrationPage();
    CardRecordPage* buildPointsPage();
    CardRecordPage* buildAbsencesPage();
    CardRecordPage* buildBadgesPage();
    CardRecordPage* buildExamsPage();
    bool refuseDoubledPromotion();
    CardRecordPage* buildFitnessPage();
    Kit::Grid* fitnessLineGrid(const char* name, const QString& caption, int lines, QWidget* parent);
    void obesityFollows(CardRecordPage* page, const QModelIndex& changed);
    void showFitnessLines();
    QHBoxLayout* periodLists(QWidget* head, const QString& name, QComboBox*& year, QComboBox*& month);
    void showAbsenceSummary();
    bool refuseDoubledAbsence();
    void showPointSummary();
    static QString monthOf(const QComboBox* year, const QComboBox* month);
    void plugRecordPage(Tab tab, CardSets::Set set, CardRecordPage* page);
    void showTab(int tab);
    bool refuseUndatedRows();
    void buildToolbar(class QVBoxLayout* layout);
    template <class Field>
    Field* bind(Field* field, const QString& column);
    void loadLists();
    void loadMemberList();
    void loadPostalCodes();

    void showCurrentMember();
    void loadMember(const QString& number);
    void showDetails();
    void showHeader();
    void chooseMember(const QString& number);
    void step(bool forward);
    void setEditing(bool editing);
    QVariantMap details() const;
    void showValue(QWidget* field, const QVariant& value);
    QVariant valueOf(QWidget* field) const;
    void flagFamily();

    void courseChosen();
    void placeChosen();

    Desk& desk_;
    QString shown_;                               // the member number loaded, "" before any
    std::optional<MemberCard::Member> member_;    // his row as read
    MemberCard::MemberList members_;
    QHash<QWidget*, QString> columns_;            // each details field and its column
    QList<QWidget*> fields_;
    QLabel* lblNumber_ = nullptr;
    QComboBox* cboMembers_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    MemberPhotoView* imgPhoto_ = nullptr;
    std::unique_ptr<CachedTable> family_;
    Kit::TableModel* familyModel_ = nullptr;
    Kit::Grid* grdFamily_ = nullptr;
    CardSets sets_;
    QHash<int, CardRecordPage*> recordPages_;   // by tab
    QComboBox* cboPointYear_ = nullptr;
    QComboBox* cboPointMonth_ = nullptr;
    QLabel* lblPointHeading_ = nullptr;
    QList<QLabel*> pointCells_;
    QComboBox* cboAbsenceYear_ = nullptr;
    QComboBox* cboAbsenceMonth_ = nullptr;
    QList<QLabel*> absenceCells_;
    QComboBox* cboFeeYear_ = nullptr;
    QList<QLabel*> feeCells_;          // the year heading and twelve months
    QLabel* lblBadgeDate_ = nullptr;   // two lines of a heading and twelve counts
    class QStandardItemModel* fitnessLines_ = nullptr;   // the earliest test, then the three comparison lines
    Kit::ModeToolbar* toolbar_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    bool postalLoaded_ = false;
};
