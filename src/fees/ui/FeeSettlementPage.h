/*
 * Declares the settlement tab, which keeps its proposed or looked-up rows in the same order as the
 * list widget. It also keeps a flag that decides which actions are offered and which run.
 */
#pragma once
#include "fees/FeeRegister.h"
#include "fees/ui/FeePage.h"


class QComboBox;

namespace Kit {
class DivisionCombo;
class DateField;
class TickedList;
}

// "수련비 정산": the settled and paid months of a period, and unpaid months
// of the past settled without money.
class FeeSettlementPage : public FeePage {
    Q_OBJECT
public:
    FeeSettlementPage(Desk& desk, QWidget* parent);

    QSet<Action> actions() const override;
    void run(Action action) override;
    void setNames(const QStringList& names) override;
    void leave() override;

    bool isEntering() const { return entering_; }
    Kit::TickedList* list() const { return list_; }

private:
    FeeRegister::Filter filter() const;
    void show(const QList<FeeRegister::Row>& rows, bool ticked);
    void setEntering(bool entering);
    void lookUp();
    void propose();
    void confirm();
    void cancel();

    Kit::DivisionCombo* division_;
    QComboBox* name_;
    Kit::DateField* from_;
    Kit::DateField* to_;
    Kit::TickedList* list_;
    // Indexed in step with the list's row keys; filled by show(), cleared by cancel().
    QList<FeeRegister::Row> rows_;
    // True while a proposal awaits Ok or Cancel.
    bool entering_ = false;
};
