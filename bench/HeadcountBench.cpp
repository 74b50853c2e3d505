// The six headcount pages on a large dojang: each page's rules, as the
// screen calls them on opening or on look-up.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "statistics/HeadcountToday.h"
#include "statistics/HeadcountYears.h"
#include "statistics/ReasonCounts.h"

#include <benchmark/benchmark.h>

namespace {

// This is both the generated dojang's last year, set in main, and the year every page asks about,
// so the pages see the newest data.
constexpr int kYear = 2026;

void WholeHeadcountPage(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(HeadcountToday::read(session).divisions.size());
}
BENCHMARK(WholeHeadcountPage)->Unit(benchmark::kMillisecond);

void YearChangePage(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state) {
        // The Tally and the training list are built inside the loop, so their reads count toward
        // each round's time, as on a real opening. The change sheet is for 12 December.
        const auto sheet = HeadcountYears::changeSheet(HeadcountYears::Tally(session), kYear, QDate(kYear, 12, 12),
                                                       HeadcountToday::training(session));
        benchmark::DoNotOptimize(sheet.size());
    }
}
BENCHMARK(YearChangePage)->Unit(benchmark::kMillisecond);

void ThreeYearPage(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(HeadcountYears::comparison(HeadcountYears::Tally(session), kYear).rows.size());
}
BENCHMARK(ThreeYearPage)->Unit(benchmark::kMillisecond);

void ReasonPage(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // The benchmark argument 0, 1 or 2 is cast to the log kind, so one function covers the three
    // registered variants.
    const auto log = ReasonCounts::Log(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReasonCounts::sheet(session, log, kYear).rows.size());
}
// Leavings, rests, joinings.
BENCHMARK(ReasonPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kYear;
    dojang.money = false;   // the pages read no money tables
    return runOnGeneratedDojang(argc, argv, dojang);
}
