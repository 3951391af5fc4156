#include "foundation/ReplyBodyCap.h"

#include <QNetworkReply>

namespace {
const char* const kRefusedProperty = "lexorinOversizedAnswer";
}

void ReplyBodyCap::guard(QNetworkReply* reply, qint64 cap) {
    auto refuse = [reply] {
        if (reply->property(kRefusedProperty).toBool())
            return;
        reply->setProperty(kRefusedProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuse, cap](qint64 received, qint64 total) {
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

bool ReplyBodyCap::readBody(QNetworkReply* reply, qint64 cap, QByteArray& body) {
    body = reply->read(cap + 1);
    if (body.size() > cap) {
        body.clear();
        return false;
    }
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    return true;
}
