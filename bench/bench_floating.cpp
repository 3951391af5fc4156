// Selection to floating window: from starting another process that takes the X selection
// to the first expose of the floating window that shows its word. Needs an X server and
// xclip:
//   xvfb-run -a build/bin/bench_floating --benchmark_repetitions=10
// The lookup is answered offline; the online answer comes later from the stand-in and
// is not waited for.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kTimeoutMs = 10000;
ShellFixture* g_shell = nullptr;

// Notes the first expose of the floating window's native window.
class ExposeWatch : public QObject {
public:
    bool exposed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        SelectResultWindow* floating = g_shell->window()->selectResultWindow();
        if (event->type() == QEvent::Expose && floating && watched == floating->windowHandle() &&
            static_cast<QWindow*>(watched)->isExposed())
            exposed = true;
        return false;
    }
};

void closeFloatingWindow() {
    QPointer<SelectResultWindow> floating = g_shell->window()->selectResultWindow();
    if (floating)
        floating->closeWindow();
    // Outside an event loop a deferred delete waits for the loop, so it is sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_SelectionToFloatingWindow(benchmark::State& state) {
    static int run = 0;
    const QString words[] = {QStringLiteral("hello"), QStringLiteral("world")};
    for (auto _ : state) {
        closeFloatingWindow();
        ExposeWatch watch;
        qApp->installEventFilter(&watch);
        QProcess owner;
        QElapsedTimer clock;
        clock.start();
        owner.start(QStringLiteral("xclip"),
                    {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("primary")});
        owner.write(words[run++ % 2].toUtf8());
        owner.closeWriteChannel();
        while (!watch.exposed && clock.elapsed() < kTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        qApp->removeEventFilter(&watch);
        if (!watch.exposed)
            state.SkipWithError("the floating window did not show");
        DictionaryModel::getSharedModel()->abortReply();
        owner.kill();
        owner.waitForFinished(2000);
    }
}
BENCHMARK(BM_SelectionToFloatingWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char* argv[]) {
    qputenv("LEXORIN_TEST_X11", "1");
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    StandInFixture::start();
    config::getShared()->setSelectTextEnable(true);
    ShellFixture shell;
    g_shell = &shell;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    closeFloatingWindow();
    return 0;
}
