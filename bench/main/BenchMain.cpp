// The main of every benchmark: the library's floors are installed first, as the game's start-up
// installs them, then Google Benchmark runs what the command line asks for.
#include <benchmark/benchmark.h>

#include "app/FloorsInstall.h"

int main(int argc, char** argv) {
    InstallFloors();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
