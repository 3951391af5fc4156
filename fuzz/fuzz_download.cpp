// A download whose server answers with any bytes: a server on 127.0.0.1 sends the input as
// its whole answer and closes. The session always ends; a failed one leaves the old file
// as it was, and none leaves a temporary file behind.
#include "foundation/DownloadSession.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const QByteArray kOldFile("the file as it was");

// Answers every connection with the bytes once the request has arrived.
class RawServer : public QTcpServer {
public:
    // Set anew for each input, before the request goes out; the lambda below reads it when it
    // answers.
    QByteArray answer;

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The property limits a connection to one answer, even if more request bytes arrive
            // later.
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write(answer);
            // Closes only after the pending bytes are written, so the client can receive the
            // answer in full.
            socket->disconnectFromHost();
        });
        // The server is static and owns its sockets as children; without this they would pile up
        // from input to input.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    static RawServer server;
    static QNetworkAccessManager manager;
    // Listens once, on a port the system chooses, and keeps it for later inputs; hence the URL
    // below asks for serverPort().
    if (!server.isListening())
        server.listen(QHostAddress::LocalHost);
    server.answer = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString folder = FuzzSupport::freshFolder(QStringLiteral("download"));
    const QString target = folder + QStringLiteral("/sound.mp3");
    FuzzSupport::writeFile(target, kOldFile);

    DownloadParam param;
    param.downloadPath = target;
    param.initialUrl = param.requestUrl =
        QStringLiteral("http://127.0.0.1:%1/sound.mp3").arg(server.serverPort());
    DownloadLimits limits;
    limits.transferTimeoutMs = 2000;
    limits.maxFileBytes = 64 * 1024;
    QNetworkRequest request{QUrl(param.requestUrl)};
    auto* session = new DownloadSession(manager.get(request), 1, param, 0, limits);
    QEventLoop loop;
    // Tells a signal from the session apart from the timer, since both quit the loop.
    bool ended = false;
    QObject::connect(session, &DownloadSession::downloadSessionFinished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // Nothing here requests the new address, so a reported redirect counts as an end too.
    QObject::connect(session, &DownloadSession::urlRedirected, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // Ten times the 2000 ms transfer limit, so that limit has ample time to act before the run is
    // judged stuck.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    FUZZ_CHECK(ended, QStringLiteral("the session never ended"));
    // Copied while the session still exists. It is deleted before the folder is read, so the
    // checks see what remains once it is gone.
    const QString error = session->errorText();
    delete session;

    const QByteArray kept = FuzzSupport::readFile(target);
    // With an error the old bytes must be unchanged. Without one only the cap of 65536 bytes is
    // checked, which the 18 bytes of the old file also meet if a redirect left it in place.
    if (!error.isEmpty())
        FUZZ_CHECK(kept == kOldFile, error);
    else
        FUZZ_CHECK(kept.size() <= limits.maxFileBytes, QString::number(kept.size()));
    // Hidden entries are listed as well, so a leftover with a leading dot is noticed. The
    // comparison also fails if the target itself has vanished.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    FUZZ_CHECK(files == QStringList{QStringLiteral("sound.mp3")}, files.join(QLatin1Char(' ')));
    return 0;
}
