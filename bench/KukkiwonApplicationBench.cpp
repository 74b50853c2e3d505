// The Kukkiwon application on a large dojang: 300 applicants of one exam
// listed by the inquiry's Kukkiwon page, their online application file
// written, and the form's Print rows filled.
#include "GeneratedDojangRun.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exams/KukkiwonApplicants.h"
#include "exams/KukkiwonApplication.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// Must match the LIMIT 300 of the insert in Dojang. The first benchmark checks the listed count
// against it.
constexpr int kApplicants = 300;
// Matches the 심사명 999 the constructor writes, so the look-up finds exactly the inserted
// applicants.
const QString kRound = QStringLiteral("999");

// Opens the generated file with the program folder beside it and enters 300
// current trainees for exam 999 as "단보" applicants.
class Dojang {
public:
    Dojang() : session_(generatedDataFile(), QStringLiteral("bench"))
    {
        // The data file lies in a "Data" folder, and the program folder is set to that folder's
        // parent.
        ProgramFolder::setPath(QFileInfo(QFileInfo(generatedDataFile()).absolutePath()).absolutePath());
        Clock::setToday(QDate(2026, 12, 15));
        session_.open();
        // INSERT OR IGNORE makes sure grade code 24 exists without failing if it is already there.
        Query(session_, QStringLiteral("INSERT OR IGNORE INTO T_급품코드 (급품코드, 급품명) VALUES ('24', '단보')")).exec();
        // Only members with no 퇴관일 are entered, lowest numbers first. OR REPLACE overwrites a row
        // with the same key instead of failing.
        Query(session_, QStringLiteral("INSERT OR REPLACE INTO T_국기원승품 (회원번호, 급품코드, 부별코드, 회원명, 심사명, 심사일자, 생년월일) "
                                       "SELECT 회원번호, '24', 부별코드, 회원명, 999, '2026-12-20', 생년월일 FROM T_회원 "
                                       "WHERE 퇴관일 IS NULL ORDER BY 회원번호 LIMIT 300")).exec();
        // The list is looked up once here and shared by the file and form benchmarks, so their
        // rounds time only writing.
        applicants_ = lookUp();
    }
    QList<KukkiwonApplicants::Applicant> lookUp()
    {
        // Each look-up starts from an empty CachedTable, so the look-up benchmark times a full
        // load every round.
        CachedTable table(session_, {});
        KukkiwonApplicants::load(table, session_, {QString(), {}, QString(), kRound, QString()});
        return KukkiwonApplicants::listed(table);
    }
    Session& session() { return session_; }
    const QList<KukkiwonApplicants::Applicant>& applicants() const { return applicants_; }

private:
    Session session_;
    QList<KukkiwonApplicants::Applicant> applicants_;
};

Dojang& dojang()
{
    // A function-local static is built on the first benchmark's call. That is after
    // runOnGeneratedDojang has made the file, and all three benchmarks then share one session and
    // one applicant list.
    static Dojang d;
    return d;
}

void BM_OnlineFileOf300Applicants(benchmark::State& state)
{
    Dojang& d = dojang();
    if (d.applicants().size() != kApplicants)
        state.SkipWithError("the generated dojang has fewer current trainees than applicants");
    for (auto _ : state)
        benchmark::DoNotOptimize(KukkiwonApplication::writeOnlineFile(d.session(), d.applicants(), QStringLiteral("2026"), kRound));
}
BENCHMARK(BM_OnlineFileOf300Applicants)->Unit(benchmark::kMillisecond);

void BM_ApplicationFormOf300Applicants(benchmark::State& state)
{
    Dojang& d = dojang();
    for (auto _ : state)
        KukkiwonApplication::fillPrint(d.session(), d.applicants(), QDate(2026, 12, 15), kRound);
}
BENCHMARK(BM_ApplicationFormOf300Applicants)->Unit(benchmark::kMillisecond);

void BM_KukkiwonPageLookUp(benchmark::State& state)
{
    Dojang& d = dojang();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.lookUp().size());
}
BENCHMARK(BM_KukkiwonPageLookUp)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return runOnGeneratedDojang(argc, argv, LargeDojang{});
}
