// Fitness tests on a large dojang with fifteen years of tests, two a year per
// trainee: the entry list of all divisions, confirming 1,000 rows, one
// trainee's fifteen-year chart of an item, and grading twelve items of 5,000
// trainees.
#include "GeneratedDojangRun.h"

#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fitness/FitnessNorms.h"
#include "fitness/FitnessTests.h"

#include <benchmark/benchmark.h>

namespace {

// Every date the rounds ask about is built from this year. main leaves the generated dojang's own
// last year as LargeDojang sets it.
constexpr int kLastYear = 2026;

void EntryListOfAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = FitnessTests::proposal(session, SqlCondition{}, QDate(kLastYear, 12, 1)).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(EntryListOfAllDivisions)->Unit(benchmark::kMillisecond);

// Every round stores a new test day, so each row is a real insert.
void Confirm1000Rows(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    QList<FitnessTests::Row> rows;
    // The rows are built once, before timing starts. They are the first 1,000 member numbers in
    // number order.
    Query query(session, QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 회원번호 LIMIT 1000"));
    query.open();
    for (bool more = query.first(); more; more = query.next()) {
        FitnessTests::Row row;
        row.number = query.text(QStringLiteral("회원번호"));
        // Every row is given the same sex and values. All items are 25, except the first two,
        // which get 140 and 38. The generator writes those two items from its height and weight
        // formulas.
        row.sex = QStringLiteral("남");
        row.measures.values.fill(25.0);
        row.measures.values[0] = 140.0;
        row.measures.values[1] = 38.0;
        rows << row;
    }
    // The test day starts on 1 January of the year after kLastYear and moves one day per round.
    // Because no two rounds share a day, no round overwrites an earlier one.
    QDate day(kLastYear + 1, 1, 1);
    for (auto _ : state) {
        // Stamping the new date on 1,000 rows happens with the clock paused, so only
        // FitnessTests::save is timed.
        state.PauseTiming();
        const QString text = day.toString(Qt::ISODate);
        for (FitnessTests::Row& row : rows)
            row.date = text;
        day = day.addDays(1);
        state.ResumeTiming();
        FitnessTests::save(session, rows);
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(Confirm1000Rows)->Unit(benchmark::kMillisecond);

void ChartOfFifteenYears(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    // The member with the most T_체력측정 rows is picked, so the chart has the longest history the
    // data holds.
    const QString number = Query(session, QStringLiteral("SELECT 회원번호 FROM T_체력측정 GROUP BY 회원번호 ORDER BY COUNT(*) DESC LIMIT 1"))
                               .scalar()
                               .toString();
    qsizetype points = 0;
    for (auto _ : state)
        points = FitnessTests::history(session, number, QStringLiteral("A05"), SqlCondition{}).size();
    state.counters["points"] = double(points);
}
BENCHMARK(ChartOfFifteenYears)->Unit(benchmark::kMillisecond);

// A trainee's latest test as the grading needs it: birth date and sex as stored text, the test
// day, and one value per fitness item.
struct Latest {
    QString birth;
    QString sex;
    QDate day;
    FitnessItems::Values values;
};

// The grade table is read in each round; the trainees' latest tests are
// read once before.
void Grade12ItemsOf5000Trainees(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    QList<Latest> trainees;
    // The correlated subquery keeps each member's row of his latest 측정일자. LIMIT caps the list at
    // 5,000 trainees.
    Query query(session, QStringLiteral(
        "SELECT a.생년월일, a.성별, m.* FROM T_회원 a JOIN T_체력측정 m ON m.회원번호 = a.회원번호 "
        "AND m.측정일자 = (SELECT MAX(측정일자) FROM T_체력측정 WHERE 회원번호 = a.회원번호) LIMIT 5000"));
    query.open();
    for (bool more = query.first(); more; more = query.next()) {
        Latest latest{query.text(QStringLiteral("생년월일")), query.text(QStringLiteral("성별")),
                      QDate::fromString(query.text(QStringLiteral("측정일자")), Qt::ISODate), {}};
        for (int i = 0; i < FitnessItems::kCount; ++i)
            latest.values[i] = FitnessItems::storedValue(query.value(FitnessItems::code(i)));
        trainees << latest;
    }
    int graded = 0;
    for (auto _ : state) {
        graded = 0;
        // The table is loaded inside the timed loop, so each round pays for reading it once plus
        // 12 grades per trainee.
        const FitnessNorms::GradeTable table = FitnessNorms::GradeTable::load(session);
        for (const Latest& t : trainees)
            for (int i = 0; i < FitnessItems::kCount; ++i)
                graded += table.grade(t.birth, t.sex, t.day, FitnessItems::code(i), t.values[i]).isGraded();
    }
    state.counters["trainees"] = double(trainees.size());
    state.counters["graded"] = double(graded);
}
BENCHMARK(Grade12ItemsOf5000Trainees)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    // Turning money off skips payment generation and the cash-book closing, which shortens setup
    // for pages that only read members and tests.
    dojang.money = false;
    return runOnGeneratedDojang(argc, argv, dojang);
}
