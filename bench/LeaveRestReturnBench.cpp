// Leave, rest and return on a large dojang: the candidate list over all
// divisions, confirming 200 leaves, the leavers of fifteen years and
// returning 50 leavers, each with its log and tally writes.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "members/LeaveRestReturn.h"

#include <benchmark/benchmark.h>

using namespace LeaveRestReturn;

namespace {

constexpr int kLastYear = 2026;
const QDate kProcessing(kLastYear, 12, 31);   // no candidate joined after it

Search onProcessingDay()
{
    Search search;
    search.processing = kProcessing;
    return search;
}

void LeaveCandidatesOfAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = list(session, List::LeaveCandidates, onProcessingDay()).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(LeaveCandidatesOfAllDivisions)->Unit(benchmark::kMillisecond);

void LeaversOfFifteenYears(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    Search search = onProcessingDay();
    search.byPeriod = true;
    search.from = QDate(kLastYear - 14, 1, 1);
    search.to = QDate(kLastYear, 12, 31);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = list(session, List::Leavers, search).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(LeaversOfFifteenYears)->Unit(benchmark::kMillisecond);

// Each round takes members nobody has moved yet, so it repeats real work.
void Confirm200Leaves(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state) {
        state.PauseTiming();
        QList<Choice> choices;
        for (const Row& row : list(session, List::LeaveCandidates, onProcessingDay()).mid(0, 200))
            choices << Choice{row.number, QStringLiteral("01) 이사")};
        state.ResumeTiming();
        confirmLeave(session, kProcessing, choices);
    }
}
BENCHMARK(Confirm200Leaves)->Unit(benchmark::kMillisecond)->Iterations(3);

void Return50Leavers(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state) {
        state.PauseTiming();
        QStringList numbers;
        for (const Row& row : list(session, List::ReturnFromLeave, onProcessingDay()).mid(0, 50))
            numbers << row.number;
        state.ResumeTiming();
        confirmReturn(session, QDate(kLastYear, 12, 31), ReturnFrom::Leave, numbers);
    }
}
BENCHMARK(Return50Leavers)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kLastYear;
    dojang.money = false;   // leaving and returning read no money tables
    return runOnGeneratedDojang(argc, argv, dojang);
}
