#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A grid or list as the user sees it, written out for a spreadsheet: masters
// keep their lists there. Texts go as text; numbers (the grid's own values,
// not their ",##0" display) go as numbers so that sums work.
namespace TableExport {
struct Table {
    QStringList headers;
    QList<QVariantList> rows;
};

// Comma-separated, UTF-8 with a byte-order mark so spreadsheets read the
// Korean right, CR LF line ends, fields quoted where they need it.
QString csvText(const Table& table);
// Both return an error text for the user, or "" when written.
QString writeCsv(const Table& table, const QString& path);
// The sheet is named after the list, without the characters sheet names refuse.
QString writeXlsx(const Table& table, const QString& path, const QString& sheetName = QStringLiteral("Sheet1"));
// Tab-separated rows, as spreadsheets take them from the clipboard.
QString clipboardText(const Table& table);
}
