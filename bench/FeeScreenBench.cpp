// Opening the fee screen on a large dojang: six name selectors of every
// member not left, six division selectors, the header and the lock.
#include "LargeDojang.h"

#include "datastore/Session.h"
#include "fees/ui/FeeScreen.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

MainWindow* g_main = nullptr;

void OpenFeeScreen(benchmark::State& state)
{
    for (auto _ : state) {
        auto* screen = new FeeScreen(*g_main);
        benchmark::DoNotOptimize(screen);
        delete screen;
    }
}
BENCHMARK(OpenFeeScreen)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session(dir.filePath(QStringLiteral("Data/Quenmar2000.db")), QStringLiteral("bench"));
    session.open();
    LargeDojang dojang;
    dojang.money = false;     // the screen opens without reading payments
    dojang.records = false;
    dojang.fill(session);
    MainWindow mainWindow(session);
    g_main = &mainWindow;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
