// Reading long raw entries of the sentence, English-English, phrase, word-root and
// synonym/antonym grammars: the time per entry should grow with the number of records
// and nothing else (the reported complexity is O(N)).
#include "offline/OfflineEngine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
// The head appears once and the record count times: "w\n" with "*E\n|C\n@1\n" and count 2 gives
// seven lines. Each record has to end in a newline, or the marker that opens the next one would
// run into its last line.
QString entry(const char* head, const char* record, int count) {
    return QLatin1String(head) + QString(QLatin1String(record)).repeated(count);
}

// The caller builds raw before this runs, so its construction stays out of the timing.
template <typename Read> void readEntries(benchmark::State& state, const QString& raw, Read read) {
    for (auto _ : state)
        benchmark::DoNotOptimize(read(raw));
    // N is the number of records, not characters: 1000 sentence records are 9,000 characters after
    // the head, 1000 word-root records 21,000. Compare growth within a benchmark, not times
    // between them.
    state.SetComplexityN(state.range(0));
}

DictionaryInfo& info() {
    // Built on first use and then shared by all the benchmarks, so a read that changed it would
    // affect the later ones.
    static DictionaryInfo dictionary;
    return dictionary;
}

OfflineEngine* engine() {
    return OfflineEngine::getSharedOfflineEngine();
}
} // namespace

static void BM_Sentences(benchmark::State& state) {
    readEntries(state, entry("w\n", "*E\n|C\n@1\n", int(state.range(0))), [](const QString& raw) {
        return engine()->offlineDictionarySentencesFromRawExplanation(raw, info(), QStringLiteral("w"));
    });
}

static void BM_EnglishEnglish(benchmark::State& state) {
    readEntries(state, entry("w\n", "^v\n\\d\n*e\n", int(state.range(0))), [](const QString& raw) {
        return engine()->offlineDictionaryEEFromRawExplanation(raw, info(), QStringLiteral("w"));
    });
}

static void BM_Phrases(benchmark::State& state) {
    readEntries(state, entry("w\n", "=p\n\\c\n*e\n|c\n", int(state.range(0))), [](const QString& raw) {
        return engine()->offlineDictionaryPhraseFromRawExplanation(raw, info(), QStringLiteral("w"));
    });
}

static void BM_StemsAffixes(benchmark::State& state) {
    readEntries(state, entry("w\n", "$t\n#v\n\\e\n^p\n@a\n\\b\n*c\n", int(state.range(0))),
                [](const QString& raw) {
                    return engine()->offlineDictionaryStemsAffixesFromRawExplanation(raw, info(),
                                                                                     QStringLiteral("w"));
                });
}

static void BM_SynonymsAntonyms(benchmark::State& state) {
    // The ">" and "^v." lines belong to the head, so they occur once however large N is; only the
    // "\\m" and "&a;b" pair repeats.
    readEntries(state, entry("w\n>\n^v.\n", "\\m\n&a;b\n", int(state.range(0))), [](const QString& raw) {
        return engine()->offlineDictionaryTongFanFromRawExplanation(raw, info(), QStringLiteral("w"));
    });
}

// Runs with 1000, 10000 and 100000 records. Complexity() without an argument fits the
// best-matching curve to these times; it reports growth other than O(N) but does not fail on it.
BENCHMARK(BM_Sentences)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnglishEnglish)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phrases)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StemsAffixes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynonymsAntonyms)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Made before any benchmark runs, since the engine is first fetched inside the timed reads.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
