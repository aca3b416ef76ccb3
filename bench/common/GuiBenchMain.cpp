#include <benchmark/benchmark.h>

#include <QApplication>

// The main of the benchmarks that build widgets: a GUI application for the
// whole run (tools/bench.sh chooses its platform).
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
