// Offline lookups in generated base dictionaries of 200,000 headwords each, read from
// their files on every lookup (warm page cache). Each benchmark reports the median and
// the 99th percentile of single lookups and the resident memory gained over the run,
// after one untimed pass over the words.
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/SyntheticDictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int kHeadwords = 200000;
constexpr int kSample = 2000;

struct Words {
    QStringList found;
    QStringList absent;
    QStringList caseVariants;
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

// Writes ec and ce into a temporary resources folder and picks the words to look up.
bool prepare(QTemporaryDir& resources) {
    const QString basic = resources.path() + QStringLiteral("/dictBasicInfo");
    const QStringList english =
        SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, kHeadwords, 1);
    const QStringList chinese =
        SyntheticDictionary::headwords(SyntheticDictionary::ChineseEnglish, kHeadwords, 2);
    if (!SyntheticDictionary::write(SyntheticDictionary::EnglishChinese, english,
                                    basic + QStringLiteral("/ec")) ||
        !SyntheticDictionary::write(SyntheticDictionary::ChineseEnglish, chinese,
                                    basic + QStringLiteral("/ce")))
        return false;
    QRandomGenerator random(3);
    const QSet<QString> present(english.cbegin(), english.cend());
    for (int i = 0; i < kSample; ++i) {
        const QStringList& source = random.bounded(4) == 0 ? chinese : english;
        words().found.append(source.at(random.bounded(source.size())));
        words().caseVariants.append(variant(english.at(random.bounded(english.size())), random));
    }
    for (const QString& word :
         SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, 3 * kSample, 4)) {
        if (!present.contains(word) && words().absent.size() < kSample)
            words().absent.append(word);
    }
    OfflineUtilities::setResourcesPathForTesting(resources.path());
    return OfflineEngine::getSharedOfflineEngine()->installedDictionaries().size() == 2;
}

void lookups(benchmark::State& state, const QStringList& list, OfflineDictType type) {
    OfflineEngine* engine = OfflineEngine::getSharedOfflineEngine();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int next = 0;
    int models = 0;
    for (const QString& word : list)
        benchmark::DoNotOptimize(engine->queryOffline(word, type));
    const long before = residentKilobytes();
    QElapsedTimer timer;
    for (auto _ : state) {
        const QString& word = list.at(next++ % list.size());
        timer.start();
        const OfflineDictionaryVector answers = engine->queryOffline(word, type);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
        models += answers.size();
        benchmark::DoNotOptimize(answers);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.at(micros.size() / 2);
    state.counters["p99_us"] = micros.at(std::min(micros.size() - 1, micros.size() * 99 / 100));
    state.counters["models_per_lookup"] = double(models) / micros.size();
    state.counters["rss_gain_kB"] = double(residentKilobytes() - before);
}

void registerAll() {
    const struct {
        const char* name;
        QStringList* list;
    } sets[] = {
        {"found", &words().found}, {"absent", &words().absent}, {"case_variant", &words().caseVariants}};
    for (int type = 0; type <= 2; ++type) {
        for (const auto& set : sets) {
            const std::string name = "type" + std::to_string(type) + "/" + set.name;
            QStringList* list = set.list;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [list, type](benchmark::State& state) {
                                             lookups(state, *list, static_cast<OfflineDictType>(type));
                                         })
                ->Iterations(20000)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir resources;
    if (!resources.isValid() || !prepare(resources)) {
        std::fprintf(stderr, "cannot write the dictionaries\n");
        return 1;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
