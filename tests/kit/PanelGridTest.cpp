/*
 * Drives a Kit::PanelGrid that shows a CachedTable through an editable Kit::TableModel. It checks
 * that the viewport holds exactly ten whole rows at any font and scrolls by whole rows. It also
 * checks that the 선택 tick column changes only by an accessibility toggle, by Space, or by a typed
 * "1" or "0", and never while the model is read-only. SetUp loads the rows, attaches the model and
 * waits for the window, so every test starts with rows on screen. ticks() reads the first three 선택
 * values straight from the table, so assertions see what the model wrote, not what the view
 * paints.
 */
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "kit/PanelGrid.h"
#include "kit/TableModel.h"
#include "support/TestData.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kit::Column;

// Twenty-five members, each with a tick and a note, in panels ten high.
class KitPanelGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recursion starts at 1 and adds one while i < 25, so the last row is 25 and the table
        // holds 25 rows. Every row's 선택 starts as '0', so every tick starts unset.
        Query rows(data.session(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
                                                  "SELECT i AS 번호, '0' AS 선택, '' AS 메모 FROM n"));
        table.load(rows);
        // The model is attached as editable here; the locked case later flips it with setReadOnly
        // on the model, not on the grid.
        grid.setEditable(&model);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Takes the row under the viewport's bottom pixel. With ten rows of height h scrolled to the
    // top, that pixel is at 10h-1, which lies in row 9.
    int lastShownRow() const { return grid.rowAt(grid.viewport()->height() - 1); }
    QStringList ticks() const
    {
        QStringList values;
        for (int row = 0; row < 3; ++row)
            values << table.value(row, QStringLiteral("선택")).toString();
        return values;
    }
    // What a screen reader does when the user toggles a cell.
    void toggleThroughAccessibility(int row, int column)
    {
        // Goes through the grid's accessible table interface, the same path a screen reader takes.
        // If either ASSERT below fails, it returns from this helper only, and the caller's EXPECTs
        // then report the unchanged ticks.
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(row, column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->actionInterface(), nullptr);
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }

    TestData data;
    CachedTable table{data.session(), {}};
    // The tick column is column 1, which is why every toggle, index and setData call below
    // addresses column 1.
    Kit::TableModel model{table,
                          {Column::number(QStringLiteral("번호"), QStringLiteral("번 호"), 50),
                           Column::tick(QStringLiteral("선택"), QStringLiteral("선  택"), 50),
                           Column::text(QStringLiteral("메모"), QStringLiteral("메 모"), 120, 20)}};
    // The 10 is the row count the first test expects the viewport to hold.
    Kit::PanelGrid grid{QStringLiteral("grdPanels"), QStringLiteral("명단"), 10, nullptr};
};

TEST_F(KitPanelGridTest, TenRowsShowAtATimeAndTheRestScrollIntoViewWholeRowsAtATime)
{
    EXPECT_EQ(lastShownRow(), 9) << "as the columns came";
    // An exact multiple of the row height means no partial eleventh row shows below row 9.
    EXPECT_EQ(grid.viewport()->height(), 10 * grid.rowHeight(0));
    // Both a small and a large point size are tried. scrollToTop runs after each font change, so
    // row 0 is expected at the top before the bottom row is measured.
    for (const int pointSize : {9, 16}) {
        QFont font = grid.font();
        font.setPointSize(pointSize);
        grid.setFont(font);
        grid.scrollToTop();
        EXPECT_EQ(grid.rowAt(0), 0) << pointSize;
        EXPECT_EQ(lastShownRow(), 9) << pointSize;
        EXPECT_EQ(grid.viewport()->height(), 10 * grid.rowHeight(0)) << "no part of an eleventh row, at " << pointSize;
    }
    // At the scroll maximum, 25 rows with 10 shown put row 25 - 10 = 15 at the top and row 24 at
    // the bottom. Because scrolling moves whole rows, no row is cut at either edge.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowAt(0), 15);
    EXPECT_EQ(lastShownRow(), 24);
}

TEST_F(KitPanelGridTest, ATickTakesScreenReadersSpaceAndTypedValuesButNotWhileLocked)
{
    // Rows 0 and 2 go from "0" to "1" and row 1 is untouched, giving 1,0,1.
    toggleThroughAccessibility(0, 1);
    toggleThroughAccessibility(2, 1);
    EXPECT_EQ(ticks(), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
    // A second toggle returns row 2 to "0". Space on the current cell (1,1) then ticks row 1,
    // giving 1,1,0.
    toggleThroughAccessibility(2, 1);
    grid.setCurrentIndex(model.index(1, 1));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(ticks(), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(model.index(1, 1).data(Qt::DisplayRole), QVariant()) << "the tick shows as a check box only";

    // setData takes only "1" and "0"; other text and a null QString return false. Row 2 ends on
    // the accepted "0", so the ticks stay 1,1,0 when checked at the end.
    const struct {
        QVariant typed;
        bool taken;
    } typings[] = {{QStringLiteral("1"), true}, {QStringLiteral("0"), true}, {QStringLiteral("예"), false}, {QString(), false}};
    for (const auto& typing : typings)
        EXPECT_EQ(model.setData(model.index(2, 1), typing.typed, Qt::EditRole), typing.taken) << typing.typed.toString().toStdString();

    // Once the model is read-only, both the accessibility toggle on row 0 and a typed "0" on row 1
    // are refused, and the ticks stay 1,1,0.
    model.setReadOnly(true);
    toggleThroughAccessibility(0, 1);
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("0"), Qt::EditRole));
    EXPECT_EQ(ticks(), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
}

}
