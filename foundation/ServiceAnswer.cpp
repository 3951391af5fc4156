/*
 * Turns a finished reply into one outcome for the client to act on. read() sorts out transport
 * failures first and passes a whole body to fromBody(), which parses it and lets the client's
 * status check choose between Accepted and Declined. The reader's own failure is looked at before
 * the reply's error, because a refusal aborts the reply and would otherwise look like a plain
 * cancel.
 */
#include "foundation/ServiceAnswer.h"

#include "foundation/JsonText.h"
#include "foundation/LogCategories.h"
#include "foundation/ReplyReader.h"

#include <QNetworkReply>

namespace {
constexpr int kDebugPrefix = 300;

ServiceAnswer failed(ServiceAnswer::Outcome outcome, const QString& text) {
    ServiceAnswer answer;
    answer.outcome = outcome;
    answer.errorText = text;
    return answer;
}
} // namespace

bool ServiceAnswer::statusIsOne(const Json::Value& root) {
    // jsoncpp calls a whole real such as 1.0 an int; these services write their status as
    // an integer, so a real is none of theirs.
    const Json::Value& status = JsonText::valueFromJsonObj(root, "status");
    const bool integer = status.type() == Json::intValue || status.type() == Json::uintValue;
    // isInt() also rules out integers beyond the range of int, such as 3000000000, which asInt()
    // cannot convert.
    return integer && status.isInt() && status.asInt() == 1;
}

ServiceAnswer ServiceAnswer::read(QNetworkReply* reply, StatusCheck accepted) {
    ReplyReader* reader = ReplyReader::of(reply);
    if (!reader)
        return failed(Outcome::NetworkError, QStringLiteral("The answer was not read"));
    QByteArray body;
    // takeBody() drains what is left in the reply and may pass the cap only now, so failure() must
    // be asked after it.
    const bool whole = reply->error() == QNetworkReply::NoError && reader->takeBody(body);
    switch (reader->failure()) {
    case ReplyReader::Failure::TooLarge:
        return failed(Outcome::TooLarge,
                      QStringLiteral("The answer is larger than %1 bytes").arg(reader->cap()));
    case ReplyReader::Failure::TimedOut:
        return failed(Outcome::NetworkError,
                      QStringLiteral("The answer made no progress for %1 ms").arg(reader->timeoutMs()));
    case ReplyReader::Failure::None:
        break;
    }
    if (!whole)
        return failed(Outcome::NetworkError, reply->errorString());
    qCDebug(lcNet) << "answer of" << reply->url().path() << body.left(kDebugPrefix);
    return fromBody(std::move(body), accepted);
}

ServiceAnswer ServiceAnswer::fromBody(QByteArray body, StatusCheck accepted) {
    ReplyReader::cutAtNul(body);
    ServiceAnswer answer;
    answer.outcome = Outcome::Malformed;
    if (!parseJsonText(body, answer.root) || !answer.root.isObject()) {
        // Drops a parsed value that is no object, such as [1], so that a malformed answer carries
        // a null root.
        answer.root = Json::Value();
        return answer;
    }
    answer.outcome = accepted(answer.root) ? Outcome::Accepted : Outcome::Declined;
    return answer;
}
