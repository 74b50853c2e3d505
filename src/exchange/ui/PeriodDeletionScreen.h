#pragma once
#include "exchange/PeriodDeletion.h"
#include "kit/WorkScreen.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class Desk;

namespace Kit {
class MaskedField;
}

// " 기간별 삭제": deletes leavers, fee payments or daily logs of a date
// range, or the whole cash book.
class PeriodDeletionScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit PeriodDeletionScreen(Desk& desk, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void checkLeftField(Kit::MaskedField* field);
    void showDates(bool shown);
    void deleteClicked();
    bool datesUsable();
    PeriodDeletion::Option chosen() const;

    Desk& desk_;
    Kit::MaskedField* edtFromDate = nullptr;
    Kit::MaskedField* edtToDate = nullptr;
    QLabel* lblDates = nullptr;
    QLabel* lblTilde = nullptr;
    QButtonGroup* options_ = nullptr;
    bool placed_ = false;
};
