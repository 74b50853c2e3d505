// The fee screen's status pages on a large dojang with fifteen years of
// payments: who paid for a month, who owes on a day over all divisions, and
// the measurement notices of 500 ticked members.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "fees/PaymentNotices.h"
#include "fees/PaymentStatus.h"
#include "fees/UnpaidStatus.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;

void MonthPageForNovember(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = PaymentStatus::find(session, {QDate(kLastYear, 11, 1), {}, {}, {}, PaymentStatus::Order::ByPaymentDate}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(MonthPageForNovember)->Unit(benchmark::kMillisecond);

void UnpaidPageAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = UnpaidStatus::find(session, {QDate(kLastYear, 12, 12), {}, {}, false}).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(UnpaidPageAllDivisions)->Unit(benchmark::kMillisecond);

// In February after the last paid year every active member owes, so the
// list gives 500 members to tick.
void MeasurementNoticesFor500(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const QDate reference(kLastYear + 1, 2, 15);
    const QList<UnpaidStatus::Row> ticked = UnpaidStatus::find(session, {reference, {}, {}, false}).rows.mid(0, 500);
    PaymentNotices::Settings settings;
    settings.reference = reference;
    settings.issueDate = reference;
    settings.today = reference;
    for (auto _ : state)
        PaymentNotices::fillPrint(session, ticked, settings);
    state.counters["members"] = double(ticked.size());
}
BENCHMARK(MeasurementNoticesFor500)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kLastYear;
    return runOnGeneratedDojang(argc, argv, dojang);
}
