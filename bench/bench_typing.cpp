// One keystroke in the search box: the offline suggestions for the typed word, and the
// offline preview from the lookup to the page showing the word.
#include "app/QueryWordAssociationModel.h"
#include "bench/BenchTiming.h"
#include "dictionary/DictionaryModel.h"
#include "offline/OfflineDictionaryModel.h"
#include "result/MainPageWebView.h"
#include "result/QueryOfflineInfo.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebElement>
#include <QWebFrame>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
// Words of the sample English-Chinese dictionary, typed one after the other.
const char* const kWords[] = {"abandon", "ability", "able", "about", "above", "hello", "help", "water"};

// Wraps around after the last word: with eight words, i = 8 gives "abandon" again. Neighbouring
// indexes give different words.
QString wordAt(size_t i) {
    return QLatin1String(kWords[i % (sizeof(kWords) / sizeof(kWords[0]))]);
}

void BM_OfflineSuggestions(benchmark::State& state) {
    QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
    int answers = 0;
    QObject::connect(model, &QueryWordAssociationModel::AssociationWordListFetched,
                     [&answers] { ++answers; });
    std::vector<double> times;
    size_t i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The timer covers this call alone, so the suggestions have to be signalled before it
        // returns.
        model->fetchAssociationData(wordAt(i++), 0, -1);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Nothing in the loop handles events, so an answer that came later through the event loop
    // would be missing here: 500 calls need 500 signals.
    if (answers != int(times.size()))
        state.SkipWithError("a word was not answered from the offline index");
    reportMedian(state, times);
}
BENCHMARK(BM_OfflineSuggestions)->Unit(benchmark::kMillisecond)->Iterations(500);

// The whole text of the element has to equal the word. If the page has no such element, the text
// is empty and the result is false.
bool pageShows(QueryOfflineInfo& page, const QString& word) {
    return page.webView()
               ->page()
               ->mainFrame()
               ->findFirstElement(QStringLiteral("#lbl_wordname"))
               .toPlainText() == word;
}

void BM_PreviewRefresh(benchmark::State& state) {
    QueryOfflineInfo page;
    page.resize(660, 500);
    page.show();
    DictionaryModel* model = DictionaryModel::getSharedModel();
    QObject::connect(model, &DictionaryModel::onlyLocalMeaningFetched, &page,
                     &QueryOfflineInfo::setWordAndMeaning);
    // This lookup stays outside the timing: it gives the page its first word, and the wait below
    // lets the page load. The timed words start at index 1, so each differs from the one shown
    // before it and an unchanged page fails the check.
    model->fetchOnlyOfflineMeaningByWord(wordAt(0), true);
    QElapsedTimer loading;
    loading.start();
    // Gives up after five seconds without an error; the check in the timed loop then has to notice
    // a page that never loaded.
    while (!page.pageReady() && loading.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::vector<double> times;
    size_t i = 1;
    for (auto _ : state) {
        const QString word = wordAt(i++);
        QElapsedTimer timer;
        timer.start();
        model->fetchOnlyOfflineMeaningByWord(word, true);
        // repaint() paints before it returns, while update() would leave the painting to the event
        // loop, outside the timer.
        page.repaint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked after the time is taken, so reading the document does not count towards the
        // median. The library's own time for the loop does include it.
        if (!pageShows(page, word))
            state.SkipWithError("the page does not show the word");
    }
    reportMedian(state, times);
}
BENCHMARK(BM_PreviewRefresh)->Unit(benchmark::kMillisecond)->Iterations(500);
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    // Has to come before the benchmarks run, as both of them look words up offline.
    OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
