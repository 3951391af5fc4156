#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

// The web-search link: GET on the site-dictionary path with c=baike&m=queryResultSearch.
// Any word answers {"status":1,"message":{"url":"http://HOST/search/page?word=WORD"}};
// these words answer otherwise:
//   https-page            an https URL
//   fault-status-text     "status" as the text "1"
//   fault-status-0        status 0
//   fault-status-1.0      status the real number 1.0;  fault-status-1.5: 1.5
//   fault-no-message      {"status":1}
//   fault-message-text    "message" as a string holding a URL
//   fault-url-number      "url" as a number
//   fault-url-file        "url" a file: URL
//   fault-url-javascript  "url" a javascript: URL
//   fault-root-array      a JSON array
//   fault-not-json        an HTML page
//   fault-huge            well-formed JSON of 5 MB naming a web page
//   fault-http-500        status 500 with an answer naming a web page
//   fault-closed          the connection closes without an answer
// A request that fails a check gets 400 and the name of the check.
namespace {
const QString kDictPath = QStringLiteral("/dict/index.php");

const RequestChecks::Parameter kSearchParameters[] = {{"c", "baike"},  {"m", "queryResultSearch"},
                                                      {"client", "5"}, {"word", ""},
                                                      {"uid", "0"},    {"uuid", ""},
                                                      {"v", "1.0"},    {"channel", ""},
                                                      {"sign", ""},    {"timestamp", ""}};
constexpr int kWordIndex = 3;
constexpr int kChannelIndex = 7;

QString failedCheck(const StandInRequest& request, QString& word) {
    if (request.method != "GET")
        return QStringLiteral("method");
    const int count = int(sizeof(kSearchParameters) / sizeof(kSearchParameters[0]));
    const QString failed = RequestChecks::failedParameters(request, kSearchParameters, count);
    if (!failed.isEmpty())
        return failed;
    const RequestChecks::RawItems items = RequestChecks::rawQueryItems(request.target);
    if (!items.at(kChannelIndex).second.isEmpty())
        return QStringLiteral("parameter channel");
    if (!RequestChecks::decodeWord(items.at(kWordIndex).second, word))
        return QStringLiteral("word");
    return QString();
}

QByteArray hostUrl(const StandInRequest& request, const char* scheme) {
    return QByteArray(scheme) + "://" + request.host();
}

QByteArray pageOf(const StandInRequest& request, const QString& word) {
    return hostUrl(request, "http") + "/search/page?word=" + QUrl::toPercentEncoding(word);
}

QByteArray answerNaming(const QJsonValue& url) {
    const QJsonObject answer{{QStringLiteral("status"), 1},
                             {QStringLiteral("message"), QJsonObject{{QStringLiteral("url"), url}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QByteArray huge(const QByteArray& page) {
    return "{\"status\":1,\"message\":{\"url\":\"" + page + "\",\"padding\":\"" +
           QByteArray(5 * 1024 * 1024, 'a') + "\"}}";
}

StandInResponse searchAnswer(const StandInRequest& request) {
    QString word;
    const QString failed = failedCheck(request, word);
    if (!failed.isEmpty())
        return StandInResponse::text("failed check: " + failed.toUtf8(), 400);
    const QByteArray page = pageOf(request, word);
    if (word == QLatin1String("https-page"))
        return StandInResponse::json(
            answerNaming(QString::fromLatin1(hostUrl(request, "https") + "/search/page")));
    if (word == QLatin1String("fault-status-text"))
        return StandInResponse::json("{\"status\":\"1\",\"message\":{\"url\":\"" + page + "\"}}");
    if (word == QLatin1String("fault-status-0"))
        return StandInResponse::json("{\"status\":0,\"message\":{\"url\":\"" + page + "\"}}");
    if (word == QLatin1String("fault-status-1.0"))
        return StandInResponse::json("{\"status\":1.0,\"message\":{\"url\":\"" + page + "\"}}");
    if (word == QLatin1String("fault-status-1.5"))
        return StandInResponse::json("{\"status\":1.5,\"message\":{\"url\":\"" + page + "\"}}");
    if (word == QLatin1String("fault-no-message"))
        return StandInResponse::json("{\"status\":1}");
    if (word == QLatin1String("fault-message-text"))
        return StandInResponse::json("{\"status\":1,\"message\":\"" + page + "\"}");
    if (word == QLatin1String("fault-url-number"))
        return StandInResponse::json(answerNaming(12345));
    if (word == QLatin1String("fault-url-file"))
        return StandInResponse::json(answerNaming(QStringLiteral("file:///etc/passwd")));
    if (word == QLatin1String("fault-url-javascript"))
        return StandInResponse::json(answerNaming(QStringLiteral("javascript:alert(1)")));
    if (word == QLatin1String("fault-root-array"))
        return StandInResponse::json("[\"" + page + "\"]");
    if (word == QLatin1String("fault-not-json"))
        return StandInResponse::text("<html><body>" + page + "</body></html>", 200, "text/html");
    if (word == QLatin1String("fault-huge"))
        return StandInResponse::json(huge(page));
    if (word == QLatin1String("fault-http-500"))
        return StandInResponse::json(answerNaming(QString::fromLatin1(page)), 500);
    if (word == QLatin1String("fault-closed")) {
        StandInResponse response;
        response.drop = true;
        return response;
    }
    return StandInResponse::json(answerNaming(QString::fromLatin1(page)));
}
} // namespace

namespace StandInRoutes {
void registerSearchRoutes(StandInServer& server) {
    server.addRoute("*", kDictPath, QStringLiteral("baike"), QStringLiteral("queryResultSearch"),
                    &searchAnswer);
}
} // namespace StandInRoutes
