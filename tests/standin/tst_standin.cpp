#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTcpSocket>

namespace {
// Sends raw bytes to the stand-in and collects the answer until the server closes the
// connection (5 s at most).
QByteArray exchange(quint16 port, const QByteArray& request, bool* closed = nullptr) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The connection is not up yet; QTcpSocket buffers these bytes and sends them once it is.
    socket.write(request);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    // The socket only makes progress while events run, so the loop cannot simply sleep. The 50 ms
    // limit one round of event handling, the 5 s the whole wait.
    while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    // Tells an answer ended by the server from one given up after 5 s. A refused connection also
    // counts as closed, with an empty answer, so callers check the bytes too.
    if (closed)
        *closed = socket.state() == QAbstractSocket::UnconnectedState;
    return answer;
}
} // namespace

class TestStandIn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_server = StandInFixture::start(); }
    // Qt Test calls init() before each data row as well, so a row starts without the requests and
    // holds of the row before.
    void init() { StandInFixture::newCase(); }

    void health() {
        const auto reply = StandInFixture::get(m_server->url(QStringLiteral("/health")));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("{\"status\":\"ok\"}"));
        QVERIFY(m_server->baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
    }

    void routesByCAndM() {
        // Two routes share one path. The general one must stay reachable beside the one bound to c
        // and m, whichever query arrives.
        m_server->addRoute("POST", QStringLiteral("/t/index.php"),
                           [](const StandInRequest&) { return StandInResponse::text("plain"); });
        m_server->addRoute("POST", QStringLiteral("/t/index.php"), QStringLiteral("word"),
                           QStringLiteral("index"),
                           [](const StandInRequest& r) { return StandInResponse::text("word:" + r.body); });
        auto url = [&](const char* q) {
            return m_server->url(QStringLiteral("/t/index.php") + QLatin1String(q));
        };
        // Both values have to match for the bound route: c=word with m=index reaches it, while
        // c=word with m=other falls back to the general one.
        QCOMPARE(StandInFixture::post(url("?c=word&m=index"), "x=1", "text/plain").body,
                 QByteArray("word:x=1"));
        QCOMPARE(StandInFixture::post(url("?c=word&m=other"), "", "text/plain").body, QByteArray("plain"));
        // Both routes are for POST, so a GET with a matching query still finds nothing.
        QCOMPARE(StandInFixture::get(url("?c=word&m=index")).status, 404);
    }

    void logsRequests() {
        m_server->clearRequests();
        // The query is not part of the path a request is logged under, and param() returns decoded
        // values: b%20c is read back as "b c".
        StandInFixture::post(m_server->url(QStringLiteral("/health?a=b%20c")), "body", "text/x-test");
        const auto log = m_server->requestsTo(QStringLiteral("/health"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().method, QByteArray("POST"));
        QCOMPARE(log.first().param(QStringLiteral("a")), QStringLiteral("b c"));
        QCOMPARE(log.first().header("Content-Type"), QByteArray("text/x-test"));
        QCOMPARE(log.first().body, QByteArray("body"));
        QCOMPARE(m_server->hitCount(QStringLiteral("/health")), 1);
    }

    // The sign is 16 hex digits from the middle of the digest: the first five (f2847) and the last
    // eleven are left out, which gives 5592d2511931c621.
    void signature() {
        // Known answer: md5("wordindexLexorin~StandIn.Sig51700000000") = f28475592d2511931c621ca81ede8bcc
        QCOMPARE(StandInServer::expectedSign("word", "index", "5", "1700000000"),
                 QStringLiteral("5592d2511931c621"));
        // Only c, m, client and timestamp enter the sign, so adding x=y leaves it valid. The last
        // query carries no sign at all and must be refused.
        QUrlQuery query(QStringLiteral("c=word&m=index&client=5&timestamp=1700000000&sign=5592d2511931c621"));
        QVERIFY(StandInServer::signatureValid(query));
        query.addQueryItem(QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(StandInServer::signatureValid(query));
        QVERIFY(
            !StandInServer::signatureValid(QUrlQuery(QStringLiteral("c=word&m=index&client=5&timestamp=1"))));
    }

    // The first three kinds must surface as a network error. The other three change only how the
    // answer is delivered, so the client must still get the whole body.
    void faults_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expectedError");
        QTest::newRow("drop") << "drop" << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("cut") << "cut" << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("500") << "500" << int(QNetworkReply::InternalServerError);
        QTest::newRow("chunked") << "chunked" << int(QNetworkReply::NoError);
        QTest::newRow("trickle") << "trickle" << int(QNetworkReply::NoError);
        QTest::newRow("delay") << "delay" << int(QNetworkReply::NoError);
    }
    void faults() {
        QFETCH(QString, kind);
        QFETCH(int, expectedError);
        // Longer than the 100 bytes of "cut", so that answer ends early, and than the 500 of
        // "trickle", so that one needs about six pieces.
        const QByteArray body(3000, 'x');
        m_server->addRoute("GET", QStringLiteral("/fault"),
                           [body](const StandInRequest&) { return StandInResponse::text(body); });
        // The fault alters the response the route has built, so the route itself stays the same
        // for all rows.
        m_server->setFault(QStringLiteral("/fault"), [kind](StandInResponse& r) {
            if (kind == QLatin1String("drop"))
                r.drop = true;
            else if (kind == QLatin1String("cut"))
                r.cutAfter = 100;
            else if (kind == QLatin1String("500"))
                r.status = 500;
            else if (kind == QLatin1String("chunked"))
                r.chunked = true;
            else if (kind == QLatin1String("trickle"))
                r.trickleMs = 5, r.trickleBytes = 500;
            else if (kind == QLatin1String("delay"))
                r.delayMs = 200;
        });
        QElapsedTimer clock;
        clock.start();
        const auto reply = StandInFixture::get(m_server->url(QStringLiteral("/fault")));
        QCOMPARE(int(reply.error), expectedError);
        if (expectedError == QNetworkReply::NoError)
            QCOMPARE(reply.body, body);
        // A coarse Qt timer may be off by 5 %, which is 10 ms for a delay of 200, hence the limit
        // of 190.
        if (kind == QLatin1String("delay"))
            QVERIFY(clock.elapsed() >= 190);
        m_server->clearFault(QStringLiteral("/fault"));
    }

    void heldRequestsWaitForReleaseOrDrop_data() {
        QTest::addColumn<bool>("released");
        QTest::newRow("released") << true;
        QTest::newRow("dropped") << false;
    }
    void heldRequestsWaitForReleaseOrDrop() {
        QFETCH(bool, released);
        const QString path = QStringLiteral("/held");
        // Counts handler runs, which shows whether a request was stopped before its handler or
        // only its answer was kept back.
        QAtomicInt answered = 0;
        m_server->addRoute("GET", path, [&answered](const StandInRequest& r) {
            answered.ref();
            return StandInResponse::text("answer to " + r.param(QStringLiteral("n")).toUtf8());
        });
        // Only the next request asking n=1 is held; n=2 passes, and so does a later n=1.
        m_server->hold(
            path, [](const StandInRequest& r) { return r.param(QStringLiteral("n")) == QLatin1String("1"); },
            1);
        // A raw socket, because get() would wait for an answer that does not come until the
        // release.
        QTcpSocket held;
        held.connectToHost(QHostAddress::LocalHost, m_server->port());
        held.write("GET /held?n=1 HTTP/1.1\r\nHost: x\r\n\r\n");
        // The request must be parked before the next ones are sent; otherwise the later n=1 could
        // use up the single hold.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(path), 1, TestEnvironment::kPatientMs);
        QCOMPARE(StandInFixture::get(m_server->url(QStringLiteral("/held?n=2"))).body,
                 QByteArray("answer to 2"));
        QCOMPARE(StandInFixture::get(m_server->url(QStringLiteral("/held?n=1"))).body,
                 QByteArray("answer to 1"));
        // The two runs are n=2 and the second n=1. The parked request has not reached the handler.
        QCOMPARE(answered, 2);
        QCOMPARE(held.bytesAvailable(), 0);
        if (released) {
            QVERIFY(m_server->release(path));
            // peek() leaves the bytes in the socket, so the condition can be tried again until the
            // end of the answer has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(held.bytesAvailable() > 0 && held.peek(1024).endsWith("answer to 1"),
                                     TestEnvironment::kPatientMs);
            QCOMPARE(answered, 3);
        } else {
            // Dropping closes the connection without a byte and without running the handler, so
            // the count stays at 2, where a release raises it to 3.
            QVERIFY(m_server->drop(path));
            QTRY_COMPARE_WITH_TIMEOUT(held.state(), QAbstractSocket::UnconnectedState,
                                      TestEnvironment::kPatientMs);
            QCOMPARE(held.readAll(), QByteArray());
            QCOMPARE(answered, 2);
        }
        // Either way the hold is used up: nothing is parked, and a further release() or drop()
        // reports false.
        QCOMPARE(m_server->heldCount(path), 0);
        QVERIFY(!m_server->release(path));
        QVERIFY(!m_server->drop(path));
    }

    void stallKeepsConnectionOpen() {
        m_server->addRoute("GET", QStringLiteral("/stall"), [](const StandInRequest&) {
            StandInResponse r = StandInResponse::text("never");
            r.stall = true;
            return r;
        });
        // The client gives up after 300 ms. A timeout, and not the closed connection of the "drop"
        // fault, shows that the server kept the line open.
        const auto reply = StandInFixture::get(m_server->url(QStringLiteral("/stall")), 300);
        QCOMPARE(int(reply.error), int(QNetworkReply::TimeoutError));
    }

    void hugeAnnouncedBodyIsStreamedOnDemand() {
        m_server->addRoute("GET", QStringLiteral("/huge"), [](const StandInRequest&) {
            StandInResponse r = StandInResponse::text(QByteArray());
            // The qint64 factor comes first because 4 GiB, 4294967296, does not fit a 32-bit int.
            r.declaredLength = qint64(4) * 1024 * 1024 * 1024;
            r.endlessZeros = true;
            return r;
        });
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("GET /huge HTTP/1.1\r\nHost: x\r\n\r\n");
        qint64 received = 0;
        QElapsedTimer clock;
        clock.start();
        // Reading 1 MiB of the 4 GiB is enough to show that the body flows without being complete.
        // Each readAll() empties the socket so that more can follow.
        while (received < 1024 * 1024 && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            received += socket.readAll().size();
        }
        QVERIFY(received >= 1024 * 1024);
    }

    void endlessZerosEndAtTheDeclaredLength() {
        // More than the server buffers at once, so the zeros go out in several rounds.
        constexpr qint64 kDeclared = 700 * 1024;
        // The declared length covers the text as well: of 716800 bytes, 4 are "head" and 716796
        // are zeros.
        m_server->addRoute("GET", QStringLiteral("/zeros"), [](const StandInRequest&) {
            StandInResponse r = StandInResponse::text("head");
            r.declaredLength = kDeclared;
            r.endlessZeros = true;
            return r;
        });
        bool closed = false;
        const QByteArray answer =
            exchange(m_server->port(), "GET /zeros HTTP/1.1\r\nHost: x\r\n\r\n", &closed);
        QVERIFY(closed);
        // Without a blank line indexOf() gives -1 and bodyAt becomes 3, which the next check
        // catches.
        const int bodyAt = answer.indexOf("\r\n\r\n") + 4;
        QVERIFY(bodyAt >= 4);
        QCOMPARE(answer.size() - bodyAt, kDeclared);
        QVERIFY(answer.mid(bodyAt).startsWith("head"));
    }

    // No row sends a complete, valid request, so the server must refuse from what it has instead
    // of waiting for more. The second row announces about 93 GiB and sends none of it; the last
    // never ends its head, so only a size limit can stop it.
    void malformedRequestsAreRefusedAndClosed_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("no target") << QByteArray("GARBAGE\r\n\r\n");
        QTest::newRow("body past the limit")
            << QByteArray("POST /health HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n");
        QTest::newRow("negative length") << QByteArray("POST /health HTTP/1.1\r\nContent-Length: -5\r\n\r\n");
        QTest::newRow("endless head") << "GET /health HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a');
    }
    void malformedRequestsAreRefusedAndClosed() {
        QFETCH(QByteArray, request);
        m_server->clearRequests();
        bool closed = false;
        const QByteArray answer = exchange(m_server->port(), request, &closed);
        QVERIFY(closed);
        QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.left(80).constData());
        // A refused request must not appear in the log, where it would upset the counts of other
        // tests.
        QVERIFY(m_server->requests().isEmpty());
    }

    // A request on an earlier case's address is answered but belongs to that case: it is
    // neither listed, nor held, nor released in the case that follows.
    void lateRequestsStayInTheirGeneration() {
        const QString path = QStringLiteral("/late");
        m_server->addRoute("GET", path, [](const StandInRequest&) { return StandInResponse::text("late"); });
        // Port and URL are kept now, since m_server names the new address after newCase().
        const quint16 earlier = m_server->port();
        const QString earlierUrl = m_server->url(path);
        m_server->hold(path);
        QTcpSocket parked;
        parked.connectToHost(QHostAddress::LocalHost, earlier);
        parked.write("GET /late?n=1 HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(path), 1, TestEnvironment::kPatientMs);

        StandInFixture::newCase();
        QVERIFY(m_server->port() != earlier);
        QCOMPARE(m_server->heldCount(path), 0);
        QVERIFY(!m_server->release(path));
        // Held again in the new case, so the late request would be caught if it were counted here.
        // That get() returns proves it was not.
        m_server->hold(path);
        QCOMPARE(StandInFixture::get(earlierUrl).body, QByteArray("late"));
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(m_server->hitCount(path), 0);

        // The counterpart: the same path on the current port is both listed and held, so the hold
        // was really in force.
        QTcpSocket current;
        current.connectToHost(QHostAddress::LocalHost, m_server->port());
        current.write("GET /late?n=2 HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(path), 1, TestEnvironment::kPatientMs);
        QCOMPARE(m_server->hitCount(path), 1);
        QCOMPARE(m_server->requests().first().param(QStringLiteral("n")), QStringLiteral("2"));
        StandInFixture::endHold(path);
        QTRY_COMPARE_WITH_TIMEOUT(current.state(), QAbstractSocket::UnconnectedState,
                                  TestEnvironment::kPatientMs);
    }

    void urlTableNamesTheServer() {
        // The variable holds the name of a file, not the JSON itself. The table must name this
        // case's port, so it has to follow each change of address.
        const QByteArray value = qgetenv("LEXORIN_URL_JSON");
        QFile file(QFile::decodeName(value));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(m_server->url(QStringLiteral("/dict/index.php")).toUtf8()));
    }

private:
    StandInServer* m_server = nullptr;
};

// Q_OBJECT stands in a .cpp file, so the moc output has to be included below for the class to
// link.
LEXORIN_TEST_MAIN(TestStandIn)
#include "tst_standin.moc"
