// Offline lookups and completions in generated base dictionaries of 200,000 headwords
// each: first read from their files (warm page cache), then from the cache thread's maps
// once the engine has taken them over. Each benchmark reports the median and the 99th
// percentile of single calls and the resident memory gained over the run, after one
// untimed pass over the words (the first use of a block holds its files). Before the
// benchmarks the cache thread itself is measured: its time to list the folder, the memory
// its store holds, and how soon it ends when destroyed in the middle of its listing. With
// --cache-thread-only RESOURCES it only lists that folder's base dictionaries once with
// the cache thread, for a heap profiler.
#include "bench/BenchHeadwords.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestSeams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {
constexpr int kHeadwords = 200000;
constexpr int kSample = 2000;

struct Words {
    QStringList found;
    QStringList absent;
    QStringList caseVariants;
    // What a user types: the first letters of headwords, mostly no headword themselves.
    QStringList prefixes;
};

Words& words() {
    static Words w;
    return w;
}

long residentKilobytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long& engineStartKilobytes() {
    static long kilobytes = 0;
    return kilobytes;
}

QString variant(const QString& word, QRandomGenerator& random) {
    switch (random.bounded(3)) {
    case 0:
        return word.toUpper();
    case 1:
        return word.left(1).toUpper() + word.mid(1);
    default:
        return word.toLower();
    }
}

// The headwords of a dictionary folder's blocks.
// Writes ec and ce into a temporary resources folder and picks the words to look up.
// LEXORIN_BENCH_RESOURCES names a resources folder whose ec and ce are measured instead.
bool writeDictionaries(QTemporaryDir& resources) {
    const QString real = qEnvironmentVariable("LEXORIN_BENCH_RESOURCES");
    const QString root = real.isEmpty() ? resources.path() : real;
    const QString basic = root + QStringLiteral("/dictBasicInfo");
    const QStringList english =
        real.isEmpty() ? SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, kHeadwords, 1)
                       : headwordsIn(basic + QStringLiteral("/ec"));
    const QStringList chinese =
        real.isEmpty() ? SyntheticDictionary::headwords(SyntheticDictionary::ChineseEnglish, kHeadwords, 2)
                       : headwordsIn(basic + QStringLiteral("/ce"));
    if (real.isEmpty() && (!SyntheticDictionary::write(SyntheticDictionary::EnglishChinese, english,
                                                       basic + QStringLiteral("/ec")) ||
                           !SyntheticDictionary::write(SyntheticDictionary::ChineseEnglish, chinese,
                                                       basic + QStringLiteral("/ce"))))
        return false;
    if (english.isEmpty() || chinese.isEmpty())
        return false;
    QRandomGenerator random(3);
    const QSet<QString> present(english.cbegin(), english.cend());
    for (int i = 0; i < kSample; ++i) {
        const QStringList& source = random.bounded(4) == 0 ? chinese : english;
        words().found.append(source.at(random.bounded(source.size())));
        words().caseVariants.append(variant(english.at(random.bounded(english.size())), random));
        const QString& typed = source.at(random.bounded(source.size()));
        words().prefixes.append(typed.left(1 + random.bounded(qMax(1, typed.size() - 1))));
    }
    for (const QString& word :
         SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, 3 * kSample, 4)) {
        if (!present.contains(word) && words().absent.size() < kSample)
            words().absent.append(word);
    }
    TestSeams::setResourcesPath(root);
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The cache thread on its own, over the same folder the engine's thread reads.
void measureCacheThread(const QString& basic) {
    std::vector<double> millis;
    int files = 0;
    long mapsKilobytes = 0;
    for (int run = 0; run < 5; ++run) {
        // What writing the dictionaries freed goes back first: the thread gives back free
        // pages when it ends, and would count them against its maps.
        malloc_trim(0);
        const long before = residentKilobytes();
        QElapsedTimer timer;
        timer.start();
        OfflineDictionaryCacheThread thread(basic);
        thread.start();
        thread.wait();
        millis.push_back(timer.nsecsElapsed() / 1e6);
        // What the reading threads freed goes back, as when the engine takes the store.
        malloc_trim(0);
        files = thread.filesListed();
        // Later runs reuse the memory that earlier ones gave back: only the first counts.
        if (run == 0)
            mapsKilobytes = residentKilobytes() - before;
    }
    std::printf("cache thread: lists %d files in %.0f ms (median of 5, min %.0f ms); its store holds "
                "%.1f MB resident\n",
                files, median(millis), *std::min_element(millis.begin(), millis.end()),
                mapsKilobytes * 1024 / 1e6);

    // Destroyed while it reads: it stops at the next file and announces nothing. The
    // worker's end and the freeing of what it had read are timed apart.
    std::vector<double> stopMicros;
    std::vector<double> destroyMicros;
    for (int run = 0; run < 20; ++run) {
        auto thread = std::make_unique<OfflineDictionaryCacheThread>(basic);
        thread->start();
        while (thread->filesListed() < 200 * (run + 1) && !thread->isFinished())
            QThread::usleep(50);
        QElapsedTimer timer;
        timer.start();
        thread->requestStop();
        thread->wait();
        stopMicros.push_back(timer.nsecsElapsed() / 1e3);
        thread.reset();
        destroyMicros.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::printf(
        "cache thread destroyed mid-read: the worker ended after %.0f us (median of 20, max %.0f us); "
        "with its maps freed %.0f us (max %.0f us)\n",
        median(stopMicros), *std::max_element(stopMicros.begin(), stopMicros.end()), median(destroyMicros),
        *std::max_element(destroyMicros.begin(), destroyMicros.end()));
}

bool handedOver() {
    const QString first =
        OfflineUtilities::getSharedUtilities()->getDictBasicPath() + QStringLiteral("/ec/0.dix");
    return !OfflineEngine::getSharedOfflineEngine()->getDixContentFromCache(first).isEmpty();
}

// Lets the engine take the thread's maps over, once; reports the memory they hold.
void handOver() {
    static bool done = false;
    if (done)
        return;
    done = true;
    while (!handedOver()) {
        QCoreApplication::processEvents();
        QThread::usleep(100);
    }
    std::printf("after the hand-over the process holds %.1f MB more than before the engine was made\n",
                (residentKilobytes() - engineStartKilobytes()) * 1024 / 1e6);
    std::fflush(stdout);
}

// Times single calls of `call` over the words of `list`.
template <typename Call> void timeCalls(benchmark::State& state, const QStringList& list, Call call) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int next = 0;
    qint64 results = 0;
    for (const QString& word : list)
        call(word);
    const long before = residentKilobytes();
    QElapsedTimer timer;
    for (auto _ : state) {
        const QString& word = list.at(next++ % list.size());
        timer.start();
        const int size = call(word);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
        results += size;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.at(micros.size() / 2);
    state.counters["p99_us"] = micros.at(std::min(micros.size() - 1, micros.size() * 99 / 100));
    state.counters["results_per_call"] = double(results) / micros.size();
    state.counters["rss_gain_kB"] = double(residentKilobytes() - before);
}

// Disk benchmarks run before the hand-over, cached ones after it.
bool ready(benchmark::State& state, bool cached) {
    if (cached) {
        handOver();
    } else if (handedOver()) {
        state.SkipWithError("the maps were handed over already");
        return false;
    }
    return true;
}

// The raw entry of a word in its own dictionary, as a peer reading a plain index finds it.
int rawLookup(const QString& word) {
    const auto dictionaries = OfflineEngine::getSharedOfflineEngine()->installedDictionaries();
    const bool chinese = !word.isEmpty() && word.at(0).unicode() >= 0x2E80;
    return OfflineEngine::getSharedOfflineEngine()
        ->queryRawExplanation(word, *dictionaries.at(chinese ? 1 : 0), false)
        .size();
}

void registerAll() {
    const struct {
        const char* name;
        QStringList* list;
    } sets[] = {
        {"found", &words().found}, {"absent", &words().absent}, {"case_variant", &words().caseVariants}};
    for (const bool cached : {false, true}) {
        const std::string source = cached ? "cached/" : "disk/";
        benchmark::RegisterBenchmark((source + "raw/found").c_str(),
                                     [cached](benchmark::State& state) {
                                         if (ready(state, cached))
                                             timeCalls(state, words().found, rawLookup);
                                     })
            ->Iterations(20000)
            ->Unit(benchmark::kMicrosecond);
        for (int type = 0; type <= 2; ++type) {
            for (const auto& set : sets) {
                const std::string name = source + "type" + std::to_string(type) + "/" + set.name;
                QStringList* list = set.list;
                benchmark::RegisterBenchmark(name.c_str(),
                                             [list, type, cached](benchmark::State& state) {
                                                 if (!ready(state, cached))
                                                     return;
                                                 timeCalls(state, *list, [type](const QString& word) {
                                                     return OfflineEngine::getSharedOfflineEngine()
                                                         ->queryOffline(word,
                                                                        static_cast<OfflineDictType>(type))
                                                         .size();
                                                 });
                                             })
                    ->Iterations(20000)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
        for (const auto& set :
             {std::make_pair("found", &words().found), std::make_pair("prefix", &words().prefixes)}) {
            const std::string name = source + "completion6/" + set.first;
            QStringList* list = set.second;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [list, cached](benchmark::State& state) {
                    if (!ready(state, cached))
                        return;
                    timeCalls(state, *list, [](const QString& word) {
                        return OfflineEngine::getSharedOfflineEngine()->queryWordIndex(word, 6)->size();
                    });
                })
                ->Iterations(20000)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // One read of a resources folder's base dictionaries and nothing else, for a heap
    // profiler to see the cache thread alone.
    if (argc == 3 && QByteArray(argv[1]) == "--cache-thread-only") {
        OfflineDictionaryCacheThread thread(QString::fromLocal8Bit(argv[2]) +
                                            QStringLiteral("/dictBasicInfo"));
        thread.start();
        thread.wait();
        std::printf("cache thread: %d files listed, %.1f MB held\n", thread.filesListed(),
                    thread.cachedFileBytes() / 1e6);
        return thread.hasFinishedReading() ? 0 : 1;
    }
    QTemporaryDir resources;
    if (!resources.isValid() || !writeDictionaries(resources)) {
        std::fprintf(stderr, "cannot write the dictionaries\n");
        return 1;
    }
    measureCacheThread(OfflineUtilities::getSharedUtilities()->getDictBasicPath());
    engineStartKilobytes() = residentKilobytes();
    if (OfflineEngine::getSharedOfflineEngine()->installedDictionaries().size() != 2) {
        std::fprintf(stderr, "cannot install the dictionaries\n");
        return 1;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
