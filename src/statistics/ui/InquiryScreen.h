#pragma once
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <memory>

class CachedTable;
struct KukkiwonFilters;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Desk;

namespace Kit {
class Grid;
class TableModel;
}

// "종합관리": the inquiry screen. Its page 10 lists the applicants of a
// Kukkiwon poom/dan exam and hands them to the application form; entering
// applicants and the receipt list are not built yet, nor the other pages.
class InquiryScreen : public WorkScreen {
    Q_OBJECT
public:
    static constexpr int kKukkiwonPage = 10;

    explicit InquiryScreen(Desk& desk, QWidget* parent = nullptr);
    ~InquiryScreen() override;

    void selectPage(int page) override;
    void loadPage() override;

public slots:
    void btnQueryClick();
    void btnPrintClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildKukkiwonPage();
    void showFound();

    Desk& desk_;
    std::unique_ptr<CachedTable> table_;
    Kit::TableModel* model_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    QTabWidget* pages_ = nullptr;
    std::unique_ptr<KukkiwonFilters> filters_;
    QRadioButton* rdoApplication_ = nullptr;
    QRadioButton* rdoReceipt_ = nullptr;
    Kit::Grid* grdApplicants_ = nullptr;
};
