// Renders one dictionary tab on a sample word and saves it as a picture:
//   tabs_shot ee|oxford|collins OUT.png [WIDTH HEIGHT [WORD]]
// The Oxford tab reads the sample database. Under an X server set LEXORIN_TEST_X11=1,
// else the page is drawn offscreen.
#include "result/MainPageWebView.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "tests/support/SampleResults.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <cstdio>
#include <functional>
#include <memory>

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ee|oxford|collins OUT.png [WIDTH HEIGHT [WORD]]\n", argv[0]);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const int width = argc > 4 ? QString::fromLocal8Bit(argv[3]).toInt() : 760;
    const int height = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 700;
    const QString word = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QStringLiteral("abandon");
    // The pointer stays off the page, so no hover shows.
    QCursor::setPos(4000, 4000);
    std::unique_ptr<QWidget> tab;
    MainPageWebView* view = nullptr;
    std::function<void()> render;
    if (kind == QLatin1String("ee")) {
        auto* englishEnglish = new QueryResultEE;
        view = englishEnglish->webView();
        render = [=] { englishEnglish->setWordAndMeaning(word, SampleResults::englishEnglish(word)); };
        tab.reset(englishEnglish);
    } else if (kind == QLatin1String("collins")) {
        auto* collins = new QueryResultCollins;
        view = collins->webView();
        render = [=] { collins->setWordAndMeaning(word, SampleResults::collins(word)); };
        tab.reset(collins);
    } else {
        auto* oxford = new QueryResultOxford;
        view = oxford->webView();
        render = [=] { oxford->fecthOxfordByWord(word); };
        tab.reset(oxford);
    }
    tab->resize(width, height);
    tab->show();
    QSignalSpy loaded(view, &QWebView::loadFinished);
    render();
    QElapsedTimer waited;
    waited.start();
    while (loaded.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Pictures arrive after the load; give them a moment and let the page settle.
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return tab->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
