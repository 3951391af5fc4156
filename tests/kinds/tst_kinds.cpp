/*
 * Checks how the dictionary models turn an online answer into records, in two ways. The parse rows
 * build one model per row, feed it a small JSON literal and compare a text dump of its fields with
 * an expected string. The lookup tests send a word through the shared DictionaryModel to a local
 * fixture server, then compare the dumps with texts built from the same canned JSON by a second,
 * independent reader. In the dumps, braces hold a record, bars separate its fields, square
 * brackets hold a list of records and parentheses a list of texts. A last test swaps nodes of
 * complete answers for other values and only asks that nothing throws. The tables of kinds and of
 * full answers share their keys, so a new kind needs an entry in both.
 */
#include "dictionary/DictionaryModel.h"
#include "foundation/JsonText.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/JsonNodes.h"
#include "tests/support/KindDump.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <functional>

// The models of every kind but the base information, read from small JSON answers.
// The class comes first: moc misreads raw strings holding quotes or apostrophes.
class TestKinds : public QObject {
    Q_OBJECT

    static void row(const char* name, const char* kind, const QByteArray& answer, const QString& expected,
                    bool parsed = true);

private slots:
    void initTestCase();
    void init();
    void parse_data();
    void parse();
    // Whatever node of a well-formed answer is replaced by whatever value, no parse throws.
    void anyNodeOfAnyTypeIsSafe_data();
    void anyNodeOfAnyTypeIsSafe();
    // Whole answers of the stand-in through the lookup controller.
    void lookupEveryKind();
    void lookupOutcomes_data();
    void lookupOutcomes();
};

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// How a kind is made (with its word set first, as the lookup controller does) and dumped.
struct Kind {
    // Each call gives a fresh model, so nothing parsed for one row or one changed answer can leak
    // into the next.
    std::function<QSharedPointer<Dictionary>()> make;
    // Takes the base type but casts down without a check, so pass it only a model that came from
    // make of the same entry.
    std::function<QString(const Dictionary&)> dump;
};

// Model is deduced from the dump function alone. An entry that also passes a lambda has to name
// Model itself, because a lambda is not a std::function and deduction from the second parameter
// would fail.
template <typename Model> Kind kind(QString (*dump)(const Model&), std::function<void(Model&)> prepare = {}) {
    return {[prepare] {
                auto model = QSharedPointer<Model>::create();
                // The word shows up in the results: the stems dump prints it after "own=", and the
                // first group of the web meanings is headed by it. The expected strings of
                // parse_data() therefore contain "abandon" even where the JSON does not.
                model->setWord(QStringLiteral("abandon"));
                // Without a prepare argument this is an empty std::function, and calling one
                // throws std::bad_function_call.
                if (prepare)
                    prepare(*model);
                return qSharedPointerCast<Dictionary>(model);
            },
            [dump](const Dictionary& d) { return dump(static_cast<const Model&>(d)); }};
}

const QMap<QString, Kind>& kinds() {
    // The keys are the kind names used by the rows of parse_data(), and
    // anyNodeOfAnyTypeIsSafe_data() makes a row from each. Both CET entries use the same model
    // class and differ only in the flag set before parsing, which decides the name the model
    // reports.
    static const QMap<QString, Kind> table = {
        {"sentences", kind(&KindDump::sentences)},
        {"cetFour",
         kind<DictionaryModelCetPastPapers>(&KindDump::cetPastPapers, [](auto& m) { m.setCetFour(true); })},
        {"cetSix",
         kind<DictionaryModelCetPastPapers>(&KindDump::cetPastPapers, [](auto& m) { m.setCetFour(false); })},
        {"stems", kind(&KindDump::stemsAffixes)},
        {"network", kind(&KindDump::network)},
        {"phrases", kind(&KindDump::phrases)},
        {"synonyms", kind(&KindDump::synonyms)},
        {"antonyms", kind(&KindDump::antonyms)},
        {"sameAnalysis", kind(&KindDump::sameAnalysises)},
        {"industry", kind(&KindDump::industry)},
        {"ee", kind(&KindDump::englishEnglish)},
        {"slang", kind(&KindDump::slang)},
        {"auth", kind(&KindDump::authsentence)},
        {"abbreviation", kind(&KindDump::abbreviation)},
        {"derivation", kind(&KindDump::derivation)},
        {"synthesize", kind(&KindDump::synthesize)},
        {"encyclopedia", kind(&KindDump::encyclopedia)},
    };
    return table;
}

Json::Value json(const QByteArray& text) {
    Json::Value root;
    // Goes through parseJsonText() rather than Qt's reader, so the models get a Json::Value. A
    // literal that does not parse is a mistake in the test itself, so the whole run stops instead
    // of reporting a failed row.
    if (!parseJsonText(text, root))
        qFatal("bad JSON literal in a test: %s", text.constData());
    return root;
}

// A well-formed answer member per kind, every field filled.
const QMap<QString, QByteArray>& fullAnswers() {
    static const QMap<QString, QByteArray> answers = {
        {"sentences",
         R"([{"Network_id":"7","Network_en":"I <b>gave up</b> & \u0022left\u0022 \u0027it\u0027","Network_cn":"我放弃了",
                          "tts_mp3":"http://v/1.mp3","tts_size":"12"},
                         {"Network_id":"8","Network_en":"E2","Network_cn":"中2","tts_mp3":"u2","tts_size":"3"}])"},
        {"cetFour",
         R"([{"word":"abandon","count":2,"Sentence":[{"sentence":"S1","come":"2010"},{"sentence":"S2","come":"2011"}]},
                       {"word":"abandoned","count":1,"Sentence":[{"sentence":"S3","come":"2012"}]}])"},
        {"cetSix", R"([{"word":"abandon","count":3,"Sentence":[{"sentence":"S1","come":"C1"}]},
                      {"word":"w2","count":4,"Sentence":[{"sentence":"S2","come":"C2"}]}])"},
        {"stems", R"([{"type":"词根","type_value":"band","type_exp":"捆绑","word_parts":[
                        {"word_part":"band","stems_affixes":[{"value_en":"bandage","value_cn":"绷带","word_buile":"band+age"},
                                                              {"value_en":"bond","value_cn":"纽带","word_buile":"b"}]},
                        {"word_part":"a-","stems_affixes":[]}]},
                      {"type":"前缀","type_value":"a","type_exp":"去","word_parts":[]}])"},
        {"network",
         R"({"PerfectNetExp":[{"id":"1","key":"k1","exp":"放弃","url":"http://a","bas":3,"abs":"snippet"},
                                          {"id":"2","key":"k2","exp":"抛弃","url":"http://b","bas":0,"abs":"s2"}],
                        "RelatedPhrase":[{"word":"abandon ship","list":[{"id":"3","exp":"弃船","bas":1}]},
                                         {"word":"with abandon","list":[]}]})"},
        {"phrases", R"([{"cizu_name":"abandon oneself to","jx":[{"jx_en_mean":"give in","jx_cn_mean":"沉溺于",
                          "lj":[{"lj_ly":"He abandoned himself.","lj_ls":"他沉溺。"},{"lj_ly":"E2","lj_ls":"C2"}]},
                          {"jx_en_mean":"e2","jx_cn_mean":"c2","lj":[]}]},
                        {"cizu_name":"with abandon","jx":[]}])"},
        {"synonyms",
         R"([{"part_name":"v.","ci_name":"放弃","means":[{"word_mean":"give up","cis":["desert","leave"]},
                                                               {"word_mean":"m2","cis":["quit"]}]},
                         {"part_name":"n.","ci_name":"放纵","means":[]}])"},
        {"antonyms",
         R"([{"part_name":"v.","ci_name":"保持","means":[{"word_mean":"keep","cis":["keep","hold","retain"]}]},
                         {"part_name":"n.","ci_name":"克制","means":[{"word_mean":"m2","cis":[]}]}])"},
        {"sameAnalysis",
         R"([{"part_name":"放弃","word_list":"abandon, desert; leave","means":["m1","m2","m3"]},
                             {"part_name":"h2","word_list":"w2","means":[]}])"},
        {"industry",
         R"([{"word_trade":"法律","word_mean":["放弃","委付"]},{"word_trade":"医学","word_mean":["m"]}])"},
        {"ee",
         R"([{"part_name":"verb","means":[{"word_mean":"to leave","sentences":[{"sentence":"S1"},{"sentence":"S2"}]},
                                              {"word_mean":"to stop","sentences":[]}]},
                   {"part_name":"noun","means":[{"word_mean":"freedom","sentences":[{"sentence":"S3"}]}]}])"},
        {"slang", R"([{"tokens":"abandon ship","type":"idiom","class":["c1","c2"],"list":[
                        {"explanation":"leave","example":[{"en":"E1","zh":"中1"},{"en":"E2","zh":"中2"}]},
                        {"explanation":"x2","example":[]}]},
                      {"tokens":"t2","type":"y2","class":[],"list":[]}])"},
        {"auth",
         R"([{"id":"1","content":"C","link":"L","short_link":"SL","source":"S","score":"9","cache_status":"ok",
                      "tts_mp3":"u","tts_size":"5","diff":"d","oral":"o","res_content":"rc","res_content_con":"rcc",
                      "res_key":"rk"},{"id":"2","content":"C2"}])"},
        {"abbreviation",
         R"([{"mean_en":"American Bar Association","mean_cn":"美国律师协会"},{"mean_en":"e2","mean_cn":"c2"}])"},
        {"derivation", R"([{"yuyuan_name":"From Old French"},{"yuyuan_name":"<b>&</b>"}])"},
        {"synthesize", R"([{"symbol_id":"1","word_id":"2","word_symbol":"əˈbændən","xg":"x","parts":[
                             {"part_name":"vt.","means":[{"mean_id":"10","part_id":"20","cy_id":"30","word_mean":"放弃",
                               "ljs":[{"lj_id":"100","mean_id":"10","ly":"中文","ls":"English"}]}]}]},
                           {"symbol_id":"3","word_id":"4","word_symbol":"s","xg":"","parts":[]}])"},
        {"encyclopedia", R"({"image":"http://i/1.png","url":"http://e/1","content":"百科 <b>内容</b>"})"},
    };
    return answers;
}

} // namespace

// --- whole answers ---

namespace {
QString scalarText(const QJsonValue& value) {
    // toInt() gives 0 for a number that is not whole, and toString() gives an empty text for a
    // missing or non-text value. A missing "bas" thus reads as empty here while the network dump
    // prints 0, so the two agree only for entries that carry the number.
    return value.isDouble() ? QString::number(value.toInt()) : value.toString();
}

// The dump that a record of the answer should give, read with Qt's own JSON reader and a
// shape that names its keys in the order of the dump: "a b" texts, "c()" a list of
// texts, "d(e)" the texts of member e of a list of objects, "f[..]" a list of records.
QString shapedRecord(const QJsonObject& record, const QString& shape, int& at);

// On entry at stands on the first character of the record's shape, on return on the closing ']' or
// the end of the shape. In "word list[id exp]" it comes in as 10 and goes out as 16, however many
// items the list has. A value that is not an array counts as an empty list.
QString shapedList(const QJsonValue& list, const QString& shape, int& at) {
    const int start = at;
    QString out = QStringLiteral("[");
    for (const QJsonValue item : list.toArray()) {
        // Every item is read with the same part of the shape, so the position goes back before
        // each one.
        at = start;
        out += shapedRecord(item.toObject(), shape, at);
    }
    // An empty list never enters the loop, and at would stay on the first key; the caller would
    // then step over a letter instead of the ']'. Walking the shape once with an empty record puts
    // it in the right place, and the text from that walk is dropped.
    at = start;
    shapedRecord(QJsonObject(), shape, at); // steps over the record's shape
    return out + QLatin1Char(']');
}

// Walks the shape from at and adds one field per key, calling shapedList() for nested records. It
// stops on a ']' without stepping over it, since that bracket belongs to the caller. With the
// shape "word list[id exp]" the record {"word":"w","list":[]} gives "{w|[]}".
QString shapedRecord(const QJsonObject& record, const QString& shape, int& at) {
    QStringList fields;
    while (at < shape.size() && shape.at(at) != QLatin1Char(']')) {
        if (shape.at(at) == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        const int start = at;
        // A key runs up to a space or a bracket of either sort; the character it stops on tells
        // which of the three forms follows.
        while (at < shape.size() && !QStringLiteral(" []()").contains(shape.at(at)))
            ++at;
        const QJsonValue value = record.value(shape.mid(start, at - start));
        if (at < shape.size() && shape.at(at) == QLatin1Char('[')) {
            ++at;
            fields.append(shapedList(value, shape, at));
            // Steps over the ']' on which shapedList() stopped. If it were left, the loop
            // condition would take it for the end of this record and drop the remaining keys.
            ++at;
        } else if (at < shape.size() && shape.at(at) == QLatin1Char('(')) {
            // The matching ')' must exist, as the new position is taken from it. For
            // "sentences(sentence)" the parentheses are at 9 and 18, so member is the 18 - 9 - 1 =
            // 8 characters between them; for "means()" it is empty and the items themselves are
            // the texts.
            const int close = shape.indexOf(QLatin1Char(')'), at);
            const QString member = shape.mid(at + 1, close - at - 1);
            at = close + 1;
            QStringList items;
            // Each item yields a text here, even an empty one, while the models leave non-text
            // items out of lists such as "cis" and "means". The canned answer compared this way
            // therefore needs plain texts in those lists.
            for (const QJsonValue item : value.toArray())
                items.append(scalarText(member.isEmpty() ? item : item.toObject().value(member)));
            fields.append(QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')'));
        } else {
            fields.append(scalarText(value));
        }
    }
    return QLatin1Char('{') + fields.join(QLatin1Char('|')) + QLatin1Char('}');
}

QString shaped(const QJsonValue& list, const char* shape) {
    // A shape describes one record of the outermost list, so reading starts at 0 without an
    // opening bracket.
    int at = 0;
    return shapedList(list, QLatin1String(shape), at);
}

// Mirrors how the CET model folds all elements into one record: counts are added up, the last word
// wins and the sentences run on in order. The sum is a plain int and an element without a word
// would clear the earlier one, so this reading suits ordinary answers; saturation and kept words
// are checked by the parse rows.
QString cetExpected(const QJsonArray& elements) {
    int count = 0;
    QString word;
    QString sentences;
    for (const QJsonValue& element : elements) {
        count += element[QLatin1String("count")].toInt();
        word = element[QLatin1String("word")].toString();
        // Each list comes back in its own brackets, which are cut off so that all sentences end up
        // in one: "[{2010|S1}]" and "[{2012|S3}]" become "{2010|S1}{2012|S3}".
        sentences += shaped(element[QLatin1String("Sentence")], "come sentence").chopped(1).mid(1);
    }
    // Both texts go into one arg() call, which fills them in a single pass. Chained calls would
    // treat a "%3" inside the word as a place to fill.
    return QStringLiteral("%1 %2 [%3]").arg(count).arg(word, sentences);
}

// The first group takes its heading from the word looked up, not from the answer, and holds the
// "PerfectNetExp" entries. Each related phrase then follows as a group headed by its own word.
QString networkExpected(const QJsonObject& netmean, const QString& word) {
    const char* entry = "id key exp url bas abs";
    QString groups = QLatin1Char('{') + word + QLatin1Char('|') +
                     shaped(netmean[QLatin1String("PerfectNetExp")], entry) + QLatin1Char('}');
    for (const QJsonValue related : netmean[QLatin1String("RelatedPhrase")].toArray()) {
        // Each phrase is read from the start of the shape, so the position must be new for every
        // round.
        int at = 0;
        groups += shapedRecord(related.toObject(), QStringLiteral("word list[id key exp url bas abs]"), at);
    }
    return QLatin1Char('[') + groups + QLatin1Char(']');
}

// What a lookup of the word should show for each kind of the stand-in's answer, in
// the order of the result.
QStringList expectedKinds(const QJsonObject& message, const QString& word) {
    const auto member = [&message](const char* name) { return message.value(QLatin1String(name)); };
    // Needed only for the encyclopedia, which is a single object and not a list: it goes straight
    // to shapedRecord(), and its square brackets are added by hand.
    int at = 0;
    return {
        QStringLiteral("基础释义"),
        QStringLiteral("双语例句:") +
            shaped(member("sentence"), "Network_id Network_en Network_cn tts_mp3 tts_size"),
        QStringLiteral("四级真题:") + cetExpected(member("cetFour").toArray()),
        QStringLiteral("六级真题:") + cetExpected(member("cetSix").toArray()),
        QStringLiteral("词根词典:base= own=%1 ").arg(word) +
            shaped(
                member("stems_affixes"),
                "type type_value type_exp word_parts[word_part stems_affixes[value_en value_cn word_buile]]"),
        QStringLiteral("网络释义:") + networkExpected(member("netmean").toObject(), word),
        QStringLiteral("词组习语:") +
            shaped(member("phrase"), "cizu_name jx[jx_en_mean jx_cn_mean lj[lj_ly lj_ls]]"),
        QStringLiteral("同义词:") + shaped(member("synonym"), "part_name ci_name means[word_mean cis()]"),
        QStringLiteral("反义词:") + shaped(member("antonym"), "part_name ci_name means[word_mean cis()]"),
        QStringLiteral("同义词辨析:") + shaped(member("sameAnalysis"), "part_name word_list means()"),
        QStringLiteral("行业释义:") + shaped(member("trade_means"), "word_trade word_mean()"),
        // The Oxford entry would stand here, but no offline database is beside these tests.
        QStringLiteral("柯林斯"),
        QStringLiteral("英英词典:") +
            shaped(member("ee_mean"), "part_name means[word_mean sentences(sentence)]"),
        QStringLiteral("常用俚语:") +
            shaped(member("slang"), "tokens type class() list[explanation example[en zh]]"),
        QStringLiteral("权威例句:") + shaped(member("auth_sentence"),
                                             "id content link short_link source score "
                                             "cache_status tts_mp3 tts_size diff oral "
                                             "res_content res_content_con res_key"),
        QStringLiteral("缩略词:") + shaped(member("abbreviation"), "mean_en mean_cn"),
        QStringLiteral("更多资料:") + shaped(member("derivation"), "yuyuan_name"),
        QStringLiteral("英汉双向大词典:") +
            shaped(member("synthesize"),
                   "symbol_id word_id word_symbol xg parts[part_name means[mean_id part_id "
                   "cy_id word_mean ljs[lj_id mean_id ly ls]]]"),
        QStringLiteral("百科:[") +
            shapedRecord(member("encyclopedia").toObject(), QStringLiteral("image url content"), at) +
            QLatin1Char(']'),
    };
}

// The stand-in's canned answer of a word, as it sends it.
QJsonObject cannedMessage(const QString& word) {
    // The files are searched in order and the first that has the word wins. Text that is not valid
    // JSON reads as an empty object, so the search simply goes on.
    for (const char* name : {"answers.json", "kinds.json"}) {
        QFile file(QFINDTESTDATA(QStringLiteral("../../tools/standin/fixtures/dict/") + QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no stand-in fixture %s", name);
        QByteArray text = file.readAll();
        // The fixtures hold a placeholder where the server's address belongs. It has to be
        // replaced here too, or the expected URLs would differ from those in the received answer.
        text.replace("{standin}", StandInFixture::server()->baseUrl().toUtf8());
        const QJsonObject answers = QJsonDocument::fromJson(text).object();
        if (answers.contains(word))
            return answers.value(word).toObject().value(QLatin1String("message")).toObject();
    }
    return {};
}

// Looks the word up through the lookup controller and waits for the online result.
DictionaryVector onlineResult(const QString& word) {
    DictionaryModel* model = DictionaryModel::getSharedModel();
    // Both spies must exist before the fetch starts, since a spy records only what is emitted
    // after its creation.
    QSignalSpy online(model, &DictionaryModel::onlineMeaningFetched);
    QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
    model->fetchMeaningByWord(word, false, 0, DesktopFlagMainWindow);
    // Waiting for either signal lets a failed lookup end the wait at once instead of after the
    // full 30 seconds.
    if (!QTest::qWaitFor([&] { return online.count() + failed.count() > 0; }, kWaitMs) || online.isEmpty())
        return {};
    // The result is the second argument of the signal, and only the first emission is used.
    return online.first().at(1).value<DictionaryVector>();
}

// Every model of a result as "name:fields", without the offline pronunciations that end it.
QStringList dumped(const DictionaryVector& result) {
    QStringList lines;
    for (const auto& model : result) {
        // These two are recognised by name, wherever they stand in the result. They do not come
        // from the online answer, so the expected lists have no lines for them.
        if (model->dictionaryName() != QStringLiteral("英音语音") &&
            model->dictionaryName() != QStringLiteral("美音语音"))
            lines.append(KindDump::dump(*model));
    }
    return lines;
}
} // namespace

void TestKinds::initTestCase() {
    // Has to come before any test, because cannedMessage() asks the fixture for its server to
    // learn the base URL.
    StandInFixture::start();
    // No offline dictionaries: only the online answer speaks.
    TestSeams::setResourcesPath(TestEnvironment::makeFolder(QStringLiteral("resources")));
}

void TestKinds::init() {
    // Qt Test calls init() before every test function and before every data row, so each row of
    // the lookup tests begins a new case of the fixture.
    StandInFixture::newCase();
}

// Compares two independent readings of one answer: the models' dumps after a real lookup, and the
// texts that expectedKinds() builds from the fixture file. A change to a dump's field order must
// be repeated in the shapes there.
void TestKinds::lookupEveryKind() {
    const QString word = QStringLiteral("abandon");
    const DictionaryVector result = onlineResult(word);
    const QStringList expected = expectedKinds(cannedMessage(word), word);
    const QStringList actual = dumped(result);
    QStringList names;
    for (const QString& line : actual)
        names.append(line.section(QLatin1Char(':'), 0, 0));
    // Checked before the fields for two reasons: a missing or misplaced kind shows up as a
    // difference in names, and a failed QCOMPARE leaves the function, so the loop below can index
    // actual without running past its end.
    QCOMPARE(names,
             QStringList({"基础释义", "双语例句", "四级真题", "六级真题", "词根词典", "网络释义", "词组习语",
                          "同义词", "反义词", "同义词辨析", "行业释义", "柯林斯", "英英词典", "常用俚语",
                          "权威例句", "缩略词", "更多资料", "英汉双向大词典", "百科"}));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    // Runs over the unfiltered result, so the pronunciations that dumped() leaves out must carry
    // the word as well. The stems model alone reports an empty word(); the word given to it
    // appears as "own=" in its dump.
    for (const auto& model : result) {
        const bool stems = model->dictionaryName() == QStringLiteral("词根词典");
        QCOMPARE(model->word(), stems ? QString() : word);
    }
}

void TestKinds::lookupOutcomes_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");
    // These words have canned answers of their own on the fixture server. A kind whose member
    // cannot be used is left out of the result altogether, so the base information stands alone.
    QTest::newRow("wrong types: base information only") << "kinds-wrongtype" << QStringList{"基础释义"};
    QTest::newRow("missing members: base information only") << "kinds-missing" << QStringList{"基础释义"};
    // The two spaces in "0  []" surround an empty word. Web meanings are the one kind here that
    // refuses an empty member, as the network rows of parse_data() show, while the encyclopedia
    // still makes one record.
    QTest::newRow("empty members: named, no records, no web meanings, one empty encyclopedia record")
        << "kinds-empty" << QStringList{"基础释义",
                                        "双语例句:[]",
                                        "四级真题:0  []",
                                        "六级真题:0  []",
                                        "词根词典:base= own=kinds-empty []",
                                        "词组习语:[]",
                                        "同义词:[]",
                                        "反义词:[]",
                                        "同义词辨析:[]",
                                        "行业释义:[]",
                                        "柯林斯",
                                        "英英词典:[]",
                                        "常用俚语:[]",
                                        "权威例句:[]",
                                        "缩略词:[]",
                                        "更多资料:[]",
                                        "英汉双向大词典:[]",
                                        "百科:[{||}]"};
    // An element of the wrong type becomes an empty record and does not vanish, so the records
    // after it keep their index. 2147483647 is the largest int, the value at which the parse rows
    // show the CET count stopping.
    QTest::newRow("bad elements: empty records, wrong items skipped, every kind kept")
        << "kinds-badelements"
        << QStringList{
               "基础释义",
               "双语例句:[{||||}{||||}{||||}{||||}{i||||}]",
               "四级真题:2147483647  [{c|}{|}]",
               "六级真题:0  []",
               "词根词典:base= own=kinds-badelements [{|||[]}{|v||[]}{|||[{|[]}{|[]}{|[{||}{e||}]}]}]",
               "网络释义:[{kinds-badelements|[{||||0|}{|||u|0|}]}{|[]}{|[]}]",
               "词组习语:[{|[]}{|[]}{|[{||[]}{|c|[]}{||[{|}{|l}]}]}]",
               "同义词:[{v.||[{m|(a,d)}]}{||[]}]",
               "反义词:[{||[]}{||[{|()}{|()}]}]",
               "同义词辨析:[{h||(a,b)}{||()}]",
               "行业释义:[{t|(m)}{|()}]",
               "英英词典:[{v|[{m|()}{|(a,,)}]}{|[]}]",
               "常用俚语:[{t||(c,d)|[]}{||()|[{|[]}{|[{|}{|z}]}]}]",
               "权威例句:[{i|||||||||||||}{|||||||||||||}]",
               "缩略词:[{|c}{|}]",
               "更多资料:[{}{}]",
               "英汉双向大词典:[{||||[]}{||||[{|[]}{|[]}{|[{||||[]}{||||[]}{||||[{|||s}]}]}]}]",
               "百科:[{||c}]"};
}

void TestKinds::lookupOutcomes() {
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    // Comparing the whole list at once also checks the order and that no further kind appears.
    QCOMPARE(dumped(onlineResult(word)), expected);
}

// Fills the four columns in the order in which parse_data() declares them. It is a plain private
// function and not a slot, since Qt Test would run a private slot as a test.
void TestKinds::row(const char* name, const char* kind, const QByteArray& answer, const QString& expected,
                    bool parsed) {
    QTest::newRow(name) << QString::fromLatin1(kind) << answer << expected << parsed;
}

void TestKinds::parse_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("parsed");
    // The map is const, so a mistyped key does not fail here; it gives an empty answer on which
    // json() aborts when the row runs.
    const auto& full = fullAnswers();

    // Sentences.
    row("sentences: every field, texts as sent", "sentences", full["sentences"],
        "双语例句:[{7|I <b>gave up</b> & \"left\" 'it'|我放弃了|http://v/1.mp3|12}{8|E2|中2|u2|3}]");
    // An empty list is still a success: parse() returns true and the model has its name, as in the
    // other rows of this sort below.
    row("sentences: empty array still named", "sentences", "[]", "双语例句:[]");
    row("sentences: number audio URL skipped, rest set", "sentences",
        R"([{"Network_en":"E","Network_cn":"C","tts_mp3":5,"tts_size":"1"}])", "双语例句:[{|E|C||1}]");
    row("sentences: non-object elements keep their place", "sentences",
        R"(["x",3,null,[{"Network_en":"A"}],{"Network_en":"E"}])",
        "双语例句:[{||||}{||||}{||||}{||||}{|E|||}]");
    row("sentences: texts of other types skipped", "sentences",
        R"([{"Network_id":null,"Network_en":5,"Network_cn":{"a":"b"},"tts_mp3":["u"],"tts_size":true}])",
        "双语例句:[{||||}]");
    row("sentences: text ends at NUL", "sentences", R"([{"Network_en":"ab\u0000cd"}])",
        "双语例句:[{|ab|||}]");
    row("sentences: member not an array", "sentences", R"({"Network_en":"E"})", "双语例句:[]");

    // CET past papers.
    row("cetFour: sums counts, last word, sentences in order", "cetFour", full["cetFour"],
        "四级真题:3 abandoned [{2010|S1}{2011|S2}{2012|S3}]");
    row("cetSix: 3 + 4, first element's sentences first", "cetSix", full["cetSix"],
        "六级真题:7 w2 [{C1|S1}{C2|S2}]");
    row("cetSix: empty array still named", "cetSix", "[]", "六级真题:0  []");
    // Only whole numbers within the int range count, so the sum is 0 + 0 + 0 + 0 + 5. Note that
    // 2.5 is dropped here, whereas the "bas" of a web meaning is truncated.
    row("cetSix: count as text, real, boolean adds nothing", "cetSix",
        R"([{"count":"3"},{"count":2.5},{"count":true},{"count":1e20},{"count":5}])", "六级真题:5  []");
    row("cetSix: count saturates at the top", "cetSix", R"([{"count":2147483647},{"count":2147483647}])",
        "六级真题:2147483647  []");
    row("cetSix: count saturates at the bottom", "cetSix", R"([{"count":-2147483648},{"count":-5}])",
        "六级真题:-2147483648  []");
    // The dump puts "come" before "sentence", so the empty field is the first one.
    row("cetSix: sentence without come", "cetSix", R"([{"Sentence":[{"sentence":"S"}]}])",
        "六级真题:0  [{|S}]");
    row("cetSix: a later non-text word keeps the earlier", "cetSix",
        R"([{"word":"a"},{"word":5},{"word":["b"]}])", "六级真题:0 a []");
    // Elements that are not objects add neither count nor sentences. All four records come from
    // the fourth element: the text, the number and the object with wrong types each leave an empty
    // one, then "t" follows.
    row("cetSix: bad elements and sentences", "cetSix",
        R"(["x",5,null,{"count":1,"Sentence":["s",7,{"sentence":3,"come":{"a":1}},{"sentence":"t"}]},
           {"Sentence":"S"},{"Sentence":{"sentence":"u"}}])",
        "六级真题:1  [{|}{|}{|}{|t}]");

    // Stems and affixes.
    row("stems: groups, word parts, related words", "stems", full["stems"],
        "词根词典:base= own=abandon "
        "[{词根|band|捆绑|[{band|[{bandage|绷带|band+age}{bond|纽带|b}]}{a-|[]}]}"
        "{前缀|a|去|[]}]");
    row("stems: empty array still named", "stems", "[]", "词根词典:base= own=abandon []");
    row("stems: group without word parts keeps its texts", "stems",
        R"([{"type":"t","type_value":"v","type_exp":"e"}])", "词根词典:base= own=abandon [{t|v|e|[]}]");
    row("stems: related words as a string", "stems",
        R"([{"word_parts":[{"word_part":"p","stems_affixes":"x"}]}])",
        "词根词典:base= own=abandon [{|||[{p|[]}]}]");
    row("stems: related word with only English", "stems",
        R"([{"word_parts":[{"stems_affixes":[{"value_en":"e"}]}]}])",
        "词根词典:base= own=abandon [{|||[{|[{e||}]}]}]");
    // The 1 becomes an empty group. In the second group "p" becomes an empty word part, and the
    // next one keeps its place with an empty related word for the null before "c". The object
    // given as "word_parts" counts as no parts.
    row("stems: bad elements at every level", "stems",
        R"([1,{"type":2,"word_parts":["p",{"word_part":{},"stems_affixes":[null,{"value_cn":"c"}]}]},
           {"word_parts":{"word_part":"x"}}])",
        "词根词典:base= own=abandon [{|||[]}{|||[{|[]}{|[{||}{|c|}]}]}{|||[]}]");

    // Synonyms and antonyms.
    row("synonyms: groups and meanings", "synonyms", full["synonyms"],
        "同义词:[{v.|放弃|[{give up|(desert,leave)}{m2|(quit)}]}{n.|放纵|[]}]");
    row("antonyms: read through Antonyms()", "antonyms", full["antonyms"],
        "反义词:[{v.|保持|[{keep|(keep,hold,retain)}]}{n.|克制|[{m2|()}]}]");
    row("synonyms: empty array still named", "synonyms", "[]", "同义词:[]");
    row("synonyms: no means, no cis", "synonyms", R"([{"part_name":"v."},{"means":[{"word_mean":"m"}]}])",
        "同义词:[{v.||[]}{||[{m|()}]}]");
    row("synonyms: number headword, rest kept", "synonyms",
        R"([{"part_name":"v.","ci_name":7,"means":[{"cis":["a"]}]}])", "同义词:[{v.||[{|(a)}]}]");
    // Lists of plain texts behave differently from lists of records: items of other types
    // disappear without a trace, so seven items leave "(a,c)".
    row("antonyms: non-text cis skipped", "antonyms",
        R"([{"means":[{"cis":["a",1,null,true,{"x":"y"},["b"],"c"]}]}])", "反义词:[{||[{|(a,c)}]}]");
    row("antonyms: bad groups, meanings and lists", "antonyms",
        R"(["g",{"means":{"word_mean":"m"}},{"means":[5,{"word_mean":1,"cis":"a"},{"cis":{"0":"a"}}]}])",
        "反义词:[{||[]}{||[]}{||[{|()}{|()}{|()}]}]");

    // Phrases.
    row("phrases: phrases, senses, examples", "phrases", full["phrases"],
        "词组习语:[{abandon oneself to|[{give in|沉溺于|[{He abandoned "
        "himself.|他沉溺。}{E2|C2}]}{e2|c2|[]}]}"
        "{with abandon|[]}]");
    row("phrases: senses not an array", "phrases",
        R"([{"cizu_name":"p","jx":"x"},{"cizu_name":"q","jx":{"a":1}}])", "词组习语:[{p|[]}{q|[]}]");
    row("phrases: sense without Chinese, examples read", "phrases",
        R"([{"jx":[{"jx_en_mean":"e","lj":[{"lj_ls":"c"}]}]}])", "词组习语:[{|[{e||[{|c}]}]}]");
    // The inner [] is an element of the wrong type and gives an empty phrase. In the second
    // phrase, null gives an empty sense, and the next sense has two empty examples, one from the
    // text and one from the object of wrong type.
    row("phrases: bad elements at every level", "phrases",
        R"([[],{"cizu_name":1,"jx":[null,{"lj":["x",{"lj_ly":{}}]}]}])",
        "词组习语:[{|[]}{|[{||[]}{||[{|}{|}]}]}]");

    // Discrimination, trades, abbreviations, derivation.
    row("sameAnalysis: word list stays one text", "sameAnalysis", full["sameAnalysis"],
        "同义词辨析:[{放弃|abandon, desert; leave|(m1,m2,m3)}{h2|w2|()}]");
    row("sameAnalysis: non-text means skipped, bad element kept", "sameAnalysis",
        R"([{"means":["a",2,{"b":1},"c"]},"x",{"means":"m"}])", "同义词辨析:[{||(a,c)}{||()}{||()}]");
    row("industry: trades and meanings", "industry", full["industry"],
        "行业释义:[{法律|(放弃,委付)}{医学|(m)}]");
    row("industry: empty array still named", "industry", "[]", "行业释义:[]");
    row("industry: no meanings, non-text meanings skipped", "industry",
        R"([{"word_trade":"t"},{"word_mean":[null,"a",["b"]]}])", "行业释义:[{t|()}{|(a)}]");
    row("abbreviation: full forms", "abbreviation", full["abbreviation"],
        "缩略词:[{American Bar Association|美国律师协会}{e2|c2}]");
    row("abbreviation: only English", "abbreviation", R"([{"mean_en":"e"},7])", "缩略词:[{e|}{|}]");
    row("derivation: texts", "derivation", full["derivation"], "更多资料:[{From Old French}{<b>&</b>}]");
    row("derivation: number text", "derivation", R"([{"yuyuan_name":5}])", "更多资料:[{}]");

    // Slang.
    row("slang: entries, classes, explanations, examples", "slang", full["slang"],
        "常用俚语:[{abandon ship|idiom|(c1,c2)|[{leave|[{E1|中1}{E2|中2}]}{x2|[]}]}{t2|y2|()|[]}]");
    row("slang: empty array still named", "slang", "[]", "常用俚语:[]");
    row("slang: no class, non-text classes skipped", "slang",
        R"([{"tokens":"t"},{"class":[1,"a",null,"b"]}])", "常用俚语:[{t||()|[]}{||(a,b)|[]}]");
    row("slang: bad elements at every level", "slang",
        R"([null,{"list":["l",{"explanation":2,"example":[3,{"en":"e","zh":{}}]}]},{"list":{"explanation":"x"}}])",
        "常用俚语:[{||()|[]}{||()|[{|[]}{|[{|}{e|}]}]}{||()|[]}]");

    // Web meanings.
    row("network: the word's group, then related phrases", "network", full["network"],
        "网络释义:[{abandon|[{1|k1|放弃|http://a|3|snippet}{2|k2|抛弃|http://b|0|s2}]}"
        "{abandon ship|[{3||弃船||1|}]}{with abandon|[]}]");
    // A refusal does not mean an empty model: the own list is an array, so the word's group is
    // made although parse() returns false. In the next row a single related phrase is enough for
    // the same empty list to be accepted.
    row("network: empty own list, nothing related: refused", "network", R"({"PerfectNetExp":[]})",
        "网络释义:[{abandon|[]}]", false);
    row("network: empty own list, related phrases: taken", "network",
        R"({"PerfectNetExp":[],"RelatedPhrase":[{"word":"w","list":[]}]})", "网络释义:[{abandon|[]}{w|[]}]");
    // Without a "PerfectNetExp" array there is no group for the word itself, so the first group is
    // already a related phrase.
    row("network: only related phrases", "network",
        R"({"RelatedPhrase":[{"word":"a","list":[{"exp":"x"}]},{"word":"b"}]})",
        "网络释义:[{a|[{||x||0|}]}{b|[]}]");
    row("network: empty object refused", "network", "{}", "网络释义:[]", false);
    row("network: members of other types refused", "network",
        R"({"PerfectNetExp":{"a":1},"RelatedPhrase":"x"})", "网络释义:[]", false);
    row("network: member not an object refused", "network", R"([{"PerfectNetExp":[{"exp":"x"}]}])",
        "网络释义:[]", false);
    // Truncation goes towards zero and the range is judged afterwards, so -2147483648.9 becomes
    // the smallest int and is kept. 2147483648 is one above the largest int and gives 0, as do the
    // largest signed and unsigned 64-bit values. The text "5" is not converted.
    row("network: bas truncated, out of range or not a number stays 0", "network",
        R"({"PerfectNetExp":[{"bas":2.7},{"bas":-2.7},{},{"bas":"5"},{"bas":true},{"bas":1e20},{"bas":-1e20},
                             {"bas":2147483647},{"bas":2147483648},{"bas":9223372036854775807},
                             {"bas":18446744073709551615},{"bas":-2147483648.9}]})",
        "网络释义:[{abandon|[{||||2|}{||||-2|}{||||0|}{||||0|}{||||0|}{||||0|}{||||0|}{||||2147483647|}{|"
        "|||0|}"
        "{||||0|}{||||0|}{||||-2147483648|}]}]");
    row("network: bad entries keep their place and count", "network",
        R"({"PerfectNetExp":["x"],"RelatedPhrase":[7,{"word":3,"list":[null]}]})",
        "网络释义:[{abandon|[{||||0|}]}{|[]}{|[{||||0|}]}]");

    // English-English.
    row("ee: parts, senses, sentences", "ee", full["ee"],
        "英英词典:[{verb|[{to leave|(S1,S2)}{to stop|()}]}{noun|[{freedom|(S3)}]}]");
    row("ee: empty array still named", "ee", "[]", "英英词典:[]");
    row("ee: no means, means as an object, no label", "ee",
        R"([{"part_name":"v"},{"means":{"word_mean":"m"}}])", "英英词典:[{v|[]}{|[]}]");
    // Unlike the "cis" lists, a sentence without text leaves an empty item, seen as the comma with
    // nothing after it.
    row("ee: a sentence object without its text stays, empty", "ee",
        R"([{"means":[{"sentences":[{"sentence":"a"},{"x":"b"}]}]}])", "英英词典:[{|[{|(a,)}]}]");
    row("ee: sentences not an array give none", "ee",
        R"([{"means":[{"sentences":"s"},{"sentences":5},{"word_mean":"m"},{"sentences":{"sentence":"x"}}]}])",
        "英英词典:[{|[{|()}{|()}{m|()}{|()}]}]");
    // Five elements give five items, the first four empty. A number is taken as its text here,
    // while the texts of the sentences kind skip numbers.
    row("ee: bad sentences give empty ones, numbers their text", "ee",
        R"([{"means":[{"sentences":[{"sentence":["a"]},{"sentence":{"b":1}},"c",null,{"sentence":5}]}]}])",
        "英英词典:[{|[{|(,,,,5)}]}]");
    row("ee: bad parts and senses keep their place", "ee", R"(["p",{"means":[1,{"word_mean":2}]}])",
        "英英词典:[{|[]}{|[{|()}{|()}]}]");

    // Authoritative sentences, synthesis, encyclopedia.
    row("auth: every field", "auth", full["auth"],
        "权威例句:[{1|C|L|SL|S|9|ok|u|5|d|o|rc|rcc|rk}{2|C2||||||||||||}]");
    // The score 9.5 is a number and stays empty. The seven bars before "u" stand for the seven
    // fields that precede the audio URL.
    row("auth: audio without size, number score", "auth", R"([{"tts_mp3":"u","score":9.5},"x"])",
        "权威例句:[{|||||||u||||||}{|||||||||||||}]");
    row("synthesize: four levels", "synthesize", full["synthesize"],
        "英汉双向大词典:[{1|2|əˈbændən|x|[{vt.|[{10|20|30|放弃|[{100|10|中文|English}]}]}]}{3|4|s||[]}]");
    row("synthesize: empty array still named", "synthesize", "[]", "英汉双向大词典:[]");
    row("synthesize: no parts, parts as an object", "synthesize",
        R"([{"symbol_id":"1"},{"parts":{"part_name":"x"}},{"parts":[{"means":"m"},{"means":[{"ljs":{}}]}]}])",
        "英汉双向大词典:[{1||||[]}{||||[]}{||||[{|[]}{|[{||||[]}]}]}]");
    row("encyclopedia: one record", "encyclopedia", full["encyclopedia"],
        "百科:[{http://i/1.png|http://e/1|百科 <b>内容</b>}]");
    row("encyclopedia: empty object, one empty record", "encyclopedia", "{}", "百科:[{||}]");
    // This kind never refuses in these rows: even an array is accepted and gives one empty record,
    // whereas the web meanings return false for the same mistake.
    row("encyclopedia: not an object, one empty record", "encyclopedia", R"(["x"])", "百科:[{||}]");
}

void TestKinds::parse() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    QFETCH(bool, parsed);
    // operator[] of a const QMap returns a copy, and binding it to this reference keeps the copy
    // alive to the end of the function. An unknown kind name would give an entry with empty
    // functions, which throw when called.
    const Kind& k = kinds()[kind];
    const QSharedPointer<Dictionary> model = k.make();
    // The return value is checked apart from the contents, and the dump is compared for refused
    // answers too, so a row with false also fixes what the model holds afterwards.
    QCOMPARE(model->parse(json(answer)), parsed);
    QCOMPARE(model->dictionaryName() + QLatin1Char(':') + k.dump(*model), expected);
}

void TestKinds::anyNodeOfAnyTypeIsSafe_data() {
    QTest::addColumn<QString>("kind");
    // Rows come from the table, so a new kind is covered as soon as it has an entry there and a
    // full answer.
    for (const QString& kind : kinds().keys())
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestKinds::anyNodeOfAnyTypeIsSafe() {
    QFETCH(QString, kind);
    const Json::Value answer = json(fullAnswers()[kind]);
    // Guards against passing for nothing: an answer that is a single node would leave hardly
    // anything inside it to replace.
    QVERIFY(JsonNodes::count(answer) > 1);
    // Hands each changed answer to the callback and returns a description of the first exception,
    // or an empty text if none was thrown.
    const QString thrown = JsonNodes::firstThrow(answer, [&kind](const Json::Value& changed) {
        const QSharedPointer<Dictionary> model = kinds()[kind].make();
        // The return value is ignored on purpose: a changed answer may be taken or refused, as
        // long as nothing throws.
        model->parse(changed);
        // Dumping reads back what was stored, so a throw caused by what parse() left behind is
        // noticed as well.
        kinds()[kind].dump(*model);
    });
    QVERIFY2(thrown.isEmpty(), qPrintable(thrown));
}

// The include of the moc file has to stay after the class: the class is declared in a .cpp file,
// and the code generated for Q_OBJECT needs its full definition.
LEXORIN_TEST_MAIN(TestKinds)
#include "tst_kinds.moc"
