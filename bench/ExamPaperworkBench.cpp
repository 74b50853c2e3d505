// The dojang's exam application form on a large dojang with fifteen years
// of absences and points: its look-up ("조     회") over all divisions, with
// the grade each member applies for and last month's terms, and the Print
// lines of every listed member.
#include "GeneratedDojangRun.h"

#include "datastore/Session.h"
#include "exams/ExamApplication.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace ExamApplication;

namespace {

const QDate kExamDay(2026, 12, 15);

void LookUpAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = list(session, {{}, kExamDay, true}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(LookUpAllDivisions)->Unit(benchmark::kMillisecond);

void PrintLinesOfEveryListedMember(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const QList<Row> rows = list(session, {{}, kExamDay, true});
    QStringList numbers;
    for (const Row& row : rows)
        numbers << row.number;
    Form form;
    form.date = kExamDay;
    form.time = QTime(14, 0);
    form.number = QStringLiteral("12");
    form.place = QStringLiteral("본 체육관");
    form.attire = QStringLiteral("도복");
    form.fee = 30000;
    form.closingMonth = QStringLiteral("12");
    form.closingDay = QStringLiteral("10");
    form.memo = QStringLiteral("품새\n겨루기\n격파");
    for (auto _ : state)
        fillPrint(session, rows, numbers, form);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(PrintLinesOfEveryListedMember)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return runOnGeneratedDojang(argc, argv, LargeDojang{});
}
