#pragma once
#include "LargeDojang.h"

#include "datastore/Session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Benchmarks that each open the generated dojang's data file themselves,
// as the program does: the file is made once per run in a folder removed
// afterwards, and generatedDataFile() names it. Benchmarks that paint pass a
// QGuiApplication as `Application`.
inline QString& generatedDataFile()
{
    static QString file;
    return file;
}

template <typename Application = QCoreApplication>
int runOnGeneratedDojang(int argc, char** argv, const LargeDojang& dojang)
{
    Application app(argc, argv);
    QTemporaryDir dir;
    generatedDataFile() = dir.filePath(QStringLiteral("Data/Quenmar2000.db"));
    {
        Session session(generatedDataFile(), QStringLiteral("generate"));
        session.open();
        dojang.fill(session);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
