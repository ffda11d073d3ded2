// The entry of the window benchmarks: a QApplication on Qt's offscreen platform (unless the
// environment names another), then Google Benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "OffscreenPlatform.h"

using namespace tavimor;

int main(int argc, char** argv) {
    useOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
