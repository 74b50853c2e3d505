// Report engine at the scale of a large dojang: 1,000 pages of labels laid
// out from rows in memory, and the address-label run of the DM screens from
// the data file: Print filled through the batched writer (12,000 rows, two
// labels each), then dm.rpt laid out and written to PDF, against a plain
// QPdfWriter loop drawing the same texts from the same rows.
#include "common/ProgramFolder.h"
#include "datastore/PrintTable.h"
#include "datastore/Session.h"
#include "reports/ReportJob.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The label template as JSON: an A4 page and a detail band 35 high laid in three columns with a
// gap of 2. The braced names in the texts and the "field" entry are keys of the row hashes that
// labels() builds, so each of the four elements is filled from the row.
const char* kLabels = R"J({
  "page": { "size": "A4", "margins": { "top": 8.5, "bottom": 8.5, "left": 7, "right": 7 } },
  "detail": { "height": 35, "columns": 3, "columnGap": 2, "elements": [
    { "text": "우) {우편번호}", "at": [3, 2, 60, 5], "size": 8 },
    { "field": "주소", "at": [3, 8, 60, 12], "wrap": true, "size": 9 },
    { "text": "{보호자} ({회원명}) 귀하", "at": [3, 22, 60, 8], "size": 11, "bold": true },
    { "box": [0, 0, 64, 34], "width": 0.1 } ] }
})J";

// Three separate cycles make the address vary with i; for i = 305 they give 5번지, 105동 and 1305호.
QString address(int i)
{
    return QStringLiteral("서울 송파구 가락동 %1번지 한울아파트 %2동 %3호").arg(i % 300).arg(100 + i % 20).arg(1000 + i % 900);
}

// One hash per label, carrying exactly the four keys the template names; reserving first keeps the
// 24,000-row list from reallocating as it grows.
QList<QVariantHash> labels(int count)
{
    QList<QVariantHash> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << QVariantHash{{QStringLiteral("우편번호"), QStringLiteral("138-%1").arg(100 + i % 900)},
                             {QStringLiteral("주소"), address(i)},
                             {QStringLiteral("보호자"), QStringLiteral("홍판서")},
                             {QStringLiteral("회원명"), QStringLiteral("홍길동%1").arg(i)}};
    return rows;
}

// ru_maxrss is the process's high-water resident size, which Linux reports in kilobytes, so
// dividing by 1024 gives megabytes; it is a peak since the process started, so it also covers
// benchmarks that ran earlier.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void LayOutThousandPages(benchmark::State& state)
{
    // The template is parsed and the rows are built before the loop, so only ReportLayout::lay is
    // timed; the pages counter reports how many pages that layout produced.
    const ReportTemplate layout = ReportTemplate::parse(kLabels, QStringLiteral("labels"));
    const QList<QVariantHash> rows = labels(24000);
    for (auto _ : state) {
        const ReportDocument document = ReportLayout::lay(layout, rows, {});
        state.counters["pages"] = double(document.pages.size());
    }
}
BENCHMARK(LayOutThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

// A program folder with the data file and dm.rpt, shared by the DM runs.
struct DmFolder {
    // Makes report/ under the temporary folder and copies dm.rpt into it, because the DM build
    // below names the template only by its file name; the session is opened last.
    DmFolder()
    {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::ensureFolders();
        QDir().mkpath(dir.filePath(QStringLiteral("report")));
        QFile::copy(QStringLiteral(QUENMAR_SOURCE_DIR "/report/dm.rpt"), dir.filePath(QStringLiteral("report/dm.rpt")));
        session.open();
    }
    QTemporaryDir dir;
    Session session{ProgramFolder::dataFile(), QStringLiteral("bench")};
};

DmFolder& folder()
{
    // A function-local static, so whichever DM benchmark runs first builds the folder and the rest
    // share it; Print rows written by one run stay in the same data file for the runs after it.
    static DmFolder instance;
    return instance;
}

constexpr int kSheets = 1000;
constexpr int kRowsPerSheet = 12;
// This order is the order of the values in writer.add and of the indexes the plain loop reads: 0
// is the sheet, 1 the row, 2 to 5 the left label's address, guardian, name suffix and postal code,
// and 6 to 9 the same for the right label.
const QStringList kLabelColumns{"seqno", "f01", "가정통신1", "f03", "f04", "f05", "가정통신2", "구분3", "구분4", "구분5"};

void FillPrintWithLabels(benchmark::State& state)
{
    for (auto _ : state) {
        PrintTable::Writer writer(folder().session);
        int n = 0;
        // n advances by two per row, so the left label takes n and the right one n + 1; sheet 2,
        // row 1 has n = 24, giving f01 "001", 홍길동24 and 김철수25.
        for (int sheet = 1; sheet <= kSheets; ++sheet)
            for (int row = 1; row <= kRowsPerSheet; ++row, n += 2)
                writer.add(kLabelColumns, {sheet, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')), address(n),
                                           QStringLiteral("홍판서"), QStringLiteral(" (홍길동%1) 귀하").arg(n),
                                           QStringLiteral("138-%1").arg(100 + n % 900), address(n + 1),
                                           QStringLiteral("김판서"), QStringLiteral(" (김철수%1) 귀하").arg(n + 1),
                                           QStringLiteral("612-%1").arg(100 + n % 900)});
        writer.addEndRow();
        writer.commit();
    }
    state.counters["rows"] = kSheets * kRowsPerSheet;
}
// Wall-clock time is reported, so time spent waiting on the data file counts as well.
BENCHMARK(FillPrintWithLabels)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What any program must do at least: read the rows and draw the same texts.
void PlainPdfLoopOverTheLabels(benchmark::State& state)
{
    const QString out = folder().dir.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QSqlQuery query(folder().session.database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT %1 FROM Print WHERE seqno < 100000 ORDER BY seqno, f01").arg(kLabelColumns.join(u',')));
        QPdfWriter writer(out);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Dots per millimetre at 300 dpi, about 11.81, which turn the millimetre positions below
        // into device units.
        const double mm = writer.resolution() / 25.4;
        auto font = [](double size, bool bold) {
            QFont f(QStringLiteral("NanumGothic"));
            f.setPointSizeF(size);
            f.setBold(bold);
            return f;
        };
        const QFont postalFont = font(9, false), addressFont = font(9.5, false), nameFont = font(12, true);
        int lastSheet = 0, line = 0;
        while (query.next()) {
            const int sheet = query.value(0).toInt();
            // lastSheet starts at 0, so the first row does not open a blank page; a new page
            // starts only when the sheet number changes, and line restarts at the top.
            if (lastSheet != 0 && sheet != lastSheet) {
                writer.newPage();
                line = 0;
            }
            lastSheet = sheet;
            const double top = 10.5 + 23 * line++;
            for (int side = 0; side < 2; ++side) {
                const double left = side == 0 ? 10 : 112;
                const int base = side == 0 ? 2 : 6;
                const QString postal = query.value(side == 0 ? 5 : 9).toString();
                painter.setFont(postalFont);
                painter.drawText(QRectF(left * mm, (top + 2) * mm, 60 * mm, 4.5 * mm), Qt::AlignVCenter, QStringLiteral("우) ") + postal);
                painter.setFont(addressFont);
                painter.drawText(QRectF(left * mm, (top + 6.5) * mm, 88 * mm, 9 * mm), Qt::AlignVCenter | Qt::TextWordWrap,
                                 query.value(base).toString());
                painter.setFont(nameFont);
                painter.drawText(QRectF(left * mm, (top + 16) * mm, 88 * mm, 5.5 * mm), Qt::AlignVCenter | Qt::AlignRight,
                                 query.value(side == 0 ? 3 : 7).toString() + query.value(side == 0 ? 4 : 8).toString());
            }
        }
        painter.end();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(PlainPdfLoopOverTheLabels)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void DmReportToPdf(benchmark::State& state)
{
    // One iteration in real time, like the plain loop, so the two time and peak_MB figures each
    // compare a single run.
    const QString out = folder().dir.filePath(QStringLiteral("dm.pdf"));
    for (auto _ : state) {
        const ReportDocument document = ReportJob::build(folder().session, {QStringLiteral("dm.rpt"), {}, {}, 0, {}});
        ReportPainter::writePdf(document, out);
        state.counters["pages"] = double(document.pages.size());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(DmReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}

int main(int argc, char** argv)
{
    // The platform has to be chosen before QGuiApplication is constructed; offscreen lets fonts
    // and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
