/*
 * Checks how the Oxford and Collins models turn JSON into records, with no database involved. Each
 * table pairs a JSON text with the expected dump in the notation of OxfordDumps.h, and the test
 * that belongs to it parses the text into a fresh model and compares. The common rule is that a
 * value of a wrong type never fails a parse: it becomes an empty text or an empty record in its
 * place, so positions in a list stay meaningful. Only the online form, whose "dict" text is
 * encrypted, can make parse return false. One further test changes a good entry node by node and
 * expects no exception.
 */
#include "tests/oxford/OxfordDumps.h"
#include "tests/oxford/OxfordTest.h"

#include "foundation/JsonText.h"
#include "tests/support/JsonNodes.h"
#include "tools/writers/OxfordDbWriter.h"

#include <QtTest>

using OxfordDumps::json;

namespace {
// Even a model that found no records dumps its dictionary name, so each expected text starts with
// one of these two.
const QString kOxford = QStringLiteral("牛津词典:");
const QString kCollins = QStringLiteral("柯林斯:");

QByteArray dictMember(const QByteArray& info) {
    // A JSON text may not hold a raw line break, so the breaks of a wrapped dict are escaped here
    // and are real again after parsing. Base64 has no quotes or backslashes, so nothing else needs
    // escaping.
    return "{\"dict\":\"" + QByteArray(info).replace("\n", "\\n") + "\"}";
}
} // namespace

void TestOxford::row(const char* name, const char* input, const QString& expected) {
    QTest::newRow(name) << QByteArray(input) << expected;
}

void TestOxford::oxfordEntries_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("expected");
    // Roots.
    row("empty array: named, no parts", "[]", kOxford + "[]");
    row("null root", "null", kOxford + "[]");
    row("object root with members", R"({"head":{"word":"w"},"body":[]})", kOxford + "[]");
    row("text root", R"("abandon")", kOxford + "[]");

    // Heads.
    row("part without head and body", "[{}]", kOxford + "[<->]");
    row("head only",
        R"([{"head":{"word":"abandon","phonogram":"əˈbændən","speech":["verb","noun"],"phrase":0}}])",
        kOxford + "[<{abandon|əˈbændən|(verb,noun)|[]|}>]");
    // A body that is an object counts as no body, even though it holds an array.
    row("head and body of other types", R"([{"head":["w"],"body":"x"},{"head":"w","body":{"a":[]}}])",
        kOxford + "[<-> <->]");
    row("notices are cells, bad ones empty",
        R"([{"head":{"notice":[{"content":"often passive","style":{"gray":1}},"x",{}]}}])",
        kOxford + "[<{||()|[{often passive|gray}{|}{|}]|}>]");
    // Six parts, of which the first two set the phrase mark: 1.0 equals 1, while 2, true, the text
    // "1" and a missing member do not count.
    row("phrase only for the number 1",
        R"([{"head":{"phrase":1}},{"head":{"phrase":1.0}},{"head":{"phrase":2}},{"head":{"phrase":true}},
            {"head":{"phrase":"1"}},{"head":{}}])",
        kOxford +
            "[<{||()|[]|phrase}> <{||()|[]|phrase}> <{||()|[]|}> <{||()|[]|}> <{||()|[]|}> <{||()|[]|}>]");
    // Numbers and booleans turn into text here, while null, arrays and objects leave an empty one,
    // so six elements give six entries. The next case shows that word is stricter: the number 7
    // gives nothing.
    row("speech elements of other types keep their place",
        R"([{"head":{"speech":["n.",2,null,["x"],{"a":1},true]}}])", kOxford + "[<{||(n.,2,,,,true)|[]|}>]");
    row("speech, word and phonogram of other types",
        R"([{"head":{"speech":"verb","word":7,"phonogram":["p"]}}])", kOxford + "[<{||()|[]|}>]");

    // Bodies and blocks.
    row("rows keep their place, empty or not arrays",
        R"([{"body":[[],"row",{"normal_block":[]},5,[{"normal_block":[]}]]}])",
        kOxford + "[<- () () () () (normal_block[])>]");
    row("the seven block names",
        R"([{"body":[[{"scenario_block":[{"content":"a"}]},{"idiom_usage_block":[{"content":"b"}]},{"idiom_block":[]},
            {"vphrase_block":[]},{"normal_block":[]},{"derivative_block":[]},{"wordfamily_block":[]}]]}])",
        kOxford +
            "[<- (scenario_block[{a|}] idiom_usage_block[{b|}] idiom_block[] vphrase_block[] normal_block[] "
            "derivative_block[] wordfamily_block[])>]");
    // idiom_block comes first in the text and in the alphabet, yet idiom_usage_block is taken: the
    // order of the seven names in the case above decides, not that of the JSON.
    row("the earlier name wins",
        R"([{"body":[[{"idiom_block":[{"content":"i"}],"idiom_usage_block":[{"content":"u"}]}]]}])",
        kOxford + "[<- (idiom_usage_block[{u|}])>]");
    // The choice falls on the first name that holds an array, even an empty one, so the cell "n"
    // is not shown.
    row("an empty winner hides a later name",
        R"([{"body":[[{"scenario_block":[],"normal_block":[{"content":"n"}]}]]}])",
        kOxford + "[<- (scenario_block[])>]");
    row("a name holding no array is passed over",
        R"([{"body":[[{"scenario_block":{"content":"s"},"normal_block":[{"content":"n"}]}]]}])",
        kOxford + "[<- (normal_block[{n|}])>]");
    // Block names are matched with their case, so "Normal_block" is unknown, unlike the style
    // names further down, which match in any case. The block stays as [] without a type, so that
    // later blocks keep their position.
    row("no known name: empty block in its place",
        R"([{"body":[[{"other_block":[{"content":"x"}],"Normal_block":[{"content":"y"}]},{"normal_block":[]}]]}])",
        kOxford + "[<- ([] normal_block[])>]");
    // Four cells come out: a number, a null and a missing content each give an empty text, and a
    // text is cut at its NUL, leaving "a".
    row("cell texts of other types",
        R"([{"body":[[{"normal_block":[{"content":5},{"content":"a\u0000b"},{"content":null},{}]}]]}])",
        kOxford + "[<- (normal_block[{|}{a|}{|}{|}])>]");
    row("elements of wrong types at every level",
        R"([7,"part",[],null,{"head":{"notice":[1]},"body":[["block",3,[],{"normal_block":["cell",2,null,[]]}]]}])",
        kOxford + "[<-> <-> <-> <-> <{||()|[{|}]|} ([] [] [] normal_block[{|}{|}{|}{|}])>]");
}

void TestOxford::oxfordEntries() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, expected);
    DictionaryModelOxford model;
    // Parsing reports success for each root in the table, null and plain text included.
    QVERIFY(model.parseDBData(json(entry)));
    QCOMPARE(OxfordDumps::oxford(model), expected);
    // Neither the existence mark nor the word is taken from the entry, not even when its head
    // holds a word; both are left to whoever calls the parse.
    QVERIFY(!model.isOxfordExistent());
    QVERIFY(model.word().isEmpty());
}

void TestOxford::oxfordStyles_data() {
    QTest::addColumn<QByteArray>("style"); // empty: the cell has no "style"
    QTest::addColumn<QString>("expected"); // the styles set, in field order
    row("no style", "", "");
    row("style not an object", R"([{"black":1}])", "");
    row("every flag",
        R"({"linebreak":1,"dr-g":1,"wf-g":1,"help":1,"etym":1,"phonetic":1,"gray":1,"notice":1,"black":1})",
        "lb,dr,wf,help,etym,ph,gray,notice,black");
    // Codes hold a number where flags are only on or off. They start at -1, and the dump leaves
    // out a code that was not set.
    row("every code", R"({"syn":1,"language":2,"exam_sent":1})", "syn=1,lang=2,ex=1");
    row("flag 1.0", R"({"linebreak":1.0})", "lb");
    // A flag is on only for a number equal to 1, so 2 does not count as set, and neither do true
    // or the text "1".
    row("flag 2", R"({"linebreak":2})", "");
    row("flag 0", R"({"linebreak":0})", "");
    row("flag true", R"({"linebreak":true})", "");
    row("flag text 1", R"({"linebreak":"1"})", "");
    row("flag null", R"({"linebreak":null})", "");
    // Fractions are cut toward zero, so 2.9 gives 2 and, in the next case, -2.9 gives -2 and not
    // -3.
    row("syn 2.9 truncated", R"({"syn":2.9})", "syn=2");
    row("syn -2.9 truncated", R"({"syn":-2.9})", "syn=-2");
    row("syn text keeps -1", R"({"syn":"2"})", "");
    row("syn true keeps -1", R"({"syn":true})", "");
    // 2147483648 and -2147483649 each lie one past the range of int. They are refused and not
    // clamped; the next case shows that the two end values themselves are accepted.
    row("codes past int keep -1", R"({"syn":1e20,"language":2147483648,"exam_sent":-2147483649})", "");
    row("codes at the ends of int", R"({"language":2147483647,"exam_sent":-2147483648})",
        "lang=2147483647,ex=-2147483648");
    row("names in any case", R"({"BLACK":1,"Syn":2,"LANGUAGE":1.5,"Exam_Sent":2,"Dr-G":1})",
        "dr,syn=2,lang=1,ex=2,black");
    // With both spellings present the lower-case one has the last word, wherever it stands in the
    // JSON: BLACK 1 and black 0 give off, and the next case, written the other way round, gives
    // on.
    row("the lower-case form decides: off", R"({"BLACK":1,"black":0})", "");
    row("the lower-case form decides: on", R"({"black":1,"BLACK":0})", "black");
    // The text "x" is no valid code, so it is ignored and does not reset syn to -1; the 3 from
    // "SYN" remains.
    row("a refused value leaves the earlier form", R"({"SYN":3,"syn":"x"})", "syn=3");
    // Names are not trimmed either: "linebreak" with a blank after it is unknown.
    row("unknown names skipped", R"({"bold":1,"colour":2,"linebreak ":1,"syn2":2})", "");
}

void TestOxford::oxfordStyles() {
    QFETCH(QByteArray, style);
    QFETCH(QString, expected);
    // The style text is pasted in as it stands, so it has to be valid JSON of its own. An empty
    // one leaves the member out, which differs from a style that is null.
    const QByteArray cell =
        style.isEmpty() ? QByteArray(R"({"content":"c"})") : R"({"content":"c","style":)" + style + "}";
    DictionarySubModelOxfordCell model;
    QVERIFY(model.parse(json(cell)));
    QCOMPARE(OxfordDumps::cell(model), "{c|" + expected + "}");
}

void TestOxford::collinsEntries_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("expected");
    row("items, senses, examples, usage note, phrasal verbs",
        R"([{"item":"abandon","tran":"放弃","usage_note":{"note":"formal","translation":"正式"},
             "entry":[{"posp":"VERB","tran":"抛弃","def":"to leave","example":[{"ex":"He left.","tran":"他走了。",
                       "tts_mp3":"http://v/1.mp3","tts_size":"12"},{"ex":"E2"}]},{"posp":"N"}],
             "phvb":[{"phrase":"abandon to"},{"phrase":"p2"}]},
            {"item":"second"}])",
        kCollins + "[{abandon|放弃|[{formal|正式}]|[{VERB|抛弃|to leave|[{He "
                   "left.|他走了。|http://v/1.mp3|12}{E2|||}]}"
                   "{N|||[]}]|[{abandon to}{p2}]}{second||[]|[]|[]}]");
    row("empty array: named, no items", "[]", kCollins + "[]");
    row("null root", "null", kCollins + "[]");
    row("object root with members", R"({"item":"abandon","entry":[]})", kCollins + "[]");
    row("text root", R"("abandon")", kCollins + "[]");
    row("number root", "7", kCollins + "[]");
    // The size is kept as text, so the number 12 gives an empty field, whereas "12" in the first
    // case is kept. Of the example only "e" survives.
    row("texts of other types stay empty",
        R"([{"item":7,"tran":["t"],"entry":[{"posp":true,"def":{"a":1},"example":[{"tts_size":12,"tts_mp3":null,"ex":"e"}]}]}])",
        kCollins + "[{||[]|[{|||[{e|||}]}]|[]}]");
    row("text up to its NUL", R"([{"item":"ab\u0000cd"}])", kCollins + "[{ab||[]|[]|[]}]");
    row("usage note as an array: none", R"([{"usage_note":[{"note":"n"}]}])", kCollins + "[{||[]|[]|[]}]");
    // An object gives one note even when no text in it can be read, while the array in the case
    // before gives none at all.
    row("usage note with mistyped texts: one empty note", R"([{"usage_note":{"note":5}}])",
        kCollins + "[{||[{|}]|[]|[]}]");
    // Lists have to be arrays: an object in place of entry, phvb or example is not taken as a list
    // of one.
    row("lists as objects: none",
        R"([{"entry":{"posp":"V"},"phvb":{"phrase":"p"}},{"entry":[{"example":{"ex":"e"}}]}])",
        kCollins + "[{||[]|[]|[]}{||[]|[{|||[]}]|[]}]");
    // Each null counts: two items, two senses in the second item, one example in its second sense
    // and one phrasal verb, with all their texts empty.
    row("null elements: empty records in their place",
        R"([null,{"entry":[null,{"example":[null]}],"phvb":[null]}])",
        kCollins + "[{||[]|[]|[]}{||[]|[{|||[]}{|||[{|||}]}]|[{}]}]");
    row("records of wrong types: empty records in their place",
        R"(["x",3,[],{"entry":["e",[1]],"phvb":[7],"usage_note":{}}])",
        kCollins + "[{||[]|[]|[]}{||[]|[]|[]}{||[]|[]|[]}{||[{|}]|[{|||[]}{|||[]}]|[{}]}]");
}

void TestOxford::collinsEntries() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, expected);
    DictionaryModelCollins model;
    // Holds for each root above: one that is no array gives a model without items, not a failed
    // parse.
    QVERIFY(model.parse(json(entry)));
    QCOMPARE(OxfordDumps::collins(model), expected);
}

void TestOxford::anyNodeOfAnyTypeIsSafe_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("oxford entry") << "oxford";
    QTest::newRow("collins entry") << "collins";
    QTest::newRow("oxford online member") << "online";
}

void TestOxford::anyNodeOfAnyTypeIsSafe() {
    QFETCH(QString, kind);
    const Json::Value source = OxfordDumps::sampleSource();
    Json::Value entry = source[kind == QLatin1String("collins") ? "collins" : "oxford"]["abandon"];
    // The online member is written here because the sample source holds only database entries.
    if (kind == QLatin1String("online"))
        entry = json(R"({"dict":"x","statistics":{"meaning":1,"scenario":2,"sentence":3,"usage":4}})");
    // Guards against a source without the word, where there would be next to nothing to change and
    // the test would pass empty.
    QVERIFY(JsonNodes::count(entry) > 5);
    // The callback gets the changed copies of the entry. What parse returns does not matter here;
    // the dump follows so that reading the fields afterwards is covered too.
    const QString thrown = JsonNodes::firstThrow(entry, [&kind](const Json::Value& changed) {
        if (kind == QLatin1String("collins")) {
            DictionaryModelCollins model;
            model.parse(changed);
            OxfordDumps::collins(model);
        } else {
            DictionaryModelOxford model;
            // The database entry and the online member have different shapes, so each kind goes to
            // the parse made for it.
            kind == QLatin1String("oxford") ? model.parseDBData(changed) : model.parse(changed);
            OxfordDumps::oxford(model);
        }
    });
    QVERIFY2(thrown.isEmpty(), qPrintable(thrown));
}

void TestOxford::oxfordOnlineParse_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("expected"); // the dump, then the four counts
    const QByteArray entry =
        R"([{"head":{"word":"abandon"},"body":[[{"normal_block":[{"content":"放弃","style":{"language":2}}]}]]}])";
    const QString parts = kOxford + "[<{abandon||()|[]|} (normal_block[{放弃|lang=2}])>]";
    const QString noParts = kOxford + "[]";
    const QString zero = QStringLiteral(" 0,0,0,0");
    const QByteArray text = OxfordDbWriter::entryText(json(entry));
    // row fills two columns only; the parse result needs this third one.
    auto add = [](const char* name, const QByteArray& member, bool parsed, const QString& expected) {
        QTest::newRow(name) << member << parsed << expected;
    };
    add("good dict", dictMember(OxfordDbWriter::infoText(text)), true, parts + zero);
    add("wrapped dict", dictMember(OxfordDbWriter::infoText(text, OxfordDbWriter::Wrapped)), true,
        parts + zero);
    // The counts are cut toward zero like the style codes, 2.9 to 2 and -1.5 to -1, but a refused
    // value, such as the text "3" or 1e20, leaves 0 and not -1.
    add("dict with statistics, truncated",
        "{\"dict\":\"" + OxfordDbWriter::infoText(text) +
            R"(","statistics":{"meaning":2.9,"scenario":-1.5,"sentence":"3","usage":1e20}})",
        true, parts + " 2,-1,0,0");
    // False means that a dict text was there but gave no plaintext. The model then still has its
    // name, no parts and zero counts.
    add("empty dict", R"({"dict":""})", false, noParts + zero);
    add("dict empty before its NUL", R"({"dict":"\u0000YWJj"})", false, noParts + zero);
    add("dict without Base64", R"({"dict":"!!!!"})", false, noParts + zero);
    add("dict of 17 bytes", dictMember(OxfordDbWriter::base64(QByteArray(17, 'x'))), false, noParts + zero);
    QByteArray badPadding = OxfordDbWriter::padded(text);
    // 11h is 17, more than a 16-byte block can hold, so it cannot be a padding length. The text is
    // encrypted after the change, so that decryption itself works and only the padding check can
    // refuse it.
    badPadding[badPadding.size() - 1] = 0x11;
    add("dict with padding 11h", dictMember(OxfordDbWriter::base64(OxfordDbWriter::encrypted(badPadding))),
        false, noParts + zero);
    // Decryption succeeded, which is all that the result reports; text that is no JSON just gives
    // no parts.
    add("dict that is no JSON", dictMember(OxfordDbWriter::infoText("no JSON here")), true, noParts + zero);
    // A dict that is no text is treated like a missing one, so nothing is decrypted and the parse
    // succeeds.
    add("dict a number", R"({"dict":5})", true, noParts + zero);
    add("only statistics", R"({"statistics":{"meaning":3,"usage":1}})", true, noParts + " 3,0,0,1");
    add("statistics not an object", R"({"statistics":[1,2,3,4]})", true, noParts + zero);
    add("root an array", R"([{"dict":"x"}])", true, noParts + zero);
}

void TestOxford::oxfordOnlineParse() {
    QFETCH(QByteArray, member);
    QFETCH(bool, parsed);
    QFETCH(QString, expected);
    DictionaryModelOxford model;
    QCOMPARE(model.parse(json(member)), parsed);
    // arg works on the pattern alone, before the dump is joined to it, so a percent sign in a dump
    // could not be taken for a placeholder.
    QCOMPARE(OxfordDumps::oxford(model) + QStringLiteral(" %1,%2,%3,%4")
                                              .arg(model.meaningCount())
                                              .arg(model.scenarioCount())
                                              .arg(model.sentenceCount())
                                              .arg(model.usageCount()),
             expected);
}
