// The dictionary tabs on the sample words: rendering time from the rendering call to the
// view's loadFinished, and a full lookup that shows all four tabs against the base tab alone.
#include "bench/BenchTiming.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/SampleResults.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {
const char* const kOxfordWords[] = {"abandon", "good", "word", "o'clock"};

// Handles events as they come until done() or two minutes. The wait sleeps between events
// (a timer wakes it to ask again), so that an instruction count under valgrind does not grow
// with the time a busy machine takes.
bool waitUntil(const std::function<bool()>& done) {
    QTimer awake;
    awake.start(100);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the action and waits for the view's load to finish.
bool loads(QWebView* view, const std::function<void()>& action) {
    bool loaded = false;
    const auto connection =
        QObject::connect(view, &QWebView::loadFinished, [&loaded](bool) { loaded = true; });
    action();
    const bool ok = waitUntil([&loaded] { return loaded; });
    QObject::disconnect(connection);
    return ok;
}

// The page made inside the result page has loaded when its document is complete.
bool complete(MainPageWebView* view) {
    return waitUntil([view] {
        return view->page()
                   ->mainFrame()
                   ->evaluateJavaScript(QStringLiteral("document.readyState"))
                   .toString() == QLatin1String("complete");
    });
}

void BM_EnglishEnglishTab(benchmark::State& state) {
    QueryResultEE tab;
    tab.resize(760, 700);
    tab.show();
    const auto model = SampleResults::englishEnglish(QStringLiteral("abandon"));
    timedRuns(state, [&] {
        return loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("abandon"), model); });
    });
}
BENCHMARK(BM_EnglishEnglishTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CollinsTab(benchmark::State& state) {
    QueryResultCollins tab;
    tab.resize(760, 700);
    tab.show();
    const auto model = SampleResults::collins(QStringLiteral("abandon"));
    timedRuns(state, [&] {
        return loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("abandon"), model); });
    });
}
BENCHMARK(BM_CollinsTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The database lookup included, as the result page asks for it.
void BM_OxfordTab(benchmark::State& state) {
    QueryResultOxford tab;
    tab.resize(760, 700);
    tab.show();
    const QString word = QString::fromUtf8(kOxfordWords[state.range(0)]);
    state.SetLabel(word.toStdString());
    timedRuns(state, [&] { return loads(tab.webView(), [&] { tab.fecthOxfordByWord(word); }); });
}
BENCHMARK(BM_OxfordTab)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// One lookup on the result page: the base tab alone (0); with the Oxford, Collins and
// English-English tabs made but not shown (1); and with each of them shown in turn (2).
void BM_Lookup(benchmark::State& state) {
    QueryResultPage page;
    page.resize(760, 700);
    page.show();
    const int kind = int(state.range(0));
    const bool allTabs = kind > 0;
    const bool showTabs = kind == 2;
    state.SetLabel(kind == 0   ? "base tab alone"
                   : kind == 1 ? "four tabs, base shown"
                               : "four tabs, each shown");
    const QString word = QStringLiteral("abandon");
    DictionaryVector result = SampleResults::richWord(word);
    if (allTabs)
        result << SampleResults::tabs(QStringLiteral("OCE"), word);
    timedRuns(state, [&] {
        page.setWordAndMeaning(word, result);
        auto* base = qobject_cast<QueryResultBaseInfo*>(page.tabWidget()->widget(0));
        bool ok = base && complete(base->webView());
        for (int i = 1; showTabs && i < page.tabWidget()->count(); ++i) {
            auto* view = page.tabWidget()->widget(i)->findChild<MainPageWebView*>();
            ok = ok && view && loads(view, [&] { page.tabWidget()->setCurrentIndex(i); });
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ok;
    });
}
BENCHMARK(BM_Lookup)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
