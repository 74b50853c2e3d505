// The cash book's ledger inquiry by date on the generated dojang (5,000
// trainees paying every month for 15 years, closed up to November of the
// last year): from "조     회" to a filled list with running balances, for a
// year and for all fifteen years. Goals: a year within 100 ms, fifteen
// years within 1.5 s.
#include "LargeDojang.h"

#include "cashbook/ui/CashBookScreen.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "kit/Fields.h"
#include "app/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

CashBookScreen* g_screen = nullptr;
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
    MainWindow mainWindow(session);
    CashBookScreen screen(mainWindow);
    screen.selectPage(CashBookScreen::LedgerPage + 1);
    screen.loadPage();
    g_screen = &screen;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
