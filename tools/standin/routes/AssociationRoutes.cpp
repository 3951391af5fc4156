#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The word-association service: GET on the "association_word" path, c=word&m=getsuggest.
// Any word answers {"status":1,"message":[...]}: the word itself, the word and "er", the
// word and "ing", at most nums of them; the first two with their meanings by part of
// speech, the last without. These words answer otherwise:
//   fault-status-text     "status" as the text "1"
//   fault-status-0        status 0
//   fault-root-array      a JSON array
//   fault-message-text    "message" as a string
//   fault-message-object  "message" an object whose members are the suggestions
//   fault-elements        elements that are no objects
//   fault-key-number      "key" as a number
//   fault-key-array       "key" as an array
//   fault-means-text      "means" as a string
//   fault-part-number     a part's "part" as a number
//   fault-part-means-text a part's "means" as a string
//   fault-not-json        an HTML page
//   fault-huge            well-formed JSON of 2 MB
//   fault-http-500        status 500 with a good answer
//   fault-closed          the connection closes without an answer
//   held-back             a good answer, a second late
// A request that fails a check gets 400 and the name of the check.
namespace {
const QString kAssociationPath = QStringLiteral("/interface/index.php");
constexpr int kHeldBackMs = 1000;

const RequestChecks::Parameter kAssociationParameters[] = {
    {"client", "5"},     {"type", "1"}, {"timestamp", ""}, {"uuid", ""},         {"c", "word"},
    {"m", "getsuggest"}, {"v", "1.0"},  {"sv", "Linux"},   {"sign", ""},         {"uid", "0"},
    {"hdid", "Hdid"},    {"nums", ""},  {"word", ""},      {"is_need_mean", "1"}};
constexpr int kNumsIndex = 11;
constexpr int kWordIndex = 12;

QString failedCheck(const StandInRequest& request, QString& word, int& nums) {
    if (request.method != "GET")
        return QStringLiteral("method");
    const int count = int(sizeof(kAssociationParameters) / sizeof(kAssociationParameters[0]));
    const QString failed = RequestChecks::failedParameters(request, kAssociationParameters, count);
    if (!failed.isEmpty())
        return failed;
    const RequestChecks::RawItems items = RequestChecks::rawQueryItems(request.target);
    bool ok = false;
    nums = items.at(kNumsIndex).second.toInt(&ok);
    if (!ok || nums < 0)
        return QStringLiteral("parameter nums");
    if (!RequestChecks::decodeWord(items.at(kWordIndex).second, word))
        return QStringLiteral("word");
    return QString();
}

QJsonObject part(const QJsonValue& label, const QJsonValue& meanings) {
    return QJsonObject{{QStringLiteral("part"), label}, {QStringLiteral("means"), meanings}};
}

QJsonObject suggestion(const QJsonValue& key, const QJsonValue& means = QJsonValue::Undefined) {
    QJsonObject made{{QStringLiteral("key"), key}};
    if (!means.isUndefined())
        made.insert(QStringLiteral("means"), means);
    return made;
}

QJsonArray suggestions(const QString& word, int nums) {
    const QJsonArray all{
        suggestion(word, QJsonArray{part(QStringLiteral("n."),
                                         QJsonArray{QStringLiteral("联想"), QStringLiteral("提示")}),
                                    part(QStringLiteral("v."), QJsonArray{QStringLiteral("联想到")})}),
        suggestion(word + QStringLiteral("er"),
                   QJsonArray{part(QStringLiteral("adj."), QJsonArray{QStringLiteral("更好的")})}),
        suggestion(word + QStringLiteral("ing"))};
    QJsonArray wanted;
    for (int i = 0; i < qMin(nums, all.size()); ++i)
        wanted.append(all.at(i));
    return wanted;
}

QByteArray compact(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QByteArray answerWith(const QJsonValue& message, const QJsonValue& status = 1) {
    return compact(QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("message"), message}});
}

QByteArray huge(const QString& word) {
    QJsonArray many;
    const QJsonArray one = suggestions(word, 1);
    for (int i = 0; i < 20000; ++i)
        many.append(one.first());
    return answerWith(many);
}

// The answer to a reserved word, or a null array for any other.
QByteArray faultBody(const QString& word) {
    const QJsonArray good = suggestions(word, 3);
    if (word == QLatin1String("fault-status-text"))
        return answerWith(good, QStringLiteral("1"));
    if (word == QLatin1String("fault-status-0"))
        return answerWith(good, 0);
    if (word == QLatin1String("fault-root-array"))
        return compact(QJsonArray{QJsonObject{{QStringLiteral("status"), 1}}, good});
    if (word == QLatin1String("fault-message-text"))
        return answerWith(QStringLiteral("fault-message-text"));
    if (word == QLatin1String("fault-message-object"))
        return answerWith(
            QJsonObject{{QStringLiteral("first"), good.at(0)}, {QStringLiteral("second"), good.at(1)}});
    if (word == QLatin1String("fault-elements"))
        return answerWith(
            QJsonArray{7, QStringLiteral("fault-elements"), QJsonValue(), QJsonArray{good.at(0)}});
    if (word == QLatin1String("fault-key-number"))
        return answerWith(QJsonArray{suggestion(7)});
    if (word == QLatin1String("fault-key-array"))
        return answerWith(QJsonArray{suggestion(QJsonArray{word})});
    if (word == QLatin1String("fault-means-text"))
        return answerWith(QJsonArray{suggestion(word, QStringLiteral("n. 联想"))});
    if (word == QLatin1String("fault-part-number"))
        return answerWith(
            QJsonArray{suggestion(word, QJsonArray{part(5, QJsonArray{QStringLiteral("联想")})})});
    if (word == QLatin1String("fault-part-means-text"))
        return answerWith(
            QJsonArray{suggestion(word, QJsonArray{part(QStringLiteral("n."), QStringLiteral("联想"))})});
    if (word == QLatin1String("fault-huge"))
        return huge(word);
    return QByteArray();
}

StandInResponse associationAnswer(const StandInRequest& request) {
    QString word;
    int nums = 0;
    const QString failed = failedCheck(request, word, nums);
    if (!failed.isEmpty())
        return StandInResponse::text("failed check: " + failed.toUtf8(), 400);
    if (word == QLatin1String("fault-not-json"))
        return StandInResponse::text("<html><body>busy</body></html>", 200, "text/html");
    if (word == QLatin1String("fault-closed")) {
        StandInResponse response;
        response.drop = true;
        return response;
    }
    const QByteArray fault = faultBody(word);
    if (!fault.isEmpty())
        return StandInResponse::json(fault);
    StandInResponse response = StandInResponse::json(answerWith(suggestions(word, nums)),
                                                     word == QLatin1String("fault-http-500") ? 500 : 200);
    if (word == QLatin1String("held-back"))
        response.delayMs = kHeldBackMs;
    return response;
}
} // namespace

namespace StandInRoutes {
void registerAssociationRoutes(StandInServer& server) {
    server.addRoute("GET", kAssociationPath, QStringLiteral("word"), QStringLiteral("getsuggest"),
                    &associationAnswer);
}
} // namespace StandInRoutes
