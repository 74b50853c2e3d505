/*
 * Checks a grid whose model has a note column. The note is painted as a second line under each row
 * instead of a cell, and a screen reader gets it as every cell's description. It is still
 * exported, while editing and ticking stay on the first line. The fixture builds three rows from a
 * constant query and shows the grid, so its viewport can be grabbed and inspected pixel by pixel.
 */
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "kit/Export.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "support/TestData.h"
#include "support/Typing.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kit::Column;

// Three exam rows, the middle one without an evaluation; the evaluation is
// the note line under each row.
class KitGridNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A query with no table: UNION ALL yields three rows, the second with a NULL evaluation.
        Query rows(data.session(), QStringLiteral("SELECT 1 AS 번호, '1품' AS 급, '0' AS 선택, '발차기가 힘차고 정확함' AS 평가 "
                                                  "UNION ALL SELECT 2, '2급', '0', NULL "
                                                  "UNION ALL SELECT 3, '9급', '0', '예절 바르고 집중력이 좋음'"));
        table.load(rows);
        grid.setEditable(&model);
        grid.resize(420, 200);
        grid.show();
        // The grid must be shown, active and exposed before pixels are grabbed or editors opened.
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QRect noteLine(int row) const
    {
        const QRect cells = grid.visualRect(model.index(row, 0));
        // The note line spans the viewport from kCellHeight below the row's top; its height stops
        // one pixel short so the row's bottom grid line is left out.
        return {0, cells.top() + kCellHeight, grid.viewport()->width(), cells.height() - kCellHeight - 1};
    }
    // Whether anything but the background was painted in the area.
    static bool inked(const QImage& image, const QRect& area)
    {
        // The top-left pixel is taken as the background, so an area must start on a blank pixel.
        const QRgb background = image.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    }
    QString description(int row, int column)
    {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(row, column);
        // "no cell" makes a missing cell fail the comparison rather than crash.
        return cell ? cell->text(QAccessible::Description) : QStringLiteral("no cell");
    }

    // Height of the first line; a row without a note is exactly this tall.
    static constexpr int kCellHeight = 22;
    TestData data;
    CachedTable table{data.session(), {}};
    Kit::TableModel model{table,
                          {Column::number(QStringLiteral("번호"), QStringLiteral("번 호"), 50),
                           Column::text(QStringLiteral("급"), QStringLiteral("품  급"), 80, 10),
                           Column::tick(QStringLiteral("선택"), QStringLiteral("선  택"), 50),
                           Column::note(QStringLiteral("평가"), QStringLiteral("평가내용"))}};
    Kit::Grid grid{QStringLiteral("grdExams"), QStringLiteral("심사결과"), nullptr};
};

TEST_F(KitGridNoteTest, EachRowShowsItsNoteOnASecondLineThatAScreenReaderReadsWithEveryCell)
{
    EXPECT_EQ(grid.noteColumn(), 3);
    EXPECT_TRUE(grid.isColumnHidden(3)) << "the note is a line, not a cell";
    // Each row makes room for one line of note text under its cells.
    for (int row = 0; row < 3; ++row)
        EXPECT_GE(grid.rowHeight(row), kCellHeight + grid.fontMetrics().height()) << row;

    const QImage shown = grid.viewport()->grab().toImage();
    // Under the first cell, clear of every grid line, only a note's text inks.
    const auto underFirstCell = [this](int row) {
        const QRect line = noteLine(row);
        // Two pixels in from each side keep the column's vertical grid lines out.
        return QRect(2, line.top(), grid.columnWidth(0) - 4, line.height());
    };
    EXPECT_TRUE(inked(shown, underFirstCell(0)));
    EXPECT_FALSE(inked(shown, noteLine(1))) << "no evaluation, no text, no grid lines through the line";
    EXPECT_TRUE(inked(shown, underFirstCell(2)));
    const QRect firstCells = grid.visualRect(model.index(0, 1));
    EXPECT_TRUE(inked(shown, QRect(firstCells.topLeft(), QSize(firstCells.width(), kCellHeight - 1)))) << "the cells stay on the first line";

    const struct {
        int row, column;
        QString description;
    } cells[] = {{0, 0, QStringLiteral("발차기가 힘차고 정확함")}, {0, 2, QStringLiteral("발차기가 힘차고 정확함")},
                 {1, 1, QString()}, {2, 1, QStringLiteral("예절 바르고 집중력이 좋음")}};
    // Every cell of a row, the tick included, describes itself with the row's note; row 1 has
    // none.
    for (const auto& cell : cells)
        EXPECT_EQ(description(cell.row, cell.column), cell.description) << cell.row << "," << cell.column;

    // The export carries the note as an ordinary last column.
    const TableExport::Table exported = Kit::tableOf(grid);
    EXPECT_EQ(exported.headers.last(), QStringLiteral("평가내용"));
    EXPECT_EQ(exported.rows[2].last().toString(), QStringLiteral("예절 바르고 집중력이 좋음"));
}

TEST_F(KitGridNoteTest, CellsAreEditedAndTickedOnTheirFirstLine)
{
    grid.setCurrentIndex(model.index(2, 1));
    grid.edit(model.index(2, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(model.index(2, 1)));
    ASSERT_NE(editor, nullptr);
    const QRect cell = grid.visualRect(model.index(2, 1));
    EXPECT_EQ(editor->geometry().top(), cell.top());
    EXPECT_LE(editor->geometry().bottom(), cell.top() + kCellHeight) << "the editor leaves the note in sight";
    editor->selectAll();
    typeText(editor, QStringLiteral("8급"));
    // Committing writes only the edited cell; the note of the same row stays.
    grid.commitOpenEditor();
    EXPECT_EQ(table.value(2, QStringLiteral("급")).toString(), QStringLiteral("8급"));
    EXPECT_EQ(table.value(2, QStringLiteral("평가")).toString(), QStringLiteral("예절 바르고 집중력이 좋음"));

    grid.setCurrentIndex(model.index(1, 2));
    // Space on a tick cell ticks it, storing "1".
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(table.value(1, QStringLiteral("선택")).toString(), QStringLiteral("1"));
}

// The grid goes back to single-line rows over a model without a note.
TEST_F(KitGridNoteTest, AModelWithoutANoteHasSingleLineRowsAndEveryColumnShown)
{
    Kit::TableModel plain{table, {Column::number(QStringLiteral("번호"), QStringLiteral("번 호"), 50),
                                  Column::text(QStringLiteral("급"), QStringLiteral("품  급"), 80, 10),
                                  Column::text(QStringLiteral("선택"), QStringLiteral("선  택"), 50),
                                  Column::text(QStringLiteral("평가"), QStringLiteral("평가내용"), 120)}};
    // All four columns are plain here, so setEditable must undo the note layout left by SetUp.
    grid.setEditable(&plain);
    EXPECT_EQ(grid.noteColumn(), -1);
    EXPECT_FALSE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.rowHeight(0), kCellHeight);
    EXPECT_EQ(description(0, 0), QString());
}

}
