#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The translation service's request, shared by the page and the sentence worker: one
// signed multipart form POST, and the reading of its answer.
class TranslationRequest {
public:
    static const QString kClientKey;
    static const QString kSignKey;
    static const QByteArray kBoundary;
    // An answer is a few times the 5000 characters the service takes; more is refused.
    static constexpr qint64 kBodyCap = 1024 * 1024;

    // The form fields by name; the map keeps them in byte order of their names.
    static QMap<QByteArray, QByteArray> formFields(const QString& text, const QString& from,
                                                   const QString& to, const QString& timestamp,
                                                   const QString& uuid);
    static QByteArray multipartBody(const QMap<QByteArray, QByteArray>& fields);
    // Posts the text through the manager; the reply is read in bounded steps up to the cap.
    static QNetworkReply* post(QNetworkAccessManager& manager, const QString& text, const QString& from,
                               const QString& to);

    enum class Outcome { NetworkError, Malformed, ServiceError, WordLimit, Translated };
    struct Answer {
        Outcome outcome = Outcome::NetworkError;
        QString out;
        QString smtUse;
        QString errmsg;
    };
    // Reads a finished reply. Anything but a JSON object with a numeric "error" (and, when
    // it is 0, a text "out" or the word-limit code) is Malformed.
    static Answer readAnswer(QNetworkReply* reply);
    static Answer readBody(const QByteArray& body);
};
