// Writing a whole member list out for a spreadsheet: 5,000 rows of ten
// columns (a large dojang's register), as CSV and as an Excel workbook.
#include "common/TableExport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Ten headers and, on each row, ten values in the same order. The member number pads i to five
// digits after 2009 (i = 42 gives 200900042), the fee is a qint64 rather than text, and the last
// column is empty.
TableExport::Table memberList(int rows)
{
    TableExport::Table table;
    table.headers = {QStringLiteral("회원번호"), QStringLiteral("성명"), QStringLiteral("부별"), QStringLiteral("학년"),
                     QStringLiteral("생년월일"), QStringLiteral("입관일"), QStringLiteral("전화"), QStringLiteral("주소"),
                     QStringLiteral("수련비"), QStringLiteral("비고")};
    for (int i = 0; i < rows; ++i)
        table.rows << QVariantList{QStringLiteral("2009%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("홍길동%1").arg(i),
                                   QStringLiteral("초등 1시부"), QStringLiteral("초등 3"), QStringLiteral("2002-05-07"),
                                   QStringLiteral("2009-03-05"), QStringLiteral("4000-1234"),
                                   QStringLiteral("서울 송파구 가락동 %1번지").arg(i), qint64(80000 + i), QString()};
    return table;
}

void ExportCsv(benchmark::State& state)
{
    // The table is built once before timing, and each iteration overwrites the same file in a
    // temporary folder; Arg(5000) is the row count read here.
    const TableExport::Table table = memberList(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(TableExport::writeCsv(table, dir.filePath(QStringLiteral("list.csv"))));
}
BENCHMARK(ExportCsv)->Arg(5000)->Unit(benchmark::kMillisecond);

void ExportXlsx(benchmark::State& state)
{
    // The same measurement, for the workbook writer.
    const TableExport::Table table = memberList(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(TableExport::writeXlsx(table, dir.filePath(QStringLiteral("list.xlsx")), QStringLiteral("회원")));
}
BENCHMARK(ExportXlsx)->Arg(5000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
