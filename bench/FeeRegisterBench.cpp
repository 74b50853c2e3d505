// The fee register on a large dojang with fifteen years of payments:
// proposing a year's unpaid months for every member, saving 500 ticked rows
// (each its own transaction with its cash line) and looking up a month's
// payments by their date.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "fees/FeeRegister.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;

FeeRegister::Filter period(const QDate& from, const QDate& to)
{
    FeeRegister::Filter filter;
    filter.from = from;
    filter.to = to;
    return filter;
}

// December is after the last closed month, so its payments may be saved.
const FeeRegister::Filter kYear = period(QDate(kLastYear, 1, 1), QDate(kLastYear, 12, 31));

void ProposeAYearForAllMembers(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FeeRegister::propose(session, kYear).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(ProposeAYearForAllMembers)->Unit(benchmark::kMillisecond);

// Each round ticks rows still unpaid, so it repeats real work.
void Save500TickedRows(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state) {
        state.PauseTiming();
        QList<FeeRegister::Row> rows = FeeRegister::propose(session, kYear).mid(0, 500);
        if (rows.size() < 500) {
            state.SkipWithError("fewer than 500 unpaid months left");
            break;
        }
        for (FeeRegister::Row& row : rows) {
            row.ticked = true;
            row.amount = row.amount.value_or(100000);
        }
        state.ResumeTiming();
        const FeeRegister::Outcome outcome = FeeRegister::confirmEntry(session, rows);
        if (!outcome.failed.isEmpty())
            state.SkipWithError("rows failed");
    }
}
BENCHMARK(Save500TickedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void LookUpAMonthsPayments(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FeeRegister::lookUp(session, period(QDate(kLastYear, 11, 1), QDate(kLastYear, 11, 30))).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(LookUpAMonthsPayments)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kLastYear;
    dojang.records = false;   // the register reads no absences or exams
    return runOnGeneratedDojang(argc, argv, dojang);
}
