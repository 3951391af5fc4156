/*
 * Times building one request URL, with a fresh timestamp taken inside the timed loop;
 * DoNotOptimize keeps the compiler from dropping the otherwise unused result.
 */
#include "foundation/Utilities.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

static void BM_SignedLookupUrl(benchmark::State& state) {
    Utilities* util = Utilities::getSharedUtilities();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            util->buildRequestUrlForSiteDictMobile(util->getTimestamp(), "word", "index", "{u}"));
}
BENCHMARK(BM_SignedLookupUrl);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
