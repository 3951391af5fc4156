/*
 * Runs a small HTTP/1.1 server on the loopback address that answers from registered handlers and
 * can spoil its answers on purpose. Bytes collect per connection until takeRequest() frames a
 * request; onReadyRead() logs it, then parks it or passes it to respond(), where answer() picks
 * the handler and send(), writeBody() and endBody() put the bytes out. A connection is busy from
 * framing until finish(), so its requests are answered one after another. Sockets and
 * m_connections are used without a lock in the server's thread; m_mutex guards routes, faults,
 * log, holds and parked requests.
 */
#include "tools/standin/StandInServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <memory>

// The stand-in keeps its own copy of the salt: a check that shares nothing with the
// client's signing code.
const QString StandInServer::kSalt = QStringLiteral("Lexorin~StandIn.Sig");

namespace {
// Must stay below 100000: answer() relies on a path, and so a prefix score, being shorter than the
// score of an exact match.
constexpr int kMaxHeadBytes = 64 * 1024;
constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 300:
        return "Multiple Choices";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
// The size is in hexadecimal: 26 bytes go out after "1a". An empty part becomes "0" and a blank
// line, which is the mark that ends a chunked body, so callers must not pass one in the middle.
QByteArray chunkOf(const QByteArray& part) {
    return QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
}

QByteArray framed(const QByteArray& part, bool chunked) {
    return chunked ? chunkOf(part) : part;
}

// How many bytes of its body the answer sends before anything that follows the body.
qint64 sentBodyBytes(const StandInResponse& response) {
    // With a body of 10 bytes, cutAfter 4 gives 4, cutAfter 20 gives 10, and a negative cutAfter
    // means no cut and gives 10.
    const qint64 size = response.body.size();
    return response.cutAfter >= 0 ? qMin(size, response.cutAfter) : size;
}
} // namespace

// State of one open socket, owned by m_connections: made in onNewConnection(), deleted when the
// socket disconnects or with the server. It has no lock of its own, so use it in the server's
// thread.
struct StandInServer::Connection {
    int generation = 0;
    QByteArray buffer;
    bool busy = false;       // an answer is being sent; later requests wait
    quint64 serial = 0;      // of the latest request
    bool closedHere = false; // the server, not the client, ends the connection
};

StandInResponse StandInResponse::json(const QByteArray& body, int status) {
    return text(body, status, "application/json; charset=utf-8");
}

StandInResponse StandInResponse::text(const QByteArray& body, int status, const QByteArray& type) {
    StandInResponse r;
    r.status = status;
    r.body = body;
    r.setHeader("Content-Type", type);
    return r;
}

StandInResponse StandInResponse::redirect(int status, const QByteArray& location, const QByteArray& body) {
    StandInResponse r = text(body, status, "text/html; charset=utf-8");
    // A null location leaves the header out altogether, while an empty but non-null one is sent as
    // an empty Location.
    if (!location.isNull())
        r.setHeader("Location", location);
    return r;
}

// Replaces a header whose name differs only in case, keeping its place and its first spelling, so
// a fault can change Content-Type without sending it twice.
void StandInResponse::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

StandInServer::StandInServer(QObject* parent) : QObject(parent) {
    addRoute("GET", QStringLiteral("/health"),
             [](const StandInRequest&) { return StandInResponse::json("{\"status\":\"ok\"}"); });
}

// Frees only the connection records. The sockets are children of their listeners, and the
// listeners of this object, so Qt deletes those.
StandInServer::~StandInServer() {
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        delete it.value();
}

// Runs `function` in the server's thread and returns when it has run.
template <typename Function> void StandInServer::inServerThread(Function function) {
    // A blocking queued call to the current thread would deadlock, hence the direct call. From
    // another thread, m_mutex must not be held here: the server's thread may be waiting for it
    // while the caller waits for that thread, whose event loop must be running.
    if (QThread::currentThread() == thread())
        function();
    else
        QMetaObject::invokeMethod(this, std::move(function), Qt::BlockingQueuedConnection);
}

bool StandInServer::listen(quint16 port) {
    bool listening = false;
    // The listener becomes a child of this object, so it has to be created in this object's
    // thread. Capturing by reference works because the call blocks until the function has run.
    inServerThread([&] { listening = openListener(port); });
    return listening;
}

// Port 0 lets the system choose a free port. Earlier listeners stay open and still answer, but
// requests(), heldCount() and new holds then concern the new generation alone.
bool StandInServer::openGeneration() {
    return listen(0);
}

bool StandInServer::openListener(quint16 port) {
    auto* listener = new QTcpServer(this);
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        delete listener;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    m_listeners.append(listener);
    // Changed together with the port under one lock. The lambda below keeps this number, so a
    // connection belongs to the listener that accepted it even after a newer one has opened.
    const int generation = ++m_generation;
    m_port = listener->serverPort();
    connect(listener, &QTcpServer::newConnection, this,
            [this, listener, generation] { onNewConnection(listener, generation); });
    return true;
}

int StandInServer::generation() const {
    QMutexLocker lock(&m_mutex);
    return m_generation;
}

quint16 StandInServer::port() const {
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QString StandInServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void StandInServer::addRoute(const QByteArray& method, const QString& path, StandInHandler handler) {
    addRoute(method, path, QString(), QString(), std::move(handler));
}

void StandInServer::addRoute(const QByteArray& method, const QString& path, const QString& c,
                             const QString& m, StandInHandler handler) {
    QMutexLocker lock(&m_mutex);
    // Prepending puts the newest route first, and answer() keeps the first of equal scores, so a
    // test can override a standard route by adding its own.
    m_routes.prepend(Route{method, path, c, m, false, std::move(handler)});
}

void StandInServer::addPrefixRoute(const QByteArray& method, const QString& prefix, StandInHandler handler) {
    QMutexLocker lock(&m_mutex);
    m_routes.prepend(Route{method, prefix, QString(), QString(), true, std::move(handler)});
}

void StandInServer::addFileRoute(const QString& path, const QString& file, const QByteArray& contentType) {
    // The file is opened anew for each request, so a changed fixture is served without registering
    // again. One that cannot be opened or exceeds kMaxBodyBytes gives a 404.
    addRoute("GET", path, [file, contentType](const StandInRequest&) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBodyBytes)
            return StandInResponse::text("missing fixture", 404);
        return StandInResponse::text(f.readAll(), 200, contentType);
    });
}

// One fault per path: a second call replaces the first, and it spoils each answer on that path,
// whatever the method or query, until clearFault().
void StandInServer::setFault(const QString& path, std::function<void(StandInResponse&)> fault) {
    QMutexLocker lock(&m_mutex);
    m_faults.insert(path, fault);
}

void StandInServer::clearFault(const QString& path) {
    QMutexLocker lock(&m_mutex);
    m_faults.remove(path);
}

QList<StandInRequest> StandInServer::requests() const {
    QMutexLocker lock(&m_mutex);
    QList<StandInRequest> current;
    // Requests of older generations stay in the log but are left out, so late traffic from a
    // client of an earlier port does not disturb the counts.
    for (const StandInRequest& request : m_log) {
        if (request.generation == m_generation)
            current.append(request);
    }
    return current;
}

QList<StandInRequest> StandInServer::requestsTo(const QString& path) const {
    QList<StandInRequest> found;
    for (const auto& request : requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

int StandInServer::hitCount(const QString& path) const {
    return requestsTo(path).size();
}

void StandInServer::clearRequests() {
    QMutexLocker lock(&m_mutex);
    // Serials and abandoned marks are kept, so abandoned() still works for a request copied out
    // before.
    m_log.clear();
}

// True once the client has closed the connection before its answer was finished; closing by the
// server does not count.
bool StandInServer::abandoned(const StandInRequest& request) const {
    QMutexLocker lock(&m_mutex);
    return m_abandoned.contains(request.serial);
}

void StandInServer::closeHere(QTcpSocket* socket, bool abort) {
    // Set before the socket is closed, because abort() can emit disconnected at once and that
    // handler reads the flag. abort() throws away unsent bytes, whereas disconnectFromHost() sends
    // them first.
    if (Connection* connection = m_connections.value(socket))
        connection->closedHere = true;
    if (abort)
        socket->abort();
    else
        socket->disconnectFromHost();
}

// The order of the parts is fixed: c, m, salt, client, timestamp. Of the 32 lower-case hex digits
// of the MD5, mid(5, 16) keeps the 6th to the 21st.
QString StandInServer::expectedSign(const QString& c, const QString& m, const QString& client,
                                    const QString& timestamp) {
    const QByteArray joined = (c + m + kSalt + client + timestamp).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Md5).toHex().mid(5, 16));
}

// Values are percent-decoded before hashing, so the client must sign the plain text. A missing
// parameter counts as empty in the joined text, but a missing sign fails.
bool StandInServer::signatureValid(const QUrlQuery& query) {
    auto value = [&](const char* name) {
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const QString sign = value("sign");
    return !sign.isEmpty() &&
           sign == expectedSign(value("c"), value("m"), value("client"), value("timestamp"));
}

QString StandInServer::writeUrlTable(const QString& folder) const {
    QJsonObject table;
    table.insert(QStringLiteral("dict_pc_ovadi"), url(QStringLiteral("/dict/index.php")));
    table.insert(QStringLiteral("association_word"), url(QStringLiteral("/interface/index.php")));
    table.insert(QStringLiteral("fyapi_ovadi"), url(QStringLiteral("/api.php")));
    table.insert(QStringLiteral("dailysentence"), url(QStringLiteral("/index.php")));
    // Contains the current port, so the table has to be written again after openGeneration().
    table.insert(QStringLiteral("dailysentence_site"), baseUrl());
    table.insert(QStringLiteral("privacy_policy"), url(QStringLiteral("/privacy.html")));
    table.insert(QStringLiteral("terms_of_service"), url(QStringLiteral("/terms.html")));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/url.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(table).toJson());
    return path;
}

void StandInServer::onNewConnection(QTcpServer* listener, int generation) {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = listener->nextPendingConnection()) {
        auto* connection = new Connection;
        connection->generation = generation;
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Taken out of the map before it is deleted, so any later lookup of this socket finds
            // null. Busy without closedHere means that the client left while its answer was
            // pending.
            Connection* connection = m_connections.take(socket);
            if (connection && connection->busy && !connection->closedHere) {
                QMutexLocker lock(&m_mutex);
                m_abandoned.insert(connection->serial);
            }
            delete connection;
            socket->deleteLater();
        });
    }
}

void StandInServer::onReadyRead(QTcpSocket* socket) {
    if (Connection* connection = m_connections.value(socket))
        connection->buffer.append(socket->readAll());
    // Sending may close the socket and forget the connection: look it up every round.
    for (;;) {
        Connection* connection = m_connections.value(socket);
        // Further requests that arrive during an answer stay in the buffer until finish() clears
        // busy.
        if (!connection || connection->busy)
            return;
        StandInRequest request;
        const Parse parse = takeRequest(*connection, request);
        if (parse == Parse::Incomplete)
            return;
        connection->busy = true;
        if (parse == Parse::Malformed) {
            // Nothing after it can be framed: answer once and close.
            connection->buffer.clear();
            send(socket, StandInResponse::text("malformed request", 400), false);
            return;
        }
        request.generation = connection->generation;
        {
            // Serial and log entry are made under one lock, so the log is in serial order. Logging
            // comes before parking, which lets a test inspect a request while it is held.
            QMutexLocker lock(&m_mutex);
            request.serial = ++m_serial;
            m_log.append(request);
        }
        connection->serial = request.serial;
        const bool keepAlive = request.header("connection").toLower() != "close";
        if (parkIfHeld(socket, request, keepAlive))
            return;
        respond(socket, request, keepAlive);
    }
}

void StandInServer::respond(QTcpSocket* socket, const StandInRequest& request, bool keepAlive) {
    // The handler and fault run now and only the sending is delayed, so changes made during the
    // delay do not affect this answer. The connection stays busy meanwhile, and the guard covers a
    // socket deleted before the timer fires.
    const StandInResponse response = answer(request);
    if (response.delayMs > 0) {
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response, keepAlive] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                send(guard, response, keepAlive);
        });
        return;
    }
    send(socket, response, keepAlive);
}

// Replaces any earlier hold on the path. A count of 2 parks two matching requests and then ends;
// zero or less parks them until stopHolding(), which leaves those already parked where they are.
void StandInServer::hold(const QString& path, StandInMatch match, int count) {
    QMutexLocker lock(&m_mutex);
    m_holds.insert(path, Hold{std::move(match), count, m_generation});
}

void StandInServer::stopHolding(const QString& path) {
    QMutexLocker lock(&m_mutex);
    m_holds.remove(path);
}

int StandInServer::heldCount(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(std::count_if(m_parked.cbegin(), m_parked.cend(), [&](const Parked& p) {
        return p.path == path && p.request.generation == m_generation;
    }));
}

bool StandInServer::parkIfHeld(QTcpSocket* socket, const StandInRequest& request, bool keepAlive) {
    {
        QMutexLocker lock(&m_mutex);
        auto hold = m_holds.find(request.path);
        if (hold == m_holds.end() || hold->generation != request.generation ||
            (hold->match && !hold->match(request)))
            return false;
        // The left > 0 test comes first so that a hold without a limit is neither counted down nor
        // erased.
        if (hold->left > 0 && --hold->left == 0)
            m_holds.erase(hold);
        m_parked.append(Parked{request.path, socket, request, keepAlive});
    }
    // Emitted after the lock is gone, so a directly connected slot may call heldCount() or
    // release() at once.
    emit requestHeld(request.path);
    return true;
}

// Takes the oldest parked request of the current generation. Finding and removing happen under one
// lock, so two callers cannot get the same request.
bool StandInServer::takeParked(const QString& path, Parked& parked) {
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_parked.size(); ++i) {
        if (m_parked.at(i).path == path && m_parked.at(i).request.generation == m_generation) {
            parked = m_parked.takeAt(i);
            return true;
        }
    }
    return false;
}

// The answer is worked out now, not when the request arrived, so routes and faults set during the
// hold apply. True means that a parked request was found, even if its client has gone.
bool StandInServer::release(const QString& path) {
    Parked parked;
    if (!takeParked(path, parked))
        return false;
    inServerThread([&] {
        if (parked.socket && parked.socket->state() == QAbstractSocket::ConnectedState)
            respond(parked.socket, parked.request, parked.keepAlive);
    });
    return true;
}

bool StandInServer::drop(const QString& path) {
    Parked parked;
    if (!takeParked(path, parked))
        return false;
    inServerThread([&] {
        if (parked.socket)
            closeHere(parked.socket, true);
    });
    return true;
}

// Frames one request from the front of the buffer. Incomplete leaves the buffer untouched and
// parsing starts over when more bytes arrive; Taken removes exactly one request, so the next may
// already follow it.
StandInServer::Parse StandInServer::takeRequest(Connection& connection, StandInRequest& request) {
    const int headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return connection.buffer.size() > kMaxHeadBytes ? Parse::Malformed : Parse::Incomplete;
    if (headEnd > kMaxHeadBytes)
        return Parse::Malformed;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    const QList<QByteArray> lines = connection.buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2)
        return Parse::Malformed;
    request.method = first.at(0);
    request.target = first.at(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing length reads as 0, so the request has no body. With the head ending at 40 and a
    // length of 10, the request takes 40 + 4 + 10 = 54 bytes.
    const qint64 length = request.header("content-length").toLongLong();
    if (length < 0 || length > kMaxBodyBytes)
        return Parse::Malformed;
    if (connection.buffer.size() < headEnd + 4 + length)
        return Parse::Incomplete;
    request.body = connection.buffer.mid(headEnd + 4, static_cast<int>(length));
    connection.buffer.remove(0, headEnd + 4 + static_cast<int>(length));
    // Split before decoding, so an encoded question mark stays in the path: "/a%3Fb?c=1" gives
    // path "/a?b" and query "c=1".
    const int mark = request.target.indexOf('?');
    const QByteArray rawPath = mark < 0 ? request.target : request.target.left(mark);
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (mark >= 0)
        request.query.setQuery(QString::fromUtf8(request.target.mid(mark + 1)));
    return Parse::Taken;
}

// Picks the best-scoring route: a prefix scores its length, an exact path 100000, and an exact
// path with matching c and m 200000. For "/dict/index.php" the prefix "/dict/" scores 6 and loses
// to either exact route. A route whose c or m differs does not match at all.
StandInResponse StandInServer::answer(const StandInRequest& request) {
    StandInHandler handler;
    std::function<void(StandInResponse&)> fault;
    {
        QMutexLocker lock(&m_mutex);
        const QString c = request.param(QStringLiteral("c"));
        const QString m = request.param(QStringLiteral("m"));
        const Route* best = nullptr;
        int bestScore = -1;
        for (const Route& route : m_routes) {
            if (route.method != "*" && route.method != request.method)
                continue;
            int score = -1;
            if (route.prefix && request.path.startsWith(route.path))
                score = route.path.size();
            else if (!route.prefix && route.path == request.path) {
                if (route.c.isEmpty() && route.m.isEmpty())
                    score = 100000;
                else if (route.c == c && route.m == m)
                    score = 200000;
            }
            if (score > bestScore) {
                best = &route;
                bestScore = score;
            }
        }
        // Copied under the lock, since best points into m_routes. The handler runs after unlocking
        // and so may call locking methods such as hold().
        if (best)
            handler = best->handler;
        fault = m_faults.value(request.path);
    }
    StandInResponse response =
        handler ? handler(request) : StandInResponse::text("no route for " + request.target, 404);
    // Applied to the 404 answer too, so a fault works on a path without a route.
    if (fault)
        fault(response);
    return response;
}

void StandInServer::send(QTcpSocket* socket, const StandInResponse& response, bool keepAlive) {
    if (response.drop) {
        closeHere(socket, true);
        return;
    }
    // After a cut or endless body the client cannot tell where a next answer would begin, so the
    // connection cannot be reused.
    const bool closes = !keepAlive || response.cutAfter >= 0 || response.endlessZeros;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto& header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (response.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " +
                QByteArray::number(response.declaredLength >= 0 ? response.declaredLength
                                                                : response.body.size()) +
                "\r\n";
    head += closes ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    socket->write(head);
    // The head is out and nothing follows. The connection stays busy, so later requests on it wait
    // and a client that gives up is recorded as abandoned.
    if (response.stall)
        return;
    writeBody(socket, response, !closes);
}

void StandInServer::writeBody(QTcpSocket* socket, const StandInResponse& response, bool keepAlive) {
    const QByteArray body = response.body.left(int(sentBodyBytes(response)));
    // Checked before trickling, and endBody() is not reached: with 10 bytes and stallAfter 4, the
    // client gets 4 bytes and then silence on an open connection.
    if (response.stallAfter >= 0) {
        const QByteArray part = body.left(int(response.stallAfter));
        if (!part.isEmpty())
            socket->write(framed(part, response.chunked));
        return;
    }
    // An empty body must not be trickled: as a chunk it would be the end mark, which endBody()
    // then writes again.
    if (response.trickleMs > 0 && !body.isEmpty()) {
        trickle(socket, body, response, keepAlive);
        return;
    }
    if (response.chunked) {
        // trickleBytes is also the chunk size when nothing is delayed: 10 bytes in pieces of 4 go
        // out as 4, 4 and 2. The minimum of 1 keeps the loop moving.
        const int piece = qMax(1, response.trickleBytes);
        for (int i = 0; i < body.size(); i += piece)
            socket->write(chunkOf(body.mid(i, piece)));
    } else {
        socket->write(body);
    }
    endBody(socket, response, keepAlive);
}

// Sends one piece now and hands the rest to a timer. Ten bytes in pieces of 4 leave at 0, 1 and 2
// times trickleMs, and the body ends right after the last piece.
void StandInServer::trickle(QTcpSocket* socket, QByteArray rest, const StandInResponse& response,
                            bool keepAlive) {
    const int piece = qMax(1, response.trickleBytes);
    const QByteArray part = rest.left(piece);
    rest.remove(0, part.size());
    socket->write(framed(part, response.chunked));
    if (rest.isEmpty()) {
        endBody(socket, response, keepAlive);
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(response.trickleMs, this, [this, guard, rest, response, keepAlive] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            trickle(guard, rest, response, keepAlive);
    });
}

void StandInServer::endBody(QTcpSocket* socket, const StandInResponse& response, bool keepAlive) {
    if (response.endlessZeros) {
        streamZeros(socket, response);
        return;
    }
    if (response.chunked)
        socket->write("0\r\n\r\n");
    finish(socket, keepAlive && response.cutAfter < 0);
}

// With a declared length of 1000 and 10 body bytes sent, 990 zeros follow. A negative count stands
// for no end.
void StandInServer::streamZeros(QTcpSocket* socket, const StandInResponse& response) {
    // Chunked: no end at all. Otherwise up to the declared length.
    const qint64 remaining = response.chunked ? -1 : response.declaredLength - sentBodyBytes(response);
    if (response.trickleMs > 0) {
        dripZeros(socket, response, remaining);
        return;
    }
    // Writes only as fast as the client reads, so a huge announced body costs nothing here.
    static const QByteArray zeros(64 * 1024, '\0');
    static const QByteArray zeroChunk = chunkOf(zeros);
    // One count for the first call and the connected copy of the pump alike.
    auto left = std::make_shared<qint64>(remaining);
    auto pump = [this, socket, left] {
        const bool endless = *left < 0;
        // Stops once 256 KiB wait in the socket; bytesWritten calls the pump again as they drain.
        // A count of 150000 goes out as 65536, 65536 and 18928 bytes.
        while ((endless || *left > 0) && socket->bytesToWrite() < 256 * 1024) {
            if (endless) {
                socket->write(zeroChunk);
                continue;
            }
            const qint64 n = qMin<qint64>(*left, zeros.size());
            socket->write(zeros.constData(), n);
            *left -= n;
        }
        if (*left == 0)
            closeHere(socket);
    };
    // With the socket as context, the connection ends when the socket is deleted. The direct call
    // below is needed to start, as the signal comes only after something was written.
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}

// One piece every trickleMs; `remaining` below zero never ends.
void StandInServer::dripZeros(QTcpSocket* socket, const StandInResponse& response, qint64 remaining) {
    // Reached one interval after the last piece, so the connection closes a little later than the
    // final bytes are written.
    if (remaining == 0) {
        closeHere(socket);
        return;
    }
    const qint64 piece = remaining < 0 ? qMax(1, response.trickleBytes)
                                       : qMin<qint64>(remaining, qMax(1, response.trickleBytes));
    socket->write(framed(QByteArray(int(piece), '\0'), response.chunked));
    const qint64 left = remaining < 0 ? remaining : remaining - piece;
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(response.trickleMs, this, [this, guard, response, left] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            dripZeros(guard, response, left);
    });
}

void StandInServer::finish(QTcpSocket* socket, bool keepAlive) {
    // Busy stays set while closing, so requests still in the buffer are not answered.
    if (!keepAlive) {
        closeHere(socket);
        return;
    }
    if (Connection* connection = m_connections.value(socket)) {
        connection->busy = false;
        // Buffered bytes bring no new readyRead, so after a delayed answer this call is what takes
        // the next request. Going through the event loop avoids re-entering onReadyRead() while
        // its loop is still running.
        if (!connection->buffer.isEmpty())
            QTimer::singleShot(0, this, [this, guard = QPointer<QTcpSocket>(socket)] {
                if (guard)
                    onReadyRead(guard);
            });
    }
}
