#pragma once
#include "fees/FeeReceipts.h"
#include "fees/ui/FeePage.h"

class QPlainTextEdit;
class QRadioButton;

class QComboBox;

namespace Kit {
class DivisionCombo;
class PeriodFilter;
class TickedList;
}

// "영수증 발부": the payments of a period, their numbered receipts and the
// receipt file of the internet notification service.
class FeeReceiptPage : public FeePage {
    Q_OBJECT
public:
    FeeReceiptPage(Desk& desk, QWidget* parent);

    QSet<Action> actions() const override;
    void run(Action action) override;
    void setNames(const QStringList& names) override;

    Kit::TickedList* list() const { return list_; }

private:
    QList<FeeReceipts::Row> tickedRows() const;
    void lookUp();
    void issue();
    void writeFile();

    Kit::DivisionCombo* division_;
    QComboBox* name_;
    Kit::PeriodFilter* period_;
    QPlainTextEdit* footer_;
    QRadioButton* forms_;
    Kit::TickedList* list_;
    QList<FeeReceipts::Row> rows_;
};
