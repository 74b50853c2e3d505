#pragma once
#include "common/SqlCondition.h"
#include "datastore/CachedTable.h"
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class Desk;

namespace Kit {
class CodeCombo;
class DateField;
class DivisionCombo;
class Grid;
class TableModel;
}

// The children's fitness tests: entered for a division under a test day with
// each trainee's latest values carried forward, looked up and corrected by
// period, drawn item by item for one trainee, and printed as a results table
// or a blank sheet.
class FitnessScreen : public WorkScreen {
    Q_OBJECT
public:
    enum PageIndex { EntryPage, GraphPage, SheetPage, PageCount };

    explicit FitnessScreen(Desk& desk, QWidget* parent = nullptr);
    ~FitnessScreen() override;

    void selectPage(int page) override;
    void loadPage() override;

    Kit::TableModel* model() const { return model_.get(); }
    QChartView* chartView() const { return chart_; }

private:
    void buildHeader(QVBoxLayout* layout);
    QWidget* buildEntryPage();
    QWidget* buildGraphPage();
    QWidget* buildSheetPage();
    void buildToolbar(QVBoxLayout* layout);
    void buildGrid(QWidget* page);
    void makeModel(const QStringList& headings);
    void fillLists();

    void enter();
    void edit();
    void lookUp();
    void confirm();
    void cancel();
    void printResults();
    void printSheet();
    void refreshButtons();
    void setEditing(Kit::ModeToolbar::Mode mode);
    void showFound();
    void cellChanged(int row, int column);

    void fillTrainees();
    void fillItems();
    void drawGraph();

    struct LastLookUp {
        SqlCondition division;
        QDate from;
        QDate to;
    };

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    Kit::ModeToolbar* toolbar_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblFound_ = nullptr;
    Kit::DivisionCombo* comBu_ = nullptr;
    Kit::DateField* inDateFrom_ = nullptr;
    Kit::DateField* inDateTo_ = nullptr;
    Kit::DateField* inToday_ = nullptr;
    Kit::Grid* grid_ = nullptr;
    CachedTable table_;
    std::unique_ptr<Kit::TableModel> model_;
    Kit::DivisionCombo* comBu1_ = nullptr;
    Kit::CodeCombo* dbcomName_ = nullptr;
    Kit::CodeCombo* dbcomSet_ = nullptr;
    QChartView* chart_ = nullptr;
    Kit::DivisionCombo* comBu2_ = nullptr;
    Kit::DateField* indate2_ = nullptr;
    std::optional<LastLookUp> lastLookUp_;
    bool listed_ = false;      // a look-up or an entry has filled the grid
    bool filling_ = false;
};
