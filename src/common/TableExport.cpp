/*
 * Writes a Table, a header row plus value rows, out as CSV text or a CSV file, as an xlsx workbook
 * through libxlsxwriter, or as tab-separated clipboard text. CSV and clipboard output share
 * joined() and differ only in the separator and in how each field is made safe. CSV quotes a
 * field; the clipboard flattens tabs and newlines to blanks. The workbook keeps numeric QVariants
 * as numbers and writes everything else as text. Both file writers return "" on success and
 * otherwise a message for the user.
 */
#include "common/TableExport.h"

#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace TableExport {
namespace {

bool isNumber(const QVariant& value)
{
    // Only these integer and floating types count as numbers; a numeric string such as QString
    // "12" stays text in the workbook.
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString csvField(const QVariant& value)
{
    QString text = value.toString();
    // A field holding a quote, comma or line break is wrapped in quotes with its own quotes
    // doubled: a"b,c becomes "a""b,c".
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// `field` is a function pointer, so CSV and clipboard output share one loop and differ only in how
// a cell is rendered.
QString joined(const QVariantList& cells, const QString& separator, QString (*field)(const QVariant&))
{
    QStringList out;
    for (const QVariant& cell : cells)
        out << field(cell);
    return out.join(separator);
}

QVariantList headerCells(const Table& table)
{
    QVariantList cells;
    for (const QString& header : table.headers)
        cells << header;
    return cells;
}

// Workbooks refuse sheet names over 31 characters or with []:*?/\ in them.
QString sheetNameFor(const QString& wanted)
{
    // simplified() first collapses runs of whitespace. The refused characters are then removed,
    // and the result is cut to 31 and trimmed again, since the cut can end on a blank.
    QString name = wanted.simplified();
    for (const QChar refused : QStringLiteral("[]:*?/\\"))
        name.remove(refused);
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QString plainField(const QVariant& value)
{
    // A tab or newline would split a cell or row when pasted, so both become blanks; carriage
    // returns are not replaced.
    return value.toString().replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}

QString csvText(const Table& table)
{
    QString text = joined(headerCells(table), QStringLiteral(","), csvField) + QStringLiteral("\r\n");
    for (const QVariantList& row : table.rows)
        text += joined(row, QStringLiteral(","), csvField) + QStringLiteral("\r\n");
    return text;
}

QString writeCsv(const Table& table, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so an earlier
    // file at `path` stays as it was until then.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 파일을 만들 수 없습니다.").arg(path);
    // The UTF-8 byte-order mark goes first, ahead of the text.
    file.write("\xEF\xBB\xBF");
    file.write(csvText(table).toUtf8());
    if (!file.commit())
        return QStringLiteral("%1 파일을 저장할 수 없습니다.").arg(path);
    return {};
}

QString writeXlsx(const Table& table, const QString& path, const QString& sheetName)
{
    const QByteArray file = QFile::encodeName(path);
    // workbook_new only sets the workbook up; the file is written by workbook_close, so write
    // errors only appear at the final close.
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return QStringLiteral("%1 파일을 만들 수 없습니다.").arg(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetNameFor(sheetName).toUtf8().constData());
    if (!sheet) {
        // workbook_close also frees the workbook, so it is called on this failure path too.
        workbook_close(workbook);
        return QStringLiteral("%1 파일을 만들 수 없습니다.").arg(path);
    }
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (int column = 0; column < table.headers.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), table.headers[column].toUtf8().constData(), bold);
    for (int row = 0; row < table.rows.size(); ++row) {
        const QVariantList& cells = table.rows[row];
        for (int column = 0; column < cells.size(); ++column) {
            const QVariant& cell = cells[column];
            // Null or empty cells are skipped and left blank rather than written as empty strings.
            if (cell.isNull() || cell.toString().isEmpty())
                continue;
            if (isNumber(cell))
                worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(column), cell.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column), cell.toString().toUtf8().constData(), nullptr);
        }
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return QStringLiteral("%1 파일을 저장할 수 없습니다.").arg(path);
    return {};
}

QString clipboardText(const Table& table)
{
    // Lines end in CR LF, as in the CSV output.
    QString text = joined(headerCells(table), QStringLiteral("\t"), plainField) + QStringLiteral("\r\n");
    for (const QVariantList& row : table.rows)
        text += joined(row, QStringLiteral("\t"), plainField) + QStringLiteral("\r\n");
    return text;
}

}
