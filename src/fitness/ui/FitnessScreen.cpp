/*
 * Carries out the fitness screen's actions: filling its lists, entering a test day's proposal,
 * looking up and correcting stored tests, saving or cancelling, keeping the obesity index current,
 * printing, and drawing one trainee's history for one item. Each action runs inside guardedAction,
 * so a thrown error ends only that action and shows its message. setEditing sets the toolbar mode,
 * makes the model read-only in Browse, then refreshButtons enables controls from the page and
 * mode. lastLookUp_ holds the last look-up so confirm and cancel can reload it, and filling_ is
 * raised while lists fill so the combo change handlers stay quiet.
 */
#include "fitness/ui/FitnessScreen.h"

#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessSheet.h"
#include "fitness/FitnessTests.h"
#include "members/LeaveRestReturn.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QValueAxis>

using Button = Kit::ModeToolbar::Button;
using Mode = Kit::ModeToolbar::Mode;

namespace {
// Column that every division combo's condition is built on, in every query this screen runs.
const QString kDivisionColumn = QStringLiteral("a.부별코드");

// Throws a UserError that guardedAction shows to the user, so an invalid date ends the action
// before any query runs.
QDate checkedDate(const Kit::DateField* field)
{
    const QDate date = field->date();
    if (!date.isValid())
        throw UserError(QStringLiteral("날짜를 YYYY-MM-DD로 바르게 입력하세요."));
    return date;
}
}

void FitnessScreen::fillLists()
{
    // filling_ is restored to its old value when this scope exits, so the combo fills below cannot
    // trigger the graph page's handlers.
    const QScopedValueRollback filling(filling_, true);
    QStringList headings;
    // If this fails, headings stays empty and makeModel still builds every column, with empty
    // headings.
    guardedAction(this, [&] {
        Session& session = desk_.session();
        for (Kit::DivisionCombo* combo : {comBu_, comBu1_, comBu2_})
            combo->fill(session);
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(session, LeaveRestReturn::Count::NotLeft)));
        headings = FitnessItems::headings(session);
    });
    makeModel(headings);
    showFound();
}

void FitnessScreen::selectPage(int page)
{
    // page is one-based: page 1 shows EntryPage, tab index 0.
    pageControl_->setCurrentIndex(page - 1);
}

void FitnessScreen::loadPage()
{
    // Only the graph page reloads on a page change. Because filling_ is still true when
    // fillTrainees ends its own fill, it draws no graph here; the graph waits for the user's
    // choice.
    if (pageControl_->currentIndex() == GraphPage) {
        const QScopedValueRollback filling(filling_, true);
        guardedAction(this, [this] {
            fillItems();
            fillTrainees();
        });
    }
    refreshButtons();
}

void FitnessScreen::refreshButtons()
{
    // New, Edit and print work only on the entry page outside editing; Ok and Cancel only while
    // editing; the tab bar is locked while editing so the user cannot leave the page mid-edit.
    const bool entryPage = pageControl_->currentIndex() == EntryPage;
    const bool editing = toolbar_->isEditing();
    toolbar_->button(Button::New)->setEnabled(entryPage && !editing);
    toolbar_->button(Button::Edit)->setEnabled(entryPage && !editing);
    toolbar_->button(Button::Query)->setEnabled(!editing);
    toolbar_->button(Button::Ok)->setEnabled(editing);
    toolbar_->button(Button::Cancel)->setEnabled(editing);
    btnPrint_->setEnabled(entryPage && !editing);
    pageControl_->tabBar()->setEnabled(!editing);
}

void FitnessScreen::setEditing(Mode mode)
{
    // The mode is set first so refreshButtons reads the new isEditing.
    toolbar_->setMode(mode);
    model_->setReadOnly(mode == Mode::Browse);
    refreshButtons();
}

void FitnessScreen::showFound()
{
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(table_.rowCount()));
}

void FitnessScreen::enter()
{
    guardedAction(this, [this] {
        // An invalid test day throws here, before anything loads and before the mode changes.
        const QDate day = checkedDate(inToday_);
        FitnessTests::loadProposal(table_, desk_.session(), comBu_->condition(kDivisionColumn, QStringLiteral("bu")), day);
        model_->reload();
        listed_ = true;
        showFound();
        setEditing(Mode::Add);
        if (table_.rowCount() > 0) {
            // Column 4 is the first item column, after number, name, division and date.
            grid_->setCurrentIndex(model_->index(0, 4));
            grid_->setFocus();
        }
    });
}

void FitnessScreen::edit()
{
    // Change needs a stored look-up because confirm reloads lastLookUp_ after saving.
    if (table_.rowCount() == 0 || !lastLookUp_)
        return;
    setEditing(Mode::Change);
    grid_->setCurrentIndex(model_->index(0, 4));
    grid_->setFocus();
}

void FitnessScreen::lookUp()
{
    guardedAction(this, [this] {
        LastLookUp search{comBu_->condition(kDivisionColumn, QStringLiteral("bu")), checkedDate(inDateFrom_), checkedDate(inDateTo_)};
        FitnessTests::loadLookUp(table_, desk_.session(), search.division, search.from, search.to);
        // Stored only after the query succeeds, so a failed look-up keeps the previous one.
        lastLookUp_ = search;
        model_->reload();
        listed_ = true;
        showFound();
    });
}

// Saving keeps the grid as it is when it fails, so the user can correct a
// value and confirm again, or cancel.
void FitnessScreen::confirm()
{
    // An open editor's value is written into table_ first, or the last typed cell would be left
    // out of the rows.
    grid_->commitOpenEditor();
    // After an entry every row is saved, since the proposal was never stored; in Change mode only
    // rows whose state is not Unchanged.
    const bool entry = toolbar_->mode() == Mode::Add;
    QList<FitnessTests::Row> rows;
    for (int row = 0; row < table_.rowCount(); ++row)
        if (entry || table_.state(row) != CachedTable::RowState::Unchanged)
            rows << FitnessTests::rowAt(table_, row);
    const bool saved = guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        FitnessTests::save(desk_.session(), rows);
    });
    if (!saved)
        return;
    // Browse only after a successful save; on failure the mode and the grid stay as they were.
    setEditing(Mode::Browse);
    // What was stored is shown as stored: the day's tests after an entry.
    guardedAction(this, [&] {
        if (entry) {
            // After an entry the look-up becomes a one-day period on the test day. In Change mode
            // edit() already required lastLookUp_, so the dereference below has a value on both
            // paths.
            const QDate day = checkedDate(inToday_);
            lastLookUp_ = LastLookUp{comBu_->condition(kDivisionColumn, QStringLiteral("bu")), day, day};
        }
        FitnessTests::loadLookUp(table_, desk_.session(), lastLookUp_->division, lastLookUp_->from, lastLookUp_->to);
        model_->reload();
        showFound();
    });
}

void FitnessScreen::cancel()
{
    // The mode is read before setEditing switches it to Browse.
    const bool entry = toolbar_->mode() == Mode::Add;
    setEditing(Mode::Browse);
    if (!entry) {
        model_->cancel();
        return;
    }
    // The proposal was never stored: back to the last look-up, or nothing.
    guardedAction(this, [this] {
        if (lastLookUp_)
            FitnessTests::loadLookUp(table_, desk_.session(), lastLookUp_->division, lastLookUp_->from, lastLookUp_->to);
        else
            model_->clearRows();
        model_->reload();
        // With no earlier look-up the grid is empty, and printResults refuses to print.
        listed_ = lastLookUp_.has_value();
        showFound();
    });
}

// The index follows the height as well as the weight: an index left over
// from the old height would be stored beside a height it does not match.
void FitnessScreen::cellChanged(int row, int column)
{
    // The first two item columns, 4 and 5, are the ones the index is worked out from.
    const int heightColumn = 4;
    if (filling_ || (column != heightColumn && column != heightColumn + 1))
        return;
    // The index is computed from the whole row as it now stands, then stored in the table's "비만도"
    // field.
    const std::optional<double> obesity = FitnessTests::obesityOf(FitnessTests::rowAt(table_, row));
    table_.setValue(row, QStringLiteral("비만도"), FitnessItems::storable(obesity));
    const QModelIndex cell = model_->index(row, model_->columnCount() - 1);
    // This dataChanged reaches cellChanged again through makeModel's connection, but the last
    // column is neither 4 nor 5, so the call returns at once.
    emit model_->dataChanged(cell, cell);
}

void FitnessScreen::printResults()
{
    // Prints only what a look-up, entry or cancel back to a look-up has put in the grid.
    if (!listed_ || table_.rowCount() == 0)
        return;
    guardedAction(this, [this] {
        QList<FitnessTests::Row> rows;
        for (int row = 0; row < table_.rowCount(); ++row)
            rows << FitnessTests::rowAt(table_, row);
        // Every row is written, whatever its state, with the entry page's division caption.
        FitnessSheet::writeResults(desk_.session(), rows, comBu_->caption());
        ReportPrinter::run(this, desk_.session(),
                           {QStringLiteral("report\\") + FitnessSheet::kTemplate, FitnessSheet::kResultsTitle,
                            ReportJob::connectionString(), ReportRequest::Preview, {}});
    });
}

void FitnessScreen::printSheet()
{
    guardedAction(this, [this] {
        // Uses the sheet page's own division and date, and builds its rows without touching
        // table_, so the entry grid is left as it is.
        const QDate day = checkedDate(indate2_);
        Session& session = desk_.session();
        const QList<FitnessTests::Row> rows =
            FitnessTests::proposal(session, comBu2_->condition(kDivisionColumn, QStringLiteral("bu")), day);
        FitnessSheet::writeBlank(session, rows, comBu2_->caption(), day);
        ReportPrinter::run(this, session,
                           {QStringLiteral("report\\") + FitnessSheet::kTemplate, FitnessSheet::kBlankTitle,
                            ReportJob::connectionString(), ReportRequest::Preview, {}});
    });
}

void FitnessScreen::fillItems()
{
    QList<CodeLists::Item> items;
    // Not guarded itself: loadPage calls it inside guardedAction.
    for (const FitnessItems::Item& item : FitnessItems::list(desk_.session()))
        items.append({item.code, item.name});
    dbcomSet_->fill(items);
}

void FitnessScreen::fillTrainees()
{
    guardedAction(this, [this] {
        {
            // Raised only for the fill, so the trainee combo's change handler draws nothing while
            // its items are replaced.
            const QScopedValueRollback filling(filling_, true);
            QList<CodeLists::Item> trainees;
            for (const FitnessTests::Trainee& trainee :
                 FitnessTests::trainees(desk_.session(), comBu1_->condition(kDivisionColumn, QStringLiteral("bu"))))
                trainees.append({trainee.number, trainee.name});
            dbcomName_->fill(trainees);
        }
        // Draws once after the fill, only when an item is chosen and no outer fill is running.
        if (!filling_ && !dbcomSet_->code().isEmpty())
            drawGraph();
    });
}

void FitnessScreen::drawGraph()
{
    guardedAction(this, [this] {
        // A new chart each time; with no trainee or no item the series stays empty and the chart
        // shows only its title and axes.
        auto* chart = new QChart;
        chart->setTitle(dbcomSet_->currentText());
        chart->legend()->hide();
        auto* series = new QLineSeries(chart);
        series->setPen(QPen(Qt::red, 2));
        const QString number = dbcomName_->code();
        const QString item = dbcomSet_->code();
        if (!number.isEmpty() && !item.isEmpty())
            for (const FitnessTests::Point& point : FitnessTests::history(
                     desk_.session(), number, item, comBu1_->condition(kDivisionColumn, QStringLiteral("bu"))))
                series->append(QDateTime(point.date, QTime(0, 0)).toMSecsSinceEpoch(), point.value);
        chart->addSeries(series);
        auto* dates = new QDateTimeAxis(chart);
        dates->setFormat(QStringLiteral("yyyy-MM-dd"));
        // One tick per point, kept between 2 and 8: five points give 5 ticks, twelve give 8, none
        // or one give 2.
        dates->setTickCount(qBound(2, int(series->count()), 8));
        chart->addAxis(dates, Qt::AlignBottom);
        series->attachAxis(dates);
        auto* values = new QValueAxis(chart);
        values->setLabelFormat(QStringLiteral("%.1f"));
        chart->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
        if (series->count() == 1) {
            // One test: a day either side, so the point stands inside the plot.
            const QDateTime day = QDateTime::fromMSecsSinceEpoch(qint64(series->at(0).x()));
            dates->setRange(day.addDays(-1), day.addDays(1));
            values->setRange(series->at(0).y() - 1.0, series->at(0).y() + 1.0);
        }
        // The old chart is deleted only once the view holds the new one.
        QChart* old = chart_->chart();
        chart_->setChart(chart);
        delete old;
    });
}
