#pragma once
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <memory>

class CachedTable;
struct KukkiwonFilters;
class QLabel;
class QPushButton;
class Desk;

namespace Kit {
class PanelGrid;
class TableModel;
}

// Batch entry of a Kukkiwon exam: "입     력" lists every member with the exam
// entered, "조     회" the stored rows; the grid is a working copy until
// "확     인" writes the ticked rows, all or none.
class KukkiwonNumbersScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit KukkiwonNumbersScreen(Desk& desk, QWidget* parent = nullptr);
    ~KukkiwonNumbersScreen() override;

    enum class State { Idle, Entering, Browsing, Editing };
    State state() const { return state_; }

public slots:
    void btnNewClick();
    void btnQueryClick();
    void btnOkClick();
    void btnCancelClick();
    void btnDeleteClick();

private:
    void build();
    void setState(State state);
    void showFound();

    Desk& desk_;
    State state_ = State::Idle;
    std::unique_ptr<CachedTable> table_;
    Kit::TableModel* model_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    std::unique_ptr<KukkiwonFilters> filters_;
    Kit::PanelGrid* grdList_ = nullptr;
};
