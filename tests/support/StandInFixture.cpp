#include "tests/support/StandInFixture.h"

#include "foundation/KeptUrl.h"
#include "foundation/Resource.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/standin/StandInRoutes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace {
StandInServer* g_server = nullptr;
QThread* g_thread = nullptr;

// Brings the server home and stops its thread while the application still runs.
void stopServerThread() {
    QThread* home = QCoreApplication::instance()->thread();
    // An object can be moved only from the thread it lives in, so the move runs there. The call
    // blocks until it is done and needs that thread's event loop, hence it comes before quit.
    QMetaObject::invokeMethod(
        g_server, [home] { g_server->moveToThread(home); }, Qt::BlockingQueuedConnection);
    g_thread->quit();
    g_thread->wait();
    delete g_thread;
    g_thread = nullptr;
}

void nameServerInUrlTable() {
    // Each generation gets its own folder, such as standin/2, so a later table does not overwrite
    // an earlier one.
    const QString folder =
        TestEnvironment::makeFolder(QStringLiteral("standin/%1").arg(g_server->generation()));
    qputenv(Resource::kUrlTableVariable, QFile::encodeName(g_server->writeUrlTable(folder)));
}

StandInFixture::Reply wait(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has finished already sends no further signal, and the loop would then run until
    // the timer fires.
    if (!reply->isFinished())
        loop.exec();
    StandInFixture::Reply result;
    if (!reply->isFinished()) {
        reply->abort();
        // Set after the abort, so that the caller sees a timeout and not the cancelled operation.
        result.error = QNetworkReply::TimeoutError;
    } else {
        result.error = reply->error();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // Names are stored in lower case because Reply::header looks them up that way.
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
    // Answers come whatever the test's thread is busy with.
    g_thread = new QThread();
    g_thread->setObjectName(QStringLiteral("stand-in"));
    g_server->moveToThread(g_thread);
    g_thread->start();
    qAddPostRoutine(stopServerThread);
    if (!g_server->listen(0))
        qFatal("stand-in: cannot listen");
    // Port 0 lets the system choose, so the address is known only after listen has succeeded.
    nameServerInUrlTable();
    TestSeams::forgetKeptUrls();
    return g_server;
}

void StandInFixture::newCase() {
    if (!g_server)
        return;
    if (!g_server->openGeneration())
        qFatal("stand-in: cannot listen");
    nameServerInUrlTable();
    // The strings are loaded again after the variable names the new table, and the kept URLs are
    // dropped last, so their next use finds the new address.
    Resource::getSharedResource()->loadStrings();
    TestSeams::forgetKeptUrls();
}

StandInServer* StandInFixture::server() {
    return g_server;
}

StandInFixture::Reply StandInFixture::get(const QString& url, int timeoutMs) {
    QNetworkAccessManager manager;
    // The manager owns the reply and must live until wait has copied what is needed into the
    // result.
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
    // Holding stops first, so that no request is parked anew while the loop drops the old ones one
    // at a time until none is left.
    g_server->stopHolding(path);
    while (g_server->drop(path)) {
    }
}
