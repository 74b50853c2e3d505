#pragma once
#include "fees/ui/FeePage.h"

class QButtonGroup;
class QStandardItemModel;

namespace Kit {
class MonthField;
class DivisionCombo;
class Grid;
class TextField;
}

// "당월 납부 현황": who paid for a fee month, and which earlier months of
// its year each of them still owes.
class FeeMonthPage : public FeePage {
    Q_OBJECT
public:
    enum Column { Number, Name, Division, Joined, Phone, PaymentDay, PaidOn, Bank, Unpaid, ColumnCount };

    FeeMonthPage(Desk& desk, QWidget* parent);

    QSet<Action> actions() const override { return {Action::Query}; }
    void run(Action action) override;
    void setNames(const QStringList& names) override;

    QStandardItemModel* listModel() const { return model_; }

private:
    QWidget* buildFilters();
    void lookUp();

    Kit::MonthField* month_ = nullptr;
    Kit::DivisionCombo* division_ = nullptr;
    QComboBox* name_ = nullptr;
    Kit::TextField* bank_ = nullptr;
    QButtonGroup* order_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    QStandardItemModel* model_ = nullptr;
};
