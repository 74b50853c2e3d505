/*
 * Declares the enrolment screen: a WorkScreen over a Desk whose toolbar drives new, confirm and
 * cancel. Entry fields are kept by object name in lines_ and combos_ and listed in fields_ for
 * enabling and clearing, while two CachedTable working copies sit behind the family and suggestion
 * grids.
 */
#pragma once
#include "datastore/CachedTable.h"
#include "members/Enrolment.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QHash>

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Desk;

namespace Kit {
class CodeCombo;
class Grid;
class NumberField;
class TableModel;
}

// The enrolment form: a new trainee with family, first suggestions, photo,
// bus details and an optional first payment. It only creates members.
class EnrolmentForm : public WorkScreen {
    Q_OBJECT
public:
    explicit EnrolmentForm(Desk& desk, QWidget* parent = nullptr);
    ~EnrolmentForm() override;

    QString memberNumberOnShow() const;
    void setPhotoFile(const QString& path);   // what "사진첨부" does after its dialog

public slots:
    void btnNewClick();
    void btnOkClick();
    void btnCancelClick();
    void btnFamilyAddClick();
    void btnFamilyCancelClick();
    void btnRequireAddClick();
    void btnRequireCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(class QVBoxLayout* layout);
    QWidget* buildDetailsPage();
    void buildFields(QGridLayout* grid, QWidget* page);
    QWidget* buildPhoto(QWidget* page);
    QWidget* buildRequirePage();
    void buildGrids();
    void buildToolbar(class QVBoxLayout* layout);
    QLayout* gridButtons(QWidget* page, const QString& owner, const char* addName, const char* cancelName);
    void setVisualTabOrder();
    // Registers a field in lines_ or combos_ by its object name and in fields_, and returns it so
    // it can be placed in the same expression.
    template <class Field>
    Field* keep(Field* field);
    void loadLists();
    void loadPostalCodes();
    void makeMemberNumber();
    void setEntering(bool entering);
    void clearFields();
    void showTotal();
    Enrolment::Form form() const;
    QWidget* fieldWidget(Enrolment::Field field) const;
    // Casts without checking; only names of CodeCombo fields may be passed.
    Kit::CodeCombo* codeCombo(const QString& name) const;
    void divisionChosen();
    void courseChosen();
    void placeChosen();
    void birthDateLeft();

    // Held by reference, so the Desk must outlive the form.
    Desk& desk_;
    QHash<QString, QLineEdit*> lines_;
    QHash<QString, QComboBox*> combos_;
    // Every widget switched on and off with entering mode, including the two radio buttons, which
    // are in neither hash.
    QList<QWidget*> fields_;
    // Widgets in the order they were placed, used to build the Tab chain.
    QList<QWidget*> tabOrder_;
    QLabel* lblNumber_;
    QLabel* lblTotal_;
    class MemberPhotoView* imgPhoto_;
    QTabWidget* pageControl_;
    // Working copies of the family and suggestion rows; they are written
    // with the member in one save, never on their own.
    std::unique_ptr<CachedTable> family_;
    std::unique_ptr<CachedTable> requests_;
    Kit::TableModel* familyModel_ = nullptr;
    Kit::TableModel* requestModel_ = nullptr;
    Kit::Grid* grdFamily_ = nullptr;
    Kit::Grid* grdRequire_ = nullptr;
    Kit::NumberField* fee_ = nullptr;
    QRadioButton* rdoPaid_;
    QRadioButton* rdoUnpaid_;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    // Set on the first focus or click on the postal combo, so the postal list is read at most
    // once.
    bool postalLoaded_ = false;
};
