#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

// The word-association service: GET on the "association_word" path, c=word&m=getsuggest.
// A prefix answers {"status":1,"message":[...]} with the words the stand-in's dictionary
// service knows that begin with it, in any letter case: its canned dictionary words and
// their word forms, in alphabetical order, at most nums of them. A canned word comes with
// its meanings by part of speech; a word form without a canned answer of its own comes
// without. Any other prefix answers an empty list. These words answer otherwise:
//   fault-status-text     "status" as the text "1"
//   fault-status-0        status 0
//   fault-status-1.0      status the real number 1.0;  fault-status-1.5: 1.5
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
// The good answer of these words offers the word itself, the word and "er", the word and
// "ing": the first two with their meanings by part of speech, the last without.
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

// The answer shape of the reserved words, made up from the word itself.
QJsonArray madeUpSuggestions(const QString& word, int nums) {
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

// Canned answers kept for the tests' own purposes are no words of the service.
bool isReservedWord(const QString& word) {
    for (const char* prefix : {"fault-", "kinds-", "hostile-"}) {
        if (word.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The parts of speech of a canned dictionary word, in the service's suggestion format.
QJsonArray meaningsOf(const QJsonObject& baseInfo) {
    QJsonArray parts;
    const QJsonArray symbols = baseInfo.value(QStringLiteral("symbols")).toArray();
    for (const QJsonValue entry : symbols.first().toObject().value(QStringLiteral("parts")).toArray()) {
        const QJsonObject from = entry.toObject();
        parts.append(part(from.value(QStringLiteral("part")), from.value(QStringLiteral("means"))));
    }
    return parts;
}

// Every word the dictionary service knows, by its folded spelling: a canned dictionary
// word with its meanings, and its word forms.
const QMap<QString, QJsonObject>& knownWords() {
    static const QMap<QString, QJsonObject> known = [] {
        QMap<QString, QJsonObject> words;
        const QJsonObject& answers = StandInRoutes::cannedDictAnswers();
        QStringList forms;
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            const QJsonObject baseInfo = it.value()
                                             .toObject()
                                             .value(QStringLiteral("message"))
                                             .toObject()
                                             .value(QStringLiteral("baesInfo"))
                                             .toObject();
            if (isReservedWord(it.key()) || baseInfo.value(QStringLiteral("translate_type")).toInt() != 1)
                continue;
            const QJsonArray meanings = meaningsOf(baseInfo);
            words.insert(it.key().toCaseFolded(),
                         meanings.isEmpty() ? suggestion(it.key()) : suggestion(it.key(), meanings));
            const QJsonObject exchange = baseInfo.value(QStringLiteral("exchange")).toObject();
            for (const QJsonValue& list : exchange) {
                for (const QJsonValue form : list.toArray())
                    forms.append(form.toString());
            }
        }
        for (const QString& form : qAsConst(forms)) {
            if (!form.isEmpty() && !words.contains(form.toCaseFolded()))
                words.insert(form.toCaseFolded(), suggestion(form));
        }
        return words;
    }();
    return known;
}

// The known words that begin with the prefix, in any letter case, at most nums of them.
QJsonArray suggestions(const QString& prefix, int nums) {
    QJsonArray wanted;
    const QString folded = prefix.toCaseFolded();
    if (folded.isEmpty())
        return wanted;
    const QMap<QString, QJsonObject>& known = knownWords();
    for (auto it = known.lowerBound(folded); it != known.end() && wanted.size() < nums; ++it) {
        if (!it.key().startsWith(folded))
            break;
        wanted.append(it.value());
    }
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
    const QJsonArray one = madeUpSuggestions(word, 1);
    for (int i = 0; i < 20000; ++i)
        many.append(one.first());
    return answerWith(many);
}

// The answer to a reserved word, or a null array for any other.
QByteArray faultBody(const QString& word) {
    const QJsonArray good = madeUpSuggestions(word, 3);
    if (word == QLatin1String("fault-status-text"))
        return answerWith(good, QStringLiteral("1"));
    if (word == QLatin1String("fault-status-0"))
        return answerWith(good, 0);
    if (word == QLatin1String("fault-status-1.0"))
        return answerWith(good, 1.0).replace("\"status\":1", "\"status\":1.0");
    if (word == QLatin1String("fault-status-1.5"))
        return answerWith(good, 1.5);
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
    if (word == QLatin1String("fault-http-500"))
        return StandInResponse::json(answerWith(madeUpSuggestions(word, nums)), 500);
    if (word == QLatin1String("held-back")) {
        StandInResponse response = StandInResponse::json(answerWith(madeUpSuggestions(word, nums)));
        response.delayMs = kHeldBackMs;
        return response;
    }
    return StandInResponse::json(answerWith(suggestions(word, nums)));
}
} // namespace

namespace StandInRoutes {
void registerAssociationRoutes(StandInServer& server) {
    server.addRoute("GET", kAssociationPath, QStringLiteral("word"), QStringLiteral("getsuggest"),
                    &associationAnswer);
}
} // namespace StandInRoutes
