#pragma once
#include "shell/ui/KitToolbar.h"
#include "shell/ui/WorkScreen.h"

#include <memory>

class CachedTable;
struct KukkiwonFilters;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TfMain;

namespace Kit {
class Grid;
class TableModel;
}

// "종합관리": the inquiry screen. Its page 10 lists the applicants of a
// Kukkiwon poom/dan exam and hands them to the application form; entering
// applicants and the receipt list are not built yet, nor the other pages.
class TfTot0010 : public WorkScreen {
    Q_OBJECT
public:
    static constexpr int kKukkiwonPage = 10;

    explicit TfTot0010(TfMain& mainWindow, QWidget* parent = nullptr);
    ~TfTot0010() override;

    void selectPage(int page) override;
    void loadPage() override;

public slots:
    void btnQueryClick();
    void btnPrintClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildKukkiwonPage();
    void toolbarClicked(Kit::ModeToolbar::Button button);
    void showFound();

    TfMain& mainWindow_;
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
