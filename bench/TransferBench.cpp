// The central report and the transfer of the trainee with the most records,
// on the large dojang.
#include "GeneratedDojangRun.h"

#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exchange/CentralReport.h"
#include "exchange/MemberTransfer.h"

#include <benchmark/benchmark.h>

namespace {

QString busiestTrainee(Session& session)
{
    // The member with the most absence rows in T_결석; among equal counts, the database's own order
    // decides.
    return Query(session, QStringLiteral("SELECT 회원번호 FROM T_결석 GROUP BY 회원번호 ORDER BY COUNT(*) DESC LIMIT 1"))
        .scalar()
        .toString();
}

void CentralReportFile(benchmark::State& state)
{
    // Each benchmark opens its own session on the generated data file and keeps it for all of its
    // iterations.
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralReport::contents(session).size());
}
BENCHMARK(CentralReportFile)->Unit(benchmark::kMillisecond);

void ExportBusiestTrainee(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // The member is chosen once before timing, so each round measures only reading that member and
    // encoding; the size goes to DoNotOptimize so the encoding is not discarded.
    const QString number = busiestTrainee(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(TransferFormat::encode(MemberTransfer::read(session, number)).size());
}
BENCHMARK(ExportBusiestTrainee)->Unit(benchmark::kMillisecond);

// Each enrolment is rolled back, so every round numbers the same way.
void ImportBusiestTrainee(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // The file is made once; each round decodes it and enrols it with a fixed date, inside a
    // Transaction that ends with the round.
    const QByteArray file = TransferFormat::encode(MemberTransfer::read(session, busiestTrainee(session)));
    for (auto _ : state) {
        Transaction kept(session);
        benchmark::DoNotOptimize(MemberTransfer::enrol(session, TransferFormat::decode(file), QDate(2026, 12, 12)));
    }
}
BENCHMARK(ImportBusiestTrainee)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    return runOnGeneratedDojang(argc, argv, dojang);
}
