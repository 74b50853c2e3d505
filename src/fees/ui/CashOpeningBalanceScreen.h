#pragma once
#include "fees/MonthClosing.h"

#include <QWidget>

class QLineEdit;
namespace Kit {
class MonthField;
class NumberField;
}
class QPushButton;
class Desk;

// The cash book's initial values: the start month and the cumulative income
// and expense before it. Once a month after the start has been closed the
// set-up can no longer be changed.
class CashOpeningBalanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit CashOpeningBalanceScreen(Desk& desk, QWidget* parent = nullptr);

public slots:
    void btnEditClick();
    void btnQueryClick();
    void btnOkClick();
    void btnCancelClick();

private:
    void load();
    void setEditing(bool editing);
    QLineEdit* field(MonthClosing::Field field) const;

    Desk& desk_;
    Kit::MonthField* edtStartMonth_;
    Kit::NumberField* edtIncome_;
    Kit::NumberField* edtExpense_;
    QPushButton* btnEdit_;
    QPushButton* btnQuery_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
    int rows_ = 0;
};
