// The cash book's ledger inquiry by date on the generated dojang (5,000
// trainees paying every month for 15 years, closed up to November of the
// last year): from "조     회" to a filled list with running balances, for a
// year and for all fifteen years. Goals: a year within 100 ms, fifteen
// years within 1.5 s.
#include "LargeDojang.h"

#include "cashbook/ui/TfMon0010.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "shell/ui/KitFields.h"
#include "shell/ui/TfMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

TfMon0010* g_screen = nullptr;
int g_lastYear = 2026;

void Inquire(benchmark::State& state, const QDate& from, const QDate& to)
{
    g_screen->findChild<Kit::DateField*>(QStringLiteral("dtpFrom"))->setDate(from);
    g_screen->findChild<Kit::DateField*>(QStringLiteral("dtpTo"))->setDate(to);
    QPushButton* query = g_screen->findChild<QPushButton*>(QStringLiteral("btnQuery"));
    const QAbstractItemModel* list = g_screen->findChild<QTableView*>(QStringLiteral("grdLedger"))->model();
    for (auto _ : state) {
        query->click();
        benchmark::DoNotOptimize(list->index(list->rowCount() - 1, 6).data());
    }
    state.counters["rows"] = double(list->rowCount());
}

void LedgerYearByDate(benchmark::State& state)
{
    Inquire(state, QDate(g_lastYear - 1, 1, 1), QDate(g_lastYear - 1, 12, 31));
}
BENCHMARK(LedgerYearByDate)->Unit(benchmark::kMillisecond);

void LedgerFifteenYearsByDate(benchmark::State& state)
{
    Inquire(state, QDate(g_lastYear - 14, 1, 1), QDate(g_lastYear, 12, 31));
}
BENCHMARK(LedgerFifteenYearsByDate)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session(dir.filePath(QStringLiteral("Data/Quenmar2000.db")), QStringLiteral("bench"));
    session.open();
    LargeDojang dojang;
    dojang.records = false;   // the ledger reads only the cash book
    dojang.fill(session);
    g_lastYear = dojang.lastYear;
    std::printf("cash lines %d\n", Query(session, QStringLiteral("SELECT COUNT(*) FROM T_금전출납")).scalar().toInt());
    TfMain mainWindow(session);
    TfMon0010 screen(mainWindow);
    screen.selectPage(TfMon0010::LedgerPage + 1);
    screen.loadPage();
    g_screen = &screen;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
