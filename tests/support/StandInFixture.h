#pragma once

#include "tools/standin/StandInServer.h"

#include <QNetworkReply>
#include <QString>

// The stand-in for a test program: started once on a free port with every route, and
// named in a url.json that the program reads instead of its compiled-in table. Must be
// started before the first use of the string and URL tables.
class StandInFixture {
public:
    static StandInServer* start();
    static StandInServer* server();
    // Called first in every case's init(): the case's requests go to an address of their own,
    // so late requests of an earlier case are neither counted, held nor listed in it.
    static void newCase();

    // A GET or POST through a fresh QNetworkAccessManager, waited for (a minute at most: only a bound for a
    // hang).
    struct Reply {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        QHash<QByteArray, QByteArray> headers;
    };
    static Reply get(const QString& url, int timeoutMs = 60000);
    static Reply post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                      int timeoutMs = 60000);

    // Ends the hold of `path` and drops what it parked.
    static void endHold(const QString& path);
};
