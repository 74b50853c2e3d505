#pragma once
#include "fees/YearEndCertificates.h"
#include "fees/ui/FeePage.h"

class QLayout;
class QLineEdit;

class QComboBox;

namespace Kit {
class DivisionCombo;
class TickedList;
}

// "연말정산/세무서": the certificates of the fees paid in a year, which the
// parents hand in for their tax settlement.
class FeeYearEndPage : public FeePage {
    Q_OBJECT
public:
    FeeYearEndPage(Desk& desk, QWidget* parent);

    QSet<Action> actions() const override;
    void run(Action action) override;
    void setNames(const QStringList& names) override;

    Kit::TickedList* list() const { return list_; }

private:
    QLineEdit* field(const QString& objectName, const QString& label, const QString& text, int width);
    void lookUp();
    void issue();

    Kit::DivisionCombo* division_;
    QComboBox* name_;
    QLineEdit* year_;
    QLineEdit* parentName_;
    QLineEdit* parentNumber_;
    QLineEdit* relation_;
    QLineEdit* hoursPerDay_;
    QLineEdit* daysPerWeek_;
    QLayout* fields_ = nullptr;
    Kit::TickedList* list_;
    QList<YearEndCertificates::Row> rows_;
};
