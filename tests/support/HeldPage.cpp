#include "tests/support/HeldPage.h"

#include "tests/support/StandInFixture.h"

#include <QTest>
#include <QWebView>

bool HeldPage::load(QWebView* view, const QString& path) {
    StandInServer* server = StandInFixture::server();
    server->hold(path);
    const int parked = server->heldCount(path);
    // A new query each time: the web engine shares one load among views asking one URL.
    static int loads = 0;
    const QString url = server->url(path) + QStringLiteral("?load=%1").arg(++loads);
    view->setHtml(QStringLiteral("<p>held</p><img src=\"%1\">").arg(url));
    return QTest::qWaitFor([&] { return server->heldCount(path) > parked; }, 5000);
}
