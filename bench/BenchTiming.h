#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

// For the benchmarks that time pages by hand: the median of the runs, as a counter.
inline void reportMedian(benchmark::State& state, std::vector<double>& milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    if (!milliseconds.empty())
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
}

// Times run() in each iteration as the benchmark's manual time, after one untimed run that
// warms the page up. A run that fails marks the benchmark failed.
inline void timedRuns(benchmark::State& state, const std::function<bool()>& run) {
    if (!run()) {
        state.SkipWithError("the page did not load");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            state.SkipWithError("the page did not load");
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    reportMedian(state, times);
}
