// Registering the cases of the benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace bench {

// A case under its name, reporting the fastest of its repetitions beside the usual
// statistics: on a busy machine the fastest is the one least disturbed by others.
template <class Fn, class... Args>
benchmark::internal::Benchmark* AddCase(const char* name, Fn&& fn, Args&&... args) {
    return benchmark::RegisterBenchmark(name, std::forward<Fn>(fn), std::forward<Args>(args)...)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
}

void RegisterLinkBenchmarks();
void RegisterDropBenchmarks();
void RegisterDemoBenchmarks();
void RegisterScaleBenchmarks();

} // namespace bench
