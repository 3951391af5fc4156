#pragma once

#include "tools/standin/StandInServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Checks that the site-dictionary routes share: parameters in the client's order with
// their fixed values, a fresh timestamp, a braced uuid, the signature, a form-encoded word.
namespace RequestChecks {
// One expected query parameter; an empty value is checked on its own (or not at all).
struct Parameter {
    const char* name;
    const char* value;
};

using RawItems = QList<QPair<QByteArray, QByteArray>>;

// The query items exactly as sent: names and values still encoded, in order.
RawItems rawQueryItems(const QByteArray& target);

// The first parameter check the request fails, or an empty text: count, order, fixed
// values, then "timestamp", "uuid" and "sign" when the list names them.
QString failedParameters(const StandInRequest& request, const Parameter* expected, int count);

// A percent-encoded word: only unreserved characters, "+" for blanks and %XX escapes of
// UTF-8 text. Anything else means the client sent the word unescaped.
bool decodeWord(const QByteArray& raw, QString& word);
} // namespace RequestChecks
