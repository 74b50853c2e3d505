#pragma once
#include "documents/TraineeRegister.h"
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

class QLabel;
class QStandardItemModel;
class TfMain;

namespace Kit {
class ChoiceCombo;
class DivisionCombo;
class Grid;
class SchoolYearCombo;
class TextField;
}

// The trainee register: the members not left, by division, school year and
// grade or grade range; every listed row is printed under the event's name.
class TfPri8030 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri8030(TfMain& mainWindow, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnPrintClick();

private:
    void build(const QStringList& gradeItems);
    void toolbarClicked(Kit::ModeToolbar::Button button);
    void openCard(const QModelIndex& index);

    TfMain& mainWindow_;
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
