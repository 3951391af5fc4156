#pragma once

#include <QByteArray>
#include <QString>
#include <json/json.h>

class QNetworkReply;

// The end of a request to one of the JSON services: the body, bounded while it arrived
// (ReplyReader), parsed with the checked parser and its status checked. Each client adds
// only its route, its status rule and its fields.
class ServiceAnswer {
public:
    enum class Outcome {
        NetworkError, // no answer: the network, the HTTP status, a cancel or a time-out
        TooLarge,     // refused at the reader's cap
        Malformed,    // not a JSON object
        Declined,     // a JSON object whose status says no
        Accepted,
    };
    // True when the answer's status says yes; the root is a JSON object.
    using StatusCheck = bool (*)(const Json::Value& root);

    // The site services' rule: "status" is the integer 1.
    static bool statusIsOne(const Json::Value& root);

    // Reads a finished reply that a ReplyReader has watched from its start.
    static ServiceAnswer read(QNetworkReply* reply, StatusCheck accepted);
    // The same for a body already at hand; it ends at its first NUL.
    static ServiceAnswer fromBody(QByteArray body, StatusCheck accepted);

    bool accepted() const { return outcome == Outcome::Accepted; }

    Outcome outcome = Outcome::NetworkError;
    QString errorText; // for NetworkError and TooLarge
    Json::Value root;  // for Declined and Accepted
};
