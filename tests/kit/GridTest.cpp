/*
 * Checks the editable grid over a cached family table. It covers how each column kind shows and
 * takes values, the down-arrow that appends rows, the checks apply makes before writing, and the
 * context menu's CSV, XLSX and clipboard output. SetUp seeds two family rows for one trainee and
 * loads them into the CachedTable, which holds the insert, update and delete statements. It also
 * hooks new rows so each gets the trainee's number and the next 순번.
 */
#include "common/UserError.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "kit/Export.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "support/TestData.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kit::Column;

// A trainee's family in the grid: 순번 is generated, 관계 is a list, the
// name counts characters, the birthday is a masked date.
class KitGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명, 생일) VALUES "
                                 "('200903001', 1, '부', '홍판서', '1970-01-02'), ('200903001', 2, '모', '춘섬', NULL)"));
        Query select(data.session(), QStringLiteral("SELECT 회원번호, 순번, 관계, 성명, 생일 FROM T_가족사항 "
                                                     "WHERE 회원번호 = '200903001' ORDER BY 순번"));
        table.load(select);
        // Every appended row gets its key from the hook: the fixed member number and
        // model.nextNumber over 순번, so the third row gets 3.
        model.setNewRowHook([this](int row) {
            table.setValue(row, QStringLiteral("회원번호"), QStringLiteral("200903001"));
            table.setValue(row, QStringLiteral("순번"), model.nextNumber(QStringLiteral("순번")));
        });
        grid.setEditable(&model);
        grid.show();
        QApplication::setActiveWindow(&grid);
    }
    // The path chooser is global, so it is reset after each test.
    void TearDown() override { Kit::setPathChooser({}); }

    QStringList stored()
    {
        return data.column(QStringLiteral("SELECT 순번 || '/' || COALESCE(관계, '') || '/' || COALESCE(성명, '') || '/' || "
                                          "COALESCE(생일, '') FROM T_가족사항 ORDER BY 순번"));
    }
    QModelIndex at(int row, int column) { return model.index(row, column); }
    QWidget* openEditor(int row, int column)
    {
        grid.setCurrentIndex(at(row, column));
        grid.edit(at(row, column));
        return grid.indexWidget(at(row, column));
    }

    TestData data;
    // Update and delete find the row by its key as loaded, through the OLD_ parameters, not by the
    // edited values.
    CachedTable table{data.session(),
                      {QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명, 생일) VALUES (:회원번호, :순번, :관계, :성명, :생일)"),
                       QStringLiteral("UPDATE T_가족사항 SET 관계 = :관계, 성명 = :성명, 생일 = :생일 "
                                      "WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번"),
                       QStringLiteral("DELETE FROM T_가족사항 WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번")}};
    Kit::TableModel model{table,
                          {Column::number(QStringLiteral("순번"), QStringLiteral("순번"), 40),
                           Column::choice(QStringLiteral("관계"), QStringLiteral("관  계"), 60,
                                          {QStringLiteral("부"), QStringLiteral("모"), QStringLiteral("형제")}),
                           Column::text(QStringLiteral("성명"), QStringLiteral("성  명"), 80, 20),
                           Column::date(QStringLiteral("생일"), QStringLiteral("생 년 월 일"))}};
    Kit::Grid grid{QStringLiteral("grdFamily"), QStringLiteral("가족사항"), nullptr};
};

TEST_F(KitGridTest, CellsShowAndTakeValuesByTheirColumnKind)
{
    model.setData(at(0, 3), QStringLiteral("1899-12-30"), Qt::EditRole);   // stored as typed, shown blank
    EXPECT_EQ(at(0, 3).data().toString(), QString());
    // A date mask left empty is stored as NULL, not as its separators.
    model.setData(at(1, 3), QStringLiteral("    -  -  "), Qt::EditRole);
    EXPECT_TRUE(table.value(1, QStringLiteral("생일")).isNull());
    // Tabs are dropped and each emoji counts as one character; 21 syllables exceed the
    // 20-character column, so setData returns false.
    EXPECT_TRUE(model.setData(at(1, 2), QStringLiteral("😀😀😀 엄마\t"), Qt::EditRole));
    EXPECT_EQ(table.value(1, QStringLiteral("성명")).toString(), QStringLiteral("😀😀😀 엄마"));
    EXPECT_FALSE(model.setData(at(1, 2), QString(21, QChar(0xAC00)), Qt::EditRole));
    // Numbers refuse values past the range and negatives, but accept separators and show them
    // again.
    EXPECT_FALSE(model.setData(at(1, 0), QStringLiteral("99999999999"), Qt::EditRole));
    EXPECT_FALSE(model.setData(at(1, 0), QStringLiteral("-3"), Qt::EditRole));
    EXPECT_TRUE(model.setData(at(1, 0), QStringLiteral("1,234"), Qt::EditRole));
    EXPECT_EQ(at(1, 0).data().toString(), QStringLiteral("1,234"));
    EXPECT_EQ(at(0, 1).data().toString(), QStringLiteral("부"));
}

// The down-arrow on the last row appends, whether the grid itself, a text
// editor or a closed drop-down has the key; elsewhere it only moves.
TEST_F(KitGridTest, DownArrowOnTheLastRowAppendsFromAnyCell)
{
    // From row 0 the first press only moves to row 1; the second, on the last row, appends and
    // lands on the new row's first column.
    grid.setCurrentIndex(at(0, 2));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(model.rowCount(), 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(grid.currentIndex(), at(2, 0));
    EXPECT_EQ(table.value(2, QStringLiteral("순번")).toInt(), 3);

    auto* name = qobject_cast<QLineEdit*>(openEditor(2, 2));
    ASSERT_NE(name, nullptr);
    typeText(name, QStringLiteral("홍인형"));
    // From an open editor the key first keeps the cell's text, then appends.
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(table.value(2, QStringLiteral("성명")).toString(), QStringLiteral("홍인형"));   // the open cell was kept
    EXPECT_EQ(table.value(3, QStringLiteral("순번")).toInt(), 4);

    auto* relation = qobject_cast<QComboBox*>(openEditor(3, 1));
    ASSERT_NE(relation, nullptr);
    relation->setCurrentIndex(relation->findText(QStringLiteral("형제")));
    // On a closed drop-down the key appends instead of changing its choice.
    QTest::keyClick(relation, Qt::Key_Down);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(table.value(3, QStringLiteral("관계")).toString(), QStringLiteral("형제"));

    grid.setAppendAllowed(false);
    // With appending off, the key on the last row adds nothing.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(KitGridTest, ApplyChecksEveryChangedRowFirstAndRefusedRemovalsStay)
{
    // apply refuses a row whose name is empty, and removeRow refuses rows whose relation is 부;
    // both refusals are a UserError carrying the message.
    model.setRowCheck([this](int row) {
        return table.value(row, QStringLiteral("성명")).toString().isEmpty() ? QStringLiteral("성명을 입력하세요.") : QString();
    });
    model.setRemoveCheck([this](int row) {
        return table.value(row, QStringLiteral("관계")) == QStringLiteral("부") ? QStringLiteral("지울 수 없는 자료입니다.")
                                                                              : QString();
    });
    const QStringList before = stored();
    try {
        model.removeRow(0);
        ADD_FAILURE() << "removal allowed";
    } catch (const UserError& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("지울 수 없는 자료입니다."));
    }
    // Removing 모 is allowed; like the rename below, it reaches the table only through apply.
    model.removeRow(1);
    model.setData(at(0, 2), QStringLiteral("홍대감"), Qt::EditRole);
    const int added = grid.appendRow();
    try {
        model.apply();
        ADD_FAILURE() << "apply allowed";
    } catch (const UserError& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("성명을 입력하세요."));
    }
    // apply checks every changed row before writing anything. The new row is named as the refused
    // one, and neither the rename, the removal nor the new row reached the table.
    EXPECT_EQ(model.refusedRow(), added);
    EXPECT_EQ(stored(), before);

    model.setData(at(added, 2), QStringLiteral("홍인형"), Qt::EditRole);
    model.setData(at(added, 3), QStringLiteral("2001-02-03"), Qt::EditRole);
    model.apply();
    // The new row got 순번 2, worked out after 모's removal, and an empty relation.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1/부/홍대감/1970-01-02"), QStringLiteral("2//홍인형/2001-02-03")}));
}

QByteArray unzipped(const QString& archive, const QString& member)
{
    // Relies on an unzip program on the path; -p writes the member's content to standard output.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

QAction* menuAction(QWidget& view, const char* name)
{
    // Context-menu actions are found by object name among the view's actions.
    for (QAction* action : view.actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// What the context menu writes is what the grid shows: captions, shown
// texts (the list's names, blank zero dates) and numbers as numbers.
TEST_F(KitGridTest, TheContextMenuExportsAndCopiesWhatTheGridShows)
{
    QTemporaryDir dir;
    QString target;
    // The chooser returns target instead of asking, so each export writes where the test says.
    Kit::setPathChooser([&](QWidget*, const QString&) { return target; });
    // A hidden column is left out of every export and copy.
    grid.setColumnHidden(0, true);

    target = dir.filePath(QStringLiteral("가족.csv"));
    ASSERT_NE(menuAction(grid, "actExportCsv"), nullptr);
    menuAction(grid, "actExportCsv")->trigger();
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The first three bytes, written ahead of the header, are skipped; rows end in CRLF and a null
    // date is an empty field.
    EXPECT_EQ(QString::fromUtf8(csv.readAll().mid(3)),
              QStringLiteral("관 계,성 명,생 년 월 일\r\n부,홍판서,1970-01-02\r\n모,춘섬,\r\n"));

    target = dir.filePath(QStringLiteral("가족.xlsx"));
    menuAction(grid, "actExportXlsx")->trigger();
    // The sheet is named after the grid's title.
    EXPECT_TRUE(QString::fromUtf8(unzipped(target, QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("name=\"가족사항\"")));
    EXPECT_TRUE(QString::fromUtf8(unzipped(target, QStringLiteral("xl/sharedStrings.xml"))).contains(QStringLiteral("<t>홍판서</t>")));

    menuAction(grid, "actCopy")->trigger();
    // The copy puts tabs between cells and CRLF between rows, headers first.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("관 계\t성 명\t생 년 월 일\r\n부\t홍판서\t1970-01-02\r\n모\t춘섬\t\r\n"));

    // The same grid over any model only shows, and still exports numbers as numbers.
    QStandardItemModel rows(1, 2);
    rows.setHorizontalHeaderLabels({QStringLiteral("부명"), QStringLiteral("인원")});
    rows.setItem(0, 0, new QStandardItem(QStringLiteral("초등부")));
    auto* count = new QStandardItem;
    count->setData(42, Qt::DisplayRole);
    rows.setItem(0, 1, count);
    Kit::Grid list(QStringLiteral("grdList"), QStringLiteral("인원현황"), nullptr);
    list.setReadOnly(&rows);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    target = dir.filePath(QStringLiteral("인원.xlsx"));
    menuAction(list, "actExportXlsx")->trigger();
    // 42 is written as a numeric value, not as a shared string.
    EXPECT_TRUE(QString::fromUtf8(unzipped(target, QStringLiteral("xl/worksheets/sheet1.xml"))).contains(QStringLiteral("<c r=\"B2\"><v>42</v></c>")));
}

}
