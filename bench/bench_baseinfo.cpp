// The base-information page of the rich sample word: each section renderer on its sample
// model, rendering time from setWordAndMeaning to the view's loadFinished, and memory over
// many lookups.
#include "bench/BenchTiming.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "tests/support/SampleResults.h"
#include "tests/support/SectionModels.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vector>

namespace {
// Renders and waits for the load to finish; false after 5 s without it.
bool renderPage(QueryResultBaseInfo& page, const QString& word, const DictionaryVector& result) {
    bool loaded = false;
    // Connected before the page is set, so that a load finishing inside setWordAndMeaning is
    // noticed too. The signal's success flag is ignored: a load that ends in failure also counts
    // as finished.
    const auto connection =
        QObject::connect(page.webView(), &QWebView::loadFinished, [&loaded](bool) { loaded = true; });
    page.setWordAndMeaning(word, result);
    QElapsedTimer waited;
    waited.start();
    // Each call handles events for about 5 ms at most, so the 5 s limit is checked regularly even
    // while events keep coming.
    while (!loaded && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // The lambda refers to the local flag, while the page may outlive this call. Without the
    // disconnect, a load finishing after the time limit, or the page's next one, would write to a
    // dead stack variable.
    QObject::disconnect(connection);
    return loaded;
}

double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, so 25600 pages of 4096 bytes give 100 MB.
    // An unreadable or short file gives 0.
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

// One shown page serves all runs, so the figures are for replacing an article in an existing view,
// not for building the widget. With the untimed warm-up the page is rendered 201 times.
void BM_RichWordRender(benchmark::State& state) {
    QueryResultBaseInfo page;
    page.resize(760, 700);
    page.show();
    const QString word = QStringLiteral("abandon");
    const DictionaryVector result = SampleResults::richWord(word);
    timedRuns(state, [&] { return renderPage(page, word, result); });
}
// Manual time is needed because timedRuns reports each run through SetIterationTime.
BENCHMARK(BM_RichWordRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// One renderer on the rich word's model of its kind, the key words set as the page sets them.
template <class Model, class Render>
void renderSection(benchmark::State& state, const char* nameKey, Render render) {
    QueryResultBaseInfo page;
    const QString word = QStringLiteral("abandon");
    const DictionaryVector result = SampleResults::richWord(word);
    // Prepares the page once, outside the timed loop. It takes the first model of the result to be
    // the base information; with another type in that place the cast would pass a null pointer.
    page.setBaseInfoPage(word, result.first().dynamicCast<DictionaryModelBaseInfo>());
    const QString title = Resource::getSharedResource()->getString(QLatin1String(nameKey));
    QSharedPointer<Model> model;
    // The model is found by its title and then cast to the wanted type. If several carry the title
    // the last one decides, and a title on a model of another type leaves the pointer null, which
    // the check below reports.
    for (const auto& candidate : result) {
        if (candidate->dictionaryName() == title)
            model = candidate.dynamicCast<Model>();
    }
    if (!model) {
        state.SkipWithError("no sample model");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(render(page, word, model));
}

template <class Model, class Render>
void registerSection(const char* name, const char* nameKey, Render render) {
    // The lambda runs long after this function has returned, so it captures by value. For nameKey
    // that copies only the pointer, so callers must pass a string that lives until the benchmarks
    // have run, such as a literal.
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        renderSection<Model>(state, nameKey, render);
    })->Unit(benchmark::kMicrosecond);
}

// The model type is given explicitly, since nothing in the arguments reveals it to the compiler.
// The generic lambdas give setters of different names one call shape, and return the result so
// that renderSection can keep it from being optimized away.
void registerSections() {
    registerSection<DictionaryModelSentences>(
        "BM_Sentences", "dictionary_name_sentences",
        [](auto& page, auto& word, auto& model) { return page.setSentencePage(word, model); });
    registerSection<DictionaryModelCetPastPapers>(
        "BM_CetPastPapers", "dictionary_name_cetfour",
        [](auto& page, auto& word, auto& model) { return page.setCetPastPapers(word, model, true); });
    registerSection<DictionaryModelPhrases>(
        "BM_Phrases", "dictionary_name_phrases",
        [](auto& page, auto& word, auto& model) { return page.setPhrasesPage(word, model); });
    registerSection<DictionaryModelSlang>(
        "BM_Slang", "dictionary_name_slang",
        [](auto& page, auto& word, auto& model) { return page.setSlangPage(word, model); });
    registerSection<DictionaryModelSynonyms>(
        "BM_Synonyms", "dictionary_name_synonym",
        [](auto& page, auto& word, auto& model) { return page.setSynonym(word, model); });
    registerSection<DictionaryModelAntonyms>(
        "BM_Antonyms", "dictionary_name_antonym",
        [](auto& page, auto& word, auto& model) { return page.setAntonym(word, model); });
    registerSection<DictionaryModelSameAnalysises>(
        "BM_SameAnalysises", "dictionary_name_same_analysis",
        [](auto& page, auto& word, auto& model) { return page.setSameAnalysisesPage(word, model); });
    registerSection<DictionaryModelStemsAffixes>(
        "BM_StemsAffixes", "dictionary_name_stems_affixes",
        [](auto& page, auto& word, auto& model) { return page.setStemsAffixesPage(word, model); });
    registerSection<DictionaryModelDerivation>(
        "BM_Derivation", "dictionary_name_derivation",
        [](auto& page, auto& word, auto& model) { return page.setDerivationPage(word, model); });
    registerSection<DictionaryModelAbbreviation>(
        "BM_Abbreviation", "dictionary_name_abbreviations",
        [](auto& page, auto& word, auto& model) { return page.setAbbreviationPage(word, model); });
    registerSection<DictionaryModelIndustry>(
        "BM_Industry", "dictionary_name_industry",
        [](auto& page, auto& word, auto& model) { return page.setIndustryPage(word, model); });
    registerSection<DictionaryModelNetwork>(
        "BM_Network", "dictionary_name_network",
        [](auto& page, auto& word, auto& model) { return page.setNetworkPage(word, model); });
}

// The part of a rendering that writes the query history: the word moved to the newest
// place, two atomic rewrites of the history file.
void BM_HistoryRecord(benchmark::State& state) {
    QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
    // Puts the entry in place first, so that the first timed deletion finds it just as the later
    // ones do; each iteration ends by putting it back.
    history->insertInToDataBase(QStringLiteral("abandon"), QStringLiteral("vt.放弃;"));
    for (auto _ : state) {
        history->deleteQueryHistory(QStringLiteral("abandon"), QStringLiteral("vt.放弃;"));
        history->insertInToDataBase(QStringLiteral("abandon"), QStringLiteral("vt.放弃;"));
    }
}
BENCHMARK(BM_HistoryRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

// The memory figures in a fresh process of their own, so that they do not depend on the
// benchmarks that ran before: the benchmark runs itself again with only this one.
bool measureInChild(benchmark::State& state) {
    // The child finds the variable set and gets false, which makes it measure for itself. Without
    // this check every child would start another one.
    if (qEnvironmentVariableIsSet("LEXORIN_BENCH_MEMORY_CHILD"))
        return false;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LEXORIN_BENCH_MEMORY_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=BM_MemoryOverLookups"),
                 QStringLiteral("--benchmark_format=json")});
    if (!child.waitForFinished(120000)) {
        state.SkipWithError("the measuring process did not end");
        return true;
    }
    // The child's counters are read back from the first entry of its JSON report. If the output is
    // empty or cannot be parsed, every counter becomes 0.
    const QJsonArray runs =
        QJsonDocument::fromJson(child.readAllStandardOutput()).object().value("benchmarks").toArray();
    const QJsonObject run = runs.isEmpty() ? QJsonObject() : runs.first().toObject();
    for (const char* name :
         {"rss_before_MB", "rss_after_1_MB", "rss_after_10_MB", "rss_after_100_MB", "growth_pct"})
        state.counters[name] = run.value(QLatin1String(name)).toDouble();
    // The library expects the iteration loop to be run through even though the work was done in
    // the child.
    for (auto _ : state) {
    }
    return true;
}

// One new page per lookup, the old one dropped as the result page drops it.
void BM_MemoryOverLookups(benchmark::State& state) {
    if (measureInChild(state))
        return;
    for (auto _ : state) {
        state.counters["rss_before_MB"] = residentMegabytes();
        QPointer<QueryResultBaseInfo> previous;
        double afterTen = 0;
        for (int i = 1; i <= 100; ++i) {
            auto* page = new QueryResultBaseInfo;
            page->resize(760, 700);
            page->show();
            const QString word = QStringLiteral("abandon%1").arg(i);
            renderPage(*page, word, SampleResults::richWord(word));
            // The old page goes only after the new one has rendered, so two pages exist during
            // each lookup but the first.
            if (previous)
                previous->deleteLater();
            previous = page;
            // No event loop is running here, and processEvents leaves deferred deletions waiting.
            // Without this call all the old pages would stay alive and the readings would show
            // growth that is not a leak.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i == 1)
                state.counters["rss_after_1_MB"] = residentMegabytes();
            if (i == 10)
                afterTen = residentMegabytes();
        }
        // The last page is deleted before the final reading, whereas the readings after 1 and 10
        // lookups are taken with one page alive.
        delete previous.data();
        const double afterHundred = residentMegabytes();
        state.counters["rss_after_10_MB"] = afterTen;
        state.counters["rss_after_100_MB"] = afterHundred;
        // Growth is counted from the tenth lookup, which leaves the first fill of caches out: 200
        // MB after ten and 210 MB after a hundred give 5. The guard avoids dividing by zero when
        // the memory could not be read.
        state.counters["growth_pct"] = afterTen > 0 ? (afterHundred - afterTen) * 100.0 / afterTen : 0;
    }
}
// A single iteration, because a second would take its starting figure in a process that has
// already done a hundred lookups.
BENCHMARK(BM_MemoryOverLookups)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    // The sections must be registered before the run starts; the BENCHMARK macros have already
    // registered theirs during static initialization.
    registerSections();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
