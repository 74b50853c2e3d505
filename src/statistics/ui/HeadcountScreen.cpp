/*
 * Runs the headcount screen. The constructor builds the header and six tabs, reads the opening
 * totals and fills page 1. Pages are numbered from 1, one above the tab index. Page 1 fills again
 * whenever its tab is shown or the page is loaded; the other pages fill only from the look-up
 * button. Each of those first checks its year field, then reads the store and replaces its grid
 * rows. Pages 4 to 6 share `fillReasons` through `reasons_`.
 */
#include "statistics/ui/HeadcountScreen.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "datastore/DojangRecord.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"
#include "statistics/HeadcountToday.h"
#include "statistics/HeadcountYears.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Captions stay left, numbers right, as on paper.
void showRows(QStandardItemModel* model, const QList<QStringList>& rows)
{
    // Clears the old rows first, so each look-up replaces the grid instead of adding to it.
    model->setRowCount(0);
    for (const QStringList& cells : rows) {
        QList<QStandardItem*> items;
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QStandardItem(cells[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model->appendRow(items);
    }
}

// Turns each group into a two-cell row: its name and its count.
void showRows(QStandardItemModel* model, const QList<HeadcountToday::Group>& groups)
{
    QList<QStringList> rows;
    for (const HeadcountToday::Group& group : groups)
        rows << QStringList{group.name, QString::number(group.count)};
    showRows(model, rows);
}

}

HeadcountScreen::HeadcountScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("인원현황"));
    // The log and caption must be set before `buildReasonPage` runs, because that reads the log to
    // get the columns and shows the caption on the total label.
    reasons_[0] = {ReasonCounts::Log::Leaving, {}, {}, {}, {}, QStringLiteral("총퇴관자 : ")};
    reasons_[1] = {ReasonCounts::Log::Rest, {}, {}, {}, {}, QStringLiteral("총휴관자 : ")};
    reasons_[2] = {ReasonCounts::Log::Joining, {}, {}, {}, {}, QStringLiteral("총입관원 : ")};

    auto* layout = new QVBoxLayout(this);
    buildHeader(layout);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // `readOnOpening` fills labels that `buildHeader` and `buildTodayPage` create, so it has to
    // run after all the pages are built.
    guardedAction(this, [this] {
        pageControl_->addTab(buildTodayPage(), QStringLiteral("전체 인원 현황"));
        pageControl_->addTab(buildChangePage(), QStringLiteral("당해 년도 증감 현황"));
        pageControl_->addTab(buildComparisonPage(), QStringLiteral("연간 대비 증감 현황"));
        // "4" to "6" go into the widget names, such as edtYear4, and match the page numbers.
        pageControl_->addTab(buildReasonPage(reasons_[0], QStringLiteral("4")), QStringLiteral("퇴관사유별 현황"));
        pageControl_->addTab(buildReasonPage(reasons_[1], QStringLiteral("5")), QStringLiteral("휴관사유별 현황"));
        pageControl_->addTab(buildReasonPage(reasons_[2], QStringLiteral("6")), QStringLiteral("입관동기별 현황"));
        readOnOpening();
        fillToday();
    });
    layout->addWidget(pageControl_, 1);

    auto* toolbar = new Kit::ModeToolbar(this);
    for (auto button : {Kit::ModeToolbar::New, Kit::ModeToolbar::Edit, Kit::ModeToolbar::Delete, Kit::ModeToolbar::Ok,
                        Kit::ModeToolbar::Cancel})
        toolbar->setUnused(button);
    toolbar->setHandlers(this, {.lookUp = [this] { btnQueryClick(); }});
    layout->addWidget(toolbar);

    // Tab index 0 is page 1, the only page that refreshes itself when shown.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            guardedAction(this, [this] { fillToday(); });
    });
}

void HeadcountScreen::selectPage(int page)
{
    pageControl_->setCurrentIndex(page - 1);
}

void HeadcountScreen::loadPage()
{
    if (currentPage() == 1)
        guardedAction(this, [this] { fillToday(); });
}

int HeadcountScreen::currentPage() const
{
    return pageControl_->currentIndex() + 1;
}

void HeadcountScreen::btnQueryClick()
{
    guardedAction(this, [this] {
        switch (currentPage()) {
        case 1:
            return fillToday();
        case 2:
            return fillChange();
        case 3:
            return fillComparison();
        default:
            // Pages 4, 5 and 6 map to reasons_[0], [1] and [2].
            return fillReasons(reasons_[currentPage() - 4]);
        }
    });
}

// The header's totals are taken once, when the screen opens.
void HeadcountScreen::readOnOpening()
{
    Session& session = desk_.session();
    lblDojang_->setText(DojangRecord::name(session));
    // `active_` is kept because the comparison page's 총원 cell shows it later, so that cell
    // reflects the count at opening.
    active_ = HeadcountToday::active(session);
    lblTotal_->setText(QStringLiteral("총 원 : %1").arg(active_));
    const HeadcountToday::Totals totals = HeadcountToday::totals(session);
    todayLabels_.value(QStringLiteral("lblActive"))->setText(QString::number(active_));
    todayLabels_.value(QStringLiteral("lblJoined"))->setText(QString::number(totals.everJoined));
}

void HeadcountScreen::fillToday()
{
    const HeadcountToday::Blocks blocks = HeadcountToday::read(desk_.session());
    showRows(divisions_, blocks.divisions);
    showRows(grades_, blocks.grades);
    showRows(schoolYears_, blocks.schoolYears);
    const HeadcountToday::Totals& t = blocks.totals;
    todayLabels_.value(QStringLiteral("lblMale"))->setText(QString::number(t.male));
    todayLabels_.value(QStringLiteral("lblFemale"))->setText(QString::number(t.female));
    todayLabels_.value(QStringLiteral("lblRest"))->setText(QString::number(t.resting));
    todayLabels_.value(QStringLiteral("lblLeave"))->setText(QString::number(t.left));
    todayLabels_.value(QStringLiteral("lblReturn"))->setText(QString::number(t.returned));
}

void HeadcountScreen::fillChange()
{
    // If the field is empty or invalid, focus moves to it and the grid keeps its old rows. Each
    // look-up builds a fresh Tally and passes today's date and today's training count to anchor
    // the monthly headcount.
    const std::optional<qint64> year = changeYear_->value();
    if (!year || !changeYear_->isValid())
        return changeYear_->setFocus();
    Session& session = desk_.session();
    showRows(change_, HeadcountYears::changeSheet(HeadcountYears::Tally(session), int(*year), Clock::today(),
                                              HeadcountToday::training(session)));
}

void HeadcountScreen::fillComparison()
{
    const std::optional<qint64> year = comparisonYear_->value();
    if (!year || !comparisonYear_->isValid())
        return comparisonYear_->setFocus();
    const HeadcountYears::Comparison result =
        HeadcountYears::comparison(HeadcountYears::Tally(desk_.session()), int(*year));
    showRows(comparison_, result.rows);
    // Three year captions, then four preformatted totals for the chosen year.
    for (int i = 0; i < 3; ++i)
        yearPanels_[i]->setText(result.yearCaptions[i]);
    for (int i = 0; i < 4; ++i)
        currentYear_[i]->setText(result.yearTotals[i]);
    // The fifth cell is the headcount from opening, formatted with the same pattern as the year
    // totals.
    currentYear_[4]->setText(NumberFormat::format(double(active_), QStringLiteral("#,##0")));
}

void HeadcountScreen::fillReasons(ReasonPage& page)
{
    const std::optional<qint64> year = page.year->value();
    if (!year || !page.year->isValid())
        return page.year->setFocus();
    const ReasonCounts::Sheet sheet = ReasonCounts::sheet(desk_.session(), page.log, int(*year));
    showRows(page.model, sheet.rows);
    // Shows text such as "총퇴관자 : 57", using the count of every row in the log.
    page.total->setText(page.totalCaption + QString::number(sheet.total));
    for (int i = 0; i < 3; ++i)
        page.years[i]->setText(sheet.yearCaptions[i] + QStringLiteral(" : ") + QString::number(sheet.yearTotals[i]));
}
