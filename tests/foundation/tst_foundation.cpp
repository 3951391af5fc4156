/*
 * Checks the foundation layer from the outside: string and URL tables, JSON accessors, request
 * URLs and their signatures, storage folders, bounded reads, network answers, image decoding and
 * the settings file. Qt Test runs the private slots of one object in order, and a slot whose name
 * ends in _data fills the rows that the slot of the same name then fetches one at a time. The
 * slots are not isolated from each other: they share the process environment, the shared table
 * object, the kept base URLs and one local server. Tests that change these undo the change through
 * a scope guard or by hand, except that the settings tests leave the configuration folder wherever
 * the last of them pointed it. The last settings test also starts a second program that inherits
 * this environment.
 */
#include "foundation/FileAccess.h"
#include "foundation/GlobalVariables.h"
#include "foundation/ImageDecode.h"
#include "foundation/JsonText.h"
#include "foundation/KeptUrl.h"
#include "foundation/ReplyReader.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextCodec>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Utilities* util() {
    return Utilities::getSharedUtilities();
}

// Sets or unsets an environment variable for one scope.
class EnvGuard {
public:
    // A null value removes the variable, while a pointer to an empty array sets it to empty text.
    // The two cases differ for the code under test, so they must not be merged. The value is only
    // read here and need not outlive the constructor.
    EnvGuard(const char* name, const QByteArray* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        // Read before the variable is changed below; afterwards the earlier value would be gone.
        m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvGuard() {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // the flag, not the old value, decides between setting and unsetting.
        if (m_had)
            qputenv(m_name.constData(), m_old);
        else
            qunsetenv(m_name.constData());
    }

private:
    const QByteArray m_name; // a copy: callers may pass the data of a temporary
    bool m_had;
    QByteArray m_old;
};

// The limit in bytes for the reader tests. It is a multiple of 32 so that the trickled answer
// splits into equal pieces of 128 bytes.
constexpr int kReaderCap = 4096;
// Only a bound for a hang: on a busy machine an answer takes seconds.
constexpr int kPatientMs = 60000;

// Builds arrays inside each other: a depth of 2 gives [[]]. The text is well-formed at any depth,
// so when a parser refuses it, the nesting is the reason and not a syntax error.
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

using TestFiles::readFile;
using TestFiles::writeFile;

// Points the configuration folder at a fresh folder for one simulated installation.
QString freshConfigHome(const QString& name) {
    // Returns the path where a config object will keep its file, but does not make the program's
    // own folder below the new home. A test that plants a file first has to call mkpath for it.
    const QString home = TestEnvironment::makeFolder(QStringLiteral("config-") + name);
    // This is not undone afterwards. A later test that creates a config has to call this function
    // again, or it works in the folder of the test before it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    return home + QStringLiteral("/com.marrowby.lexorin/config.json");
}

// A body that records the largest piece it was asked for.
class WatchedBody : public QIODevice {
public:
    // Opened unbuffered so that each read reaches readData with the size the caller asked for.
    // With buffering, QIODevice would ask in chunks of its own and largestAsk would measure those
    // instead.
    explicit WatchedBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(ReadOnly | Unbuffered); }
    // A sequential device, like a network reply, cannot be seeked and has no fixed length to learn
    // beforehand, so the reader has to go on until nothing more comes.
    bool isSequential() const override { return true; }
    qint64 largestAsk = 0;

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        // Records the size requested, not the size delivered: a reader that sets aside its whole
        // cap for a tiny body is caught although it receives only a few bytes.
        largestAsk = qMax(largestAsk, maxlen);
        // Limits the copy to what is left. With 100 bytes and requests of 64, the calls deliver
        // 64, then 36, then 0, and m_at stops at 100.
        const qint64 n = qMin(maxlen, qint64(m_bytes.size()) - m_at);
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// The file a path names now: a replacement by rename gives the path another one.
quint64 fileIdentity(const QString& path) {
    // Uses the inode number, which changes when a new file is renamed over the path but not when a
    // file is rewritten in place. A path that cannot be examined gives 0, so the first appearance
    // of a file counts as a change too.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

// Drops the success flag on purpose: parseJsonText leaves the root null on failure, so callers can
// tell a bad document by checking isNull or isObject.
Json::Value parsed(const QByteArray& text) {
    Json::Value root;
    parseJsonText(text, root);
    return root;
}

// A GIF of red frames placed on a screen. Each pixel is a literal code after a clear code,
// so no code table is built; one 1 x 1 frame makes the classic 43-byte GIF.
QByteArray redGif(const QSize& screen, const QList<QRect>& frames) {
    // The size can be checked by hand for one 1 x 1 frame: 6 bytes of signature, 4 of screen size,
    // 9 of fixed header and colours, 23 for the frame and 1 closing byte make 43. Screen and
    // frames are written as given, without checking that the frames fit, because the decoder tests
    // need files that contradict themselves.
    QByteArray gif("GIF89a");
    const auto le16 = [&gif](int value) {
        // GIF stores numbers with the low byte first: 10000 is 0x2710 and is written as 0x10,
        // 0x27.
        gif += char(value & 0xff);
        gif += char(value >> 8 & 0xff);
    };
    le16(screen.width());
    le16(screen.height());
    // The explicit length is needed because the bytes contain NULs; without it the array would end
    // at the first one. The same holds for the two other literals below.
    gif += QByteArray("\x80\x00\x00\xff\x00\x00\x00\x00\x00", 9); // two colours: red, black
    for (const QRect& frame : frames) {
        gif += QByteArray("\x21\xf9\x04\x00\x00\x00\x00\x00,", 9);
        for (const int value : {frame.x(), frame.y(), frame.width(), frame.height()})
            le16(value);
        gif += QByteArray("\x00\x02", 2);
        QByteArray codes;
        quint32 bits = 0;
        int count = 0;
        // Packs 3-bit codes starting from the lowest bit and hands over a byte as soon as 8 bits
        // are there. For one pixel the codes 4, 0, 5 make 4 + (5 << 6) = 324 = 0x144, which comes
        // out as 0x44 with one bit left over.
        const auto put = [&](quint32 code) {
            bits |= code << count;
            for (count += 3; count >= 8; count -= 8, bits >>= 8)
                codes += char(bits & 0xff);
        };
        // The clear code 4 before each pixel resets the decoder's table, so the codes stay 3 bits
        // wide however large the frame is. Without it the width would have to grow along with the
        // table.
        for (int pixel = 0; pixel < frame.width() * frame.height(); ++pixel) {
            put(4);
            put(0);
        }
        put(5);
        // Writes the bits that did not fill a byte, padded with zeros. In the one-pixel example
        // this is the last byte, 0x01.
        if (count > 0)
            codes += char(bits);
        // Image data is stored in blocks of at most 255 bytes, each after a byte with its length.
        // A 3 x 2 frame needs 13 codes, or 39 bits, and so a single block of 5 bytes.
        for (int at = 0; at < codes.size(); at += 255)
            gif += char(qMin(255, codes.size() - at)) + codes.mid(at, 255);
        // A block of length zero ends the frame's data; the next frame or the closing byte follows
        // directly.
        gif += '\0';
    }
    return gif + ';';
}
} // namespace

// Slots run in the order they are written here, which matters where one leaves something behind
// for the next. A failed check returns from its slot at once, so the lines after it in that slot
// do not run.
class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    // --- tables ---
    void sharedTables() {
        Resource* r = Resource::getSharedResource();
        QCOMPARE(r->getString(QStringLiteral("dictionary_name_oxford")), QStringLiteral("牛津词典"));
        // Keys are case-sensitive, and an unknown key gives empty text instead of an error or the
        // key itself.
        QCOMPARE(r->getString(QStringLiteral("Dictionary_name_oxford")), QString());
        QCOMPARE(r->getString(QStringLiteral("no_such_key")), QString());
        QCOMPARE(r->getUrl(QStringLiteral("dict_pc_ovadi")),
                 QStringLiteral("http://127.0.0.1:18613/dict/index.php"));
        // The stored text carries a place marker that callers fill with arg(), so a translation
        // without the marker would lose the pronunciation.
        QCOMPARE(r->getString(QStringLiteral("pronounciation_en")).arg(QStringLiteral("x")),
                 QStringLiteral("英[x]"));
        QCOMPARE(r->stringFromResourceFile(QStringLiteral(":/global/missing.qss")), QString());
        QVERIFY(r->stringFromResourceFile(QStringLiteral(":/global/url.json"))
                    .contains(QLatin1String("dailysentence")));
    }

    void everyReadKeyHasText() {
        // A key missing from the table shows up in the interface only as blank text, so each key
        // here is looked up and must give something. A key newly read by the program belongs in
        // this list as well.
        const QStringList keys = {"postgraduate",
                                  "cetfour",
                                  "cetsix",
                                  "plural",
                                  "past",
                                  "done",
                                  "ing",
                                  "third",
                                  "other_definition",
                                  "definition_synonym",
                                  "other_synonym",
                                  "definition_antonym",
                                  "other_antonym",
                                  "related_terms",
                                  "normal_phrases",
                                  "help",
                                  "note",
                                  "definition",
                                  "idiom",
                                  "vphrase",
                                  "synonym",
                                  "antonym",
                                  "copy",
                                  "tips",
                                  "privateWarning",
                                  "msgbox_btncancal",
                                  "msgbox_btnclickcancal",
                                  "wordbook_delete",
                                  "wordbook_clear",
                                  "wordbook_name_rule",
                                  "logout_warning",
                                  "logout_ok",
                                  "logout_cancel",
                                  "copy_success",
                                  "copy_nocontent",
                                  "translation_wordlimit",
                                  "translation_need_network",
                                  "translation_internal_error",
                                  "translation_timeout",
                                  "from_partner",
                                  "failure_network_error",
                                  "auto",
                                  "en",
                                  "en-US",
                                  "en-EU",
                                  "de-DE",
                                  "es-ES",
                                  "fr-FR",
                                  "ja-JP",
                                  "ko-KR",
                                  "zh-CN",
                                  "initialize_dailysentence_english",
                                  "initialize_dailysentence_chinese",
                                  "homepage_network_fail_norefresh",
                                  "SelectText",
                                  "trayiconadmenu_close",
                                  "test",
                                  "__end__"};
        for (const QString& key : keys)
            QVERIFY2(!Resource::getSharedResource()->getString(key).isEmpty(), qPrintable(key));
        const QStringList kinds = {"base_info",     "sentences",     "cetfour",    "cetsix",
                                   "stems_affixes", "network",       "phrases",    "synonym",
                                   "antonym",       "same_analysis", "industry",   "oxford",
                                   "collins",       "eemean",        "slang",      "authsentences",
                                   "abbreviations", "derivation",    "synthesize", "encyclopedia"};
        // A set exposes two mistakes at once: equal titles collapse into one entry, and a missing
        // title becomes the empty text that is removed below. The 20 kinds and the 2 offline
        // titles therefore give 22 only if each one is present and different.
        QSet<QString> titles;
        for (const QString& kind : kinds)
            titles.insert(
                Resource::getSharedResource()->getString(QStringLiteral("dictionary_name_") + kind));
        titles.insert(Resource::getSharedResource()->getString(QStringLiteral("offline_english_pron")));
        titles.insert(Resource::getSharedResource()->getString(QStringLiteral("offline_american_pron")));
        titles.remove(QString());
        QCOMPARE(titles.size(), 22);
        for (const char* key : {"dict_pc_ovadi", "association_word", "fyapi_ovadi", "dailysentence"})
            QVERIFY(Resource::getSharedResource()
                        ->getUrl(QLatin1String(key))
                        .startsWith(QLatin1String("http://")));
    }

    void badStringTables_data() {
        // The URL table passed along is good in every row, and still the rows whose strings text
        // does not parse to an object expect an empty URL: the two tables are accepted or refused
        // together. A member of the wrong type costs only that member.
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        const QByteArray urls = "{\"dict_pc_ovadi\":\"http://u/\"}";
        QTest::newRow("good") << QByteArray("{\"a\":\"x\"}") << "a"
                              << "x"
                              << "http://u/";
        QTest::newRow("number member") << QByteArray("{\"a\":3}") << "a"
                                       << ""
                                       << "http://u/";
        QTest::newRow("object member") << QByteArray("{\"a\":{}}") << "a"
                                       << ""
                                       << "http://u/";
        QTest::newRow("malformed") << QByteArray("{\"a\":\"x\",") << "a"
                                   << ""
                                   << "";
        QTest::newRow("array root") << QByteArray("[\"a\"]") << "a"
                                    << ""
                                    << "";
        QTest::newRow("string root") << QByteArray("\"a\"") << "a"
                                     << ""
                                     << "";
        QTest::newRow("empty") << QByteArray() << "a"
                               << ""
                               << "";
        // The wanted member comes before the deep part, yet it must not be found: a document that
        // fails to parse gives nothing, not even the part read up to the failure.
        QTest::newRow("2000 deep") << "{\"a\":\"x\",\"b\":" + nested(2000) + "}"
                                   << "a"
                                   << ""
                                   << "";
    }
    void badStringTables() {
        QFETCH(QByteArray, strings);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, url);
        // A local object, so that the bad tables do not get into the shared one that other tests
        // read.
        Resource r;
        r.loadTables(strings, "{\"dict_pc_ovadi\":\"http://u/\"}");
        QCOMPARE(r.getString(key), text);
        QCOMPARE(r.getUrl(QStringLiteral("dict_pc_ovadi")), url);
    }

    void urlTableReplacement_data() {
        // Once the variable names a file, that file alone decides: if it is missing, too large or
        // not an object, the URL is empty and the compiled-in entry does not step in. This keeps a
        // mistyped path from quietly sending requests to the default address.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("url");
        QTest::newRow("good") << QByteArray("{\"dict_pc_ovadi\":\"http://h:1/d\"}") << true << "http://h:1/d";
        QTest::newRow("missing") << QByteArray() << false << "";
        QTest::newRow("unparsable") << QByteArray("{\"dict_pc_ovadi\":") << true << "";
        QTest::newRow("no object") << QByteArray("[\"http://h:1/d\"]") << true << "";
        // The padding makes the file larger than 1,048,576 bytes while the JSON stays valid, so
        // only the size limit can refuse it.
        QTest::newRow("over 1 MiB") << "{\"dict_pc_ovadi\":\"http://h:1/d\",\"pad\":\"" +
                                           QByteArray(1100000, 'p') + "\"}"
                                    << true << "";
    }
    void urlTableReplacement() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, url);
        const QString path =
            TestEnvironment::makeFolder(QStringLiteral("urltable")) + QStringLiteral("/url.json");
        // The "missing" row needs the path to be free whatever the folder holds.
        QFile::remove(path);
        if (exists)
            writeFile(path, content);
        const QByteArray value = QFile::encodeName(path);
        EnvGuard guard(Resource::kUrlTableVariable, &value);
        Resource r;
        r.loadStrings();
        QCOMPARE(r.getUrl(QStringLiteral("dict_pc_ovadi")), url);
        // The replacement concerns the URLs alone; the strings must load even when the URL file is
        // useless.
        QCOMPARE(r.getString(QStringLiteral("dictionary_name_oxford")), QStringLiteral("牛津词典"));
    }

    // --- JSON text ---
    void asQStringContract() {
        // Scalars turn into text and null into empty text, but arrays and objects throw. Code that
        // reads members of unknown type should therefore go through the checked accessors, which
        // give empty text instead.
        QCOMPARE(asQString(Json::Value(2)), QStringLiteral("2"));
        QCOMPARE(asQString(Json::Value(true)), QStringLiteral("true"));
        QCOMPARE(asQString(Json::Value()), QString());
        // The length 3 puts the NUL inside the value; the conversion then stops at it and drops
        // the "b".
        QCOMPARE(asQString(Json::Value(std::string("a\0b", 3))), QStringLiteral("a"));
        QCOMPARE(asQString(Json::Value("汉字")), QStringLiteral("汉字"));
        QVERIFY_EXCEPTION_THROWN(asQString(Json::Value(Json::arrayValue)), Json::LogicError);
        QVERIFY_EXCEPTION_THROWN(asQString(Json::Value(Json::objectValue)), Json::LogicError);
    }

    void parseNeverThrows() {
        Json::Value root;
        // JsonCpp reports nesting beyond its stack limit by throwing, not by returning false.
        // parseJsonText has to turn that into an ordinary failure, or one hostile answer would end
        // the program.
        QVERIFY(!parseJsonText(nested(2000), root));
        QVERIFY(root.isNull());
        QVERIFY(!parseJsonText(QByteArray("{\"status\":1,"), root));
        // The text breaks off after a complete member, and that member must not remain in the
        // root, since callers such as parsed() look at the root alone.
        QVERIFY(root.isNull());
        // Comments after the document are accepted, so a file edited by hand with a note in it
        // still loads.
        QVERIFY(parseJsonText(QByteArray("{\"a\":[1]} // note"), root));
        QVERIFY(root.isObject());
    }

    void checkedAccessors() {
        // One document with a member of each kind, so every accessor can be tried on the right
        // type and on wrong ones.
        const Json::Value obj = parsed("{\"s\":\"t\",\"n\":3,\"d\":1.5,\"a\":[1,\"x\",{}],\"o\":{\"k\":1},"
                                       "\"b\":true,\"big\":1e20,\"neg\":-7}");
        QCOMPARE(Utilities::stringFromJsonObj(obj, "s"), QStringLiteral("t"));
        QCOMPARE(Utilities::stringFromJsonObj(obj, "n"), QStringLiteral("3"));
        QCOMPARE(Utilities::stringFromJsonObj(obj, "a"), QString());
        QCOMPARE(Utilities::stringFromJsonObj(obj, "o"), QString());
        QCOMPARE(Utilities::stringFromJsonObj(Json::Value(Json::arrayValue), "s"), QString());
        QCOMPARE(Utilities::doubleFromJsonObj(obj, "d"), 1.5);
        QCOMPARE(Utilities::doubleFromJsonObj(obj, "s"), 0.0);
        QCOMPARE(JsonText::intFromJsonObj(obj, "n", -1), 3);
        // Numbers are cut toward zero, so 1.5 gives 1, and true counts as 1. A value outside the
        // range of int, such as 1e20, gives the caller's fallback, as text and arrays do.
        QCOMPARE(JsonText::intFromJsonObj(obj, "d", -1), 1);
        QCOMPARE(JsonText::intFromJsonObj(obj, "b", -1), 1);
        QCOMPARE(JsonText::intFromJsonObj(obj, "neg", -1), -7);
        QCOMPARE(JsonText::intFromJsonObj(obj, "big", -1), -1);
        QCOMPARE(JsonText::intFromJsonObj(obj, "s", -1), -1);
        QCOMPARE(JsonText::intFromJsonObj(obj, "a", -1), -1);
        // The Utilities accessor replaces only a missing member and otherwise returns what it
        // finds, here a string. Code that goes on to index the result needs the JsonText version,
        // which gives an empty array for a wrong type as well.
        QVERIFY(Utilities::jsonArrayFromJsonObj(obj, "s").isString());
        QVERIFY(Utilities::jsonArrayFromJsonObj(obj, "missing").isArray());
        QVERIFY(JsonText::arrayFromJsonObj(obj, "s").isArray());
        QCOMPARE(JsonText::arrayFromJsonObj(obj, "a").size(), 3u);
        QVERIFY(JsonText::objectFromJsonObj(obj, "a").isObject());
        QCOMPARE(JsonText::objectFromJsonObj(obj, "o").size(), 1u);
        const Json::Value& array = obj["a"];
        QCOMPARE(Utilities::stringFromJsonArray(array, 1), QStringLiteral("x"));
        QCOMPARE(Utilities::stringFromJsonArray(array, 2), QString());
        // An index past the end and a value that is not an array both give null.
        QVERIFY(Utilities::jsonObjFromJsonArray(array, 9).isNull());
        QVERIFY(Utilities::jsonObjFromJsonArray(obj, 0).isNull());
        // Element 0 is the number 1, so this accessor substitutes an empty object, which can be
        // asked for members without a type check.
        QVERIFY(JsonText::objectFromJsonArray(array, 0).isObject());
        QCOMPARE(JsonText::objectFromJsonArray(array, 0).size(), 0u);
    }

    // The long-standing names and the checked family read every odd input alike.
    void accessorNamesAgree_data() {
        QTest::addColumn<QByteArray>("document");
        // The type both getters should return, or -1 where there is no such member and each falls
        // back to its own default: an empty object from one, an empty array from the other.
        QTest::addColumn<int>("memberType");
        QTest::addColumn<bool>("textIsNull");
        QTest::addColumn<double>("number");
        QTest::newRow("root is an array") << QByteArray("[1,2]") << -1 << true << 0.0;
        QTest::newRow("root is a string") << QByteArray("\"m\"") << -1 << true << 0.0;
        QTest::newRow("member missing") << QByteArray("{\"b\":1}") << -1 << true << 0.0;
        // The one row where empty text is not a null QString: a member that exists but holds null
        // differs from a missing one, for callers that check isNull.
        QTest::newRow("member is null") << QByteArray("{\"m\":null}") << int(Json::nullValue) << false << 0.0;
        QTest::newRow("member is a boolean")
            << QByteArray("{\"m\":true}") << int(Json::booleanValue) << false << 1.0;
        QTest::newRow("member is an object")
            << QByteArray("{\"m\":{\"k\":2}}") << int(Json::objectValue) << true << 0.0;
        // At 400 levels the document still parses, unlike the 2000 levels used elsewhere, so this
        // row tests the accessors and not the parser.
        QTest::newRow("member nested deep")
            << "{\"m\":" + nested(400) + "}" << int(Json::arrayValue) << true << 0.0;
    }

    void accessorNamesAgree() {
        QFETCH(QByteArray, document);
        QFETCH(int, memberType);
        QFETCH(bool, textIsNull);
        QFETCH(double, number);
        const Json::Value root = parsed(document);
        // Makes sure the document itself was parsed; otherwise a typing error in a row would look
        // like a correct fallback.
        QVERIFY(!root.isNull());
        const Json::Value object = Utilities::jsonObjFromJsonObj(root, "m");
        const Json::Value array = Utilities::jsonArrayFromJsonObj(root, "m");
        QCOMPARE(int(object.type()), memberType < 0 ? int(Json::objectValue) : memberType);
        QCOMPARE(int(array.type()), memberType < 0 ? int(Json::arrayValue) : memberType);
        QVERIFY(object == JsonText::valueFromJsonObj(root, "m", Json::Value(Json::objectValue)));
        QCOMPARE(Utilities::stringFromJsonObj(root, "m").isNull(), textIsNull);
        QCOMPARE(Utilities::stringFromJsonObj(root, "m"), JsonText::stringFromJsonObj(root, "m"));
        QCOMPARE(Utilities::doubleFromJsonObj(root, "m"), number);
        // Index 1 exists only in the "[1,2]" row. In the others the root is no array, and both
        // families have to fall back in the same way.
        QCOMPARE(Utilities::stringFromJsonArray(root, 1), JsonText::stringFromJsonArray(root, 1));
        QVERIFY(Utilities::jsonObjFromJsonArray(root, 1) == JsonText::valueFromJsonArray(root, 1));
    }

    // --- request URLs ---
    void signatureVectors() {
        // Fixed digests keep the signature stable: if the order of the parts or their encoding
        // changed, a server would reject each signed request. The expected sign below is the 16
        // hex digits at positions 5 to 20, counted from zero, of this first digest.
        QCOMPARE(Utilities::md5(QStringLiteral("wordindexLexorin~StandIn.Sig51700000000")),
                 QByteArray("f28475592d2511931c621ca81ede8bcc"));
        QCOMPARE(Utilities::md5(QStringLiteral("词")), QByteArray("c809738f22126c3678a0fbeffaf08027"));
        const QString sign = util()->getSignForSiteDictMobile("word", "index", "1700000000");
        QCOMPARE(sign, QStringLiteral("5592d2511931c621"));
        // Letter case, action and timestamp all go into the signature; a change in any one of them
        // has to give a different result.
        QVERIFY(util()->getSignForSiteDictMobile("Word", "index", "1700000000") != sign);
        QVERIFY(util()->getSignForSiteDictMobile("word", "getsuggest", "1700000000") != sign);
        QVERIFY(util()->getSignForSiteDictMobile("word", "index", "1700000001") != sign);
        QVERIFY(SIGNATURE_SALT.size() == 19);
        const QString url = util()->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "U");
        QCOMPARE(url, QStringLiteral(
                          "http://127.0.0.1:18613/dict/index.php?client=5&type=1&timestamp=1700000000"
                          "&uuid=U&c=word&m=index&v=1.0&sv=Linux&sign=5592d2511931c621&uid=0&hdid=Hdid"));
        // The uuid is sent but not signed, so the signature stays the same. The braces are kept as
        // they are, in the form that generated uuids have.
        QCOMPARE(util()
                     ->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "{other}")
                     .contains(QLatin1String("sign=5592d2511931c621")),
                 true);
    }

    // Each signed builder keeps the base URL it read first, apart from the other's, whatever
    // the table holds later.
    void baseUrlsKeptFromTheFirstUse() {
        // Earlier tests have already built URLs, and the kept bases last for the whole process.
        // Without this the first call would not be a first use.
        TestSeams::forgetKeptUrls();
        const QString first = util()->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "U");
        QVERIFY(first.startsWith(QLatin1String("http://127.0.0.1:18613/dict/index.php?")));
        const QString path =
            TestEnvironment::makeFolder(QStringLiteral("keptbase")) + QStringLiteral("/url.json");
        writeFile(path, "{\"dict_pc_ovadi\": \"http://other.invalid/d\"}");
        const QByteArray value = QFile::encodeName(path);
        {
            EnvGuard guard(Resource::kUrlTableVariable, &value);
            // The shared table now holds the other address. The mobile builder must ignore it
            // because it has already read its base, while the search builder, used for the first
            // time here, must pick it up. This shows that they keep separate copies.
            Resource::getSharedResource()->loadStrings();
            QCOMPARE(util()->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "U"), first);
            QVERIFY(util()
                        ->buildRequestForSearchUrl("baike", "queryResultSearch", "U", "w")
                        .startsWith(QLatin1String("http://other.invalid/d?c=baike")));
            // After forgetting, the mobile builder reads the table again and takes the new
            // address, which proves that the old one came from the kept copy and not from the
            // table.
            TestSeams::forgetKeptUrls();
            QVERIFY(util()
                        ->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "U")
                        .startsWith(QLatin1String("http://other.invalid/d?client=5")));
        }
        // Runs after the guard has restored the variable, so this reload brings the usual table
        // back. The kept bases are dropped afterwards, or later tests would still build URLs with
        // the other address.
        Resource::getSharedResource()->loadStrings();
        TestSeams::forgetKeptUrls();
    }

    void percentInValuesStaysText() {
        // A chain of arg() calls would take the "%1" inside the uuid for a marker and put the next
        // value there. Values must come out exactly as they went in, with the space and the
        // accented letter unescaped.
        const QString url = util()->buildRequestUrlForSiteDictMobile("1700000000", "word", "index", "50%1 ü");
        QVERIFY(url.contains(QStringLiteral("&uuid=50%1 ü&c=word&m=index&v=1.0")));
        QVERIFY(url.endsWith(QLatin1String("&uid=0&hdid=Hdid")));
        const QString search = util()->buildRequestForSearchUrl("baike", "queryResultSearch", "U", "50%1 ü");
        QVERIFY(search.contains(QStringLiteral("&word=50%1 ü&uid=0&uuid=U&v=1.0&channel=&sign=")));
        // The builder stamps the URL with the current time, which the test cannot know beforehand.
        // So the timestamp is read back from the URL and the signature recomputed from it.
        QUrlQuery query(search.mid(search.indexOf('?') + 1));
        const QString timestamp = query.queryItemValue("timestamp");
        QCOMPARE(timestamp.size(), 10);
        QCOMPARE(query.queryItemValue("sign"),
                 util()->getSignForSiteDictMobile("baike", "queryResultSearch", timestamp));
        // All markers are filled in one pass: the "%2" inside the first value stays text, and
        // "%10" means the tenth value rather than the first followed by a zero. The result is
        // "a%2" + "b" + "j".
        QCOMPARE(Utilities::fillFormat("%1%2%10", {"a%2", "b", "", "", "", "", "", "", "", "j"}),
                 QStringLiteral("a%2bj"));
    }

    void dailySentenceUrl() {
        // Spaces in the arguments become plus signs here, whereas the signed builders leave them
        // alone and urlEncode writes %20. The three conventions are not interchangeable.
        const QString url = util()->buildRequestUrlForDailySentenceList("2026-12 12", "3 1", "U");
        QCOMPARE(url,
                 QStringLiteral("http://127.0.0.1:18613/index.php?&c=dailysentence&m=getList&duration=3+1"
                                "&title=2026-12+12&period=0&v=1.0&sv=Linux&uid=0&uuid=U&client=5"));
    }

    void encodingAndTime() {
        QCOMPARE(util()->urlEncode(QStringLiteral("a b/ü")), QStringLiteral("a%20b%2F%C3%BC"));
        // Letters, digits and the four marks - . _ ~ stay as they are; everything else is written
        // as the percent-coded bytes of its UTF-8 form, so "ü" becomes two codes.
        QCOMPARE(util()->urlEncode(QStringLiteral("AT&T C++ -._~")),
                 QStringLiteral("AT%26T%20C%2B%2B%20-._~"));
        const QString ts = util()->getTimestamp();
        QCOMPARE(ts.size(), 10);
        QVERIFY(ts.toLongLong() > 1700000000);
        // The short timestamp counts seconds and the full one milliseconds. The margin of 5
        // seconds allows for a pause between the two calls.
        QVERIFY(qAbs(util()->getFullTimestamp() / 1000 - ts.toLongLong()) < 5);
        QCOMPARE(util()->getClientType(), 5);
        QCOMPARE(util()->getOSVersion(), QStringLiteral("Linux"));
    }

    // --- folders ---
    void storageFolders_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("set");
        // Kinds 0, 1 and 2 each follow their own variable. A number outside that range goes to the
        // folder below HOME even though a variable is set, which the last row checks.
        QTest::newRow("data set") << 0 << "XDG_DATA_HOME" << true;
        QTest::newRow("config set") << 1 << "XDG_CONFIG_HOME" << true;
        QTest::newRow("cache set") << 2 << "XDG_CACHE_HOME" << true;
        QTest::newRow("data unset") << 0 << "XDG_DATA_HOME" << false;
        QTest::newRow("config unset") << 1 << "XDG_CONFIG_HOME" << false;
        QTest::newRow("cache unset") << 2 << "XDG_CACHE_HOME" << false;
        QTest::newRow("kind 7") << 7 << "XDG_CONFIG_HOME" << true;
    }
    void storageFolders() {
        QFETCH(int, kind);
        QFETCH(QString, variable);
        QFETCH(bool, set);
        const QString home =
            TestEnvironment::makeFolder(QStringLiteral("home-%1").arg(QTest::currentDataTag()));
        const QString value = TestEnvironment::root() + QStringLiteral("/V-%1").arg(kind);
        // Kept in named variables because the guards take pointers to them.
        const QByteArray homeBytes = QFile::encodeName(home), valueBytes = QFile::encodeName(value);
        EnvGuard homeGuard("HOME", &homeBytes);
        EnvGuard guard(variable.toLatin1().constData(), set ? &valueBytes : nullptr);
        // Without its variable, every kind falls back to the same folder under .config, cache and
        // data included. For "cache unset" that is home/.config/com.marrowby.lexorin, not
        // home/.cache.
        const QString expected = (set && kind < 3) ? value + QStringLiteral("/com.marrowby.lexorin")
                                                   : home + QStringLiteral("/.config/com.marrowby.lexorin");
        QCOMPARE(util()->getStoragePath(kind), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // Deleting the folder between two calls shows that asking for the path also makes the
        // folder each time, so callers may write there without a check of their own.
        QDir(expected).removeRecursively();
        QCOMPARE(util()->getStoragePath(kind), expected);
        QVERIFY2(QFileInfo(expected).isDir(), "not cached: made again");
    }

    void emptyVariableFallsBack() {
        const QString home = TestEnvironment::makeFolder(QStringLiteral("home-empty"));
        const QByteArray homeBytes = QFile::encodeName(home), empty;
        EnvGuard homeGuard("HOME", &homeBytes);
        // The variable exists but is empty. Taken literally it would put the data folder at the
        // root of the file system, so it has to count as unset.
        EnvGuard guard("XDG_DATA_HOME", &empty);
        QCOMPARE(util()->getDataDir(), home + QStringLiteral("/.config/com.marrowby.lexorin"));
    }

    void noHomeUsesPasswd() {
        EnvGuard homeGuard("HOME", nullptr);
        EnvGuard guard("XDG_CACHE_HOME", nullptr);
        // With HOME unset, the user's entry in the password database is the remaining source for
        // the home folder.
        const passwd* entry = getpwuid(getuid());
        QVERIFY(entry);
        QCOMPARE(Utilities::homeFolder(), QFile::decodeName(entry->pw_dir));
    }

    void tempAndVoicePaths() {
        QVERIFY(util()->getTempDir().endsWith(QLatin1String("/temp/")));
        QVERIFY(QFileInfo(util()->getTempDir()).isDir());
        // The name is the first 10 hex digits of the URL's MD5, a dash and the last part of the
        // URL. The digest keeps two recordings apart that are called good.mp3 on different paths,
        // while the readable part keeps the suffix.
        QCOMPARE(util()->getVoiceFilepathByURL("http://127.0.0.1/v/good.mp3"),
                 TestEnvironment::cacheHome() +
                     QStringLiteral("/com.marrowby.lexorin/voice/878027f399-good.mp3"));
        // Without a slash the whole text serves as the last part.
        const QString noSlash = util()->getVoiceFilepathByURL("abc.wav");
        QVERIFY(noSlash.endsWith(QStringLiteral("/voice/") +
                                 QString::fromLatin1(Utilities::md5("abc.wav").left(10)) +
                                 QStringLiteral("-abc.wav")));
    }

    void longVoiceNamesAreCut_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("suffix");
        // 100 characters of 3 bytes each: far fewer than 255 characters but 300 bytes before the
        // suffix. The limit must be counted in bytes, since that is how the file system counts.
        QTest::newRow("chinese") << QString(100, QChar(0x8BCD)) + QStringLiteral(".mp3") << ".mp3";
        // 320 letters become 160 symbols of 4 bytes, or 640 bytes. Each symbol takes two QChars,
        // so a cut at an arbitrary QChar could fall in the middle of one.
        QTest::newRow("surrogates") << QString::fromUtf8(QByteArray(80 * 4, 'x'))
                                               .replace(QLatin1String("xx"),
                                                        QString::fromUtf8("\xF0\x9F\x98\x80")) +
                                           QStringLiteral(".wav")
                                    << ".wav";
        QTest::newRow("no suffix") << QString(300, QLatin1Char('a')) << "";
        // A suffix longer than the limit cannot be kept whole, so the name is cut like one without
        // a suffix. The empty expectation matches any ending.
        QTest::newRow("long suffix") << QStringLiteral("a.") + QString(300, QLatin1Char('b')) << "";
    }
    void longVoiceNamesAreCut() {
        QFETCH(QString, tail);
        QFETCH(QString, suffix);
        const QString path = util()->getVoiceFilepathByURL(QStringLiteral("http://h/v/") + tail);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QByteArray bytes = name.toUtf8();
        // 255 bytes is the usual limit for one file name on Linux. The lower bound makes sure that
        // no more is cut than needed, as far as the width of a character allows.
        QVERIFY(bytes.size() <= 255);
        QVERIFY(bytes.size() >= 240);
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        QCOMPARE(state.invalidChars, 0);
        QVERIFY(name.endsWith(suffix));
        QVERIFY(name.startsWith(
            QString::fromLatin1(Utilities::md5(QStringLiteral("http://h/v/") + tail).left(10)) + '-'));
        // Position 11 comes after the 10 digits and the dash. The cut has to take characters from
        // the end of the name, so its beginning still matches the URL.
        QCOMPARE(name.mid(11, 3), tail.left(3));
    }

    // --- text functions ---
    void textFunctions() {
        QString text = QStringLiteral("[计] word");
        // The argument is changed in place: the bracketed prefix is returned with its brackets and
        // removed from the text, while the space after it stays. Both plain and full-width
        // brackets count.
        QCOMPARE(util()->stripPrefix(text), QStringLiteral("[计]"));
        QCOMPARE(text, QStringLiteral(" word"));
        text = QStringLiteral("（口）rest");
        QCOMPARE(util()->stripPrefix(text), QStringLiteral("（口）"));
        QCOMPARE(text, QStringLiteral("rest"));
        text = QStringLiteral("[open");
        // Without a closing bracket there is no prefix, and the text must come back untouched.
        QCOMPARE(util()->stripPrefix(text), QString());
        QCOMPARE(text, QStringLiteral("[open"));
        text = QStringLiteral("plain");
        QCOMPARE(util()->stripPrefix(text), QString());
        // Chinese punctuation alone does not count as Chinese text; a single character does.
        QVERIFY(!util()->containsChinese(QStringLiteral("abc，。！")));
        QVERIFY(util()->containsChinese(QStringLiteral("abc词")));
        QVERIFY(util()->isEmailEffect(QStringLiteral("a.b@c.de")));
        QVERIFY(!util()->isEmailEffect(QStringLiteral("a@b")));
        // The input holds one UTF-8 byte per character, as when raw bytes were read as Latin-1.
        // The three characters E8 AF 8D are joined into the single one they encode.
        QCOMPARE(utf8ToUnicode(QString::fromLatin1("\xE8\xAF\x8D")), QStringLiteral("词"));
        const QString empty = TestEnvironment::root() + QStringLiteral("/empty.file");
        writeFile(empty, QByteArray());
        QVERIFY(util()->isEmptyFileOrNotExist(empty));
        QVERIFY(util()->isEmptyFileOrNotExist(empty + QStringLiteral(".missing")));
        writeFile(empty, "x");
        QVERIFY(!util()->isEmptyFileOrNotExist(empty));
    }

    void boundedRead() {
        const QString path = TestEnvironment::root() + QStringLiteral("/bounded.bin");
        writeFile(path, QByteArray(100, 'a'));
        QByteArray out;
        bool tooLarge = false;
        // The limit is inclusive: 100 bytes pass at 100 and fail at 99. A refusal clears the
        // output, so the content of the earlier successful read cannot be mistaken for this
        // file's.
        QVERIFY(FileAccess::readBounded(path, 100, out, &tooLarge));
        QCOMPARE(out.size(), 100);
        QVERIFY(!FileAccess::readBounded(path, 99, out, &tooLarge));
        QVERIFY(tooLarge);
        QVERIFY(out.isEmpty());
        // The flag is optional; without it a missing file and an oversized one look the same to
        // the caller.
        QVERIFY(!FileAccess::readBounded(path + QStringLiteral(".missing"), 100, out));
    }

    // --- answer bodies ---
    void readBodyInPieces_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("small") << QByteArray("{\"a\":1}") << qint64(16 << 20) << true
                               << QByteArray("{\"a\":1}");
        QTest::newRow("empty") << QByteArray() << qint64(10) << true << QByteArray();
        // Text bodies end at the first NUL, so "cd" is dropped and the read still counts as a
        // success. The binary reader, tried on the same bytes below, keeps all five.
        QTest::newRow("cut at NUL") << QByteArray("ab\0cd", 5) << qint64(10) << true << QByteArray("ab");
        QTest::newRow("NUL at the start") << QByteArray("\0\x89PNG", 5) << qint64(10) << true << QByteArray();
        QTest::newRow("exactly the cap")
            << QByteArray(100000, 'x') << qint64(100000) << true << QByteArray(100000, 'x');
        // The result must be empty and not the first 100,000 bytes, because a truncated answer
        // could pass for a complete one.
        QTest::newRow("one past the cap")
            << QByteArray(100001, 'x') << qint64(100000) << false << QByteArray();
    }
    void readBodyInPieces() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, cap);
        QFETCH(bool, ok);
        QFETCH(QByteArray, body);
        WatchedBody reply(bytes);
        // Starts with old content so that the comparison also proves that the output is replaced,
        // on failure as well as for an empty body.
        QByteArray read("old");
        QCOMPARE(ReplyReader::readBody(&reply, cap, read), ok);
        QCOMPARE(read, body);
        // Never one buffer of the cap's size for an answer far below it.
        QVERIFY2(reply.largestAsk <= 64 * 1024, QByteArray::number(reply.largestAsk).constData());
        // Pictures and other binary bodies keep every byte, NULs included.
        WatchedBody binary(bytes);
        QCOMPARE(ReplyReader::readBinaryBody(&binary, cap, read), ok);
        // Uses the same buffer again, which still holds the text result; a refused binary read has
        // to clear it too.
        QCOMPARE(read, ok ? bytes : QByteArray());
        QVERIFY(binary.largestAsk <= 64 * 1024);
    }

    // --- answers read while they arrive ---
    // One route, whose answer is `bytes` long before the fault is laid over it; read under
    // a cap of 4096 bytes.
    void readerBounds_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("timeoutMs"); // 0: none
        QTest::addColumn<int>("failure");   // ReplyReader::Failure
        QTest::addColumn<bool>("letGo");    // the answer was still coming when it was refused
        const int none = int(ReplyReader::Failure::None);
        const int tooLarge = int(ReplyReader::Failure::TooLarge);
        const int timedOut = int(ReplyReader::Failure::TimedOut);
        QTest::newRow("exactly the cap") << kReaderCap << "" << 0 << none << false;
        QTest::newRow("exactly the cap, chunked") << kReaderCap << "chunked" << 0 << none << false;
        // Without a time-out only the announced length can end these at once.
        QTest::newRow("one past the cap announced, a few bytes sent")
            << kReaderCap + 1 << "announced" << 0 << tooLarge << true;
        QTest::newRow("200 MB announced") << 16 << "over-announced" << 0 << tooLarge << true;
        // Here the whole answer is just one byte over the cap and may have been sent completely
        // before the reader objects, so the row does not expect the server to see a broken
        // connection.
        QTest::newRow("one past the cap, chunked") << kReaderCap + 1 << "chunked" << 0 << tooLarge << false;
        QTest::newRow("endless") << 16 << "endless" << 0 << tooLarge << true;
        QTest::newRow("drip") << 16 << "drip" << 1500 << timedOut << true;
        QTest::newRow("late head") << 16 << "late head" << 300 << timedOut << true;
        // Each piece restarts the time-out: a slow answer that keeps coming is whole.
        QTest::newRow("steady trickle past the time-out") << kReaderCap << "trickle" << 1500 << none << false;
    }
    void readerBounds() {
        QFETCH(int, bytes);
        QFETCH(QString, fault);
        QFETCH(int, timeoutMs);
        QFETCH(int, failure);
        QFETCH(bool, letGo);
        const QString path = QStringLiteral("/reader");
        const QByteArray body(bytes, 'x');
        m_server->addRoute("GET", path,
                           [body](const StandInRequest&) { return StandInResponse::text(body); });
        m_server->setFault(path, [fault](StandInResponse& r) {
            if (fault == QLatin1String("chunked")) {
                r.chunked = true;
            } else if (fault == QLatin1String("announced")) {
                // The header promises the full body while only 16 bytes follow. The reader must
                // act on the promise, because the missing byte that would exceed the cap never
                // arrives.
                AnswerFaults::announced(r.body.size(), 16)(r);
            } else if (fault == QLatin1String("trickle")) {
                // 32 pieces a tenth of a second apart: past the time-out in all, each
                // piece far within it.
                r.trickleMs = 100;
                // Pieces of 4096 / 32 = 128 bytes. At 100 ms apart they take about 3.2 seconds,
                // more than twice the row's time-out of 1.5 seconds, while no single gap comes
                // near it.
                r.trickleBytes = kReaderCap / 32;
            } else if (!fault.isEmpty()) {
                AnswerFaults::named(fault)(r);
            }
        });
        // Every row uses the same path and the server remembers earlier requests, so the check at
        // the end needs to know where this row's request begins.
        const int requestsBefore = m_server->requestsTo(path).size();
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(m_server->url(path))));
        ReplyReader* reader = ReplyReader::read(reply, kReaderCap, timeoutMs);
        // Can be attached after the reader because the reply makes progress only when the event
        // loop runs, which first happens inside wait().
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(kPatientMs));
        QCOMPARE(int(reader->failure()), failure);
        QByteArray read;
        // takeBody answers true only for a whole body. After a failure it must leave the output
        // empty instead of handing out the part that had arrived.
        QCOMPARE(reader->takeBody(read), failure == int(ReplyReader::Failure::None));
        QCOMPARE(read, failure == int(ReplyReader::Failure::None) ? body : QByteArray());
        // The reader ends a refused or overdue answer by aborting the reply, so the error code is
        // the same for both; the reason has to be taken from failure().
        if (failure != int(ReplyReader::Failure::None))
            QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        // The client let go of the connection: no answer keeps flowing into it.
        if (letGo)
            QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsTo(path).size() == requestsBefore + 1 &&
                                         m_server->abandoned(m_server->requestsTo(path).last()),
                                     kPatientMs);
        // The fault is tied to the path and not to the request, so it would otherwise apply to
        // whatever is asked of this path next.
        m_server->clearFault(path);
        delete reply;
    }

    // A canceled request ends once and without a warning, even when Qt fails it by itself
    // (no http URL) or has not yet started it.
    void canceledRequestEndsOnce_data() {
        QTest::addColumn<QString>("url");
        // Only a marker: the port is not known until the test has one, so the real URL is put
        // together there.
        QTest::newRow("closed port") << "closed";
        QTest::newRow("no scheme") << "?c=word&m=getsuggest";
        QTest::newRow("unknown scheme") << "gopher://127.0.0.1/x";
    }
    void canceledRequestEndsOnce() {
        QFETCH(QString, url);
        const ClosedPort closed;
        if (url == QLatin1String("closed"))
            url = QStringLiteral("http://127.0.0.1:%1/dict/index.php").arg(closed.port());
        // Listens from before the request is made, so that warnings given while it starts are
        // caught as well.
        MessageLog log;
        QNetworkAccessManager manager;
        // Watches the manager, which reports the end of each of its replies; with a single request
        // the count is the number of times that reply ended.
        QSignalSpy finished(&manager, &QNetworkAccessManager::finished);
        QNetworkReply* reply = manager.post(QNetworkRequest(QUrl(url)), QByteArray());
        ReplyReader::read(reply, 1024);
        ReplyReader::cancel(reply);
        // A second cancel must have no effect, because a caller may cancel a request that
        // something else has already stopped.
        ReplyReader::cancel(reply);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPatientMs);
        // Whatever Qt had queued for the reply runs before this.
        bool settled = false;
        QMetaObject::invokeMethod(
            &manager, [&settled] { settled = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(settled, kPatientMs);
        QCOMPARE(finished.count(), 1);
        QVERIFY(reply->error() != QNetworkReply::NoError);
        // Qt logs this phrase when a reply that has already reported an error is given another
        // one, which is what a careless cancel would cause.
        QVERIFY2(!log.contains(QStringLiteral("Internal problem")), qPrintable(log.messages().join('\n')));
        delete reply;
    }

    // --- pictures from outside ---
    void decodeImage_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("maxPixels");
        // An invalid size stands for a refused picture.
        QTest::addColumn<QSize>("size");
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        QTest::newRow("picture") << png << ImageDecode::kMaxPixels << QSize(3, 2);
        // The picture has 3 x 2 = 6 pixels and the limit is inclusive: 6 passes, 5 does not.
        QTest::newRow("exactly the limit") << png << qint64(6) << QSize(3, 2);
        QTest::newRow("one pixel too many") << png << qint64(5) << QSize();
        QTest::newRow("cut short") << png.left(20) << ImageDecode::kMaxPixels << QSize();
        QTest::newRow("not a picture") << QByteArray(300, 'x') << ImageDecode::kMaxPixels << QSize();
        QTest::newRow("empty") << QByteArray() << ImageDecode::kMaxPixels << QSize();
        QByteArray ppm;
        QBuffer ppmBuffer(&ppm);
        ppmBuffer.open(QIODevice::WriteOnly);
        // Qt can read this format, so the refusal comes from the decoder's own list of formats and
        // not from a missing plugin.
        picture.save(&ppmBuffer, "PPM");
        QTest::newRow("a format we do not take") << ppm << ImageDecode::kMaxPixels << QSize();
        const QRect whole(0, 0, 3, 2);
        QTest::newRow("GIF") << redGif(whole.size(), {whole}) << ImageDecode::kMaxPixels << QSize(3, 2);
        // Its reader reports the frame, yet allocates the screen: 400 MB from 43 bytes.
        QTest::newRow("GIF screen larger than its frame")
            << redGif(QSize(10000, 10000), {QRect(0, 0, 1, 1)}) << ImageDecode::kMaxPixels << QSize();
        // The screen is empty, but the frame's far corner lies at 5001 x 5001, about 25 million
        // pixels. The frame itself is one pixel, so its position has to count toward the size.
        QTest::newRow("GIF frame far past an empty screen")
            << redGif(QSize(0, 0), {QRect(5000, 5000, 1, 1)}) << ImageDecode::kMaxPixels << QSize();
        // The first frame fills the limit of 6 pixels exactly. The second starts at (2, 1) and
        // reaches 5 x 3 = 15, so looking at the first frame alone would let it through.
        QTest::newRow("GIF later frame past the screen")
            << redGif(whole.size(), {whole, QRect(2, 1, 3, 2)}) << qint64(6) << QSize();
    }
    void decodeImage() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, maxPixels);
        QFETCH(QSize, size);
        const QImage image = ImageDecode::decode(data, maxPixels);
        QCOMPARE(image.isNull() ? QSize() : image.size(), size);
        if (!image.isNull())
            QCOMPARE(image.pixel(1, 1) & 0xffffff, QRgb(0xff0000));
    }

    // --- settings ---
    void firstAndSecondStart() {
        const QString path = freshConfigHome(QStringLiteral("first"));
        QString uuid;
        {
            // The inner scope ends the first object before the second is made, as with two
            // separate runs of the program. Creating the object is enough to write the file;
            // nothing is saved explicitly.
            config first;
            uuid = first.uuid();
        }
        QVERIFY(QFileInfo::exists(path));
        // 32 hex digits, 4 dashes and 2 braces. Other tests use this length as a quick sign of a
        // generated uuid.
        QCOMPARE(uuid.size(), 38);
        QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                    .match(uuid)
                    .hasMatch());
        QCOMPARE(Utilities::stringFromJsonObj(parsed(readFile(path)), "uuid"), uuid);
        MessageLog log({QStringLiteral("lexorin.config")});
        config second;
        QCOMPARE(second.uuid(), uuid);
        QVERIFY(log.contains(QStringLiteral("read uuid from config") + uuid));
        QVERIFY(!second.enableTextSelected());
    }

    void selectTextSwitch_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("on");
        // The switch is on when the member reads as the text "1". The number 1 turns into that
        // text, but true turns into "true" and therefore counts as off; arrays and objects give
        // empty text.
        QTest::newRow("text 1") << QByteArray("{\"SelectText\":\"1\"}") << true;
        QTest::newRow("number 1") << QByteArray("{\"SelectText\":1}") << true;
        QTest::newRow("text 0") << QByteArray("{\"SelectText\":\"0\"}") << false;
        QTest::newRow("true") << QByteArray("{\"SelectText\":true}") << false;
        QTest::newRow("absent") << QByteArray("{\"uuid\":\"u\"}") << false;
        QTest::newRow("array") << QByteArray("{\"SelectText\":[1]}") << false;
        QTest::newRow("object") << QByteArray("{\"SelectText\":{\"a\":1}}") << false;
    }
    void selectTextSwitch() {
        QFETCH(QByteArray, file);
        QFETCH(bool, on);
        const QString path = freshConfigHome(QStringLiteral("switch-%1").arg(QTest::currentDataTag()));
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, file);
        config settings;
        QCOMPARE(settings.enableTextSelected(), on);
    }

    void selectTextOnlyGainsUuidAndTogglesKeepMembers() {
        const QString path = freshConfigHome(QStringLiteral("gain"));
        QDir().mkpath(QFileInfo(path).path());
        // A file with a switch but no uuid, and with a member the program does not know. Start-up
        // has to add the uuid, and each save has to carry the unknown member along instead of
        // writing only the known ones.
        writeFile(path, "{\"SelectText\":\"1\",\"other\":{\"k\":[1,2]}}");
        config settings;
        QCOMPARE(settings.uuid().size(), 38);
        Json::Value root = parsed(readFile(path));
        QCOMPARE(Utilities::stringFromJsonObj(root, "uuid"), settings.uuid());
        QCOMPARE(Utilities::stringFromJsonObj(root, "SelectText"), QStringLiteral("1"));
        settings.setSelectTextEnable(false);
        root = parsed(readFile(path));
        QCOMPARE(Utilities::stringFromJsonObj(root, "SelectText"), QStringLiteral("0"));
        QCOMPARE(root["other"]["k"].size(), 2u);
        QCOMPARE(Utilities::stringFromJsonObj(root, "uuid"), settings.uuid());
        QVERIFY(!settings.enableTextSelected());
    }

    // A member name may hold a NUL: it is written back whole, so no second member of the
    // same visible name appears and the next start reads what this one had.
    void memberNamesWithNulSurviveRestarts_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("selectText");
        // This name is "uuid" followed by a NUL, a different member from "uuid". Code that
        // compared names as C strings would confuse the two, so the file must count as having no
        // uuid.
        QTest::newRow("uuid") << QByteArray("{\"uuid\\u0000\":\"{1}\"}") << false;
        QTest::newRow("switch") << QByteArray("{\"uuid\":\"{2}\",\"SelectText\\u0000x\":\"0\"}") << true;
    }
    void memberNamesWithNulSurviveRestarts() {
        QFETCH(QByteArray, file);
        QFETCH(bool, selectText);
        const QString path = freshConfigHome(QStringLiteral("nul-%1").arg(QTest::currentDataTag()));
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, file);
        const Json::Value before = parsed(file);
        QString uuid;
        {
            config first;
            uuid = first.uuid();
            first.setSelectTextEnable(selectText);
        }
        config second;
        QCOMPARE(second.uuid(), uuid);
        QCOMPARE(second.enableTextSelected(), selectText);
        const Json::Value after = parsed(readFile(path));
        for (const std::string& name : before.getMemberNames()) {
            if (name != "uuid")
                QVERIFY2(after.isMember(name) && after[name] == before[name], name.c_str());
        }
        // A file without a uuid gains that and the switch; one with a uuid gains only the switch.
        // Both rows end with three members: 1 + 2 and 2 + 1.
        QCOMPARE(after.size(), before.size() + (before.isMember("uuid") ? 1u : 2u));
    }

    void badConfigFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("uuid");   // "*": a new one
        QTest::addColumn<bool>("rewritten"); // the file changed at start
        QTest::addColumn<bool>("parseError");
        // Files that cannot be read as an object are reported, give an empty uuid and stay as they
        // are at start, so a damaged file is not replaced merely by launching the program.
        QTest::newRow("empty") << QByteArray() << "" << false << true;
        QTest::newRow("malformed") << QByteArray("{\"uuid\":") << "" << false << true;
        QTest::newRow("array root") << QByteArray("[1,2]") << "" << false << true;
        QTest::newRow("number root") << QByteArray("3") << "" << false << true;
        QTest::newRow("2000 deep") << "{\"a\":" + nested(2000) + "}"
                                   << "" << false << true;
        QTest::newRow("over 1 MiB") << "{\"uuid\":\"u\",\"p\":\"" + QByteArray(1100000, 'p') + "\"}"
                                    << "" << false << true;
        // A uuid that is a scalar is taken as its text, even when that is empty, and causes no
        // rewrite. Only a missing one, or an array or object in its place, is replaced by a new
        // one.
        QTest::newRow("uuid number") << QByteArray("{\"uuid\":123}") << "123" << false << false;
        QTest::newRow("uuid null") << QByteArray("{\"uuid\":null}") << "" << false << false;
        QTest::newRow("uuid empty") << QByteArray("{\"uuid\":\"\"}") << "" << false << false;
        // A null root behaves like an empty object and not like a parse error, so it gains a uuid.
        QTest::newRow("null root") << QByteArray("null") << "*" << true << false;
        QTest::newRow("uuid array") << QByteArray("{\"uuid\":[1],\"keep\":\"me\"}") << "*" << true << false;
        QTest::newRow("uuid object") << QByteArray("{\"uuid\":{},\"keep\":\"me\"}") << "*" << true << false;
    }
    void badConfigFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, uuid);
        QFETCH(bool, rewritten);
        QFETCH(bool, parseError);
        const QString path = freshConfigHome(QStringLiteral("bad-%1").arg(QTest::currentDataTag()));
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, file);
        MessageLog log;
        config settings;
        QCOMPARE(log.contains(QStringLiteral("parse config file error")), parseError);
        QVERIFY(!settings.enableTextSelected());
        if (uuid == QLatin1String("*"))
            QCOMPARE(settings.uuid().size(), 38);
        else
            QCOMPARE(settings.uuid(), uuid);
        const QByteArray after = readFile(path);
        QCOMPARE(after != file, rewritten);
        // Replacing the unusable uuid must not cost the other members of the file.
        if (rewritten && file.contains("keep"))
            QCOMPARE(Utilities::stringFromJsonObj(parsed(after), "keep"), QStringLiteral("me"));
        // A later toggle writes a fresh object over whatever could not be read.
        settings.setSelectTextEnable(true);
        const Json::Value root = parsed(readFile(path));
        QVERIFY(root.isObject());
        QCOMPARE(Utilities::stringFromJsonObj(root, "SelectText"), QStringLiteral("1"));
        QVERIFY(settings.enableTextSelected());
    }

    void configFolderDeletedOrUnmakeable() {
        const QString path = freshConfigHome(QStringLiteral("deleted"));
        config settings;
        // Removed while the settings object is alive: the save has to make the folder again
        // instead of relying on the one found at start.
        QDir(QFileInfo(path).path()).removeRecursively();
        settings.setSelectTextEnable(true);
        QCOMPARE(Utilities::stringFromJsonObj(parsed(readFile(path)), "SelectText"), QStringLiteral("1"));

        // A file where the folder should be: nothing can be made there.
        const QString blocked = TestEnvironment::root() + QStringLiteral("/blocked-config");
        writeFile(blocked, "not a folder");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
        MessageLog log;
        config unsaved;
        // When saving fails, the settings still work for this run: the uuid and the switch are
        // held in memory and only the file is missing.
        QCOMPARE(unsaved.uuid().size(), 38);
        QVERIFY(log.contains(QStringLiteral("Can't open config file for write")));
        unsaved.setSelectTextEnable(true);
        QVERIFY(unsaved.enableTextSelected());
    }

    void failedSaveKeepsOldFile() {
        const QString path = freshConfigHome(QStringLiteral("fsize"));
        config settings;
        settings.setSelectTextEnable(true);
        const QByteArray before = readFile(path);
        MessageLog log;
        {
            // Writes past 10 bytes fail: the save must leave the old file whole.
            FileSizeLimit limit(10);
            settings.setSelectTextEnable(false);
        }
        // Checked after the limit is gone, so that the test's own reading and logging are not
        // affected by it.
        QVERIFY(log.contains(QStringLiteral("Can't open config file for write")));
        QCOMPARE(readFile(path), before);
        // The unfinished new file must be removed too; otherwise each failed save would leave
        // another one beside the settings.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("config.json")});
    }

    // A replaced file keeps its permissions; a link stays, and the file it names is replaced.
    void replacedFileKeepsModeLinkAndName() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("replaced"));
        const QString file = folder + QStringLiteral("/config.json");
        const QString link = folder + QStringLiteral("/linked.json");
        writeFile(file, "old");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        QVERIFY(QFile::link(file, link));
        // Writes through the link. Renaming the new file onto the link's own path would turn the
        // link into a plain file and leave the real file with its old content.
        QVERIFY(FileAccess::writeAtomically(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(file), QByteArray("new"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        // The new content arrives as a new file, so the old mode has to be copied to it
        // explicitly. The mask drops the file type bits that st_mode also holds.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        // The longest name a file may have is replaced as well.
        const QString longest(255, QLatin1Char('l'));
        // 255 characters leave no room for a temporary name formed by adding something to the
        // target's name, so the temporary file has to be named independently.
        QVERIFY(FileAccess::writeAtomically(folder + QLatin1Char('/') + longest, "long"));
        // Hidden and system entries are listed as well, so a temporary file left behind would show
        // up here.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("config.json"), QStringLiteral("linked.json"), longest}));
    }

    void killedSaverNeverLeavesABrokenFile() {
        const QString path = freshConfigHome(QStringLiteral("killed"));
        // The saver has to be built into the same folder as this test. As a child process it
        // inherits XDG_CONFIG_HOME, which freshConfigHome has just set, and so it writes to the
        // path watched here.
        const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/config_saver");
        QVERIFY(QFileInfo::exists(saver));
        for (int round = 0; round < 15; ++round) {
            QProcess child;
            child.setProgram(saver);
            child.start();
            QVERIFY(child.waitForStarted());
            // Only the first round starts without a file. From then on the file of the round
            // before is there, and each saver has to cope with what the killed one left.
            if (round == 0)
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);
            // Killed while it replaces the file: after it has replaced it a few times.
            const int replacements = 1 + QRandomGenerator::global()->bounded(4);
            for (int i = 0; i < replacements; ++i) {
                const quint64 before = fileIdentity(path);
                // The polling may miss some replacements in between, so the number is a minimum.
                // That is enough, as it only proves that the saver is busy replacing the file.
                QVERIFY(QTest::qWaitFor([&] { return fileIdentity(path) != before; }, 10000));
            }
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            // Waits until the process is really gone, so that nothing can change the file while it
            // is read below and two savers do not overlap.
            QVERIFY(child.waitForFinished(5000));
            QVERIFY(QFileInfo::exists(path));
            const Json::Value root = parsed(readFile(path));
            // A truncated or empty file would parse to null and fail here. The length of the uuid
            // then shows that the content is complete as well.
            QVERIFY2(root.isObject(), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(Utilities::stringFromJsonObj(root, "uuid").size(), 38);
        }
    }

    // --- live interface registry (the objects that enter it test their entries) ---
    void registryStartsEmpty() {
        GlobalVariables* globals = GlobalVariables::getSharedGlobals();
        QVERIFY(globals);
        // Every call must return the same object, since the entries made through one pointer are
        // looked up through another.
        QCOMPARE(GlobalVariables::getSharedGlobals(), globals);
        // Holds because nothing in this program's earlier slots creates interface objects; a slot
        // that does so has to come later or clear its entry.
        QVERIFY(!globals->m_pAppDelegate);
        QVERIFY(!globals->m_pMainWindow);
        QVERIFY(!globals->m_pMainPage);
        QVERIFY(!globals->m_pHomePage);
        QVERIFY(!globals->m_pQueryResultPage);
        QCOMPARE(QT_BRIDGE_NAME, QStringLiteral("qtbridge"));
    }

private:
    // A stand-in of this program's own, so that the URL table keeps its compiled-in entries.
    struct OwnStandIn {
        // Port 0 asks the system for any free port, so test programs running side by side do not
        // collide. Tests get the real address from url() and cannot assume a fixed one.
        OwnStandIn() { server.listen(0); }
        StandInServer* operator->() { return &server; }
        StandInServer server;
    };
    // Lives as long as the test object, so routes, faults and the list of requests carry over from
    // one row or slot to the next.
    OwnStandIn m_server;
};

LEXORIN_TEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
