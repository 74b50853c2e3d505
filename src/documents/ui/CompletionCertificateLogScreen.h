#pragma once
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

class QCheckBox;
class QLabel;
class QStandardItemModel;
class Desk;

namespace Kit {
class Grid;
class PeriodFilter;
class TextField;
}

// What completion certificates were issued, by name prefix and optionally
// by date; one may be deleted after a Yes.
class CompletionCertificateLogScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit CompletionCertificateLogScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnQueryClick();
    void btnDeleteClick();

private:
    void build();
    void showTotal();

    Desk& desk_;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::TextField* edtName_ = nullptr;
    Kit::PeriodFilter* dates_ = nullptr;
    QCheckBox* chkDates_ = nullptr;
    Kit::Grid* grdIssued_ = nullptr;
    QStandardItemModel* issued_ = nullptr;
};
