#include "tests/support/StandInFixture.h"

#include "foundation/Resource.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/StandInRoutes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

namespace {
StandInServer* g_server = nullptr;

StandInFixture::Reply wait(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    StandInFixture::Reply result;
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QNetworkReply::TimeoutError;
    } else {
        result.error = reply->error();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        result.headers.insert(pair.first.toLower(), pair.second);
    reply->deleteLater();
    return result;
}
} // namespace

StandInServer* StandInFixture::start() {
    if (g_server)
        return g_server;
    g_server = new StandInServer();
    StandInRoutes::registerAll(*g_server);
    if (!g_server->listen(0))
        qFatal("stand-in: cannot listen");
    const QString table = g_server->writeUrlTable(TestEnvironment::makeFolder(QStringLiteral("standin")));
    qputenv(Resource::kUrlTableVariable, QFile::encodeName(table));
    return g_server;
}

StandInServer* StandInFixture::server() {
    return g_server;
}

StandInFixture::Reply StandInFixture::get(const QString& url, int timeoutMs) {
    QNetworkAccessManager manager;
    return wait(manager.get(QNetworkRequest(QUrl(url))), timeoutMs);
}

StandInFixture::Reply StandInFixture::post(const QString& url, const QByteArray& body,
                                           const QByteArray& contentType, int timeoutMs) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return wait(manager.post(request, body), timeoutMs);
}

void StandInFixture::endHold(const QString& path) {
    g_server->stopHolding(path);
    while (g_server->drop(path)) {
    }
}
