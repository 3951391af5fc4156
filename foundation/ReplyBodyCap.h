#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;
class QNetworkReply;

// Caps the body of a network answer: a reply that announces or delivers more than the cap
// is aborted while it arrives, so a huge or endless answer never fills memory.
class ReplyBodyCap {
public:
    // Watches the reply from now on; call right after the request is sent.
    static void guard(QNetworkReply* reply, qint64 cap);
    // True when the guard aborted the reply.
    static bool refused(const QNetworkReply* reply);
    // The whole body, at most `cap` bytes, NULs included; false (and empty) when it is
    // longer. Read in pieces, so a small answer costs no allocation of the cap's size.
    static bool readBinaryBody(QIODevice* reply, qint64 cap, QByteArray& body);
    // The same for text answers, which end at their first NUL.
    static bool readBody(QIODevice* reply, qint64 cap, QByteArray& body);
};
