/*
 * Declares the unpaid-status tab. Its widgets hold the query and notice choices, and rows_ keeps
 * the last query result, which tickedRows() filters by the ticked member numbers.
 */
#pragma once
#include "fees/PaymentNotices.h"
#include "fees/UnpaidStatus.h"
#include "fees/ui/FeePage.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace Kit {
class ChoiceCombo;
class DateField;
class DivisionCombo;
class NumberField;
class TickedList;
}

// "미납현황/납부 통지서": who owes fees on a day, and the payment notices
// of the ticked ones, printed in seven variants or written for the
// internet notification service.
class FeeUnpaidPage : public FeePage {
    Q_OBJECT
public:
    FeeUnpaidPage(Desk& desk, QWidget* parent);

    QSet<Action> actions() const override { return {Action::Query, Action::Issue, Action::MakeData}; }
    void run(Action action) override;
    void setNames(const QStringList& names) override;

    Kit::TickedList* list() const { return list_; }

private:
    QWidget* buildFilters();
    QWidget* buildLetter();
    QWidget* buildNoticeSettings();
    void referenceChanged();
    void letterChosen();
    void storeLetter();

    UnpaidStatus::Filter filter() const;
    PaymentNotices::Settings settings() const;
    QList<UnpaidStatus::Row> tickedRows() const;
    void lookUp();
    void issue();
    void makeData();

    // Drives the query date, the payment-day range and the issue date through referenceChanged().
    Kit::DateField* reference_ = nullptr;
    Kit::DivisionCombo* division_ = nullptr;
    QComboBox* name_ = nullptr;
    QButtonGroup* months_ = nullptr;
    QCheckBox* dayRange_ = nullptr;
    Kit::NumberField* dayFrom_ = nullptr;
    Kit::NumberField* dayTo_ = nullptr;
    Kit::TickedList* list_ = nullptr;
    QLabel* total_ = nullptr;
    QPlainTextEdit* letterText_ = nullptr;
    QButtonGroup* letter_ = nullptr;
    Kit::DateField* issueDate_ = nullptr;
    Kit::ChoiceCombo* days_ = nullptr;
    QButtonGroup* variant_ = nullptr;
    QButtonGroup* form_ = nullptr;
    // Replaced on each lookUp(). Issue and MakeData read only from this, never from the list text.
    QList<UnpaidStatus::Row> rows_;
};
