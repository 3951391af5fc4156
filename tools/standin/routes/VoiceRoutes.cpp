#include "tools/soundwriter/SoundWriter.h"
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"

// Pronunciation files and every way their download can go wrong.
//   /voice/NAME.mp3, /voice/NAME.wav   a sound: 300 ms, or 20 s when NAME begins with "long"
//   /voice/chunked.wav                 a sound sent chunked
//   /voice/slow.mp3                    a sound trickled in small pieces (succeeds)
//   /voice/html.mp3                    200 with an HTML page instead of a sound
//   /voice/cut.wav                     200 with a WAV whose samples stop half-way
//   /voice/relative                    302 to "a.mp3"
//   /voice/bad/empty.mp3               200 without a body
//   /voice/bad/300.mp3, 404.mp3, 500.mp3   those statuses with HTML pages
//   /voice/bad/stall.mp3               the head, then nothing
//   /voice/bad/truncated.mp3           half of the announced body, then the connection closes
//   /voice/bad/huge.mp3                4 GiB announced, zeros as fast as they are read
//   /voice/bad/endless.mp3             a sound followed by chunked zeros without end
//   /voice/bad/drip.mp3                a sound at one byte every 500 ms, then zeros the same way
//   /voice/bad/late.mp3                the answer after 120 s
//   /redirect/301, 302, 303, 307       to http://HOST/voice/a.mp3
//   /redirect/rooted                   302 to "/voice/a.mp3"
//   /redirect/no-location              302 with a page and no Location
//   /redirect/file                     302 to file:///etc/passwd
//   /redirect/loop                     302 to itself
//   /redirect/endless/N                302 to /redirect/endless/N+1
//   /redirect/chain/N                  N redirects in a row, the last to /voice/a.mp3
// Every redirect carries an HTML page. Hit counts come from the server's request log.
namespace {
const QByteArray kPage = "<html><head><title>Moved</title></head><body><p>Elsewhere.</p></body></html>";

QByteArray soundFor(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int ms = name.startsWith(QLatin1String("long")) ? 20000 : 300;
    return name.endsWith(QLatin1String(".wav")) ? SoundWriter::wave(ms) : SoundWriter::mp3(ms);
}

QByteArray contentType(const QString& path) {
    return path.endsWith(QLatin1String(".wav")) ? "audio/wav" : "audio/mpeg";
}

void addRedirect(StandInServer& server, const QString& path, int status,
                 std::function<QByteArray(const StandInRequest&)> location) {
    server.addRoute("GET", path, [status, location](const StandInRequest& request) {
        return StandInResponse::redirect(status, location(request), kPage);
    });
}

void addFixed(StandInServer& server, const QString& path, std::function<void(StandInResponse&)> shape) {
    server.addRoute("GET", path, [shape](const StandInRequest& request) {
        StandInResponse response =
            StandInResponse::text(soundFor(request.path), 200, contentType(request.path));
        shape(response);
        return response;
    });
}

void addSounds(StandInServer& server) {
    server.addPrefixRoute("GET", QStringLiteral("/voice/"), [](const StandInRequest& request) {
        return StandInResponse::text(soundFor(request.path), 200, contentType(request.path));
    });
    addFixed(server, QStringLiteral("/voice/chunked.wav"), [](StandInResponse& r) {
        r.chunked = true;
        r.trickleBytes = 4096;
    });
    addFixed(server, QStringLiteral("/voice/slow.mp3"), [](StandInResponse& r) {
        r.trickleMs = 40;
        r.trickleBytes = 256;
    });
    addFixed(server, QStringLiteral("/voice/html.mp3"),
             [](StandInResponse& r) { r = StandInResponse::text(kPage, 200, "text/html; charset=utf-8"); });
    addFixed(server, QStringLiteral("/voice/cut.wav"),
             [](StandInResponse& r) { r.body.truncate(r.body.size() / 2); });
}

void addFaults(StandInServer& server) {
    addFixed(server, QStringLiteral("/voice/bad/empty.mp3"), [](StandInResponse& r) { r.body.clear(); });
    for (int status : {300, 404, 500}) {
        addFixed(server, QStringLiteral("/voice/bad/%1.mp3").arg(status), [status](StandInResponse& r) {
            r = StandInResponse::text(kPage, status, "text/html; charset=utf-8");
        });
    }
    addFixed(server, QStringLiteral("/voice/bad/stall.mp3"), [](StandInResponse& r) { r.stall = true; });
    addFixed(server, QStringLiteral("/voice/bad/truncated.mp3"),
             [](StandInResponse& r) { r.cutAfter = r.body.size() / 2; });
    addFixed(server, QStringLiteral("/voice/bad/huge.mp3"), [](StandInResponse& r) {
        r.body.clear();
        r.declaredLength = qint64(4) * 1024 * 1024 * 1024;
        r.endlessZeros = true;
    });
    addFixed(server, QStringLiteral("/voice/bad/endless.mp3"), [](StandInResponse& r) {
        r.chunked = true;
        r.endlessZeros = true;
    });
    addFixed(server, QStringLiteral("/voice/bad/drip.mp3"), [](StandInResponse& r) {
        r.chunked = true;
        r.endlessZeros = true;
        r.trickleMs = 500;
        r.trickleBytes = 1;
    });
    addFixed(server, QStringLiteral("/voice/bad/late.mp3"),
             [](StandInResponse& r) { r.delayMs = 120 * 1000; });
}

void addRedirects(StandInServer& server) {
    for (int status : {301, 302, 303, 307}) {
        addRedirect(
            server, QStringLiteral("/redirect/%1").arg(status), status,
            [](const StandInRequest& request) { return "http://" + request.host() + "/voice/a.mp3"; });
    }
    addRedirect(server, QStringLiteral("/redirect/rooted"), 302,
                [](const StandInRequest&) { return QByteArray("/voice/a.mp3"); });
    addRedirect(server, QStringLiteral("/voice/relative"), 302,
                [](const StandInRequest&) { return QByteArray("a.mp3"); });
    addRedirect(server, QStringLiteral("/redirect/no-location"), 302, [](const StandInRequest&) {
        return QByteArray(); // a null Location is left out
    });
    addRedirect(server, QStringLiteral("/redirect/file"), 302,
                [](const StandInRequest&) { return QByteArray("file:///etc/passwd"); });
    addRedirect(server, QStringLiteral("/redirect/loop"), 302,
                [](const StandInRequest&) { return QByteArray("/redirect/loop"); });
    server.addPrefixRoute("GET", QStringLiteral("/redirect/endless/"), [](const StandInRequest& request) {
        const int step = request.path.mid(request.path.lastIndexOf(QLatin1Char('/')) + 1).toInt();
        return StandInResponse::redirect(302, "/redirect/endless/" + QByteArray::number(step + 1), kPage);
    });
    server.addPrefixRoute("GET", QStringLiteral("/redirect/chain/"), [](const StandInRequest& request) {
        const int left = request.path.mid(request.path.lastIndexOf(QLatin1Char('/')) + 1).toInt();
        return StandInResponse::redirect(
            302, left > 1 ? "/redirect/chain/" + QByteArray::number(left - 1) : QByteArray("/voice/a.mp3"),
            kPage);
    });
}
} // namespace

namespace StandInRoutes {
void registerVoiceRoutes(StandInServer& server) {
    addSounds(server);
    addFaults(server);
    addRedirects(server);
}
} // namespace StandInRoutes
