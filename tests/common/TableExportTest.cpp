/*
 * Checks the three ways a table leaves the program: a CSV file in UTF-8 with a byte-order mark, an
 * xlsx workbook whose XML members are read back through the unzip tool, and tab-separated
 * clipboard text. All tests share one constant table. Its header and two rows include a text with
 * a comma and quotes, two numbers and a null cell, so each format's quoting, number and empty-cell
 * rules are exercised. writeCsv and writeXlsx report success by returning an empty string and
 * failure by returning a non-empty message.
 */
#include "common/TableExport.h"
#include "support/TestData.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Under a four-column header sit two data rows. The first row's last text holds both a comma and
// double quotes. The second row ends in a null QVariant, so every format shows how it writes an
// empty cell.
const TableExport::Table kTable{
    {QStringLiteral("회원번호"), QStringLiteral("성명"), QStringLiteral("수련비"), QStringLiteral("비고")},
    {{QStringLiteral("200903001"), QStringLiteral("홍길동"), qint64(80000), QStringLiteral("주말반, \"특별\"")},
     {QStringLiteral("200903002"), QStringLiteral("성춘향"), qint64(1234567), QVariant()}}};

// Returns the raw bytes of one member of a zip archive by running unzip -p, which prints the
// member to standard output. An empty result means the member or the tool was not found.
QByteArray unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // Blocks until unzip exits, so all of its output can be read at once afterwards.
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

TEST(TableExport, CsvIsReadBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("목록.csv"));
    ASSERT_EQ(TableExport::writeCsv(kTable, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must begin with the UTF-8 byte-order mark, and the text comparison below skips
    // those three bytes.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Lines end in CRLF and numbers are written bare. The field with a comma is wrapped in quotes,
    // with each inner quote doubled. The null cell leaves nothing after the last comma.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("회원번호,성명,수련비,비고\r\n"
                             "200903001,홍길동,80000,\"주말반, \"\"특별\"\"\"\r\n"
                             "200903002,성춘향,1234567,\r\n"));
    // Writing into a subfolder that was never created must fail with a non-empty message.
    EXPECT_NE(TableExport::writeCsv(kTable, dir.filePath(QStringLiteral("없는폴더/목록.csv"))), QString());
}

// The workbook is a zip of XML parts: the sheet holds numbers as numbers and
// texts as shared strings, header first.
TEST(TableExport, XlsxHoldsTheHeaderTextsAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("목록.xlsx"));
    // The third argument names the sheet, and it shows up as the name attribute in
    // xl/workbook.xml.
    ASSERT_EQ(TableExport::writeXlsx(kTable, path, QStringLiteral("입관원")), QString());
    const QString strings = QString::fromUtf8(unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    const QString sheet = QString::fromUtf8(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString book = QString::fromUtf8(unzipped(path, QStringLiteral("xl/workbook.xml")));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"입관원\"")));
    // 200903002 is looked for among the shared strings: although it is all digits, it is a QString
    // in the table and so is stored as text, unlike the qint64 fee column.
    for (const QString text : {QStringLiteral("회원번호"), QStringLiteral("성명"), QStringLiteral("홍길동"),
                               QStringLiteral("200903002"), QStringLiteral("주말반, \"특별\"")})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << text.toStdString();
    // Numbers sit inline in a v element with no t attribute. They land in rows 2 and 3 because the
    // header takes row 1.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C2\"><v>80000</v></c>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C3\"><v>1234567</v></c>")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"D3\"")));   // an empty cell stays empty
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A1\" s=\"1\" t=\"s\">")));   // bold header
}

// The cases expect characters such as / [ ] ? * to be dropped, a long name to be cut to 31
// characters, and a name left empty to fall back to Sheet1.
TEST(TableExport, SheetNamesAreMadeAcceptable)
{
    QTemporaryDir dir;
    const struct {
        QString wanted;
        QString written;
    } cases[] = {
        {QStringLiteral("수련비 납부/미납 [3월]"), QStringLiteral("수련비 납부미납 3월")},
        {QString(40, QLatin1Char('x')), QString(31, QLatin1Char('x'))},
        {QStringLiteral("?*"), QStringLiteral("Sheet1")},
    };
    for (const auto& c : cases) {
        // Every case writes the same path, so each pass overwrites the previous workbook before
        // reading it back.
        const QString path = dir.filePath(QStringLiteral("목록.xlsx"));
        ASSERT_EQ(TableExport::writeXlsx(kTable, path, c.wanted), QString()) << c.wanted.toStdString();
        EXPECT_TRUE(QString::fromUtf8(unzipped(path, QStringLiteral("xl/workbook.xml")))
                        .contains(QStringLiteral("name=\"") + c.written + QStringLiteral("\"")))
            << c.wanted.toStdString();
    }
}

TEST(TableExport, TheClipboardGetsTabSeparatedRows)
{
    // Clipboard text joins cells with tabs and rows with CRLF and, unlike the CSV, quotes nothing.
    // The comma and quotes pass through as they are, and the null cell becomes an empty field
    // before the final CRLF.
    EXPECT_EQ(TableExport::clipboardText(kTable),
              QStringLiteral("회원번호\t성명\t수련비\t비고\r\n"
                             "200903001\t홍길동\t80000\t주말반, \"특별\"\r\n"
                             "200903002\t성춘향\t1234567\t\r\n"));
}

}
