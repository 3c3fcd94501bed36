#pragma once

#include <benchmark/benchmark.h>

// Google Benchmark's own start, for programs that make their application object first (Qt reads
// its options out of argv before the benchmark library sees them).
inline int RunBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
