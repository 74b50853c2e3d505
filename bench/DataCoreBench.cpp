// The data core under the load of a large dojang: 5,000 members over 15
// years with their payments, cash book, closings, absences and exams.
// Targets: a per-member fee look-up within 1.3x a reused raw statement;
// members with families within 1.5x raw; the first 100 rows of 15 years of
// absences on screen within 50 ms; the payments of one payment day within
// 1 ms. "Raw" is the driver's own statement, prepared once (QSqlQuery), and
// for reference the engine's C interface.
#include "LargeDojang.h"

#include "datastore/PagedTableModel.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Every benchmark shares this one connection, which main opens on the generated file before any
// benchmark runs. None of them may close it.
Session* g_session = nullptr;
// Member numbers read in main in 회원명 order. memberAt cycles through them, so consecutive rounds
// look up different members.
QStringList g_members;

// The raw and C variants rewrite :회원번호 and :month to "?", so the first positional parameter is the
// member and the second the month. The named-columns variant swaps the only "*" for a column list.
const QString kFeeLookUp = QStringLiteral(" SELECT * FROM   T_수련비납부         WHERE  회원번호 =:회원번호  AND    년월분   =:month  ");
// The same month is bound in every round, so only the member changes between look-ups.
const QString kMonth = QStringLiteral("202606");
// The LEFT JOIN yields one row per family row. A member with no family row still appears once,
// with NULL in 관계 and 성명.
const QString kMembersWithFamilies =
    QStringLiteral("SELECT a.*, f.관계, f.성명 FROM T_회원 a LEFT JOIN T_가족사항 f ON a.회원번호 = f.회원번호");
// Although T_회원 is LEFT JOINed, an absence with no matching member is dropped, because 회원명 LIKE on
// NULL is not true. Rows come out by date, then division code, then name.
const QString kAbsences = QStringLiteral(
    "SELECT T_회원.회원번호, 회원명, 입관일, 부명, 전화번호, 이메일, T_회원.핸드폰번호, T_결석.결석일자, "
    "T_결석사유.결석사유, T_결석.비고 "
    "FROM ((T_결석 LEFT JOIN T_회원 ON T_결석.회원번호 = T_회원.회원번호) "
    "LEFT JOIN T_부별코드 ON T_회원.부별코드 = T_부별코드.부별코드) "
    "LEFT JOIN T_결석사유 ON T_결석.결석사유코드 = T_결석사유.결석사유코드 "
    "WHERE T_결석.결석일자 BETWEEN :from AND :to AND 회원명 LIKE :name "
    "AND T_회원.퇴관일 IS NULL AND T_회원.휴관일 IS NULL "
    "ORDER BY T_결석.결석일자, T_회원.부별코드, 회원명");
// The INNER JOIN keeps only payments whose member exists. "check" is quoted because CHECK is an
// SQL keyword. Passing the same date as :from and :to selects a single day.
const QString kPaymentsOfADay = QStringLiteral(
    "SELECT a.회원번호, c.부명, b.납부일자 AS 회원수련비납부일, b.회원명, b.핸드폰번호, a.납부일자, b.납부은행, "
    "a.납부액 AS 수련비, a.년월분, a.비고, '1' AS \"check\", ' ' AS temp "
    "FROM (T_수련비납부 a INNER JOIN T_회원 b ON a.회원번호 = b.회원번호) "
    "LEFT JOIN T_부별코드 c ON b.부별코드 = c.부별코드 "
    "WHERE a.납부일자 BETWEEN :from AND :to AND b.퇴관일 IS NULL AND b.회원명 LIKE :name "
    "ORDER BY c.부명, b.회원명");

// The SQLite driver hands out its sqlite3* wrapped in a QVariant. constData points at that
// pointer, so it is dereferenced once. The result is usable only while g_session stays open.
sqlite3* handle()
{
    const QVariant h = g_session->database().driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

// The index wraps by the member count. For example, with 5,000 members, i = 5,003 gives the fourth
// member. The list must not be empty, since the modulo divides by its size.
const QString& memberAt(qint64 i)
{
    return g_members[int(i % g_members.size())];
}

// The Query is built once and reopened each round with new values. 납부액 is read only when a row
// came back; otherwise the round yields 0.
void FeeLookUp_Query(benchmark::State& state)
{
    Query lookUp(*g_session, kFeeLookUp);
    qint64 i = 0;
    for (auto _ : state) {
        lookUp.setText(QStringLiteral("회원번호"), memberAt(i++)).setText(QStringLiteral("month"), kMonth).open();
        benchmark::DoNotOptimize(lookUp.isEmpty() ? 0 : lookUp.integer(QStringLiteral("납부액")));
    }
}
BENCHMARK(FeeLookUp_Query)->Unit(benchmark::kMicrosecond);

// The same look-up naming its columns: a kept statement whose width cannot
// change needs no check of the file's schema before it runs.
void FeeLookUp_QueryNamedColumns(benchmark::State& state)
{
    // The six named columns match the six columns the raw variant reads as strings.
    Query lookUp(*g_session, QString(kFeeLookUp).replace(QStringLiteral("*"), QStringLiteral("회원번호, 년월분, 순번, 납부일자, 납부액, 비고")));
    qint64 i = 0;
    for (auto _ : state) {
        lookUp.setText(QStringLiteral("회원번호"), memberAt(i++)).setText(QStringLiteral("month"), kMonth).open();
        benchmark::DoNotOptimize(lookUp.isEmpty() ? 0 : lookUp.integer(QStringLiteral("납부액")));
    }
}
BENCHMARK(FeeLookUp_QueryNamedColumns)->Unit(benchmark::kMicrosecond);

void FeeLookUp_RawStatement(benchmark::State& state)
{
    QSqlQuery lookUp(g_session->database());
    // Forward-only lets the driver step through rows without keeping them for scrolling back, the
    // cheapest setting for the reference.
    lookUp.setForwardOnly(true);
    // Prepared once outside the loop. Each round only rebinds positions 0 and 1 and executes
    // again.
    lookUp.prepare(QString(kFeeLookUp).replace(QStringLiteral(":회원번호"), QStringLiteral("?")).replace(QStringLiteral(":month"), QStringLiteral("?")));
    qint64 i = 0;
    for (auto _ : state) {
        lookUp.bindValue(0, memberAt(i++));
        lookUp.bindValue(1, kMonth);
        lookUp.exec();
        qint64 paid = 0;
        // Every cell is converted to a string, so the reference pays for fetching and converting
        // values as the Query variants do.
        while (lookUp.next())
            for (int c = 0; c < 6; ++c)
                paid += lookUp.value(c).toString().size();
        benchmark::DoNotOptimize(paid);
    }
}
BENCHMARK(FeeLookUp_RawStatement)->Unit(benchmark::kMicrosecond);

// The engine's own interface on the same connection, as the lower reference. The statement is
// prepared once and reset each round.
void FeeLookUp_SqliteC(benchmark::State& state)
{
    sqlite3_stmt* lookUp = nullptr;
    const QByteArray sql = QString(kFeeLookUp).replace(QStringLiteral(":회원번호"), QStringLiteral("?")).replace(QStringLiteral(":month"), QStringLiteral("?")).toUtf8();
    // A length of -1 makes the engine read up to the terminating NUL, which toUtf8 data always
    // carries.
    sqlite3_prepare_v2(handle(), sql.constData(), -1, &lookUp, nullptr);
    const QByteArray month = kMonth.toUtf8();
    qint64 i = 0;
    for (auto _ : state) {
        const QByteArray member = memberAt(i++).toUtf8();
        // The reset is what lets a statement that already ran to SQLITE_DONE run again. Parameters
        // stay bound until replaced.
        sqlite3_reset(lookUp);
        // SQLITE_TRANSIENT makes the engine copy the bytes, so member may be destroyed at the end
        // of the round.
        sqlite3_bind_text(lookUp, 1, member.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(lookUp, 2, month.constData(), -1, SQLITE_TRANSIENT);
        qint64 paid = 0;
        while (sqlite3_step(lookUp) == SQLITE_ROW)
            paid += sqlite3_column_int64(lookUp, 4);
        benchmark::DoNotOptimize(paid);
    }
    // The statement is released here, before main closes the session it was prepared on.
    sqlite3_finalize(lookUp);
}
BENCHMARK(FeeLookUp_SqliteC)->Unit(benchmark::kMicrosecond);

// This benchmark is registered twice. Argument 1 switches the Query to forward-only and 0 leaves
// it scrollable. Counting non-NULL cells forces every value to be fetched.
void MembersWithFamilies_Query(benchmark::State& state)
{
    Query list(*g_session, kMembersWithFamilies);
    list.setForwardOnly(state.range(0) == 1);
    for (auto _ : state) {
        list.open();
        qint64 rows = 0;
        const int columns = list.fieldCount();
        for (bool row = list.first(); row; row = list.next())
            for (int c = 0; c < columns; ++c)
                rows += list.value(c).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(MembersWithFamilies_Query)->ArgName("forwardOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MembersWithFamilies_RawStatement(benchmark::State& state)
{
    QSqlQuery list(g_session->database());
    list.setForwardOnly(true);
    list.prepare(kMembersWithFamilies);
    for (auto _ : state) {
        list.exec();
        qint64 rows = 0;
        // The column count is read after exec, once the result's record is known.
        const int columns = list.record().count();
        while (list.next())
            for (int c = 0; c < columns; ++c)
                rows += list.value(c).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(MembersWithFamilies_RawStatement)->Unit(benchmark::kMillisecond);

void MembersWithFamilies_SqliteC(benchmark::State& state)
{
    sqlite3_stmt* list = nullptr;
    // The temporary UTF-8 array lives until the end of this statement, which is long enough
    // because prepare compiles the text at once.
    sqlite3_prepare_v2(handle(), kMembersWithFamilies.toUtf8().constData(), -1, &list, nullptr);
    for (auto _ : state) {
        sqlite3_reset(list);
        qint64 rows = 0;
        const int columns = sqlite3_column_count(list);
        while (sqlite3_step(list) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                rows += sqlite3_column_text(list, c) ? 1 : 0;
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(list);
}
BENCHMARK(MembersWithFamilies_SqliteC)->Unit(benchmark::kMillisecond);

// The model and query are rebuilt each round, so the timing covers preparing, running and the
// first fetch. The target is 50 ms for the first 100 rows.
void AbsencesFirst100Rows_PagedModel(benchmark::State& state)
{
    for (auto _ : state) {
        PagedTableModel model(*g_session);
        Query absences(*g_session, kAbsences);
        // ISO date text spans the generated fifteen years. "%" matches every name through LIKE.
        absences.setText(QStringLiteral("from"), QStringLiteral("2012-01-01"))
            .setText(QStringLiteral("to"), QStringLiteral("2026-12-31"))
            .setText(QStringLiteral("name"), QStringLiteral("%"));
        model.setQuery(absences);
        qint64 shown = 0;
        // The bound on rowCount stops early when fewer than 100 rows come back.
        for (int row = 0; row < 100 && row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                shown += model.data(model.index(row, column)).toString().size();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(AbsencesFirst100Rows_PagedModel)->Unit(benchmark::kMillisecond);

void AbsencesAll_Query(benchmark::State& state)
{
    Query absences(*g_session, kAbsences);
    absences.setText(QStringLiteral("from"), QStringLiteral("2012-01-01"))
        .setText(QStringLiteral("to"), QStringLiteral("2026-12-31"))
        .setText(QStringLiteral("name"), QStringLiteral("%"));
    for (auto _ : state) {
        absences.open();
        // Only the last round's row count is kept in the counter.
        state.counters["rows"] = absences.recordCount();
    }
}
BENCHMARK(AbsencesAll_Query)->Unit(benchmark::kMillisecond);

void PaymentsOfOnePaymentDay(benchmark::State& state)
{
    Query payments(*g_session, kPaymentsOfADay);
    payments.setText(QStringLiteral("from"), QStringLiteral("2026-06-15"))
        .setText(QStringLiteral("to"), QStringLiteral("2026-06-15"))
        .setText(QStringLiteral("name"), QStringLiteral("%"));
    for (auto _ : state) {
        payments.open();
        state.counters["rows"] = payments.recordCount();
    }
}
BENCHMARK(PaymentsOfOnePaymentDay)->Unit(benchmark::kMicrosecond);

// Prints the row counts of seven tables, the planner's plan for two statements, and the
// sqlite_stat1 rows of two tables. sqlite_stat1 has rows only after ANALYZE has run.
void printVolume(Session& session)
{
    for (const char* table : {"T_회원", "T_가족사항", "T_수련비납부", "T_금전출납", "T_금전출납마감", "T_결석", "T_심사"})
        std::printf("%s %d\n", table,
                    Query(session, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)).scalar().toInt());
    for (const QString& sql : {kAbsences + QStringLiteral(" LIMIT 128"), kPaymentsOfADay}) {
        Query plan(session, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // The plan does not depend on the values bound, but every named parameter needs a value
        // before the statement can be opened.
        plan.setText(QStringLiteral("from"), QString()).setText(QStringLiteral("to"), QString()).setText(QStringLiteral("name"), QStringLiteral("%"));
        plan.open();
        for (bool row = plan.first(); row; row = plan.next())
            std::printf("  plan: %s\n", qPrintable(plan.text(QStringLiteral("detail"))));
    }
    Query stats(session, QStringLiteral("SELECT tbl || ' ' || COALESCE(idx, '') || ' ' || stat FROM sqlite_stat1 WHERE tbl IN ('T_수련비납부', 'T_회원')"));
    stats.open();
    for (bool row = stats.first(); row; row = stats.next())
        std::printf("  stat: %s\n", qPrintable(stats.value(0).toString()));
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Data/Quenmar2000.db"));
    {
        Session generate(file, QStringLiteral("generate"));
        generate.open();
        LargeDojang().fill(generate);
    }
    Session session(file, QStringLiteral("bench"));
    QElapsedTimer opening;
    opening.start();
    session.open();   // a file opened afresh, with the planner's statistics, as the program opens it
    std::printf("opening the data file: %lld ms\n", opening.elapsed());
    g_session = &session;
    // The member list is read before the benchmarks, so collecting it is never timed.
    Query members(session, QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 회원명"));
    members.open();
    for (bool row = members.first(); row; row = members.next())
        g_members << members.text(QStringLiteral("회원번호"));
    printVolume(session);

    // Initialize runs only after all setup, so generation and listing stay out of every
    // measurement.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
