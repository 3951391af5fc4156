#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

// Qt's resource registration must be named from the global namespace.
static void initDictFixtures() {
    Q_INIT_RESOURCE(standin_dict);
}

namespace {
const QString kDictPath = QStringLiteral("/dict/index.php");
const QByteArray kFullList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,100,2002";
const QByteArray kFormType = "application/x-www-form-urlencoded";
// A canned word whose good answer the program holds back, so a user can act while it is
// on its way. Tests hold and release it themselves.
const QString kHeldBackWord = QStringLiteral("patience");
constexpr int kHeldBackMs = 1000;
// A well-formed answer just past the client's 16 MiB limit.
constexpr qint64 kOversizedBytes = 17 * 1024 * 1024;
// The lookup controller's cap on an answer's body.
constexpr int kClientCapBytes = 512 * 1024;

// The parameters of a word request, in the order the client sends them, with the value
// each must have (empty: checked on its own).
const RequestChecks::Parameter kWordParameters[] = {
    {"client", "5"},  {"type", "1"}, {"timestamp", ""}, {"uuid", ""}, {"c", "word"},
    {"m", "index"},   {"v", "1.0"},  {"sv", "Linux"},   {"sign", ""}, {"uid", "0"},
    {"hdid", "Hdid"}, {"list", ""},  {"word", ""}};

// The first check a word request fails, or an empty text; fills the decoded word.
QString failedCheck(const StandInRequest& request, QString& word) {
    if (request.method != "POST")
        return QStringLiteral("method");
    if (!request.body.isEmpty())
        return QStringLiteral("empty body");
    if (request.header("content-type") != kFormType)
        return QStringLiteral("content type");
    const int count = int(sizeof(kWordParameters) / sizeof(kWordParameters[0]));
    const QString failed = RequestChecks::failedParameters(request, kWordParameters, count);
    if (!failed.isEmpty())
        return failed;
    const RequestChecks::RawItems items = RequestChecks::rawQueryItems(request.target);
    if (items.at(count - 2).second != "1" && items.at(count - 2).second != kFullList)
        return QStringLiteral("list");
    if (!RequestChecks::decodeWord(items.at(count - 1).second, word))
        return QStringLiteral("word");
    return QString();
}

bool asksBaseInfoOnly(const StandInRequest& request) {
    return request.param(QStringLiteral("list")) == QLatin1String("1");
}

// The canned answers by word, from every fixture file of the area.
const QJsonObject& cannedAnswers() {
    static const QJsonObject answers = [] {
        initDictFixtures();
        QJsonObject all;
        for (const char* name : {":/standin/dict/answers.json", ":/standin/dict/kinds.json"}) {
            QFile file{QString::fromLatin1(name)};
            file.open(QIODevice::ReadOnly);
            const QJsonObject some = QJsonDocument::fromJson(file.readAll()).object();
            for (auto it = some.begin(); it != some.end(); ++it)
                all.insert(it.key(), it.value());
        }
        return all;
    }();
    return answers;
}

// The canned answer of a word in any letter case, as a dictionary service matches words.
QJsonValue cannedAnswer(const QString& word) {
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> byFolded;
        for (const QString& key : cannedAnswers().keys())
            byFolded.insert(key.toCaseFolded(), key);
        return byFolded;
    }();
    return cannedAnswers().value(keys.value(word.toCaseFolded(), word));
}

// What the service says of a word it has no entry for.
QJsonObject noEntryAnswer(const QString& word) {
    QJsonObject baseInfo{
        {QStringLiteral("word_name"), word},
        {QStringLiteral("translate_type"), 3},
        {QStringLiteral("suggest"), QJsonArray{QJsonObject{{QStringLiteral("key"), "hello"}}}}};
    return QJsonObject{{QStringLiteral("status"), 1},
                       {QStringLiteral("message"), QJsonObject{{QStringLiteral("baesInfo"), baseInfo}}}};
}

// The answer to "list=1": the base information only.
QJsonObject baseInfoOnly(const QJsonObject& answer) {
    QJsonObject trimmed = answer;
    const QJsonObject message = answer.value(QStringLiteral("message")).toObject();
    trimmed.insert(QStringLiteral("message"),
                   QJsonObject{{QStringLiteral("baesInfo"), message.value(QStringLiteral("baesInfo"))}});
    return trimmed;
}

QByteArray compact(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QByteArray bytesWithNul() {
    const char text[] = "{\"status\":1,\"message\":{}}\0{\"status\":0}";
    return QByteArray(text, int(sizeof(text)) - 1);
}

QByteArray deeplyNested() {
    return "{\"status\":1,\"message\":{\"baesInfo\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}}";
}

// Announces 4 GiB: a client that buffers before it checks the size never finishes.
StandInResponse oversized() {
    StandInResponse response =
        StandInResponse::json("{\"status\":1,\"message\":{\"baesInfo\":{\"word_name\":\"");
    response.declaredLength = qint64(4) * 1024 * 1024 * 1024;
    response.endlessZeros = true;
    return response;
}

// Well-formed JSON past the limit, sent without a declared length.
StandInResponse oversizedChunked() {
    static const QByteArray body = "{\"status\":1,\"message\":{\"baesInfo\":{\"translate_result\":\"" +
                                   QByteArray(kOversizedBytes, 'a') + "\"}}}";
    StandInResponse response = StandInResponse::json(body);
    response.chunked = true;
    response.trickleBytes = 256 * 1024;
    return response;
}

// A whole, well-formed answer of 1 MiB: far past anything the service sends, though
// under the old limit of 16 MiB.
StandInResponse oversizedWhole() {
    static const QByteArray body = "{\"status\":1,\"message\":{\"baesInfo\":{\"translate_result\":\"" +
                                   QByteArray(1024 * 1024, 'a') + "\"}}}";
    return StandInResponse::json(body);
}

// Zeros after the start of an answer, chunked and without end.
StandInResponse endless() {
    StandInResponse response =
        StandInResponse::json("{\"status\":1,\"message\":{\"baesInfo\":{\"word_name\":\"");
    response.chunked = true;
    response.endlessZeros = true;
    return response;
}

// A well-formed answer of exactly the client's cap.
StandInResponse atCap() {
    const QByteArray head = "{\"status\":1,\"message\":{\"baesInfo\":{\"translate_result\":\"";
    const QByteArray tail = "\"}}}";
    return StandInResponse::json(head + QByteArray(kClientCapBytes - head.size() - tail.size(), 'a') + tail);
}

// Announces one byte past the cap, sends the start of an answer, then nothing.
StandInResponse pastCapThenStall() {
    StandInResponse response = StandInResponse::json("{\"status\":1,\"message\":{");
    response.declaredLength = kClientCapBytes + 1;
    response.stallAfter = response.body.size();
    return response;
}

StandInResponse delayed() {
    StandInResponse response =
        StandInResponse::json("{\"status\":1,\"message\":{\"baesInfo\":{\"word_name\":\"fault-delayed\"}}}");
    response.delayMs = 400;
    return response;
}

StandInResponse transferCut() {
    StandInResponse response = StandInResponse::json(compact(cannedAnswer(QStringLiteral("hello"))));
    response.cutAfter = 20;
    return response;
}

StandInResponse serverError() {
    return StandInResponse::json("{\"status\":1,\"message\":{\"baesInfo\":{}}}", 500);
}

// Reserved words whose answer is broken below the JSON level.
const struct {
    const char* word;
    StandInResponse (*answer)();
} kBrokenAnswers[] = {
    {"fault-not-json",
     [] { return StandInResponse::text("<html><body>busy</body></html>", 200, "text/html"); }},
    {"fault-empty", [] { return StandInResponse::json(QByteArray()); }},
    {"fault-cut",
     [] { return StandInResponse::json("{\"status\":1,\"message\":{\"baesInfo\":{\"word_name\":\"cu"); }},
    {"fault-nul", [] { return StandInResponse::json(bytesWithNul()); }},
    {"fault-deep", [] { return StandInResponse::json(deeplyNested()); }},
    {"fault-transfer-cut", &transferCut},
    {"fault-http-500", &serverError},
    {"fault-delayed", &delayed},
    {"fault-oversized", &oversized},
    {"fault-oversized-chunked", &oversizedChunked},
    {"fault-oversized-1mib", &oversizedWhole},
    {"fault-endless", &endless},
    {"fault-at-cap", &atCap},
    {"fault-past-cap", &pastCapThenStall},
};

StandInResponse wordAnswer(const StandInRequest& request) {
    QString word;
    const QString failed = failedCheck(request, word);
    if (!failed.isEmpty())
        return StandInResponse::text("failed check: " + failed.toUtf8(), 400);
    for (const auto& broken : kBrokenAnswers) {
        if (word == QLatin1String(broken.word))
            return broken.answer();
    }
    const QJsonValue canned = cannedAnswer(word);
    QByteArray body;
    if (word.startsWith(QLatin1String("fault-")) && !canned.isUndefined())
        body = compact(canned);
    else if (canned.isObject())
        body = compact(asksBaseInfoOnly(request) ? baseInfoOnly(canned.toObject()) : canned.toObject());
    else
        body = compact(noEntryAnswer(word));
    // The address the client asked, so that the answer's links lead to the same generation.
    return StandInResponse::json(body.replace("{standin}", "http://" + request.host()));
}
} // namespace

namespace StandInRoutes {
void registerDictRoutes(StandInServer& server) {
    server.addRoute("*", kDictPath, QStringLiteral("word"), QStringLiteral("index"), &wordAnswer);
}

void holdBackSlowWords(StandInServer& server) {
    server.hold(kDictPath, wordIs(kHeldBackWord));
    QObject::connect(&server, &StandInServer::requestHeld, &server, [&server](const QString& path) {
        if (path == kDictPath)
            QTimer::singleShot(kHeldBackMs, &server, [&server] { server.release(kDictPath); });
    });
}

const QJsonObject& cannedDictAnswers() {
    return cannedAnswers();
}

StandInMatch wordIs(const QString& word) {
    return [word](const StandInRequest& request) {
        QString asked;
        return failedCheck(request, asked).isEmpty() && asked == word;
    };
}
} // namespace StandInRoutes
