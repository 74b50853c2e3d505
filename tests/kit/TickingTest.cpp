/*
 * Checks ticking in a Kit::Grid over a plain QStandardItemModel and in a Kit::TickedList. An
 * accessibility toggle action flips a tick, Space ticks the current row, and key moves or mouse
 * selection never do. tickableRows builds three rows, each a checkable unchecked item in column 0
 * beside a name in column 1, with the grid as the model's parent. tickedRows reads column 0's
 * CheckStateRole, so results reflect the model rather than what is painted.
 */
#include "kit/Grid.h"
#include "kit/Lists.h"

#include <QAccessible>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a screen reader does when the user toggles a cell.
void toggleThroughAccessibility(QAbstractItemView* view, int row, int column)
{
    // Each interface is asserted before use. A failed ASSERT returns only from this helper, and
    // the caller's EXPECT then reports the unchanged ticks.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->tableInterface(), nullptr);
    QAccessibleInterface* cell = access->tableInterface()->cellAt(row, column);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->actionInterface(), nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

QStandardItemModel* tickableRows(QObject* parent)
{
    // The grid is passed as the parent, so the model is deleted along with the grid at the end of
    // each test.
    auto* model = new QStandardItemModel(0, 2, parent);
    for (const QString& name : {QStringLiteral("김하늘"), QStringLiteral("이바다"), QStringLiteral("박산")}) {
        auto* tick = new QStandardItem;
        tick->setCheckable(true);
        tick->setCheckState(Qt::Unchecked);
        model->appendRow({tick, new QStandardItem(name)});
    }
    return model;
}

QList<int> tickedRows(const QAbstractItemModel& model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            rows << row;
    return rows;
}

TEST(KitTicking, AScreenReadersToggleTicksAGridRowAndTakesTheTickBack)
{
    Kit::Grid grid(QStringLiteral("grdTest"), QStringLiteral("목록"), nullptr);
    QStandardItemModel* model = tickableRows(&grid);
    // The model is attached with setReadOnly, yet the tests below expect column 0's check boxes
    // still to tick.
    grid.setReadOnly(model);
    grid.show();

    // The steps run in order, and each expected list is the cumulative set of ticked rows after
    // that step. Row 1 is ticked, then row 2, then row 1 again, which unticks it.
    const struct {
        int row, column;
        QList<int> ticked;
    } steps[] = {
        {1, 0, {1}},
        {2, 0, {1, 2}},
        {1, 0, {2}},     // toggled again: the tick goes
        {0, 1, {2}},     // a text cell has nothing to tick
    };
    for (const auto& step : steps) {
        toggleThroughAccessibility(&grid, step.row, step.column);
        EXPECT_EQ(tickedRows(*model), step.ticked) << step.row << "," << step.column;
    }
}

TEST(KitTicking, KeysAndClicksTickOnlyAsBefore)
{
    Kit::Grid grid(QStringLiteral("grdTest"), QStringLiteral("목록"), nullptr);
    QStandardItemModel* model = tickableRows(&grid);
    grid.setReadOnly(model);
    grid.show();
    // Key and mouse events need an exposed window to reach the viewport, unlike the accessibility
    // path.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // Starts on row 0's name. Left moves onto row 0's check box and Down onto row 1's, and neither
    // move may tick.
    grid.setCurrentIndex(model->index(0, 1));
    QTest::keyClick(grid.viewport(), Qt::Key_Left);
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(tickedRows(*model), QList<int>{}) << "moving onto a check box ticks nothing";
    // Space goes to the grid itself, whose current cell is now row 1's check box.
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(tickedRows(*model), QList<int>{1}) << "Space ticks the current row once";

    // A plain click on row 2's name and a Ctrl-click on row 0's name only build a selection, so
    // row 1 stays the only tick.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model->index(2, 1)).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.visualRect(model->index(0, 1)).center());
    EXPECT_EQ(tickedRows(*model), QList<int>{1}) << "selecting rows with the mouse ticks nothing";
}

TEST(KitTicking, AScreenReadersToggleOnAnyCellOfATickedListTicksItsRow)
{
    // Each addRow takes a key, the cell texts and a starting tick: "0001" starts unticked and
    // "0002" starts ticked.
    Kit::TickedList list(QStringLiteral("lstTest"), {QStringLiteral("선택"), QStringLiteral("이름")}, nullptr);
    list.addRow(QStringLiteral("0001"), {QString(), QStringLiteral("김하늘")}, false);
    list.addRow(QStringLiteral("0002"), {QString(), QStringLiteral("이바다")}, true);
    list.show();

    // A toggle on row 0's name cell ticks row 0, unlike the Grid case, where a text cell has
    // nothing to tick.
    toggleThroughAccessibility(&list, 0, 1);
    EXPECT_EQ(list.tickedKeys(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    // A toggle on row 1's tick cell unticks "0002", leaving only "0001".
    toggleThroughAccessibility(&list, 1, 0);
    EXPECT_EQ(list.tickedKeys(), QStringList{QStringLiteral("0001")});
}

}
