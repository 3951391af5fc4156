/*
 * Builds a signed form, posts it as a multipart body and turns the reply into an Answer. post()
 * chains formFields and multipartBody and returns while the reply is still running; the caller
 * waits for it to finish and then hands it to readAnswer. readAnswer and readBody differ only in
 * where the bytes come from: both end in answerOf, so the same rules decide the outcome. There is
 * no state here beyond the constants.
 */
#include "translation/TranslationRequest.h"

#include "foundation/JsonText.h"
#include "foundation/ReplyReader.h"
#include "foundation/Resource.h"
#include "foundation/ServiceAnswer.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

const QString TranslationRequest::kClientKey = QStringLiteral("304712");
const QString TranslationRequest::kSignKey = QStringLiteral("73kqzvbnmxrtp9wly");
const QByteArray TranslationRequest::kBoundary = "*****{AA623C8E-6B38-78E6-BF12-F8AB0F15909C}*****";

namespace {
constexpr int kWordLimitCode = 30001;

// The service's "error": a number that is an int; false when it is anything else.
bool errorCode(const Json::Value& root, int& error) {
    const Json::Value& value = JsonText::valueFromJsonObj(root, "error");
    // Tested before asInt, which fails on a number outside the range of int. A text such as "0" is
    // refused as well, not converted.
    if (!value.isNumeric() || !JsonText::isIntLike(value))
        return false;
    error = value.asInt();
    return true;
}

// Handed to ServiceAnswer as its test for success. A missing or unusable code gives false, the
// same as a code other than 0.
bool errorIsZero(const Json::Value& root) {
    int error = -1;
    return errorCode(root, error) && error == 0;
}

// Anything but a JSON object with a numeric "error" (and, when it is 0, a text "out" or
// the word-limit code) is Malformed.
TranslationRequest::Answer answerOf(const ServiceAnswer& read) {
    using Outcome = TranslationRequest::Outcome;
    TranslationRequest::Answer answer;
    // The fresh Answer already says NetworkError, so an answer over the size cap is reported as a
    // network error too.
    if (read.outcome == ServiceAnswer::Outcome::NetworkError ||
        read.outcome == ServiceAnswer::Outcome::TooLarge)
        return answer;
    // Malformed stands from here until a later step proves something better, so the plain returns
    // below need not set it.
    answer.outcome = Outcome::Malformed;
    const Json::Value& root = read.root;
    int error = 0;
    if (read.outcome == ServiceAnswer::Outcome::Malformed || !errorCode(root, error))
        return answer;
    // Read before the code is judged, so that a service error and the word limit carry these texts
    // as well.
    answer.errmsg = JsonText::textFromJsonObj(root, "errmsg");
    answer.smtUse = JsonText::textFromJsonObj(root, "smt_use");
    if (error != 0) {
        answer.outcome = Outcome::ServiceError;
        return answer;
    }
    const Json::Value& duvido = JsonText::valueFromJsonObj(root, "duvido_error");
    // Looked at before "out", because the word limit comes with an "error" of 0 and needs no text.
    // With error 0, a duvido_error of 30001 gives WordLimit, an "out" of "hi" without it gives
    // Translated, and neither gives Malformed.
    if (duvido.isNumeric() && JsonText::intFromJsonObj(root, "duvido_error") == kWordLimitCode) {
        answer.outcome = Outcome::WordLimit;
        return answer;
    }
    if (!JsonText::hasMemberOfType(root, "out", Json::stringValue))
        return answer;
    answer.out = JsonText::textFromJsonObj(root, "out");
    answer.outcome = Outcome::Translated;
    return answer;
}
} // namespace

QMap<QByteArray, QByteArray> TranslationRequest::formFields(const QString& text, const QString& from,
                                                            const QString& to, const QString& timestamp,
                                                            const QString& uuid) {
    // The digest covers the same text, languages and timestamp that are sent as fields below, so
    // the two must change together, and the order of the parts matters. kSignKey goes into the
    // digest only and is not a field; uuid, tts and trans are sent but not signed.
    const QString signInput = Utilities::fillFormat(QStringLiteral("%1%2%3%4%5%6"),
                                                    {kClientKey, text, from, to, kSignKey, timestamp});
    QMap<QByteArray, QByteArray> fields;
    fields.insert("txt", text.toUtf8());
    fields.insert("from", from.toUtf8());
    fields.insert("to", to.toUtf8());
    fields.insert("tts", "0");
    fields.insert("trans", "1");
    fields.insert("key", kClientKey.toUtf8());
    fields.insert("timestamp", timestamp.toUtf8());
    fields.insert("sign", Utilities::md5(signInput));
    fields.insert("uuid", uuid.toUtf8());
    return fields;
}

// Writes one part per field: a boundary line, the headers, an empty line and the value. An empty
// map gives just the closing boundary.
QByteArray TranslationRequest::multipartBody(const QMap<QByteArray, QByteArray>& fields) {
    QByteArray body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        body += "--" + kBoundary + "\r\n";
        body += "Content-Type: text/plain; charset=UTF-8\r\n";
        body += "Content-Disposition: form-data; name=\"" + it.key() + "\"\r\n";
        // The doubled line break is the empty line that ends a part's headers; without it the
        // value would be read as another header.
        body += "Content-Transfer-Encoding: 8bit\r\n\r\n";
        body += it.value() + "\r\n";
    }
    // The two dashes after the boundary mark the end of the form.
    body += "--" + kBoundary + "--\r\n";
    return body;
}

QNetworkReply* TranslationRequest::post(QNetworkAccessManager& manager, const QString& text,
                                        const QString& from, const QString& to) {
    // Seconds since 1970 as the shared timestamp gives them, but without the local time
    // zone, whose set-up is not safe on the sentence worker's thread.
    const QString timestamp = QString::number(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    const QByteArray body = multipartBody(formFields(text, from, to, timestamp, config::getShared()->uuid()));
    QNetworkRequest request(QUrl(Resource::getSharedResource()->getUrl(QStringLiteral("fyapi_ovadi"))));
    request.setRawHeader("MIME-Version", "1.0");
    // Names the boundary without the two leading dashes that multipartBody puts before it on each
    // line, as the multipart format requires.
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + kBoundary);
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    QNetworkReply* reply = manager.post(request, body);
    // Set up before the reply is handed out, so the cap applies from the start. The manager is the
    // reply's parent and deletes it if the caller has not.
    ReplyReader::read(reply, kBodyCap);
    return reply;
}

TranslationRequest::Answer TranslationRequest::readAnswer(QNetworkReply* reply) {
    return answerOf(ServiceAnswer::read(reply, &errorIsZero));
}

TranslationRequest::Answer TranslationRequest::readBody(const QByteArray& body) {
    return answerOf(ServiceAnswer::fromBody(body, &errorIsZero));
}
