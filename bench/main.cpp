// Runs the benchmarks, then checks the goals: exit status 1 when one that ran was missed.

#include <benchmark/benchmark.h>

#include "bench/BenchGoals.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    BenchGoals goals({
        {"a list of 1,000 rows built and laid out, against making its 8,000 nodes bare",
         "BM_ListBuild/1000", "BM_ListNodesBare/1000", 2.0},
        {"drawing a list of 1,000 rows, against drawing one of 100", "BM_ListDraw/1000",
         "BM_ListDraw/100", 1.5},
    });
    benchmark::RunSpecifiedBenchmarks(&goals);
    benchmark::Shutdown();
    return goals.report() ? 0 : 1;
}
