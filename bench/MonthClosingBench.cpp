// Closing one month and the cash-book gate on a dojang with 15 years of
// payments, cash lines and closings.
#include "LargeDojang.h"

#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/MonthClosing.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Points at the session in main, set before the benchmarks run and used by all of them.
Session* g_session = nullptr;
// Fixed today for the gate, in December, after the months up to November of 2026 that the
// generator closes.
const QDate kToday(2026, 12, 11);

void CloseOneMonth(benchmark::State& state)
{
    MonthClosing closing(*g_session);
    for (auto _ : state) {
        state.PauseTiming();
        // November 2026 is already closed by the generator, so each round cancels it untimed and
        // the timed close starts from an open month.
        closing.cancel(QStringLiteral("202611"));
        state.ResumeTiming();
        closing.close(QStringLiteral("202611"));
    }
}
BENCHMARK(CloseOneMonth)->Unit(benchmark::kMillisecond);

void CashBookGate(benchmark::State& state)
{
    MonthClosing closing(*g_session);
    // Each round asks the gate on the same data and the same date.
    for (auto _ : state)
        benchmark::DoNotOptimize(closing.gate(kToday).outcome);
}
BENCHMARK(CashBookGate)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Session session(dir.filePath(QStringLiteral("Data/Quenmar2000.db")), QStringLiteral("bench"));
    session.open();
    LargeDojang dojang;
    // The generator's money option stays on, so the payments, cash lines and closings are written.
    dojang.records = false;   // closing reads the money tables only
    dojang.fill(session);
    g_session = &session;
    // The printed counts show how large the money tables behind the timings are.
    std::printf("payments %d, cash lines %d, closing rows %d\n",
                Query(session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부")).scalar().toInt(),
                Query(session, QStringLiteral("SELECT COUNT(*) FROM T_금전출납")).scalar().toInt(),
                Query(session, QStringLiteral("SELECT COUNT(*) FROM T_금전출납마감")).scalar().toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
