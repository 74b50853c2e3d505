// Receipts, settlement and year-end certificates on a large dojang with
// fifteen years of payments: a year's payments looked up for receipts, the
// settlement proposal of a year for every active member, and the year-end
// certificates of every active member written to Print.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "fees/FeeReceipts.h"
#include "fees/FeeSettlement.h"
#include "fees/YearEndCertificates.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;

void LookUpAYearsReceipts(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FeeReceipts::lookUp(session, {QDate(kLastYear, 1, 1), QDate(kLastYear, 12, 31), {}, {}}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(LookUpAYearsReceipts)->Unit(benchmark::kMillisecond);

void ProposeAYearsSettlement(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    FeeRegister::Filter filter;
    filter.from = QDate(kLastYear, 1, 1);
    filter.to = QDate(kLastYear, 12, 31);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FeeSettlement::propose(session, filter, QDate(kLastYear, 12, 31)).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(ProposeAYearsSettlement)->Unit(benchmark::kMillisecond);

void CertificatesForEveryActiveMember(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    QList<YearEndCertificates::Row> rows = YearEndCertificates::lookUp(session, {});
    for (YearEndCertificates::Row& row : rows)
        row.ticked = true;
    const YearEndCertificates::Form form{QString::number(kLastYear - 1), {}, {}, QStringLiteral("자"), QStringLiteral("1"),
                                         QStringLiteral("5"), QStringLiteral("한국 태권도"), QDate(kLastYear, 1, 8)};
    for (auto _ : state)
        YearEndCertificates::fillPrint(session, rows, form);
    state.counters["members"] = double(rows.size());
}
BENCHMARK(CertificatesForEveryActiveMember)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kLastYear;
    dojang.records = false;   // receipts and certificates read no absences or exams
    return runOnGeneratedDojang(argc, argv, dojang);
}
