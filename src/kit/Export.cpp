/*
 * Turns any item view into a table of its visible columns and exports it as CSV, as a workbook, or
 * as clipboard text through three context-menu actions. tableOf rebuilds the table from the model
 * each time an action runs, preferring kExportRole data. save asks the chooser for a path, writes
 * through TableExport and shows any failure message. One function-local static chooser serves
 * every view, so setPathChooser affects every later save.
 */
#include "kit/Export.h"

#include "kit/Grid.h"
#include "kit/Messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace Kit {
namespace {

PathChooser& chooser()
{
    static PathChooser current;
    return current;
}

QString choosePath(QWidget* parent, const QString& filter)
{
    // An empty std::function tests false, so the save dialog is used until setPathChooser installs
    // a chooser.
    if (chooser())
        return chooser()(parent, filter);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("다른 이름으로 저장"), QString(), filter);
}

// A grid's note is hidden as a cell but shown as a line, and exported.
bool isHidden(const QAbstractItemView& view, int column)
{
    // Grid is tested first because it is itself a QTableView that hides its note column, which the
    // table branch would otherwise skip.
    if (auto* grid = qobject_cast<const Grid*>(&view); grid && column == grid->noteColumn())
        return false;
    if (auto* table = qobject_cast<const QTableView*>(&view))
        return table->isColumnHidden(column);
    if (auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->isColumnHidden(column);
    return false;
}

QVariant exported(const QModelIndex& index)
{
    const QVariant chosen = index.data(kExportRole);
    return chosen.isValid() ? chosen : index.data(Qt::DisplayRole);
}

void save(QAbstractItemView* view, const QString& sheetName, bool workbook)
{
    const QString path = choosePath(view, workbook ? QStringLiteral("엑셀 파일 (*.xlsx)") : QStringLiteral("CSV 파일 (*.csv)"));
    // An empty path means the user cancelled, so nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    const TableExport::Table table = tableOf(*view);
    const QString failure = workbook ? TableExport::writeXlsx(table, path, sheetName) : TableExport::writeCsv(table, path);
    if (!failure.isEmpty())
        Messages::error(view, failure);
}

QAction* action(QAbstractItemView* view, const QString& text, const QString& name)
{
    auto* added = new QAction(text, view);
    added->setObjectName(name);
    view->addAction(added);
    return added;
}

}

TableExport::Table tableOf(const QAbstractItemView& view)
{
    TableExport::Table table;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return table;
    // Column numbers are collected once, so the headers and every row list the same columns in the
    // same order.
    QList<int> columns;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!isHidden(view, column))
            columns << column;
    for (int column : columns)
        table.headers << model->headerData(column, Qt::Horizontal).toString().simplified();
    for (int row = 0; row < model->rowCount(); ++row) {
        QVariantList cells;
        for (int column : columns)
            cells << exported(model->index(row, column));
        table.rows << cells;
    }
    return table;
}

void addExportActions(QAbstractItemView* view, const QString& sheetName)
{
    // ActionsContextMenu shows the view's own actions as its menu; each connection uses the view
    // as its context, so it ends when the view is destroyed.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action(view, QStringLiteral("CSV 파일로 저장…"), QStringLiteral("actExportCsv")), &QAction::triggered,
                     view, [view, sheetName] { save(view, sheetName, false); });
    QObject::connect(action(view, QStringLiteral("엑셀 파일로 저장…"), QStringLiteral("actExportXlsx")), &QAction::triggered,
                     view, [view, sheetName] { save(view, sheetName, true); });
    QObject::connect(action(view, QStringLiteral("클립보드로 복사"), QStringLiteral("actCopy")), &QAction::triggered, view,
                     [view] { QApplication::clipboard()->setText(TableExport::clipboardText(tableOf(*view))); });
}

void setPathChooser(PathChooser replacement)
{
    chooser() = std::move(replacement);
}

}
