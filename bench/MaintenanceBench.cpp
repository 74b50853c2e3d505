// Keeping and clearing the data of a large dojang: 5,000 members over 15
// years with their payments, cash book, closings, absences and exams.
// Targets: a backup with the program open (a list being read) within 2 s;
// deleting ten years of fee payments within 1 s.
#include "LargeDojang.h"

#include "datastore/DataBackup.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exchange/DataRestore.h"
#include "exchange/PeriodDeletion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Temporary folder set in main; every path the benchmarks use is built under it through path(),
// with Data and backup created beforehand.
QString g_folder;
// Generated data file, filled once in main; the benchmarks only copy it or restore from it, so
// every round can start from the same data.
QString g_pristine;

QString path(const QString& relative)
{
    return QDir(g_folder).filePath(relative);
}

// A working data file equal to the generated one, opened as the program opens it.
std::unique_ptr<Session> freshSession()
{
    const QString file = path(QStringLiteral("Data/Quenmar2000.db"));
    // QFile::copy does not overwrite an existing file, so without this removal the working file
    // would keep the changes of the previous round.
    QFile::remove(file);
    QFile::copy(g_pristine, file);
    auto session = std::make_unique<Session>(file, QStringLiteral("bench"));
    session->open();
    return session;
}

void Backup_WhileAListIsRead(benchmark::State& state)
{
    auto session = freshSession();
    // The list stays open across the timed loop, so every backup runs while a list is being read,
    // as the target asks.
    Query list(*session, QStringLiteral("SELECT 회원번호, 회원명 FROM T_회원 ORDER BY 회원명"));
    list.open();
    const QString target = path(QStringLiteral("backup/Quenmar2000.db"));
    for (auto _ : state)
        DataBackup::copyTo(*session, target);
    // Size of the backup file the last round wrote, in MB (bytes divided by 1,048,576).
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024 * 1024);
}
BENCHMARK(Backup_WhileAListIsRead)->Iterations(3)->Unit(benchmark::kMillisecond);

void DeleteTenYearsOfPayments(benchmark::State& state)
{
    qint64 deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy each round, because the deletion removes rows and a second run on the same
        // file would find fewer to delete; the copy and open stay out of the timing.
        auto session = freshSession();
        const int before = Query(*session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부")).scalar().toInt();
        state.ResumeTiming();
        // The period is given as yyyyMMdd strings, 2012-01-01 to 2021-12-31, ten years.
        PeriodDeletion::run(*session, PeriodDeletion::Option::FeePayments, QStringLiteral("20120101"),
                            QStringLiteral("20211231"));
        state.PauseTiming();
        // Counted with timing paused; after the loop it holds the count of the last round.
        deleted = before - Query(*session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부")).scalar().toInt();
        // Closing the session is also kept out of the measured time.
        session.reset();
        state.ResumeTiming();
    }
    state.counters["deleted"] = double(deleted);
}
BENCHMARK(DeleteTenYearsOfPayments)->Iterations(3)->Unit(benchmark::kMillisecond);

void RestoreAKeptCopy(benchmark::State& state)
{
    // Puts a working file in place and closes its session at once, so the restore has a file to
    // replace and no open session holds it.
    freshSession().reset();
    const QString file = path(QStringLiteral("Data/Quenmar2000.db"));
    for (auto _ : state) {
        // The path restore returns is removed untimed, so these files do not pile up over the
        // rounds.
        const QString kept = DataRestore::restore(g_pristine, file, QDateTime::currentDateTime());
        state.PauseTiming();
        QFile::remove(kept);
        state.ResumeTiming();
    }
}
BENCHMARK(RestoreAKeptCopy)->Iterations(3)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_folder = dir.path();
    QDir(g_folder).mkpath(QStringLiteral("Data"));
    QDir(g_folder).mkpath(QStringLiteral("backup"));
    g_pristine = path(QStringLiteral("generated.db"));
    {
        // The braces close the generating session before any benchmark opens the file.
        Session generate(g_pristine, QStringLiteral("generate"));
        generate.open();
        LargeDojang().fill(generate);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
