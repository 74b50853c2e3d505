// Opening the data file of a large dojang and loading the member list the
// way the list screens do (active trainees with division and grade names).
#include "GeneratedDojangRun.h"

#include "datastore/Query.h"
#include "datastore/Session.h"

#include <benchmark/benchmark.h>

namespace {

// Active trainees are those with no 퇴관일; the left joins keep a trainee whose division or grade
// code has no match, with an empty name, and ordering by number after name keeps trainees of the
// same name in a fixed order.
const QString kMemberList = QStringLiteral(
    "SELECT a.회원번호, a.회원명, a.성별, b.부명, c.급품명, a.학년, a.입관일, a.핸드폰번호 "
    "FROM (T_회원 a LEFT JOIN T_부별코드 b ON a.부별코드 = b.부별코드) "
    "LEFT JOIN T_급품코드 c ON a.급품코드 = c.급품코드 "
    "WHERE a.퇴관일 IS NULL ORDER BY a.회원명, a.회원번호");

void OpenDataFile(benchmark::State& state)
{
    for (auto _ : state) {
        // Built and opened inside the loop, so each round measures a full open, and the close as
        // it leaves scope.
        Session session(generatedDataFile(), QStringLiteral("bench"));
        session.open();
        benchmark::DoNotOptimize(session.isOpen());
    }
}
BENCHMARK(OpenDataFile)->Unit(benchmark::kMillisecond);

void LoadMemberList(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // Built once outside the loop; each round only reopens it, so only the loading is measured.
    Query list(session, kMemberList);
    for (auto _ : state) {
        list.open();
        benchmark::DoNotOptimize(list.recordCount());
    }
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(LoadMemberList)->Unit(benchmark::kMillisecond);

void LoadAllMembersWithFamilies(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // Yields one row per family member, and one row with empty family fields for a member with
    // none.
    Query list(session, QStringLiteral("SELECT a.*, f.관계, f.성명 FROM T_회원 a LEFT JOIN T_가족사항 f ON a.회원번호 = f.회원번호"));
    for (auto _ : state) {
        list.open();
        benchmark::DoNotOptimize(list.recordCount());
    }
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(LoadAllMembersWithFamilies)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.money = false;   // the member list reads no money tables
    // Exams, absences and the other records are left out of the generated file as well.
    dojang.records = false;
    return runOnGeneratedDojang(argc, argv, dojang);
}
