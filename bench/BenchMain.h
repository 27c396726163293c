#pragma once

// The main of the google-benchmark programs that draw widgets: offscreen, with an application.
#include <QApplication>

#include <benchmark/benchmark.h>

namespace VEXO::Bench {

inline int RunBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace VEXO::Bench
