#include "tools/soundwriter/SoundWriter.h"
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

// The text translation service: POST /api.php with a signed multipart form. The body is
// checked byte for byte; a request that fails a check gets 400 and the name of the check.
// A good request answers {"error":0,"out":"译文：TXT","smt_use":"ovadi"}; a "txt" that,
// trimmed, begins with one of these answers otherwise:
//   partner              "smt_use" is "PaRtNeR"
//   fault-error          {"error":1,"errmsg":"服务暂停"}
//   fault-wordlimit      {"error":0,"duvido_error":30001}
//   fault-not-json       an HTML page
//   fault-types          {"error":"0","out":5,"smt_use":[]}
//   fault-missing        {}
//   fault-http-500       status 500 with a good answer
//   fault-stall          the head, then nothing
//   fault-closed         the connection closes without an answer
//   fault-huge           a good answer of 2 MB
//   fail-twice           "error" 1 for the first two requests of that exact text, then good
//   fail-always          "error" 1
//   fault-body BODY      BODY, whatever it is, as a JSON answer
// Translation speech: GET on the site-dictionary path with c=word&m=translatetts, signed as
// a word lookup, then "word" and "tts_lan"; answers a 300 ms WAV.
namespace {
const QString kApiPath = QStringLiteral("/api.php");
const QString kDictPath = QStringLiteral("/dict/index.php");
const QByteArray kBoundary = "*****{AA623C8E-6B38-78E6-BF12-F8AB0F15909C}*****";
const QByteArray kClientKey = "304712";
const QByteArray kSignKey = "73kqzvbnmxrtp9wly";
const QByteArray kFieldOrder[] = {"from", "key", "sign", "timestamp", "to", "trans", "tts", "txt", "uuid"};

QByteArray partHead(const QByteArray& name) {
    return "--" + kBoundary +
           "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Disposition: form-data; name=\"" + name +
           "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
}

// Reads the fields in the one order the client must send them; false at the first byte
// that differs from the layout.
bool readFields(const QByteArray& body, QHash<QByteArray, QByteArray>& fields) {
    int at = 0;
    for (const QByteArray& name : kFieldOrder) {
        const QByteArray head = partHead(name);
        if (body.mid(at, head.size()) != head)
            return false;
        at += head.size();
        const int end = body.indexOf("\r\n--" + kBoundary, at);
        if (end < 0)
            return false;
        fields.insert(name, body.mid(at, end - at));
        at = end + 2;
    }
    return body.mid(at) == "--" + kBoundary + "--\r\n";
}

QString failedTranslationCheck(const StandInRequest& request, QHash<QByteArray, QByteArray>& fields) {
    if (request.method != "POST")
        return QStringLiteral("method");
    if (request.header("content-type") != "multipart/form-data; boundary=" + kBoundary)
        return QStringLiteral("content type");
    if (request.header("mime-version") != "1.0")
        return QStringLiteral("mime version");
    if (request.header("content-length") != QByteArray::number(request.body.size()))
        return QStringLiteral("content length");
    if (!readFields(request.body, fields))
        return QStringLiteral("body layout");
    if (fields.value("key") != kClientKey || fields.value("tts") != "0" || fields.value("trans") != "1")
        return QStringLiteral("fixed fields");
    bool number = false;
    fields.value("timestamp").toLongLong(&number);
    if (!number || fields.value("uuid").isEmpty())
        return QStringLiteral("timestamp or uuid");
    const QByteArray signInput = kClientKey + fields.value("txt") + fields.value("from") +
                                 fields.value("to") + kSignKey + fields.value("timestamp");
    if (fields.value("sign") != QCryptographicHash::hash(signInput, QCryptographicHash::Md5).toHex())
        return QStringLiteral("sign");
    return QString();
}

QByteArray jsonText(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r");
    return '"' + out + '"';
}

QByteArray goodAnswer(const QString& txt, const QByteArray& smtUse = "ovadi") {
    return "{\"error\":0,\"out\":" + jsonText(QStringLiteral("译文：") + txt) + ",\"smt_use\":\"" + smtUse +
           "\"}";
}

// How often each "fail-twice" text was asked, across the server's life.
int countAsked(const QString& txt) {
    static QMutex mutex;
    static QHash<QString, int> asked;
    QMutexLocker lock(&mutex);
    return ++asked[txt];
}

StandInResponse faultAnswer(const QString& txt, const QString& key) {
    StandInResponse response = StandInResponse::json(goodAnswer(txt));
    if (key == QLatin1String("partner"))
        response.body = goodAnswer(txt, "PaRtNeR");
    else if (key == QLatin1String("fault-error"))
        response.body = "{\"error\":1,\"errmsg\":\"服务暂停\"}";
    else if (key == QLatin1String("fault-wordlimit"))
        response.body = "{\"error\":0,\"duvido_error\":30001}";
    else if (key == QLatin1String("fault-not-json"))
        response = StandInResponse::text("<html><body>busy</body></html>", 200, "text/html");
    else if (key == QLatin1String("fault-types"))
        response.body = "{\"error\":\"0\",\"out\":5,\"smt_use\":[]}";
    else if (key == QLatin1String("fault-missing"))
        response.body = "{}";
    else if (key == QLatin1String("fault-http-500"))
        response.status = 500;
    else if (key == QLatin1String("fault-stall"))
        response.stall = true;
    else if (key == QLatin1String("fault-closed"))
        response.drop = true;
    else if (key == QLatin1String("fault-huge"))
        response.body = goodAnswer(txt + QString(2 * 1024 * 1024, QLatin1Char('a')));
    else if (key == QLatin1String("fault-body"))
        response.body = txt.trimmed().mid(key.size()).trimmed().toUtf8();
    else if (key == QLatin1String("fail-always") ||
             (key == QLatin1String("fail-twice") && countAsked(txt) <= 2))
        response.body = "{\"error\":1,\"errmsg\":\"try again\"}";
    return response;
}

StandInResponse translationAnswer(const StandInRequest& request) {
    QHash<QByteArray, QByteArray> fields;
    const QString failed = failedTranslationCheck(request, fields);
    if (!failed.isEmpty())
        return StandInResponse::text("failed check: " + failed.toUtf8(), 400);
    const QString txt = QString::fromUtf8(fields.value("txt"));
    const QString trimmed = txt.trimmed();
    for (const char* key : {"partner", "fault-error", "fault-wordlimit", "fault-not-json", "fault-types",
                            "fault-missing", "fault-http-500", "fault-stall", "fault-closed", "fault-huge",
                            "fault-body", "fail-twice", "fail-always"}) {
        if (trimmed.startsWith(QLatin1String(key)))
            return faultAnswer(txt, QLatin1String(key));
    }
    return StandInResponse::json(goodAnswer(txt));
}

const RequestChecks::Parameter kSpeechParameters[] = {
    {"client", "5"},       {"type", "1"}, {"timestamp", ""}, {"uuid", ""}, {"c", "word"},
    {"m", "translatetts"}, {"v", "1.0"},  {"sv", "Linux"},   {"sign", ""}, {"uid", "0"},
    {"hdid", "Hdid"},      {"word", ""},  {"tts_lan", ""}};

StandInResponse speechAnswer(const StandInRequest& request) {
    const int count = int(sizeof(kSpeechParameters) / sizeof(kSpeechParameters[0]));
    QString failed = request.method == "GET"
                         ? RequestChecks::failedParameters(request, kSpeechParameters, count)
                         : QStringLiteral("method");
    QString word;
    if (failed.isEmpty() &&
        !RequestChecks::decodeWord(RequestChecks::rawQueryItems(request.target).at(count - 2).second, word))
        failed = QStringLiteral("word");
    const QString lan = request.param(QStringLiteral("tts_lan"));
    if (failed.isEmpty() && !QStringList{"1", "3", "4", "5", "6", "7", "8"}.contains(lan))
        failed = QStringLiteral("tts_lan");
    if (!failed.isEmpty())
        return StandInResponse::text("failed check: " + failed.toUtf8(), 400);
    return StandInResponse::text(SoundWriter::wave(300), 200, "audio/wav");
}
} // namespace

namespace StandInRoutes {
void registerTranslationRoutes(StandInServer& server) {
    server.addRoute("*", kApiPath, &translationAnswer);
    server.addRoute("*", kDictPath, QStringLiteral("word"), QStringLiteral("translatetts"), &speechAnswer);
}
} // namespace StandInRoutes
