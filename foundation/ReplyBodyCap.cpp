/*
 * Limits reply bodies in two stages: guard() aborts a transfer while it runs and marks the reply
 * through a dynamic property, and the read functions apply a cap again to what the device holds.
 * refused() only looks up that mark, so the guard keeps no object of its own.
 */
#include "foundation/ReplyBodyCap.h"

#include <QNetworkReply>

namespace {
const char* const kRefusedProperty = "lexorinOversizedAnswer";
constexpr qint64 kPieceBytes = 16 * 1024;
} // namespace

void ReplyBodyCap::guard(QNetworkReply* reply, qint64 cap) {
    auto refuse = [reply] {
        if (reply->property(kRefusedProperty).toBool())
            return;
        // Marked before the abort, because handlers that run inside abort() may ask refused() or
        // come back here.
        reply->setProperty(kRefusedProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuse, cap](qint64 received, qint64 total) {
                         // An unknown total arrives as -1 and so does not count as too large.
                         if (received > cap || total > cap)
                             refuse();
                     });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, refuse, cap] {
        if (reply->bytesAvailable() > cap)
            refuse();
    });
}

bool ReplyBodyCap::refused(const QNetworkReply* reply) {
    return reply->property(kRefusedProperty).toBool();
}

bool ReplyBodyCap::readBinaryBody(QIODevice* reply, qint64 cap, QByteArray& body) {
    body.clear();
    char piece[kPieceBytes];
    for (;;) {
        const qint64 got = reply->read(piece, kPieceBytes);
        if (got <= 0)
            break;
        // Exactly cap bytes pass: with a cap of 10, a body of 10 is kept and one of 11 is cleared.
        if (body.size() + got > cap) {
            body.clear();
            return false;
        }
        body.append(piece, static_cast<int>(got));
    }
    return true;
}

bool ReplyBodyCap::readBody(QIODevice* reply, qint64 cap, QByteArray& body) {
    if (!readBinaryBody(reply, cap, body))
        return false;
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    return true;
}
