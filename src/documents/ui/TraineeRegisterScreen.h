#pragma once
#include "documents/TraineeRegister.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

class QLabel;
class QStandardItemModel;
class Desk;

namespace Kit {
class ChoiceCombo;
class DivisionCombo;
class Grid;
class SchoolYearCombo;
class TextField;
}

// The trainee register: the members not left, by division, school year and
// grade or grade range; every listed row is printed under the event's name.
class TraineeRegisterScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit TraineeRegisterScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnPrintClick();

private:
    void build(const QStringList& gradeItems);
    void openCard(const QModelIndex& index);

    Desk& desk_;
    QString connection_;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::DivisionCombo* cboDivision_ = nullptr;
    Kit::SchoolYearCombo* cboSchoolYear_ = nullptr;
    Kit::ChoiceCombo* cboGradeFrom_ = nullptr;
    Kit::ChoiceCombo* cboGradeTo_ = nullptr;
    Kit::TextField* edtEvent_ = nullptr;
    Kit::Grid* grdList_ = nullptr;
    QStandardItemModel* list_ = nullptr;
    QList<TraineeRegister::Trainee> listed_;
};
