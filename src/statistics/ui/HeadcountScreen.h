/*
 * Declares the read-only headcount screen. The build functions create each page's year field,
 * models and labels, the fill functions fill them later, and `readOnOpening` sets the header once.
 * `ReasonPage` holds one reason tab's widgets so that one fill function serves all three reason
 * tabs.
 */
#pragma once
#include "kit/ModeToolbar.h"
#include "kit/WorkScreen.h"
#include "statistics/ReasonCounts.h"

#include <QHash>

#include <array>

class QGridLayout;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class QVBoxLayout;
class Desk;

namespace Kit {
class Grid;
class NumberField;
}

// The headcount statistics: today's breakdown, the changes within a year,
// three years compared, and leavings, rests and joinings by reason. It only
// reads; page 1 fills whenever it is shown, the others on "조     회".
class HeadcountScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit HeadcountScreen(Desk& desk, QWidget* parent = nullptr);

    void selectPage(int page) override;
    void loadPage() override;
    int currentPage() const;

public slots:
    void btnQueryClick();

private:
    // One reason tab: its log, its year field, its total label, three year labels, its grid model,
    // and the caption put before the total.
    struct ReasonPage {
        ReasonCounts::Log log;
        Kit::NumberField* year = nullptr;
        QLabel* total = nullptr;
        std::array<QLabel*, 3> years{};
        QStandardItemModel* model = nullptr;
        QString totalCaption;
    };

    void buildHeader(QVBoxLayout* layout);
    QWidget* buildTodayPage();
    QWidget* buildChangePage();
    QWidget* buildComparisonPage();
    QWidget* buildReasonPage(ReasonPage& page, const QString& name);
    Kit::NumberField* yearField(const QString& name, int min, int max);
    QLabel* valueLabel(const QString& name, QWidget* parent);
    Kit::Grid* grid(const QString& name, const QString& accessibleName, QStandardItemModel* model, QWidget* parent);
    void readOnOpening();
    void fillToday();
    void fillChange();
    void fillComparison();
    void fillReasons(ReasonPage& page);

    Desk& desk_;
    QTabWidget* pageControl_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblDojang_ = nullptr;
    // The headcount read at opening, shown in the header and on the comparison page.
    int active_ = 0;

    QStandardItemModel* divisions_ = nullptr;
    QStandardItemModel* grades_ = nullptr;
    QStandardItemModel* schoolYears_ = nullptr;
    // The today page's value labels, keyed by their object names, such as "lblMale".
    QHash<QString, QLabel*> todayLabels_;

    Kit::NumberField* changeYear_ = nullptr;
    QStandardItemModel* change_ = nullptr;

    Kit::NumberField* comparisonYear_ = nullptr;
    QStandardItemModel* comparison_ = nullptr;
    std::array<QLabel*, 3> yearPanels_{};
    // Four totals for the chosen year (입관, 복관, 휴관, 퇴관), then the headcount.
    std::array<QLabel*, 5> currentYear_{};

    std::array<ReasonPage, 3> reasons_;
};
