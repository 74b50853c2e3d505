#pragma once
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

class QCheckBox;
class QLabel;
class QStandardItemModel;
class TfMain;

namespace Kit {
class Grid;
class PeriodFilter;
class TextField;
}

// What completion certificates were issued, by name prefix and optionally
// by date; one may be deleted after a Yes.
class TfPri8020 : public WorkScreen {
    Q_OBJECT
public:
    explicit TfPri8020(TfMain& mainWindow, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnDeleteClick();

private:
    void build();
    void showTotal();
    void toolbarClicked(Kit::ModeToolbar::Button button);

    TfMain& mainWindow_;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::TextField* edtName_ = nullptr;
    Kit::PeriodFilter* dates_ = nullptr;
    QCheckBox* chkDates_ = nullptr;
    Kit::Grid* grdIssued_ = nullptr;
    QStandardItemModel* issued_ = nullptr;
};
