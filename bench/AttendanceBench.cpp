// Absences on a large dojang (5,000 members, 15 years of payments and some
// 220,000 absences): the entry list of a day, confirming 100 absences, the
// absences of a month, the status of a month, the perfect-attendance
// candidates of a year.
#include "GeneratedDojangRun.h"

#include "attendance/AbsenceEntry.h"
#include "attendance/AbsenceLists.h"
#include "datastore/Session.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;
const QDate kMonthFrom(kLastYear, 11, 1);
const QDate kMonthTo(kLastYear, 11, 30);

void EntryListOfADay(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    AbsenceEntry entry(session);
    for (auto _ : state)
        entry.buildDay(QDate(kLastYear, 11, 18), {});
    state.counters["rows"] = entry.table().rowCount();
}
BENCHMARK(EntryListOfADay)->Unit(benchmark::kMillisecond);

// Each round enters a day of December nobody was absent on yet; one absence
// in four is unexcused and brings its penalty.
void Confirm100Absences(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    AbsenceEntry entry(session);
    QDate day(kLastYear, 12, 1);
    for (auto _ : state) {
        state.PauseTiming();
        entry.buildDay(day, {});
        for (int row = 0; row < 100 && row < entry.table().rowCount(); ++row) {
            entry.table().setValue(row, QStringLiteral("사유"), row % 4 == 0 ? QStringLiteral("07)  무단결석") : QStringLiteral("01)  질병"));
            entry.reasonChosen(row);
        }
        day = day.addDays(1);
        state.ResumeTiming();
        entry.confirm();
    }
}
BENCHMARK(Confirm100Absences)->Unit(benchmark::kMillisecond)->Iterations(5);

void AbsencesOfAMonth(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = AbsenceLists::absences(session, kMonthFrom, kMonthTo, {}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(AbsencesOfAMonth)->Unit(benchmark::kMillisecond);

void StatusOfAMonthForEveryone(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = AbsenceLists::status(session, {kMonthFrom, kMonthTo, kMonthTo, std::nullopt}, {}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(StatusOfAMonthForEveryone)->Unit(benchmark::kMillisecond);

void CandidatesOfAYear(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = AbsenceLists::candidates(session, QDate(kLastYear, 1, 1), QDate(kLastYear, 12, 31), {}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(CandidatesOfAYear)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return runOnGeneratedDojang(argc, argv, LargeDojang{});
}
