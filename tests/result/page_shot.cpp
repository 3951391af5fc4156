// Renders the rich sample word's base-information page and saves it as a picture:
//   result_page_shot OUT.png [WIDTH HEIGHT [nav]]
// Under an X server set LEXORIN_TEST_X11=1, else the page is drawn offscreen.
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShotTools.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCursor>
#include <QWebFrame>
#include <cstdio>

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTH HEIGHT [nav]]\n", argv[0]);
        return 2;
    }
    const int width = argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 760;
    const int height = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 700;
    // The pointer stays off the page, so no hover shows.
    QCursor::setPos(4000, 4000);
    QueryResultBaseInfo page;
    page.resize(width, height);
    page.show();
    ShotTools::loadAndSettle(page.webView(), [&] {
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon")));
    });
    if (argc > 4 && qstrcmp(argv[4], "nav") == 0) {
        page.webView()->page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("showQuickNav('idQuickNavList', true)"));
        QCoreApplication::processEvents();
    }
    return page.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
