// Dojang exam results on a large dojang with fifteen years of absences,
// points and exams: the candidate list over all divisions, confirming a
// 300-row exam in one transaction, its result list printed to PDF, and the
// score sheet of every member.
#include "GeneratedDojangRun.h"

#include "datastore/RecordRules.h"
#include "datastore/Session.h"
#include "exams/ExamResultPrint.h"
#include "exams/ExamResults.h"
#include "exams/ScoreSheet.h"
#include "reports/ReportJob.h"
#include "reports/ReportPainter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ExamResults;

namespace {

constexpr int kLastYear = 2026;
const QDate kExamDay(kLastYear, 12, 15);

Search examOf(Session& session, Mode mode)
{
    Search search;
    search.date = kExamDay;
    search.examNumber = RecordRules::nextExamNumber(session);
    search.mode = mode;
    return search;
}

void CandidatesOfAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const Grades grades = Grades::load(session);
    const Search search = examOf(session, Mode::Scoring);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = candidates(session, search, grades).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(CandidatesOfAllDivisions)->Unit(benchmark::kMillisecond);

// Each round is a new exam, so every row is a new result and a raised grade.
void Confirm300Rows(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const Grades grades = Grades::load(session);
    for (auto _ : state) {
        state.PauseTiming();
        const Search search = examOf(session, Mode::Batch);
        QList<Row> rows = candidates(session, search, grades).mid(0, 300);
        for (Row& row : rows)
            row.scores.items = {70, 80, 90, 60, 75, 85};
        state.ResumeTiming();
        const Confirmed done = confirm(session, rows, Mode::Batch, false, search.examNumber, grades);
        benchmark::DoNotOptimize(done.written);
    }
}
BENCHMARK(Confirm300Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

void Print300RowExamToPdf(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const Grades grades = Grades::load(session);
    const Search search = examOf(session, Mode::Batch);
    const QList<Row> rows = candidates(session, search, grades).mid(0, 300);
    confirm(session, rows, Mode::Batch, false, search.examNumber, grades);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("exam.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const QVariantHash header = ExamResultPrint::write(session, kExamDay, search.examNumber);
        const ReportDocument document = ReportJob::build(session, {ExamResultPrint::kLayout, {}, {}, 0, header});
        ReportPainter::writePdf(document, pdf);
        pages = int(document.pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(Print300RowExamToPdf)->Unit(benchmark::kMillisecond);

// The score sheet of every active member.
void ScoreSheetOfAllMembers(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    int members = 0;
    for (auto _ : state)
        members = ScoreSheet::fill(session, {kExamDay});
    state.counters["members"] = members;
}
BENCHMARK(ScoreSheetOfAllMembers)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return runOnGeneratedDojang<QGuiApplication>(argc, argv, LargeDojang{});
}
