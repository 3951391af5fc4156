#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpSocket>
#include <QUrlQuery>
#include <functional>

class QTcpServer;

// One request as the stand-in received it.
struct StandInRequest {
    QByteArray method;
    QString path;      // decoded path, without the query
    QByteArray target; // the request target as sent
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    quint64 serial = 0; // the server's count of requests, from 1
    int generation = 0; // of the listening port that took the connection

    QString param(const QString& name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // The Host header, or the stand-in's own address when the client sent none.
    QByteArray host() const {
        const QByteArray named = header("host");
        return named.isEmpty() ? QByteArrayLiteral("127.0.0.1") : named;
    }
};

// What to answer, and how to misbehave while answering.
struct StandInResponse {
    int status = 200;
    QByteArray reason; // empty: the usual phrase
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    int delayMs = 0;            // wait before answering
    qint64 cutAfter = -1;       // send only this many body bytes, then close
    bool drop = false;          // close without an answer
    bool stall = false;         // send the head and nothing more; keep the connection open
    bool chunked = false;       // Transfer-Encoding: chunked
    int trickleMs = 0;          // pause between pieces of the body
    int trickleBytes = 1024;    // size of those pieces
    qint64 declaredLength = -1; // Content-Length to announce instead of the body's size
    // After the body, zeros as fast as they are read (one trickle piece at a time when
    // trickleMs is set): up to the declared length, or without end when chunked.
    bool endlessZeros = false;
    qint64 stallAfter = -1; // send only this many body bytes, then nothing; the connection stays open

    static StandInResponse json(const QByteArray& body, int status = 200);
    static StandInResponse text(const QByteArray& body, int status = 200,
                                const QByteArray& type = "text/plain; charset=utf-8");
    static StandInResponse redirect(int status, const QByteArray& location, const QByteArray& body = {});
    void setHeader(const QByteArray& name, const QByteArray& value);
};

using StandInHandler = std::function<StandInResponse(const StandInRequest&)>;
using StandInMatch = std::function<bool(const StandInRequest&)>;

// Our stand-in for the online services: an HTTP/1.1 server on 127.0.0.1 with a route
// table keyed by method, path and the query's c and m, scripted faults and a log.
//
// Generations keep the requests of one test case apart from the late ones of an earlier
// case: each generation listens on a port of its own, so a request belongs to the
// generation whose address its client was given. The log, holds and parked requests that a
// caller sees are those of the current generation; older ports keep answering.
//
// The server may live in a thread of its own: every public member may be called from any
// thread, and what touches a connection runs in the server's thread.
class StandInServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 18613;
    static const QString kSalt;

    explicit StandInServer(QObject* parent = nullptr);
    ~StandInServer() override;

    // Port 0 takes a free port. Returns false when the port cannot be bound.
    bool listen(quint16 port = kDefaultPort);
    // Starts a new generation on a free port; false when none can be bound.
    bool openGeneration();
    int generation() const;
    // The current generation's port and address.
    quint16 port() const;
    QString baseUrl() const;
    QString url(const QString& pathAndQuery) const { return baseUrl() + pathAndQuery; }

    // Routes. Method "*" matches any method. A route with c and m answers only a query
    // carrying those values; it wins over the plain route of the same path.
    void addRoute(const QByteArray& method, const QString& path, StandInHandler handler);
    void addRoute(const QByteArray& method, const QString& path, const QString& c, const QString& m,
                  StandInHandler handler);
    void addPrefixRoute(const QByteArray& method, const QString& prefix, StandInHandler handler);
    void addFileRoute(const QString& path, const QString& file, const QByteArray& contentType);
    // Scripted fault applied to every answer of a path (any method), on top of its handler.
    void setFault(const QString& path, std::function<void(StandInResponse&)> fault);
    void clearFault(const QString& path);

    // Hold and release: requests of the current generation to the path that `match` accepts
    // (all, when empty) are parked unanswered until released (answered then) or dropped.
    // `count` ends the hold after that many parked requests; -1 holds until stopHolding().
    void hold(const QString& path, StandInMatch match = {}, int count = -1);
    void stopHolding(const QString& path);
    int heldCount(const QString& path) const;
    // The oldest parked request of the path in this generation; false when none is parked.
    bool release(const QString& path);
    bool drop(const QString& path);

    // The current generation's requests.
    QList<StandInRequest> requests() const;
    QList<StandInRequest> requestsTo(const QString& path) const;
    int hitCount(const QString& path) const;
    void clearRequests();
    // True once the client has let go of the answer to the request: it closed the connection
    // while the answer was held or still being sent.
    bool abandoned(const StandInRequest& request) const;

    // True when the query's sign fits its c, m, client and timestamp under our salt.
    static bool signatureValid(const QUrlQuery& query);
    static QString expectedSign(const QString& c, const QString& m, const QString& client,
                                const QString& timestamp);

    // Writes a url.json naming this server for the service and web page keys; returns its path.
    QString writeUrlTable(const QString& folder) const;

signals:
    void requestHeld(const QString& path);

private:
    struct Route {
        QByteArray method;
        QString path;
        QString c, m;
        bool prefix = false;
        StandInHandler handler;
    };
    struct Connection;
    struct Hold {
        StandInMatch match;
        int left = -1;
        int generation = 0;
    };
    struct Parked {
        QString path;
        QPointer<QTcpSocket> socket;
        StandInRequest request;
        bool keepAlive = true;
    };
    template <typename Function> void inServerThread(Function function);
    enum class Parse { Incomplete, Taken, Malformed };

    bool openListener(quint16 port);
    void onNewConnection(QTcpServer* listener, int generation);
    void onReadyRead(QTcpSocket* socket);
    Parse takeRequest(Connection& connection, StandInRequest& request);
    bool parkIfHeld(QTcpSocket* socket, const StandInRequest& request, bool keepAlive);
    bool takeParked(const QString& path, Parked& parked);
    void respond(QTcpSocket* socket, const StandInRequest& request, bool keepAlive);
    StandInResponse answer(const StandInRequest& request);
    void send(QTcpSocket* socket, const StandInResponse& response, bool keepAlive);
    void writeBody(QTcpSocket* socket, const StandInResponse& response, bool keepAlive);
    void trickle(QTcpSocket* socket, QByteArray rest, const StandInResponse& response, bool keepAlive);
    void endBody(QTcpSocket* socket, const StandInResponse& response, bool keepAlive);
    void streamZeros(QTcpSocket* socket, const StandInResponse& response);
    void dripZeros(QTcpSocket* socket, const StandInResponse& response, qint64 remaining);
    void finish(QTcpSocket* socket, bool keepAlive);
    void closeHere(QTcpSocket* socket, bool abort = false);

    mutable QMutex m_mutex;
    QList<QTcpServer*> m_listeners; // by generation
    int m_generation = -1;
    quint16 m_port = 0;
    QList<Route> m_routes;
    QHash<QString, std::function<void(StandInResponse&)>> m_faults;
    QList<StandInRequest> m_log;
    QHash<QString, Hold> m_holds;
    QList<Parked> m_parked;
    QHash<QTcpSocket*, Connection*> m_connections;
    quint64 m_serial = 0;
    QSet<quint64> m_abandoned;
};
