#include "tools/soundwriter/SoundWriter.h"
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"
#include "tools/standin/routes/DailySentenceRoutes.h"
#include "tools/standin/routes/RequestChecks.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

// The text translation service: POST /api.php with a signed multipart form. The body is
// checked byte for byte; a request that fails a check gets 400 and the name of the check.
// A good request answers {"error":0,"out":OUT,"smt_use":"ovadi"}. OUT is the translation of
// a text made only of sample sentences (below, and the daily sentences, either way), line by
// line, when "to" is "auto" or the translation's language ("zh-CN" or "en"); for any other
// text it is "译文：TXT". A "txt" that, trimmed, begins with one of these answers otherwise:
//   partner              "smt_use" is "PaRtNeR"; OUT as for the text after "partner" and a
//                        colon, when that is made of sample sentences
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

// The sample texts with their translations: the dictionary's sample words and its
// machine-translated text, and the sentences of the translation page's samples.
const char* const kSampleTranslations[][2] = {
    {"hello", "你好"},
    {"hi", "嗨"},
    {"good", "好的"},
    {"good morning", "早上好"},
    {"abandon", "放弃"},
    {"patience", "耐心"},
    {"AT&T", "美国电话电报公司"},
    {"how are you today", "你今天好吗"},
    {"Hello.", "你好。"},
    {"How are you?", "你好吗？"},
    {"Good morning.", "早上好。"},
    {"How are you today?", "你今天好吗？"},
    {"The river was quiet.", "河面一片宁静。"},
    {"Boats rested by the bank!", "船只停泊在岸边！"},
    {"Who lit the lamps?", "是谁点亮了灯？"},
    {"你好", "Hello"},
    {"早上好", "Good morning"},
    {"你今天好吗", "How are you today"},
    {"你今天好吗？", "How are you today?"},
    {"夜色渐深。", "The night grew deeper."},
};

bool isChinese(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// The translations by their source text, in any letter case.
const QHash<QString, QString>& sampleTranslations() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> made;
        for (const auto& pair : kSampleTranslations)
            made.insert(QString::fromUtf8(pair[0]).toCaseFolded(), QString::fromUtf8(pair[1]));
        for (const auto& pair : DailySentenceRoutes::sentences()) {
            made.insert(pair.first.toCaseFolded(), pair.second);
            made.insert(pair.second.toCaseFolded(), pair.first);
        }
        return made;
    }();
    return table;
}

// The sentences of a line, each ending after a terminator as the page's contrast mode cuts
// them, trimmed.
QStringList sentencesOf(const QString& line) {
    static const QString terminators = QStringLiteral(".?!。？！");
    QStringList sentences;
    QString piece;
    for (const QChar c : line) {
        piece += c;
        if (terminators.contains(c)) {
            sentences << piece.trimmed();
            piece.clear();
        }
    }
    if (!piece.trimmed().isEmpty())
        sentences << piece.trimmed();
    return sentences;
}

// The translation of a text made only of sample sentences into the language `to`; empty
// for any other text.
QString sampleTranslation(const QString& text, const QString& to) {
    QStringList lines;
    bool any = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString translated;
        for (const QString& sentence : sentencesOf(line)) {
            const auto found = sampleTranslations().constFind(sentence.toCaseFolded());
            if (found == sampleTranslations().constEnd())
                return {};
            const bool chinese = isChinese(*found);
            if (to != QLatin1String("auto") && to != QLatin1String(chinese ? "zh-CN" : "en"))
                return {};
            // English sentences are set apart by a blank; Chinese ones follow each other.
            if (!translated.isEmpty() && !chinese && !isChinese(translated.right(1)))
                translated += QLatin1Char(' ');
            translated += *found;
            any = true;
        }
        lines << translated;
    }
    return any ? lines.join(QLatin1Char('\n')) : QString();
}

// The translation of `source` when it is made of sample sentences, else the text marked as
// translated.
QString outOf(const QString& txt, const QString& to, const QString& source) {
    const QString sample = sampleTranslation(source, to);
    return sample.isEmpty() ? QStringLiteral("译文：") + txt : sample;
}

QByteArray goodAnswer(const QString& out, const QByteArray& smtUse = "ovadi") {
    return "{\"error\":0,\"out\":" + jsonText(out) + ",\"smt_use\":\"" + smtUse + "\"}";
}

// How often each "fail-twice" text was asked, across the server's life.
int countAsked(const QString& txt) {
    static QMutex mutex;
    static QHash<QString, int> asked;
    QMutexLocker lock(&mutex);
    return ++asked[txt];
}

StandInResponse faultAnswer(const QString& txt, const QString& to, const QString& key) {
    StandInResponse response = StandInResponse::json(goodAnswer(outOf(txt, to, txt)));
    if (key == QLatin1String("partner")) {
        QString rest = txt.trimmed().mid(key.size());
        if (rest.startsWith(QLatin1Char(':')))
            rest.remove(0, 1);
        response.body = goodAnswer(outOf(txt, to, rest), "PaRtNeR");
    } else if (key == QLatin1String("fault-error"))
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
        response.body =
            goodAnswer(QStringLiteral("译文：") + txt + QString(2 * 1024 * 1024, QLatin1Char('a')));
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
    const QString to = QString::fromUtf8(fields.value("to"));
    const QString trimmed = txt.trimmed();
    for (const char* key : {"partner", "fault-error", "fault-wordlimit", "fault-not-json", "fault-types",
                            "fault-missing", "fault-http-500", "fault-stall", "fault-closed", "fault-huge",
                            "fault-body", "fail-twice", "fail-always"}) {
        if (trimmed.startsWith(QLatin1String(key)))
            return faultAnswer(txt, to, QLatin1String(key));
    }
    return StandInResponse::json(goodAnswer(outOf(txt, to, txt)));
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
