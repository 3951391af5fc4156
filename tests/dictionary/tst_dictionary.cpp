#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/JsonText.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/MessageLog.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/standin/StandInRoutes.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <functional>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine, on which the stand-in takes many seconds to build its answers of 17 MiB.
constexpr int kWaitMs = 120000;

const QString kDictPath = QStringLiteral("/dict/index.php");
// A canned word whose lookups the tests park at the stand-in to answer when they choose.
const QString kHeldWord = QStringLiteral("patience");
// The list parameter a lookup sends for the flags 0 and 6. With the flags 1 and 5 it sends just
// "1".
const QString kFullList = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,100,2002");

// Input that does not parse ends the whole program, so a slip in a test's own JSON cannot pass for
// a result of the code under test. The root need not be an object: arrays, texts and null are used
// as well.
Json::Value json(const char* text) {
    Json::Value root;
    if (!parseJsonText(QByteArray(text), root))
        qFatal("bad JSON in test: %s", text);
    return root;
}

// Empty entries stay visible as neighbouring bars, so "mice||mouse" tells an entry that is there
// but empty from one that was dropped.
QString joined(const QVector<QString>& texts) {
    return QStringList(texts.toList()).join(QLatin1Char('|'));
}

// A part becomes "(attribute:meanings)", and one with neither shows as "(:)". The number of parts
// can therefore be read from the text even when their content was refused.
QString describeParts(const QVector<QSharedPointer<DictionarySubModelPart>>& parts) {
    QString text;
    for (const auto& part : parts)
        text += QStringLiteral("(%1:%2)").arg(part->wordAttribute(), joined(part->meanings()));
    return text;
}

// The filled fields of a symbol, as "name=value" pairs.
QString describeSymbol(const DictionarySubModelSymbol& symbol) {
    // The order of this table fixes the order of the names in the expected texts.
    const QPair<const char*, QString> fields[] = {
        {"en", symbol.pronounciationEn()},       {"am", symbol.pronounciationAm()},
        {"other", symbol.pronounciationOther()}, {"enUrl", symbol.pronounciationEnUrl()},
        {"amUrl", symbol.pronounciationAmUrl()}, {"tts", symbol.pronounciationTtsUrl()},
        {"ch", symbol.pronounciationCh()},       {"chUrl", symbol.pronounciationChUrl()},
        {"parts", describeParts(symbol.parts())}};
    // Fields without content are left out, so a symbol that read nothing shows as "[]" and the
    // expected texts name just what was filled.
    QStringList filled;
    for (const auto& field : fields) {
        if (!field.second.isEmpty())
            filled.append(QLatin1String(field.first) + QLatin1Char('=') + field.second);
    }
    return QLatin1Char('[') + filled.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Name, attribute and meanings keep their places between the slashes: an entry with nothing
// readable is "[//]".
QString describeErrWord(const DictionarySubModelErrWord& word) {
    return QStringLiteral("[%1/%2/%3]").arg(word.wordName(), word.wordAttribute(), joined(word.meanings()));
}

using FieldReader = std::function<QString(const DictionaryModelBaseInfo&)>;

// Every field of the base-information model as text, by name.
const QMap<QString, FieldReader>& fieldReaders() {
    // Built on first use and then shared. A QMap runs through its keys in sorted order, so
    // changedFields lists names alphabetically and not in the order written here. A new model
    // field needs a reader here, or changedFields will not notice it.
    static const QMap<QString, FieldReader> readers = {
        {"name", [](const DictionaryModelBaseInfo& m) { return m.dictionaryName(); }},
        {"translateType",
         [](const DictionaryModelBaseInfo& m) { return QString::number(m.translateType()); }},
        {"sourceLanguage",
         [](const DictionaryModelBaseInfo& m) { return QString::number(m.sourceLanguage()); }},
        {"frequence", [](const DictionaryModelBaseInfo& m) { return QString::number(m.frequence()); }},
        {"forms",
         [](const DictionaryModelBaseInfo& m) {
             // The position in this list is what identifies a form in the expected text. All 13
             // places are written out even when empty, with 12 slashes between them, so the order
             // must not change without the rows.
             const QVector<QString> lists[] = {m.plural(), m.past(), m.done(), m.ing(), m.third(),
                                               m.er(),     m.est(),  m.prep(), m.adv(), m.verb(),
                                               m.noun(),   m.adj(),  m.conn()};
             QStringList texts;
             for (const auto& list : lists)
                 texts.append(joined(list));
             return texts.join(QLatin1Char('/'));
         }},
        {"difficulty", [](const DictionaryModelBaseInfo& m) { return m.difficulty(); }},
        {"translateMsg", [](const DictionaryModelBaseInfo& m) { return m.translateMsg(); }},
        {"translateResult", [](const DictionaryModelBaseInfo& m) { return m.translateResult(); }},
        {"suggestion",
         [](const DictionaryModelBaseInfo& m) { return m.suggestion().join(QLatin1Char('|')); }},
        {"symbols",
         [](const DictionaryModelBaseInfo& m) {
             QString text;
             for (const auto& symbol : m.symbols())
                 text += describeSymbol(*symbol);
             return text;
         }},
        {"errWords",
         [](const DictionaryModelBaseInfo& m) {
             QString text;
             for (const auto& word : m.errWords())
                 text += describeErrWord(*word);
             return text;
         }},
        {"parts", [](const DictionaryModelBaseInfo& m) { return describeParts(m.parts()); }},
        {"useLowerWord", [](const DictionaryModelBaseInfo& m) { return QString::number(m.useLowerWord()); }},
    };
    return readers;
}

QString field(const DictionaryModelBaseInfo& model, const QString& name) {
    // value() gives an empty function for a name that is not in the map, and the check below turns
    // a misspelt column value into a stop with the name in it.
    const FieldReader reader = fieldReaders().value(name);
    if (!reader)
        qFatal("no field %s", qPrintable(name));
    return reader(model);
}

// The fields that differ from those of a fresh, parsed model.
QString changedFields(const DictionaryModelBaseInfo& model) {
    // The reference model is parsed from an empty object and not just constructed, because parsing
    // also sets the dictionary name, which would otherwise be reported as a change in every model.
    DictionaryModelBaseInfo fresh;
    fresh.parse(Json::Value(Json::objectValue));
    QStringList changed;
    for (auto it = fieldReaders().begin(); it != fieldReaders().end(); ++it) {
        if (it.value()(model) != it.value()(fresh))
            changed.append(it.key());
    }
    return changed.join(QLatin1Char(','));
}

// Taken from the resources, the name serves baseInfoOf as the mark of a base-information entry.
QString baseInfoName() {
    return Resource::getSharedResource()->getString(QStringLiteral("dictionary_name_base_info"));
}

QSharedPointer<DictionaryModelBaseInfo> baseInfoOf(const DictionaryVector& result) {
    // The cast below is a static one and checks nothing at run time, so the name has to be
    // compared first. Tests get a null pointer when there is no result or the first entry is of
    // another kind.
    if (result.isEmpty() || result.first()->dictionaryName() != baseInfoName())
        return {};
    return qSharedPointerCast<DictionaryModelBaseInfo>(result.first());
}

// Records the signals of the shared lookup controller.
struct LookupRecorder {
    // Members are initialised in the order written, and the spies below use model, so it has to
    // stay first.
    DictionaryModel* model = DictionaryModel::getSharedModel();
    // The spies count from construction on. A recorder must be created before the fetch, because
    // the local signal is sent while fetchMeaningByWord is still running.
    QSignalSpy local{model, &DictionaryModel::localMeaningFetched};
    QSignalSpy online{model, &DictionaryModel::onlineMeaningFetched};
    QSignalSpy failed{model, &DictionaryModel::fetchMeaningSentenceFailed};

    // The count is a total since the recorder was made, not a number of further signals: after two
    // finished lookups, waiting for the third means passing 3. An outcome already recorded is
    // found without waiting, and false means the time ran out.
    bool waitForOutcomes(int count = 1) {
        return QTest::qWaitFor([this, count] { return online.count() + failed.count() >= count; }, kWaitMs);
    }
    // The signal carries the word, the result and the flag, in that order.
    DictionaryVector onlineResult(int i = 0) const { return online.at(i).at(1).value<DictionaryVector>(); }
};

int liveReplies() {
    // Replies handed to deleteLater would still be counted until the event loop gets to them.
    // Carrying out these deletions first leaves the replies that something still holds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return DictionaryModel::getSharedModel()->networkManager()->findChildren<QNetworkReply*>().size();
}

// The default argument is evaluated at each call, so a plain call gives a current timestamp.
// Passing an old one gives an address whose signature fits that timestamp, and then the timestamp
// itself is what gets refused. The list and the word are appended after the signing.
QString signedWordUrl(const QString& timestamp = Utilities::getSharedUtilities()->getTimestamp()) {
    return Utilities::getSharedUtilities()->buildRequestUrlForSiteDictMobile(
               timestamp, QStringLiteral("word"), QStringLiteral("index"), config::getShared()->uuid()) +
           QStringLiteral("&list=1&word=hello");
}
} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each slot and each data row. The
// slots with names ending in _data supply the rows for their namesakes. Both members are set in
// initTestCase and live across the cases, so a case must not count on the model being fresh.
class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The server and the empty resources folder are set up before the model is asked for, so
        // the model finds both in place from its first use.
        m_server = StandInFixture::start();
        // No offline dictionaries: the engine reads an empty resources folder.
        TestSeams::setResourcesPath(TestEnvironment::makeFolder(QStringLiteral("resources")));
        m_model = DictionaryModel::getSharedModel();
    }

    // Runs before each row as well, so no row depends on what an earlier one left at the server.
    void init() { StandInFixture::newCase(); }

    void baseInfoParse_data() {
        QTest::addColumn<QByteArray>("input");
        // Rows that name "changed" guard against side effects: they list the fields that moved,
        // where a row naming one field would say nothing about the others.
        QTest::addColumn<QString>("field"); // "changed": the fields that differ from an empty answer's
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* input, const char* field, const QString& expected) {
            QTest::newRow(name) << QByteArray(input) << QString::fromLatin1(field) << expected;
        };
        // The Chinese name is written out here, so the rows check the resource text itself and not
        // merely that two look-ups of it agree.
        const QString base = QStringLiteral("基础释义");
        row("empty: named", "{}", "name", base);
        row("empty: nothing else", "{}", "changed", "");
        // The key's presence is what counts: the value false still sets the marker.
        row("lower word marker, any value", R"({"useLowerWord":false})", "changed", "useLowerWord");
        row("baesInfo text: empty", R"("hello")", "changed", "");
        row("baesInfo array: empty", R"([{"translate_type":2}])", "changed", "");
        row("baesInfo null: named", "null", "name", base);

        // The type is read as a number wherever that is possible: 2.9 is cut to 2 and true counts
        // as 1. Text, arrays and a number outside the int range give 0.
        row("type 2", R"({"translate_type":2})", "translateType", "2");
        row("type real", R"({"translate_type":2.9})", "translateType", "2");
        row("type true", R"({"translate_type":true})", "translateType", "1");
        row("type text", R"({"translate_type":"2"})", "translateType", "0");
        row("type array", R"({"translate_type":[2]})", "translateType", "0");
        row("type out of range", R"({"translate_type":1e20})", "translateType", "0");

        // Stricter than the type above: a real number is not cut but refused, so 3.5 gives 0 and
        // not 3. 99999999999 is too large for an int and gives 0 too.
        row("frequence", R"({"frequence":3})", "frequence", "3");
        row("frequence real", R"({"frequence":3.5})", "frequence", "0");
        row("frequence text", R"({"frequence":"3"})", "frequence", "0");
        row("frequence huge", R"({"frequence":99999999999})", "frequence", "0");

        // Codes are compared without regard to letter case. One that is not known, or a value that
        // is not text, gives 0.
        row("language any case", R"({"translate_lang":"ZH-cn"})", "sourceLanguage", "1");
        row("language last", R"({"translate_lang":"ko-KR"})", "sourceLanguage", "7");
        row("language unknown", R"({"translate_lang":"it-IT"})", "sourceLanguage", "0");
        row("language number", R"({"translate_lang":1})", "sourceLanguage", "0");

        row("tags", R"({"word_tag":[1,3,5]})", "difficulty", "1,3,5");
        row("tags empty", R"({"word_tag":[]})", "difficulty", "");
        // Entries that cannot be read as a number are dropped and not replaced by 0. Of the eight
        // values, 1 stays, 4.9 is cut to 4, true becomes 1 and null becomes 0, while the text, the
        // array, the object and the number beyond int vanish, which leaves 1,4,1,0.
        row("tags refused skipped", R"({"word_tag":[1,"2",[3],4.9,true,99999999999,{"x":5},null]})",
            "difficulty", "1,4,1,0");
        row("tags object", R"({"word_tag":{"a":1}})", "difficulty", "");

        // Each form gets its own letter, so two forms read into each other's place would show. The
        // last list has two entries to show that a list is kept whole.
        row("forms in field order", R"({"exchange":{"word_pl":["a"],"word_past":["b"],"word_done":["c"],
            "word_ing":["d"],"word_third":["e"],"word_er":["f"],"word_est":["g"],"word_prep":["h"],
            "word_adv":["i"],"word_verb":["j"],"word_noun":["k"],"word_adj":["l"],"word_conn":["m","n"]}})",
            "forms", "a/b/c/d/e/f/g/h/i/j/k/l/m|n");
        // Inside a form list a refused entry keeps its place as an empty text, and a number
        // becomes text. The five entries of word_past give empty, ran, 7, empty, empty, which is
        // written |ran|7||. A form that is not an array stays empty.
        row("forms mistyped", R"({"exchange":{"word_pl":"mice","word_past":[["ran"],"ran",7,null,{"a":1}],
            "word_done":{"0":"run"}}})",
            "forms", "/|ran|7||///////////");
        row("forms not an object", R"({"exchange":[["a"]]})", "changed", "");

        row("texts", R"({"translate_msg":"m","translate_result":"你好"})", "translateResult", "你好");
        row("texts mistyped", R"({"translate_msg":["m"],"translate_result":{"a":"b"}})", "changed", "");
        // A number is refused here, although numbers inside form lists and as a suggestion's key
        // are turned into text. These differences are deliberate rows, so one shared text reader
        // for them would break some.
        row("text number refused", R"({"translate_result":5})", "translateResult", "");

        row("suggestions", R"({"suggest":[{"key":"mice"},{},{"key":"mouse"}]})", "suggestion", "mice||mouse");
        // Each entry of the array yields one suggestion, empty where no key can be read. Five
        // entries give empty, mice, empty, empty and 8, so positions are kept.
        row("suggestions mistyped", R"({"suggest":["mouse",{"key":"mice"},{"key":["m"]},7,{"key":8}]})",
            "suggestion", "|mice|||8");
        row("suggestions object", R"({"suggest":{"key":"a"}})", "changed", "");

        // Eight different values for eight keys, so that a key read into the wrong field shows at
        // once.
        row("symbol fields", R"({"symbols":[{"ph_en":"e","ph_am":"a","ph_other":"o","ph_en_mp3":"eu",
            "ph_am_mp3":"au","ph_tts_mp3":"t","word_symbol":"c","symbol_mp3":"cu"}]})",
            "symbols", "[en=e am=a other=o enUrl=eu amUrl=au tts=t ch=c chUrl=cu]");
        // The symbol 17 still gives an empty symbol. In the second one the array and the number
        // are refused and the text is kept. In the third, parts that cannot be read stay as (:),
        // but within means the number and the nested array are dropped without a gap, unlike in
        // the form lists above.
        row("symbols mistyped", R"({"symbols":[17,{"ph_en":["x"],"ph_am":"maʊs","ph_tts_mp3":3,
            "parts":{"part":"n."}},{"parts":["n.",{"part":7,"means":"鼠"},{"part":"v.","means":["捕鼠",2,["x"],"觅"]}]}]})",
            "symbols", "[][am=maʊs][parts=(:)(:)(v.:捕鼠|觅)]");
        row("symbols object", R"({"symbols":{"ph_en":"e"}})", "changed", "");

        // Just the first part of the first symbol supplies attribute and meanings, so v. and adj.
        // do not appear. A meaning may be a text or an object with a word_mean text; the numbers 5
        // and 9 are dropped.
        row("confusable words", R"({"baesElse":[{"word_name":"moose","symbols":[{"parts":[{"part":"n.",
            "means":["驼鹿",{"word_mean":"麋"},{"word_mean":5},9]},{"part":"v.","means":["x"]}]},
            {"parts":[{"part":"adj."}]}]}]})",
            "errWords", "[moose/n./驼鹿|麋]");
        // An unreadable first symbol or first part is not skipped in favour of the next one:
        // mousse and moss have a usable n. in second place and still end up without an attribute.
        row("confusable words mistyped", R"({"baesElse":["mouse",{"word_name":["m"],"symbols":"x"},
            {"word_name":"mousse","symbols":[[],{"parts":[{"part":"n."}]}]},
            {"word_name":"moss","symbols":[{"parts":[7,{"part":"n."}]}]},
            {"word_name":"mess","symbols":[{"parts":[{"part":["n."],"means":{"a":"b"}}]}]}]})",
            "errWords", "[//][//][mousse//][moss//][mess//]");
    }
    void baseInfoParse() {
        QFETCH(QByteArray, input);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        DictionaryModelBaseInfo model;
        // parse returns true for every row, also when the root is a text, an array or null.
        // Mistyped input shows in the fields and not in the return value.
        QVERIFY(model.parse(json(input.constData())));
        // The fetched column named field hides the helper function, so the helper is called with
        // its global scope in front.
        QCOMPARE(field == QLatin1String("changed") ? changedFields(model) : ::field(model, field), expected);
    }

    void symbolPronunciations_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected"); // en am other ch, then the two valid URLs
        // The four digits stand for British, American, other and Chinese pronunciation. Behind the
        // bars follow the British and the American address that would be played.
        QTest::newRow("nothing") << QByteArray("{}") << "0000||";
        // The general recording alone makes the "other" pronunciation valid and serves as the
        // address for British and American alike, hence t twice.
        QTest::newRow("tts only") << QByteArray(R"({"ph_tts_mp3":"t"})") << "0010|t|t";
        QTest::newRow("other text only") << QByteArray(R"({"ph_other":"o"})") << "0010||";
        // As soon as a British or American text or address exists, "other" is off, even with a
        // general recording present. The recording still fills in for an address that is missing:
        // t for both here, and t beside the American a in the next row.
        QTest::newRow("british text") << QByteArray(R"({"ph_en":"e","ph_tts_mp3":"t"})") << "1000|t|t";
        QTest::newRow("american url") << QByteArray(R"({"ph_am_mp3":"a","ph_tts_mp3":"t"})") << "0100|t|a";
        QTest::newRow("both urls") << QByteArray(R"({"ph_en_mp3":"e","ph_am_mp3":"a"})") << "1100|e|a";
        QTest::newRow("chinese url") << QByteArray(R"({"symbol_mp3":"c"})") << "0001||";
    }
    void symbolPronunciations() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        DictionarySubModelSymbol symbol;
        QVERIFY(symbol.parse(json(input.constData())));
        // The booleans are turned into int so that each one prints as a single digit 0 or 1.
        const QString flags = QStringLiteral("%1%2%3%4")
                                  .arg(int(symbol.isEnPronValid()))
                                  .arg(int(symbol.isAmPronValid()))
                                  .arg(int(symbol.isOtherPronValid()))
                                  .arg(int(symbol.isChPronValid()));
        QCOMPARE(flags + QLatin1Char('|') + symbol.validPronounciationEnUrl() + QLatin1Char('|') +
                     symbol.validPronounciationAmUrl(),
                 expected);
    }

    void wordRouteChecks_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("failedCheck"); // empty: answered
        // The address is built once, when the table is filled, so its timestamp must still be
        // accepted when the last row runs.
        const QString good = signedWordUrl();
        const QByteArray form = "application/x-www-form-urlencoded";
        // replace works in place, so a copy is changed and good stays valid for the next row. A
        // pattern that matches nothing returns the valid address, and the row then fails because
        // the request is answered.
        auto changed = [&good](const QString& pattern, const QString& to) {
            return QString(good).replace(QRegularExpression(pattern), to);
        };
        // For rows where method, body and content type are right and the address alone is at
        // fault. An empty last argument means that the request is to be answered.
        auto post = [&form](const char* name, const QString& url, const char* failedCheck) {
            QTest::newRow(name) << url << QByteArray("POST") << QByteArray() << form
                                << QByteArray(failedCheck);
        };
        post("valid", good, "");
        QTest::newRow("get") << good << QByteArray("GET") << QByteArray() << form << QByteArray("method");
        QTest::newRow("body") << good << QByteArray("POST") << QByteArray("word=hello") << form
                              << QByteArray("empty body");
        QTest::newRow("content type") << good << QByteArray("POST") << QByteArray()
                                      << QByteArray("text/plain") << QByteArray("content type");
        post("no word", changed("&word=hello", ""), "parameter count");
        // The raw ampersand ends the word and makes T a parameter of its own, so the number of
        // parameters is wrong before the word is looked at.
        post("unescaped ampersand", changed("word=hello", "word=AT&T"), "parameter count");
        // The same parameters in another order are refused; the check names the first one found
        // out of place.
        post("order", changed("&c=word&m=index", "&m=index&c=word"), "parameter order: c");
        post("client", changed("client=5", "client=6"), "parameter client");
        post("version", changed("v=1\\.0", "v=2.0"), "parameter v");
        post("hdid", changed("hdid=Hdid", "hdid=x"), "parameter hdid");
        post("uuid", changed("uuid=[^&]*", "uuid=nope"), "parameter uuid");
        // Signed anew for the old time. Changing the timestamp in good instead would leave a
        // signature that belongs to another time.
        post("old timestamp, signed", signedWordUrl(QStringLiteral("1000000000")), "parameter timestamp");
        post("sign", changed("sign=[^&]*", "sign=0123456789abcdef"), "sign");
        // The list is a valid-looking one but neither of the two that the lookup sends.
        post("list", changed("list=1", "list=1,2"), "list");
        post("unescaped apostrophe", changed("word=hello", "word=it's"), "word");
        // %FF is correct percent-encoding, but the byte cannot occur in UTF-8.
        post("not UTF-8", changed("word=hello", "word=%FF"), "word");
    }
    void wordRouteChecks() {
        QFETCH(QString, url);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, failedCheck);
        // The get helper takes neither a body nor a content type, so these columns have no effect
        // in the GET row.
        const auto reply =
            method == "GET" ? StandInFixture::get(url) : StandInFixture::post(url, body, contentType);
        if (failedCheck.isEmpty()) {
            QCOMPARE(reply.status, 200);
            QVERIFY(reply.body.contains("\"status\":1"));
        } else {
            QCOMPARE(reply.status, 400);
            // The whole body is compared, so a request refused by a different check than the one
            // named in the row fails the test.
            QCOMPARE(reply.body, "failed check: " + failedCheck);
        }
    }

    void requestPassesChecks_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("useLowerWord");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("sent");   // the word as it travels in the query
        QTest::addColumn<int>("translateType"); // 1 for a word the stand-in knows, 3 for one it does not
        // The word arrives as UTF-8 and is turned into a QString here, while sent stays as raw
        // bytes, because it is compared with the request target as it went over the wire.
        auto row = [](const char* name, const char* word, bool lower, int flag, const QString& list,
                      const char* sent, int translateType) {
            QTest::newRow(name) << QString::fromUtf8(word) << lower << flag << list << QByteArray(sent)
                                << translateType;
        };
        // The flags 0 and 6 ask for the full list, 1 and 5 for the single entry "1". These rows
        // hold the word fixed, so the flag alone makes the difference.
        row("flag 0", "hello", false, 0, kFullList, "hello", 1);
        row("flag 1", "hello", false, 1, "1", "hello", 1);
        row("flag 5", "hello", false, 5, "1", "hello", 1);
        row("flag 6", "hello", false, 6, kFullList, "hello", 1);
        // The word is lower-cased before it is encoded, and a space travels as a plus sign.
        row("lower-cased, two words", "Good Morning", true, 0, kFullList, "good+morning", 1);
        // The service matches words in any letter case.
        row("as typed, two words", "Good Morning", false, 0, kFullList, "Good+Morning", 1);
        // Unescaped, the ampersand would split the query, as a row of wordRouteChecks shows; %26
        // keeps the word whole.
        row("ampersand", "AT&T", false, 0, kFullList, "AT%26T", 1);
        row("lower-cased ampersand", "AT&T", true, 0, kFullList, "at%26t", 1);
        row("unknown word", "Good Mornin", false, 0, kFullList, "Good+Mornin", 3);
        // Since + stands for a space, a real plus sign has to travel as %2B, or the server would
        // read the word as C followed by two spaces.
        row("plus signs", "C++", false, 5, "1", "C%2B%2B", 1);
        // Each of the two characters takes three bytes in UTF-8, which gives six escapes.
        row("chinese", "你好", false, 0, kFullList, "%E4%BD%A0%E5%A5%BD", 1);
        row("empty word", "", false, 0, kFullList, "", 3);
    }
    void requestPassesChecks() {
        QFETCH(QString, word);
        QFETCH(bool, useLowerWord);
        QFETCH(int, flag);
        QFETCH(QString, list);
        QFETCH(QByteArray, sent);
        QFETCH(int, translateType);
        // Collects the messages of the lookup's logging category. The log must exist before the
        // fetch, since the Oxford message is looked for in what it recorded.
        MessageLog log({QStringLiteral("lexorin.lookup")});
        LookupRecorder lookup;
        // Drops earlier requests, so that the count of 1 below speaks of this lookup.
        m_server->clearRequests();
        m_model->fetchMeaningByWord(word, useLowerWord, 0, flag);
        QVERIFY(lookup.waitForOutcomes());
        QCOMPARE(lookup.failed.count(), 0); // a failed check answers 400, a network failure
        QCOMPARE(lookup.local.count(), 1);
        // The local signal carries the word as typed, not the lower-cased form that is sent to the
        // server.
        QCOMPARE(lookup.local.at(0).at(0).toString(), word);
        QCOMPARE(lookup.local.at(0).at(2).toInt(), flag);
        QCOMPARE(lookup.online.at(0).at(0).toString(), word);
        QCOMPARE(lookup.online.at(0).at(2).toInt(), flag);
        // Flag 5 is the one value here for which no offline Oxford query is started.
        QCOMPARE(log.contains(QStringLiteral("start query oxford")), flag != 5);

        const auto requests = m_server->requestsTo(kDictPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().param(QStringLiteral("list")), list);
        // The word is the last parameter, so comparing the end of the raw target checks its
        // escaping; param() is used above for the list, where escaping is not the point.
        QVERIFY(requests.first().target.endsWith("&word=" + sent));
        const auto result = lookup.onlineResult();
        QCOMPARE(result.size(), 1);
        const auto baseInfo = baseInfoOf(result);
        QVERIFY(baseInfo);
        // The model keeps the word as the user typed it: "Good Morning" stays so even when
        // "good+morning" was sent and useLowerWord is set.
        QCOMPARE(baseInfo->word(), word);
        QCOMPARE(baseInfo->useLowerWord(), useLowerWord);
        QCOMPARE(baseInfo->translateType(), translateType);
    }

    void answerAsksForOfflineOxford() {
        MessageLog log({QStringLiteral("lexorin.lookup")});
        LookupRecorder lookup;
        m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 0);
        QVERIFY(lookup.waitForOutcomes());
        QVERIFY(log.contains(QStringLiteral("query offline oxford instead of online json")));
        // No offline Oxford entry for the word: only the base information.
        QCOMPARE(lookup.onlineResult().size(), 1);
        const auto baseInfo = baseInfoOf(lookup.onlineResult());
        // One arg() call replaces all three %1, so the address of the server, which is not known
        // beforehand, is given once.
        QCOMPARE(
            field(*baseInfo, QStringLiteral("symbols")),
            QStringLiteral("[en=həˈləʊ am=həˈloʊ enUrl=%1/voice/en/hello.mp3 amUrl=%1/voice/am/hello.mp3 "
                           "tts=%1/voice/tts/hello.mp3 parts=(int.:喂|哈罗|你好)(n.:招呼|问候)]")
                .arg(m_server->baseUrl()));
        QCOMPARE(field(*baseInfo, QStringLiteral("errWords")), QStringLiteral("[hallo/int./喂|嘿]"));
    }

    // A test that failed midway may leave its lookup running: its answer must not reach the next one.
    void cleanup() {
        // Aborting here and not at the start of the next case means that the failure signal comes
        // while no new recorder is listening yet.
        m_model->abortReply();
        // Handles events that are already queued before the next case begins.
        QCoreApplication::processEvents();
    }

    void localAnswerComesFirst() {
        // A reply left over from before would falsify the count taken inside the local signal.
        QCOMPARE(liveReplies(), 0);
        LookupRecorder lookup;
        QStringList order;
        // A value that no count can have, so a local signal that did not come is told from one
        // that found no replies.
        int repliesAtLocal = -1;
        // The connections end with this function, also when a comparison below fails.
        QObject context;
        connect(m_model, &DictionaryModel::localMeaningFetched, &context, [&] {
            order << QStringLiteral("local");
            // Counted directly and not through liveReplies, which would carry out pending
            // deletions in the middle of the signal.
            repliesAtLocal = m_model->networkManager()->findChildren<QNetworkReply*>().size();
        });
        connect(m_model, &DictionaryModel::onlineMeaningFetched, &context,
                [&] { order << QStringLiteral("online"); });
        m_model->fetchMeaningByWord(QStringLiteral("hello"), true, 0, 0);
        // Checked without running the event loop first: the local signal must have been sent
        // before fetchMeaningByWord returned.
        QCOMPARE(order, QStringList{QStringLiteral("local")});
        // No reply existed when the local signal came, so the online request is made after it. A
        // slot that starts another lookup would otherwise meet a request already under way.
        QCOMPARE(repliesAtLocal, 0);
        QVERIFY(lookup.waitForOutcomes());
        QCOMPARE(order, (QStringList{QStringLiteral("local"), QStringLiteral("online")}));
    }

    void secondLookupFailsTheFirst() {
        LookupRecorder lookup;
        holdNextLookupOf(kHeldWord);
        m_model->fetchMeaningByWord(kHeldWord, false, 0, 0);
        // Waits until the first request is really parked at the server. Without this the second
        // lookup might start first, and the case would not test an answer that is under way.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kDictPath), 1, kWaitMs);
        m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 5);
        // Two outcomes are due: the failure of the first lookup and the answer to the second. The
        // server still holds the first answer at this point.
        QVERIFY(lookup.waitForOutcomes(2));
        // Now the overtaken answer may go out. The lookup sent after it gives it time to arrive
        // and do harm if the model still listened to it.
        QVERIFY(m_server->release(kDictPath));
        QVERIFY(answerAfterwards(lookup));
        QCOMPARE(lookup.failed.count(), 1);
        QCOMPARE(lookup.failed.at(0).at(0).toString(), kHeldWord);
        // The code -1 marks failures of the transfer, including an abort, as opposed to codes
        // taken from the server's answer.
        QCOMPARE(lookup.failed.at(0).at(1).toInt(), -1);
        // One for flag 5 and one for the closing lookup. A third would be the late answer to the
        // first word.
        QCOMPARE(lookup.online.count(), 2);
        QCOMPARE(lookup.online.at(0).at(0).toString(), QStringLiteral("hello"));
        QCOMPARE(lookup.online.at(0).at(2).toInt(), 5);
        QCOMPARE(lookup.online.at(1).at(2).toInt(), kAfterwardsFlag);
    }

    void abortReply() {
        LookupRecorder lookup;
        holdNextLookupOf(kHeldWord);
        m_model->fetchMeaningByWord(kHeldWord, false, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kDictPath), 1, kWaitMs);
        // The request is known to be parked, so the abort meets a lookup that has been sent but
        // not answered.
        m_model->abortReply();
        QVERIFY(lookup.waitForOutcomes());
        QCOMPARE(lookup.failed.at(0).at(0).toString(), kHeldWord);
        QCOMPARE(lookup.failed.at(0).at(1).toInt(), -1);
        // Nothing is pending any more: a second abort and a late answer change nothing.
        m_model->abortReply();
        QVERIFY(m_server->release(kDictPath));
        QVERIFY(answerAfterwards(lookup));
        QCOMPARE(lookup.failed.count(), 1);
        // The one online signal belongs to the closing lookup, as its flag shows in the next line;
        // the released answer has produced none.
        QCOMPARE(lookup.online.count(), 1);
        QCOMPARE(lookup.online.at(0).at(2).toInt(), kAfterwardsFlag);
    }

    void abortAfterAnswerDoesNothing() {
        LookupRecorder lookup;
        m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 0);
        QVERIFY(lookup.waitForOutcomes());
        // Also shows that the abort below has no reply left to act on.
        QCOMPARE(liveReplies(), 0); // the finished reply is gone
        m_model->abortReply();
        QCOMPARE(lookup.failed.count(), 0);
    }

    void answerOutcomes_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("shown");
        // Compared for rows that are not shown. -1 stands for a failed transfer and for an answer
        // over the size limit; the other codes go with an answer that arrived but was not
        // accepted.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text"); // for code -1: a part of the text
        QTest::newRow("error 7") << "fault-error-7" << false << 7 << "sign expired";
        QTest::newRow("no status") << "fault-no-status" << false << 3 << "no status given";
        QTest::newRow("status text") << "fault-status-text" << false << 0 << "";
        // Judging by these rows, the status is read like the translate type in baseInfoParse: true
        // counts as 1 and 1.7 is cut to 1, so both answers are shown. A text or an array is not
        // accepted.
        QTest::newRow("status true") << "fault-status-true" << true << 0 << "";
        QTest::newRow("status 1.7") << "fault-status-real" << true << 0 << "";
        QTest::newRow("status past int") << "fault-status-huge" << false << 2 << "too big";
        QTest::newRow("status array") << "fault-status-array" << false << 2 << "listed";
        QTest::newRow("error code text, message array") << "fault-error-mistyped" << false << 0 << "";
        QTest::newRow("error code real, message number") << "fault-error-real" << false << 7 << "12";
        QTest::newRow("root array") << "fault-root-array" << false << 0 << "";
        QTest::newRow("message text") << "fault-message-text" << false << 0 << "";
        QTest::newRow("message null") << "fault-message-null" << true << 0 << "";
        QTest::newRow("base info text") << "fault-baseinfo-text" << true << 0 << "";
        QTest::newRow("not JSON") << "fault-not-json" << false << 0 << "";
        QTest::newRow("empty") << "fault-empty" << false << 0 << "";
        QTest::newRow("cut JSON") << "fault-cut" << false << 0 << "";
        QTest::newRow("text after NUL") << "fault-nul" << true << 0 << "";
        QTest::newRow("2000 nested arrays") << "fault-deep" << false << 0 << "";
        QTest::newRow("cut transfer") << "fault-transfer-cut" << false << -1 << "";
        QTest::newRow("HTTP 500") << "fault-http-500" << false << -1 << "Internal Server Error";
        QTest::newRow("delayed") << "fault-delayed" << true << 0 << "";
        // The limit is 524288 bytes, 512 KiB. The rows reach it in different ways, with the length
        // announced or chunk by chunk, so both the announced length and the bytes received have to
        // be watched.
        QTest::newRow("over 16 MiB, declared") << "fault-oversized" << false << -1 << "larger than 524288";
        QTest::newRow("over 16 MiB, chunked")
            << "fault-oversized-chunked" << false << -1 << "larger than 524288";
        QTest::newRow("1 MiB, whole") << "fault-oversized-1mib" << false << -1 << "larger than 524288";
        QTest::newRow("endless, chunked") << "fault-endless" << false << -1 << "larger than 524288";
        // The limit itself is still allowed; refusal starts one byte later, as the next row shows.
        QTest::newRow("exactly the cap") << "fault-at-cap" << true << 0 << "";
        // No time-out would end it: only the announced length can.
        QTest::newRow("one past the cap announced, then nothing")
            << "fault-past-cap" << false << -1 << "larger than 524288";
    }
    void answerOutcomes() {
        QFETCH(QString, word);
        QFETCH(bool, shown);
        QFETCH(int, code);
        QFETCH(QString, text);
        LookupRecorder lookup;
        m_model->fetchMeaningByWord(word, false, 0, 0);
        QVERIFY(lookup.waitForOutcomes());
        // Accepted answers are checked for the word and a base-information entry; code and text
        // apply to failures, so the slot ends here.
        if (shown) {
            QCOMPARE(lookup.failed.count(), 0);
            QCOMPARE(lookup.online.at(0).at(0).toString(), word);
            QVERIFY(baseInfoOf(lookup.onlineResult()));
            return;
        }
        // A lookup ends in one way: a refused answer must not have sent an online signal as well.
        QCOMPARE(lookup.online.count(), 0);
        QCOMPARE(lookup.failed.at(0).at(0).toString(), word);
        QCOMPARE(lookup.failed.at(0).at(1).toInt(), code);
        // For failed transfers the message holds wording from the network layer, so a part of it
        // is looked for. For the other codes the text is compared whole.
        if (code == -1)
            QVERIFY2(lookup.failed.at(0).at(2).toString().contains(text),
                     qPrintable(lookup.failed.at(0).at(2).toString()));
        else
            QCOMPARE(lookup.failed.at(0).at(2).toString(), text);
    }

    // An answer refused at the cap is let go while it arrives: the reply is gone and the
    // connection closed, so nothing more flows in.
    void answersPastTheCapAreLetGo_data() {
        // Three ways to pass the limit: data that does not stop, a large announced length, and an
        // announced length just one byte over.
        QTest::addColumn<QString>("word");
        QTest::newRow("endless") << "fault-endless";
        QTest::newRow("4 GiB announced") << "fault-oversized";
        QTest::newRow("one past the cap announced") << "fault-past-cap";
    }
    void answersPastTheCapAreLetGo() {
        QFETCH(QString, word);
        LookupRecorder lookup;
        m_model->fetchMeaningByWord(word, false, 0, 0);
        QVERIFY(lookup.waitForOutcomes());
        QCOMPARE(lookup.failed.count(), 1);
        // The failure is signalled first and the reply is deleted later, so this is polled and not
        // checked once.
        QTRY_COMPARE_WITH_TIMEOUT(liveReplies(), 0, kWaitMs);
        const QList<StandInRequest> asked = m_server->requestsTo(kDictPath);
        // Makes sure that the last request on record is the one of this row before the server is
        // asked about it. The empty check has to come first, since last() needs an element.
        QVERIFY(!asked.isEmpty() && asked.last().param(QStringLiteral("word")) == word);
        // The server learns of the closed connection some time after the client has closed it,
        // hence the wait. Without the closing, an endless answer would go on using the connection.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(asked.last()), kWaitMs);
    }

    void mistypedBaseInfoOverTheWire() {
        LookupRecorder lookup;
        // The lower-word argument is true here, and the last line of the table expects it in the
        // model as 1, next to the fields that come from the answer.
        m_model->fetchMeaningByWord(QStringLiteral("fault-mistyped-baseinfo"), true, 0, 0);
        QVERIFY(lookup.waitForOutcomes());
        QCOMPARE(lookup.failed.count(), 0);
        const auto baseInfo = baseInfoOf(lookup.onlineResult());
        QVERIFY(baseInfo);
        // The same mistyped values as in several rows of baseInfoParse, now all in one answer that
        // passes through network, envelope and parser. One bad field must not stop the others from
        // being read.
        const QPair<const char*, QString> expected[] = {
            {"translateType", "0"},
            {"sourceLanguage", "0"},
            {"frequence", "0"},
            {"forms", "/|ran|7||///////////"},
            {"difficulty", "1,4,1,0"},
            {"translateMsg", ""},
            {"translateResult", ""},
            {"suggestion", "|mice|||8"},
            {"symbols", "[][am=maʊs][parts=(:)(:)(v.:捕鼠|觅)]"},
            {"errWords", "[//][//][moose/n./驼鹿|麋][mousse//]"},
            {"useLowerWord", "1"},
        };
        for (const auto& pair : expected)
            QCOMPARE(field(*baseInfo, QLatin1String(pair.first)), pair.second);
    }

    // Shows that finished and aborted replies are deleted and do not pile up under the network
    // manager during a long session.
    void liveRepliesStayFlat() {
        LookupRecorder lookup;
        int afterTen = -1;
        for (int i = 1; i <= 100; ++i) {
            m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 5);
            // Waits for i outcomes in total, so the lookups run strictly one after the other and
            // none aborts its forerunner.
            QVERIFY(lookup.waitForOutcomes(i));
            if (i == 10)
                afterTen = liveReplies();
        }
        // Two samples, after 10 and after 100 lookups, both zero: the number of replies does not
        // grow with use.
        QCOMPARE(afterTen, 0);
        QCOMPARE(liveReplies(), 0);
        QCOMPARE(lookup.online.count(), 100);

        // Lookups that overtake each other: each aborts the one before.
        LookupRecorder burst;
        // The loop does not return to the event loop, so no answer can come in between. 99 lookups
        // are overtaken and fail, and the last one is answered, which makes the 100 outcomes
        // awaited below.
        for (int i = 0; i < 100; ++i)
            m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 5);
        QVERIFY(burst.waitForOutcomes(100));
        QCOMPARE(burst.failed.count(), 99);
        QCOMPARE(burst.online.count(), 1);
        QCOMPARE(liveReplies(), 0);
    }

    void onlyOfflineLookup() {
        // The offline lookup has a signal of its own, which LookupRecorder does not watch.
        QSignalSpy onlyLocal(m_model, &DictionaryModel::onlyLocalMeaningFetched);
        LookupRecorder lookup;
        // After this, the hit count below includes just what this case sends.
        m_server->clearRequests();
        m_model->fetchOnlyOfflineMeaningByWord(QStringLiteral("Hello"), true);
        QCOMPARE(onlyLocal.count(), 1); // emitted before it returned
        QCOMPARE(onlyLocal.at(0).at(0).toString(), QStringLiteral("Hello"));
        QCOMPARE(onlyLocal.at(0).at(1).value<DictionaryVector>().size(), 0);
        QVERIFY(answerAfterwards(lookup));
        // The one request is that of the closing lookup. An offline lookup that went online after
        // all would make it 2.
        QCOMPARE(m_server->hitCount(kDictPath), 1);
        // This local signal comes from the closing lookup too: the offline lookup sends
        // onlyLocalMeaningFetched and not localMeaningFetched.
        QCOMPARE(lookup.local.count(), 1);
        QCOMPARE(lookup.online.count(), 1);
        QCOMPARE(lookup.online.at(0).at(2).toInt(), kAfterwardsFlag);
        QCOMPARE(lookup.failed.count(), 0);
    }

    void typingDecidesHowAPendingAnswerIsRead() {
        LookupRecorder lookup;
        holdNextLookupOf(kHeldWord);
        m_model->fetchMeaningByWord(kHeldWord, false, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(kDictPath), 1, kWaitMs);
        // Typing "pati" starts an offline lookup that sets the lower-word choice to true, while
        // the online lookup of "patience" was sent with false and still waits for its answer.
        m_model->fetchOnlyOfflineMeaningByWord(kHeldWord.left(4), true);
        QVERIFY(m_server->release(kDictPath));
        QVERIFY(lookup.waitForOutcomes());
        const auto baseInfo = baseInfoOf(lookup.onlineResult());
        QVERIFY(baseInfo);
        // The answer is read with the choice in force when it arrives, so the later true wins over
        // the false it was sent with. The word is not replaced in this way: it stays the one that
        // was asked for.
        QCOMPARE(baseInfo->useLowerWord(), true);
        QCOMPARE(baseInfo->word(), kHeldWord);
    }

    void offlineQueriesWithoutDictionaries() {
        // Without installed dictionaries every offline question has an empty answer.
        QVERIFY(m_model->queryBaseInfoOffline(QStringLiteral("hello")).isNull());
        QVERIFY(m_model->queryBaseAndPronInfoOffline(QStringLiteral("hello")).isEmpty());
        QVERIFY(m_model->queryOffline(QStringLiteral("hello"), 0).isEmpty());
    }

    void oxfordStatistics_data() {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("counts"); // meaning, scenario, sentence, usage after the call
        // What the counts are after the reset in oxfordStatistics; rows with this value expect the
        // call to leave them alone or to find nothing to count.
        const QString untouched = QStringLiteral("0,0,0,0");
        // Wraps a fragment in the message object, so a row shows just the part it varies. Rows
        // about the outer levels write their whole root instead.
        auto stat = [](const char* name, const char* stat, bool exists, const QString& counts) {
            QTest::newRow(name) << R"({"message":{"oxford_stat":)" + QByteArray(stat) + "}}" << exists
                                << counts;
        };
        QTest::newRow("no message") << QByteArray(R"({"status":1})") << false << untouched;
        QTest::newRow("root array") << QByteArray(R"([{"message":{"oxford_stat":{"phrase":1}}}])") << false
                                    << untouched;
        stat("stat text", R"("1")", false, untouched);
        stat("no phrase", "{}", false, untouched);
        stat("phrase text", R"({"phrase":"1"})", false, untouched);
        // Unlike the translate type and the status, a phrase of true does not count as 1.
        stat("phrase true", R"({"phrase":true})", false, untouched);
        // A phrase of 1 settles the question by itself: no statistics are needed, and the counts
        // are not touched.
        stat("phrase 1", R"({"phrase":1})", true, untouched);
        // Cut to a whole number, 1.9 counts as 1. 2 in the next row is neither 0 nor 1 and means
        // that no entry exists.
        stat("phrase 1.9", R"({"phrase":1.9})", true, untouched);
        stat("phrase 2", R"({"phrase":2})", false, untouched);
        stat("phrase huge", R"({"phrase":1e300})", false, untouched);
        // With a phrase of 0 the statistics decide. If they are missing or not an object, the
        // answer is false.
        stat("phrase 0, no statistics", R"({"phrase":0})", false, untouched);
        stat("phrase 0, statistics text", R"({"phrase":0,"statistics":"many"})", false, untouched);
        // At least one count has to be above zero, and a number written as text does not count, so
        // usage "4" does not help.
        stat("phrase 0, all zero", R"({"phrase":0,"statistics":{"meaning":0,"usage":"4"}})", false,
             untouched);
        // -0.5 is cut to 0, so the statistics are read: 3 stays, 1.5 becomes 1, 2.7 becomes 2, and
        // 1e300 is beyond int and becomes 0. Since not all are zero, the entry exists.
        stat("phrase -0.5: counts truncated, one past int as 0",
             R"({"phrase":-0.5,"statistics":{"meaning":3,"scenario":1.5,"sentence":2.7,"usage":1e300}})",
             true, "3,1,2,0");
    }
    void oxfordStatistics() {
        QFETCH(QByteArray, root);
        QFETCH(bool, exists);
        QFETCH(QString, counts);
        // The counts live in the shared model and would carry over from the row before. A phrase
        // of 0 with empty statistics sets them to zero first.
        m_model->isOxfordExistent(json(R"({"message":{"oxford_stat":{"phrase":0,"statistics":{}}}})"));
        QCOMPARE(m_model->isOxfordExistent(json(root.constData())), exists);
        // A reference into the model, so the counts read below are those left by the call just
        // made.
        const OxfordDictionaryStatistics& stats = m_model->oxfordStatistics();
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(stats.meaning())
                     .arg(stats.scenario())
                     .arg(stats.sentence())
                     .arg(stats.usage()),
                 counts);
    }

private:
    // The hold is tied to the word, so a lookup of "hello" gets through while the held one is
    // parked. It must be set before the fetch it is meant for.
    void holdNextLookupOf(const QString& word) { m_server->hold(kDictPath, StandInRoutes::wordIs(word), 1); }
    // A lookup sent after the case's own requests: once its answer is taken, a late answer
    // to an earlier request, or one sent that should not have been, has arrived too.
    static constexpr int kAfterwardsFlag = 9;
    // Call this when the case's own outcomes have come in. A lookup still pending would be aborted
    // by the fetch below, and its failure would already count as the outcome waited for.
    bool answerAfterwards(LookupRecorder& lookup) {
        // waitForOutcomes works with totals, so the number reached so far is the base for one
        // more.
        const int before = lookup.online.count() + lookup.failed.count();
        m_model->fetchMeaningByWord(QStringLiteral("hello"), false, 0, kAfterwardsFlag);
        return lookup.waitForOutcomes(before + 1);
    }

    // Both pointers are set in initTestCase and are not deleted by this class.
    StandInServer* m_server = nullptr;
    DictionaryModel* m_model = nullptr;
};

// Must stay together with the moc include below it: the slots are found through the meta-object
// code which that include brings in.
LEXORIN_TEST_MAIN(TestDictionary)
#include "tst_dictionary.moc"
