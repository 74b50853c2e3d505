#pragma once
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

#include <memory>

class CachedTable;
class QCheckBox;
class QLabel;
class QPushButton;
class TfMain;

namespace Kit {
class CodeCombo;
class DateField;
class DivisionCombo;
class PanelGrid;
class TableModel;
class TextField;
}

// Batch entry of a Kukkiwon exam: "입     력" lists every member with the exam
// entered, "조     회" the stored rows; the grid is a working copy until
// "확     인" writes the ticked rows, all or none.
class TfrmDanNoInput : public WorkScreen {
    Q_OBJECT
public:
    explicit TfrmDanNoInput(TfMain& mainWindow, QWidget* parent = nullptr);
    ~TfrmDanNoInput() override;

    enum class State { Idle, Entering, Browsing, Editing };
    State state() const { return state_; }

public slots:
    void btnNewClick();
    void btnQueryClick();
    void btnOkClick();
    void btnCancelClick();
    void btnDeleteClick();

private:
    void build();
    void setState(State state);
    void showFound();
    void toolbarClicked(Kit::ModeToolbar::Button button);

    TfMain& mainWindow_;
    State state_ = State::Idle;
    std::unique_ptr<CachedTable> table_;
    Kit::TableModel* model_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::CodeCombo* cboName_ = nullptr;
    Kit::DivisionCombo* cboDivision_ = nullptr;
    Kit::CodeCombo* cboGrade_ = nullptr;
    Kit::TextField* edtExam_ = nullptr;
    QCheckBox* chkExamDate_ = nullptr;
    Kit::DateField* edtExamDate_ = nullptr;
    Kit::PanelGrid* grdList_ = nullptr;
};
