// The raw entries of the sentence, English-English, phrase, word-root and synonym/antonym
// dictionaries: read directly and from folders our writer wrote, the dispatch by
// dictionary name, and the sample dictionaries.
#include "dictionary/DictionaryModel.h"
#include "foundation/Utilities.h"
#include "offline/OfflineDictionaryModel.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/KindDump.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/DictionaryEntryComposer.h"
#include "tools/writers/DictionaryWriter.h"

namespace {
using Composer = DictionaryEntryComposer;

// The engine is one object for the whole process, so a dictionary installed in one test stays
// visible to the next. restoreInstalled() brings the list back to its starting state after each
// test.
OfflineEngine* engine() {
    return OfflineEngine::getSharedOfflineEngine();
}

// Bytes of a literal with every NUL in it.
template <int N> QByteArray bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps just the written bytes: "|\0" is an array
    // of 3 and gives 2. The size has to be passed, because QByteArray built from a plain char
    // pointer stops at the first NUL.
    return QByteArray(text, N - 1);
}

// The values index names[] in dictionaryName() and grammars[] in rawEntries_data(), so the three
// lists must keep the same order. They also key the case folders and travel as int through the
// data columns of longEntries.
enum Grammar { Sentences, English, Phrases, Stems, Synonyms };

const QString& dictionaryName(Grammar grammar) {
    // Same order as Grammar. Static, so the returned reference stays valid.
    static const QString names[] = {OFFLINE_DICT_EC_SENTENCES, OFFLINE_DICT_EE, OFFLINE_DICT_PHRASES,
                                    OFFLINE_DICT_STEMS, OFFLINE_DICT_TONGFAN};
    return names[grammar];
}

// One raw entry and what its models hold: "name:fields" per model, joined by " + "
// (nothing for no model). "%w" stands for the word looked up.
struct RawCase {
    // Picks the parser in parsedDirectly() and the dictionary name of the folder the entry is
    // written to.
    Grammar grammar;
    const char* name;
    // Bytes rather than text, so that a case can hold NULs and sequences that are not UTF-8. Cases
    // with a NUL must go through bytes(), or the value would end there.
    QByteArray raw;
    // UTF-8 as well, compared after decoding. Empty means that the parser gives no model at all,
    // which differs from a model with an empty list such as "同义词:[]".
    QByteArray expected;
};

// A case is known by its position: the index gives its headword, its test row and its key in
// m_byteFolders. All of these are computed at run time, so cases can be added or moved freely.
const QVector<RawCase>& rawCases() {
    // Most of the cases fix what the readers do with irregular input, where lines are taken by
    // position. In "*A\n*B\n@3" the line after *A is consumed as its translation; it has no |, so
    // the translation is empty, *B starts no sentence of its own, and @3 still fills the last
    // field: {|A|||3}. The cases with \xff or \xfe expect \xef\xbf\xbd, the UTF-8 form of U+FFFD,
    // which decoding puts in place of each bad byte, while a NUL beside it survives.
    static const QVector<RawCase> cases = {
        // Sentences.
        {Sentences, "typical", "w\n*E1\n|C1\n@10\n*E2\n|C2\n@20\n", "双语例句:[{|E1|C1||10}{|E2|C2||20}]"},
        {Sentences, "an empty line takes the translation's place", "*E\n\n|C", "双语例句:[{|E|||}]"},
        {Sentences, "a sentence line takes the translation's place", "*A\n*B\n@3", "双语例句:[{|A|||3}]"},
        {Sentences, "sentence last", "w\n*", "双语例句:[{||||}]"},
        {Sentences, "sentence second to last", "w\n*E\n|C", "双语例句:[{|E|C||}]"},
        {Sentences, "lines trimmed", "w\n  *E \n\t|C\r\n @5", "双语例句:[{|E|C||5}]"},
        {Sentences, "other lines skipped", "w\n+x\n#y\n*E\n|C\n@1\n+z\n@9", "双语例句:[{|E|C||1}]"},
        {Sentences, "lines after a sentence consumed", "w\n*A\n*B\n|C\n@1", "双语例句:[{|A|||}]"},
        {Sentences, "lone markers", "*\n|\n@", "双语例句:[{||||}]"},
        {Sentences, "only line feeds", "\n\n\n", "双语例句:[]"},
        {Sentences, "empty", "", "双语例句:[]"},
        {Sentences, "NUL kept", bytes("w\n*a\0b\n|\0"), bytes("双语例句:[{|a\0b|\0||}]")},
        {Sentences, "NUL and bytes that are no UTF-8", bytes("w\n*a\xff\0b\n|\xfe"),
         bytes("双语例句:[{|a\xef\xbf\xbd\0b|\xef\xbf\xbd||}]")},

        // English-English.
        {English, "typical",
         "w\n^verb\n\\to leave\n*He left.\n*She left.\n\\to stop\n^noun\n\\freedom\n*Wild.\n",
         "英英词典:[{verb|[{to leave|(He left.\n,She left.\n)}{to stop|()}]}{noun|[{freedom|(Wild.\n)}]}]"},
        {English, "one line without a line feed", "abandon", "英英词典:[{abandon|[{abandon|()}]}]"},
        {English, "^ in an example cuts a part", "w\n^v\n\\d\n*a^b\n", "英英词典:[{v|[{d|(a\n)}]}{b|[]}]"},
        {English, "a last example gets its line feed", "w\n^v\n\\d\n*e", "英英词典:[{v|[{d|(e\n)}]}]"},
        {English, "text before the first part", "w\nintro\n\\d\n^v\n\\e\n",
         "英英词典:[{intro|[{d|()}]}{v|[{e|()}]}]"},
        {English, "lines before the first definition", "w\n^v\nnote\n*x\n\\d\n",
         "英英词典:[{v|[{note|(x\n)}{d|()}]}]"},
        {English, "lone markers", "w\n^\n\\\n*", "英英词典:[{|[{|(\n)}]}]"},
        {English, "only line feeds", "\n\n", "英英词典:[{|[]}]"},
        {English, "empty", "", "英英词典:[]"},
        {English, "NUL and bytes that are no UTF-8", bytes("w\n^v\xff\n\\\0d\n*e\xfe"),
         bytes("英英词典:[{v\xef\xbf\xbd|[{\0d|(e\xef\xbf\xbd\n)}]}]")},

        // Phrases.
        {Phrases, "typical",
         "w\n=abandon oneself to\n\\沉溺于\n*He gave in.\n|他屈服了。\n*E2\n|C2\n\\纵情\n=with "
         "abandon\n\\尽情地\n*They "
         "ran.\n|他们跑了。\n",
         "词组习语:[{abandon oneself to|[{|沉溺于|[{He gave in.|他屈服了。}{E2|C2}]}{|纵情|[]}]}"
         "{with abandon|[{|尽情地|[{They ran.|他们跑了。}]}]}]"},
        {Phrases, "two = both removed", "w\n==p\n\\c\n", "词组习语:[{p|[{|c|[]}]}]"},
        {Phrases, "an example line takes the translation's place", "w\n=p\n\\c\n*A\n*B",
         "词组习语:[{p|[{|c|[{A|}]}]}]"},
        {Phrases, "blank-led markers unread", "w\n=p\n\\c\n *A\n|x\n =q\n \\d\n", "词组习语:[{p|[{|c|[]}]}]"},
        {Phrases, "example last", "w\n=p\n\\c\n*A", "词组习语:[{p|[{|c|[{A|}]}]}]"},
        {Phrases, "text before the first phrase", "w\nintro\n\\c\n=p\n",
         "词组习语:[{intro|[{|c|[]}]}{p|[]}]"},
        {Phrases, "lines before the first sense", "w\n=p\nnote\n*A\n|B\n\\c\n",
         "词组习语:[{p|[{|note|[{A|B}]}{|c|[]}]}]"},
        {Phrases, "lone markers", "w\n=\n\\\n*\n|", "词组习语:[{|[{||[{|}]}]}]"},
        {Phrases, "only line feeds", "\n\n", "词组习语:[{|[]}]"},
        {Phrases, "empty", "", "词组习语:[]"},
        {Phrases, "NUL and bytes that are no UTF-8", bytes("w\n=p\xff\n\\\0\n*a\n|\xfe"),
         bytes("词组习语:[{p\xef\xbf\xbd|[{|\0|[{a|\xef\xbf\xbd}]}]}]")},

        // Word roots.
        {Stems, "typical",
         "w\n$词根\n#band\n\\捆绑\n^band\n@bandage\n\\绷带\n*band+age\n@bond\n\\纽带\n*b\n^bind\n$前缀\n#a-"
         "\n\\在\n",
         "词根词典:base= own=%w [{词根|band|捆绑|[{band|[{bandage|绷带|band+age}{bond|纽带|b}]}{bind|[]}]}"
         "{前缀|a-|在|[]}]"},
        {Stems, "$ in a value cuts a group", "w\n$t\n#v\n\\e\n^p\n@en\n\\a$b\n*c\n",
         "词根词典:base= own=%w [{t|v|e|[{p|[{en|a|}]}]}{b|||[]}]"},
        {Stems, "no # line: the next two lines are lost", "w\n$t\n\\e\n^p\n",
         "词根词典:base= own=%w [{t|||[]}]"},
        {Stems, "no $: one group of the rest", "w\n^p\n@a\n", "词根词典:base= own=%w [{^p|||[]}]"},
        {Stems, "a last line without a line feed is read again", "w\n$t",
         "词根词典:base= own=%w [{t|||[{t|[{t||}]}]}]"},
        {Stems, "text before the first group", "w\nintro\n#v\n$t\n",
         "词根词典:base= own=%w [{intro|v||[]}{t|||[]}]"},
        {Stems, "related word with only its English", "w\n$t\n#v\n\\e\n^p\n@en\n",
         "词根词典:base= own=%w [{t|v|e|[{p|[{en||}]}]}]"},
        {Stems, "lone markers", "w\n$\n#\n\\\n^\n@\n\\\n*", "词根词典:base= own=%w [{|||[{|[{||}]}]}]"},
        {Stems, "only line feeds", "\n\n", "词根词典:base= own=%w [{|||[]}]"},
        {Stems, "empty", "", "词根词典:base= own=%w []"},
        {Stems, "NUL and bytes that are no UTF-8", bytes("w\n$t\xff\n#\0\n\\e\n^p\n@a\n\\\xfe\n*\0\n"),
         bytes("词根词典:base= own=%w [{t\xef\xbf\xbd|\0|e|[{p|[{a|\xef\xbf\xbd|\0}]}]}]")},

        // Synonyms and antonyms.
        {Synonyms, "typical",
         "w\n>\n^v.\n\\放弃\n&give up;quit\n\\离弃\n&desert\n^n.\n\\放纵\n&freedom\n<\n^v.\n\\保持\n&keep\n",
         "同义词:[{v.||[{放弃|(give up,quit)}{离弃|(desert)}]}{n.||[{放纵|(freedom)}]}] + "
         "反义词:[{v.||[{保持|(keep)}]}]"},
        {Synonyms, "only >", "w\n>\n^v.\n\\m\n&a\n", "同义词:[{v.||[{m|(a)}]}]"},
        {Synonyms, "only <", "w\n<\n^v.\n\\m\n&a\n", "反义词:[{v.||[{m|(a)}]}]"},
        {Synonyms, "neither: no model", "w\n^v.\n\\m\n&a\n", ""},
        {Synonyms, "< first", "w\n<\n^v.\n\\k\n&keep\n>\n^v.\n\\q\n&quit\n",
         "同义词:[{v.||[{q|(quit)}]}] + 反义词:[{v.||[{k|(keep)}]}]"},
        {Synonyms, "two ; give an empty word", "w\n>\n^v.\n\\m\n&a;;b\n", "同义词:[{v.||[{m|(a,,b)}]}]"},
        {Synonyms, "< in a meaning starts the antonyms", "w\n>\n^v.\n\\a<b\n&c\n",
         "同义词:[{v.||[{a|()}]}] + 反义词:[{&c||[]}]"},
        {Synonyms, "words without a meaning", "w\n>\n^v.\n&a;b\n", "同义词:[{v.||[{|(a,b)}]}]"},
        {Synonyms, "line after a meaning consumed, other lines empty records", "w\n>\n^v.\n\\m\n\\n\nx\n",
         "同义词:[{v.||[{m|()}{|()}]}]"},
        {Synonyms, "only the marker line", "w\n>\n", "同义词:[]"},
        {Synonyms, "text before the first group", "w\n>\nintro\n\\m\n^v.\n",
         "同义词:[{intro||[{m|()}]}{v.||[]}]"},
        {Synonyms, "a group line without a line feed has no records", "w\n>\n^v.", "同义词:[{v.||[]}]"},
        {Synonyms, "lone markers", "w\n>\n^\n\\\n&", "同义词:[{||[{|()}]}]"},
        {Synonyms, "only line feeds", "\n\n", ""},
        {Synonyms, "empty", "", ""},
        {Synonyms, "NUL and bytes that are no UTF-8", bytes("w\n<\n^a\xff\n\\\0\n&x;\xfe\n"),
         bytes("反义词:[{a\xef\xbf\xbd||[{\0|(x,\xef\xbf\xbd)}]}]")},
    };
    return cases;
}

QString headwordOf(int caseIndex) {
    // Padded to three digits, so case 7 is "case007" and text order equals index order up to case
    // 999. Both the direct parse and the folder lookup use this word, so one expected text serves
    // both.
    return QStringLiteral("case%1").arg(caseIndex, 3, 10, QLatin1Char('0'));
}

// An empty list gives an empty string, which is how the expected text of a case without models is
// written.
QString describe(const DictionaryVector& models) {
    QStringList lines;
    for (const auto& model : models)
        lines.append(KindDump::dump(*model));
    return lines.join(QStringLiteral(" + "));
}

// Brings both shapes of an answer, a single model or a list, to one list, so that callers can
// handle them alike.
DictionaryVector modelsOf(const OfflineDictionary& answer) {
    if (answer.isVector())
        return answer.dictionaryVector();
    // A null model becomes an empty list and not a list holding null, because callers dereference
    // each element.
    return answer.dictionary() ? DictionaryVector{answer.dictionary()} : DictionaryVector();
}

// Calls the parser with no folder or lookup involved, so a failure here points at the grammar and
// not at reading or writing files.
DictionaryVector parsedDirectly(Grammar grammar, const QString& raw, const QString& word) {
    // Left at its defaults, so the expected texts can't depend on an installed dictionary.
    DictionaryInfo info;
    switch (grammar) {
    case Sentences:
        return {engine()->offlineDictionarySentencesFromRawExplanation(raw, info, word)};
    case English:
        return {engine()->offlineDictionaryEEFromRawExplanation(raw, info, word)};
    case Phrases:
        return {engine()->offlineDictionaryPhraseFromRawExplanation(raw, info, word)};
    case Stems:
        return {engine()->offlineDictionaryStemsAffixesFromRawExplanation(raw, info, word)};
    case Synonyms:
        // This parser already returns a list: synonyms, antonyms, both or neither. The other four
        // return one model, which is wrapped above.
        return engine()->offlineDictionaryTongFanFromRawExplanation(raw, info, word);
    }
    // Reached only by a value outside Grammar, since each enumerator returns in the switch.
    return {};
}

// A folder of one block holding one entry of any bytes, read to the end of the text.
void writeSingleEntryFolder(const QString& folder, const QString& name, const QString& headword,
                            const QByteArray& entry) {
    // Creates missing parent folders too and succeeds if the folder is already there.
    QDir().mkpath(folder);
    // The same header pattern that writeDictionary() hands to the writer, with only the name
    // changing.
    TestFiles::writeFile(folder + QStringLiteral("/info.txt"),
                         (name + QStringLiteral("|1.0|1|1|x")).toUtf8());
    // With a single block, the index holds the same one headword that the block itself lists.
    TestFiles::writeFile(folder + QStringLiteral("/index.lix"), headword.toUtf8());
    TestFiles::writeFile(folder + QStringLiteral("/0.lix"), headword.toUtf8());
    TestFiles::writeFile(folder + QStringLiteral("/0.idx"), QByteArray(2, '\0'));
    // The bytes go to disk unchanged. The writer takes its entries as QString, so it couldn't
    // store bytes that are not UTF-8.
    TestFiles::writeFile(folder + QStringLiteral("/0.dix"), entry);
}

// The text of UTF-8 bytes, NUL bytes included.
QString decoded(const QByteArray& text) {
    // The explicit size carries the decoding past NUL bytes. Bad bytes don't make it fail; they
    // turn into U+FFFD.
    return QString::fromUtf8(text.constData(), text.size());
}

bool isUtf8(const QByteArray& text) {
    // Decoding loses information only where it replaces something: "\xff" becomes U+FFFD, which
    // encodes as the three bytes EF BF BD and no longer equals the input. A NUL survives the round
    // trip, so a text with NULs still counts as UTF-8 and can go through the writer.
    return decoded(text).toUtf8() == text;
}

// --- composed entries for the dispatch and the writer ---

QString sentenceEntry(const QString& word) {
    // The word stands inside the first sentence, so the dump shows which headword the entry was
    // composed for. The second sentence has an empty last field, which is written as a bare "@"
    // line.
    return Composer::sentences(word,
                               {{word + QStringLiteral(" one."), QStringLiteral("一。"), QStringLiteral("1")},
                                {QStringLiteral("Two."), QStringLiteral("二。"), QString()}});
}

QString englishEntry(const QString& word) {
    // One definition has two examples and one has none, so the read must give both a filled and an
    // empty example list and must keep the second part apart from the first.
    return Composer::englishEnglish(
        word, {{QStringLiteral("verb"),
                {{QStringLiteral("to leave"), {QStringLiteral("He left."), QStringLiteral("She left.")}},
                 {QStringLiteral("to stop"), {}}}},
               {QStringLiteral("noun"), {{QStringLiteral("freedom"), {QStringLiteral("Wild.")}}}}});
}

QString phraseEntry(const QString& word) {
    // Leaves something out at each level: E2 has no translation, 纵情 has no examples and "with
    // abandon" has no senses.
    return Composer::phrases(
        word, {{QStringLiteral("abandon oneself to"),
                {{QStringLiteral("沉溺于"),
                  {{QStringLiteral("E1"), QStringLiteral("C1")}, {QStringLiteral("E2"), QString()}}},
                 {QStringLiteral("纵情"), {}}}},
               {QStringLiteral("with abandon"), {}}});
}

QString stemEntry(const QString& word) {
    // "bond" and the second group have empty fields, which are still written as lone marker lines
    // ("\\", "*", "#"). The reader takes these lines by position, so leaving one out would shift
    // what follows, as the raw case without a # line shows.
    return Composer::stemsAffixes(
        word, {{QStringLiteral("词根"),
                QStringLiteral("band"),
                QStringLiteral("捆绑"),
                {{QStringLiteral("band"),
                  {{QStringLiteral("bandage"), QStringLiteral("绷带"), QStringLiteral("band+age")},
                   {QStringLiteral("bond"), QString(), QString()}}},
                 {QStringLiteral("bind"), {}}}},
               {QStringLiteral("前缀"), QString(), QStringLiteral("在"), {}}});
}

// antonymsFirst swaps only the order of the two sections in the text. The reader gives synonyms
// before antonyms either way, as the raw case "< first" shows.
QString synonymEntry(const QString& word, bool antonymsFirst = false) {
    Composer::SynonymEntry entry;
    entry.hasSynonyms = true;
    // 离弃 has no words and is written with an empty line in their place. The nameless meaning has
    // an empty word in the middle, so its line is "&a;;b" and reads back as (a,,b). The group "n."
    // has no meanings at all.
    entry.synonyms = {{QStringLiteral("v."),
                       {{QStringLiteral("放弃"), {QStringLiteral("give up"), QStringLiteral("quit")}},
                        {QStringLiteral("离弃"), {}},
                        {QString(), {QStringLiteral("a"), QString(), QStringLiteral("b")}}}},
                      {QStringLiteral("n."), {}}};
    entry.hasAntonyms = true;
    entry.antonyms = {{QStringLiteral("v."), {{QStringLiteral("保持"), {QStringLiteral("keep")}}}}};
    entry.antonymsFirst = antonymsFirst;
    return Composer::synonymsAntonyms(word, entry);
}

// What the composed entries above read as.
const char* const kSentenceFields = "双语例句:[{|%w one.|一。||1}{|Two.|二。||}]";
// Each example keeps its closing line feed in the model, hence the \n inside the brackets. The
// headword doesn't appear, so there is no "%w" to replace.
const char* const kEnglishFields =
    "英英词典:[{verb|[{to leave|(He left.\n,She left.\n)}{to stop|()}]}{noun|[{freedom|(Wild.\n)}]}]";
const char* const kPhraseFields =
    "词组习语:[{abandon oneself to|[{|沉溺于|[{E1|C1}{E2|}]}{|纵情|[]}]}{with abandon|[]}]";
// The looked-up word shows up after "own=", while word() of this model is empty, as rawEntries()
// checks.
const char* const kStemFields =
    "词根词典:base= own=%w [{词根|band|捆绑|[{band|[{bandage|绷带|band+age}{bond||}]}"
    "{bind|[]}]}{前缀||在|[]}]";
// Two models joined by " + ", the way describe() joins them.
const char* const kSynonymFields = "同义词:[{v.||[{放弃|(give up,quit)}{离弃|()}{|(a,,b)}]}{n.||[]}] + "
                                   "反义词:[{v.||[{保持|(keep)}]}]";

// QVERIFY2 returns from the function it stands in, so this helper has to be void. On a failure the
// test is recorded as failed with the writer's message, and control goes back to the caller.
void writeDictionary(const QString& folder, const QString& name,
                     const QList<QPair<QString, QString>>& entries) {
    DictionaryWriter writer(name + QStringLiteral("|1.0|1|1|x"));
    for (const auto& entry : entries)
        QVERIFY2(writer.addEntry(entry.first, entry.second), qPrintable(writer.errorString()));
    QVERIFY2(writer.write(folder), qPrintable(writer.errorString()));
}

// The smallest useful entry, one part with one meaning. The tests look only at the name and word
// of the model read from it, so its content needs no expected text.
QString baseEntry(const QString& word) {
    DictionaryWriter::BaseEntry entry;
    entry.parts = {{QStringLiteral("t"), {QStringLiteral("放弃")}}};
    return DictionaryWriter::composeBaseEntry(word, entry);
}

// An answer of a query by type: "D:" and the model's name, or "V:" and the names of
// the models in its list.
QString flagsAndNames(const OfflineDictionary& answer) {
    QStringList names;
    // A word-root model has an empty word(), so "-" stands in for it and shows that this was
    // expected.
    for (const auto& model : modelsOf(answer))
        names.append(model->dictionaryName() + QLatin1Char('@') +
                     (model->dictionaryName() == OFFLINE_DICT_STEMS ? QStringLiteral("-") : model->word()));
    // Both flags are printed independently, so an answer with both or neither would show up in the
    // comparison. An empty list gives just "V:".
    return QLatin1String(answer.isVector() ? "V:" : "") + QLatin1String(answer.isDict() ? "D:" : "") +
           names.join(QLatin1Char(','));
}
} // namespace

// initTestCase() writes and installs one dictionary per kind, records their paths and then adds
// the folders for the raw cases. The tests query the shared engine, some after installing or
// removing dictionaries, and cleanup() puts the recorded set back after each test function and
// each data row.
class TestOfflineKinds : public QObject {
    Q_OBJECT
    QString m_resources;
    // Filled before the case folders are installed, so it holds the resource dictionaries only.
    // Its order is the install order, which is also the order of the answers.
    QStringList m_installedPaths;
    // Holding the shared pointers keeps each info alive after cleanup() has uninstalled its
    // dictionary. The later rows of rawEntries() still query through them.
    QHash<Grammar, QSharedPointer<DictionaryInfo>> m_caseFolders;
    // Keyed by case index, for the cases that have a folder to themselves.
    QHash<int, QSharedPointer<DictionaryInfo>> m_byteFolders;

    QSharedPointer<DictionaryInfo> install(const QString& folder) {
        engine()->installDictionaryFrom(folder);
        // A new dictionary goes to the end of the list, so the last one is the one just installed.
        return engine()->installedDictionaries().last();
    }

    // Every raw case in a folder per grammar, written by our writer; cases that are no
    // UTF-8 in folders of their own.
    void writeCaseFolders() {
        // Collected per grammar first, because the writer needs all entries of a dictionary before
        // it writes the folder.
        QHash<Grammar, QList<QPair<QString, QString>>> entries;
        for (int i = 0; i < rawCases().size(); ++i) {
            const RawCase& c = rawCases().at(i);
            // An empty entry can't be written. rawEntries() checks the refusal instead of looking
            // it up.
            if (c.raw.isEmpty())
                continue;
            // Only text that survives decoding may go through the writer; anything else would be
            // stored with U+FFFD in place of the original bytes.
            if (isUtf8(c.raw)) {
                entries[c.grammar].append({headwordOf(i), decoded(c.raw)});
                continue;
            }
            const QString folder = TestEnvironment::makeFolder(QStringLiteral("bytes-") + headwordOf(i));
            writeSingleEntryFolder(folder, dictionaryName(c.grammar), headwordOf(i), c.raw);
            m_byteFolders.insert(i, install(folder));
        }
        // The order of a QHash is unspecified, so these folders may be installed in any order.
        // That does no harm, since they are queried through their own info and their headwords
        // never match "abandon".
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const QString folder = TestEnvironment::makeFolder(QStringLiteral("cases-%1").arg(it.key()));
            writeDictionary(folder, dictionaryName(it.key()), it.value());
            m_caseFolders.insert(it.key(), install(folder));
        }
    }

    // Empties the list before refilling it, rather than removing only what a test added, so that
    // the order is restored as well.
    void restoreInstalled() {
        // The list is fetched again on each round because uninstalling changes it.
        while (!engine()->installedDictionaries().isEmpty())
            engine()->uninstallDictionary(engine()->installedDictionaries().first()->dictName());
        for (const QString& path : m_installedPaths)
            engine()->installDictionaryFrom(path);
    }

private slots:
    void initTestCase() {
        // Every offline kind under the resources folder, in the engine's install order.
        m_resources = TestEnvironment::makeFolder(QStringLiteral("resources"));
        // The headword shared by most dictionaries, so that one query gets an answer from each
        // kind.
        const QString word = QStringLiteral("abandon");
        writeDictionary(m_resources + QStringLiteral("/dictBasicInfo/ec"), OFFLINE_DICT_EC,
                        {{word, baseEntry(word)}});
        // Its only headword is Chinese, so a query for "abandon" gets nothing here. That is why
        // eight dictionaries give seven answers.
        writeDictionary(m_resources + QStringLiteral("/dictBasicInfo/ce"), OFFLINE_DICT_CE,
                        {{QStringLiteral("放弃"), baseEntry(QStringLiteral("放弃"))}});
        // Same entry as in ec_lj below, so two separate answers with the name 双语例句 are expected.
        writeDictionary(m_resources + QStringLiteral("/ce_lj"), OFFLINE_DICT_CE_SENTENCES,
                        {{word, sentenceEntry(word)}});
        writeDictionary(m_resources + QStringLiteral("/ec_lj"), OFFLINE_DICT_EC_SENTENCES,
                        {{word, sentenceEntry(word)}});
        writeDictionary(m_resources + QStringLiteral("/ec_cizu"), OFFLINE_DICT_PHRASES,
                        {{word, phraseEntry(word)}});
        // Only a capitalised spelling: a lookup finds it through the capital-word index.
        writeDictionary(m_resources + QStringLiteral("/ee"), OFFLINE_DICT_EE,
                        {{QStringLiteral("Abandon"), englishEntry(QStringLiteral("Abandon"))}});
        writeDictionary(m_resources + QStringLiteral("/eccg"), OFFLINE_DICT_STEMS, {{word, stemEntry(word)}});
        // The "neither" entry is written by hand: it has a group line but no > or < before it, so
        // it reads as an empty list of models.
        writeDictionary(
            m_resources + QStringLiteral("/ec_tongfan"), OFFLINE_DICT_TONGFAN,
            {{word, synonymEntry(word)}, {QStringLiteral("neither"), QStringLiteral("neither\n^v.\n")}});
        // Must come before the install below, which looks for the dictionaries under this path.
        TestSeams::setResourcesPath(m_resources);
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
        // Has to run before writeCaseFolders(), or restoreInstalled() would bring the case folders
        // back too.
        for (const auto& info : engine()->installedDictionaries())
            m_installedPaths.append(info->dictionaryPath());
        writeCaseFolders();
    }

    // Qt Test calls this after each test function and each of its data rows, even when the test
    // failed, so a test may change the installed list without undoing it.
    void cleanup() { restoreInstalled(); }

    // --- raw entries, direct and from written folders ---

    void rawEntries_data() {
        // Only the index is passed; the row's bytes are looked up in rawCases() by the test
        // itself.
        QTest::addColumn<int>("index");
        for (int i = 0; i < rawCases().size(); ++i) {
            // Indexed by Grammar, so the order must match the enum. Used in the row names only.
            static const char* const grammars[] = {"sentences", "english", "phrases", "stems", "synonyms"};
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(
                QLatin1String(grammars[rawCases().at(i).grammar]), QLatin1String(rawCases().at(i).name))))
                << i;
        }
    }
    void rawEntries() {
        QFETCH(int, index);
        const RawCase& c = rawCases().at(index);
        const QString word = headwordOf(index);
        // decoded() keeps the NULs that some expected texts contain. Only the word-root texts hold
        // "%w", so the others pass through unchanged.
        const QString expected = decoded(c.expected).replace(QStringLiteral("%w"), word);
        const DictionaryVector direct = parsedDirectly(c.grammar, decoded(c.raw), word);
        QCOMPARE(describe(direct), expected);
        // Runs zero times for a case without models; the comparison above has already covered
        // that.
        for (const auto& model : direct) {
            const bool stems = model->dictionaryName() == OFFLINE_DICT_STEMS;
            QCOMPARE(model->word(), stems ? QString() : word);
        }

        if (c.raw.isEmpty()) {
            // An empty entry is no entry: the writer refuses it, the reader finds nothing.
            QVERIFY(!DictionaryWriter(QStringLiteral("x|1|1|1|x")).addEntry(word, QString()));
            // writeCaseFolders() skipped this case, so there is no folder to query.
            return;
        }
        // A folder written for this very case comes first, otherwise the shared folder of its
        // grammar is used. The result is null if neither was written, which the next check
        // reports.
        const auto info = m_byteFolders.value(index, m_caseFolders.value(c.grammar));
        QVERIFY(info);
        // Asks this one dictionary through its info, so it makes no difference that it is no
        // longer in the installed list after the first row.
        const auto answer = engine()->queryOffline(word, *info);
        QVERIFY(answer);
        // Synonym entries answer a list even when it holds one model or none; the other kinds
        // answer a single model.
        QCOMPARE(answer->isVector(), c.grammar == Synonyms);
        QCOMPARE(answer->isDict(), c.grammar != Synonyms);
        // The same text as for the direct parse, so writing the entry to a folder and reading it
        // back must change nothing.
        QCOMPARE(describe(modelsOf(*answer)), expected);
    }

    // Each list is built once: the time grows with the entry, so these finish at once.
    void longEntries_data() {
        QTest::addColumn<int>("grammar");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("records");
        // Each repeated block adds one record, so n is also the expected count. The sentence block
        // has 9 characters, giving an entry of 900,002 with the leading "w\n".
        const int n = 100000;
        QTest::newRow("sentences") << int(Sentences)
                                   << QStringLiteral("w\n") + QStringLiteral("*E\n|C\n@1\n").repeated(n) << n;
        // The examples pile up under a single definition, so it is the innermost list that grows
        // here, not the list of parts.
        QTest::newRow("English-English examples")
            << int(English) << QStringLiteral("w\n^v\n\\d\n") + QStringLiteral("*e\n").repeated(n) << n;
        QTest::newRow("phrases") << int(Phrases)
                                 << QStringLiteral("w\n") + QStringLiteral("=p\n\\c\n*e\n|c\n").repeated(n)
                                 << n;
        // The longest entry: 7 lines of 3 characters per group, 2,100,002 characters in all. Each
        // group also builds its own inner lists.
        QTest::newRow("word-root groups")
            << int(Stems)
            << QStringLiteral("w\n") + QStringLiteral("$t\n#v\n\\e\n^p\n@a\n\\b\n*c\n").repeated(n) << n;
        // All meanings belong to one group, and each also has a word list to split at ";".
        QTest::newRow("synonym meanings")
            << int(Synonyms) << QStringLiteral("w\n>\n^v.\n") + QStringLiteral("\\m\n&a;b\n").repeated(n)
            << n;
    }
    void longEntries() {
        QFETCH(int, grammar);
        QFETCH(QString, raw);
        QFETCH(int, records);
        const DictionaryVector models = parsedDirectly(Grammar(grammar), raw, QStringLiteral("w"));
        // Holds for synonyms too, since that entry has a > section and no < section.
        QCOMPARE(models.size(), 1);
        int count = 0;
        // qSharedPointerCast does no run-time check, so each case must name the model class that
        // the parser of that grammar returns.
        switch (grammar) {
        case Sentences:
            count = qSharedPointerCast<DictionaryModelSentences>(models.first())->sentences().size();
            break;
        case English:
            // The entry has one part with one definition, so first() is valid at both levels and
            // the examples are counted.
            count = qSharedPointerCast<DictionaryModelEE>(models.first())
                        ->meanings()
                        .first()
                        ->meaningAndExamples()
                        .first()
                        ->sentences()
                        .size();
            break;
        case Phrases:
            count = qSharedPointerCast<DictionaryModelPhrases>(models.first())->phrases().size();
            break;
        case Stems:
            count = qSharedPointerCast<DictionaryModelStemsAffixes>(models.first())->stemsAffixes().size();
            break;
        case Synonyms:
            // One group is expected, and its meanings are counted.
            count = qSharedPointerCast<DictionaryModelSynonyms>(models.first())
                        ->synonyms()
                        .first()
                        ->meanings()
                        .size();
            break;
        }
        QCOMPARE(count, records);
    }

    // --- the writer's grammars ---

    void composedEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        // The empty last field of the second sentence still gives a line, the closing "@".
        QTest::newRow("sentences") << sentenceEntry(QStringLiteral("w"))
                                   << QStringLiteral("w\n*w one.\n|一。\n@1\n*Two.\n|二。\n@\n");
        QTest::newRow("English-English")
            << englishEntry(QStringLiteral("w"))
            << QStringLiteral(
                   "w\n^verb\n\\to leave\n*He left.\n*She left.\n\\to stop\n^noun\n\\freedom\n*Wild.\n");
        // The missing translation of E2 is kept as a lone "|", while a phrase without senses ends
        // right after its own line.
        QTest::newRow("phrases") << phraseEntry(QStringLiteral("w"))
                                 << QStringLiteral(
                                        "w\n=abandon oneself to\n\\沉溺于\n*E1\n|C1\n*E2\n|\n\\纵情\n=with "
                                        "abandon\n");
        // The empty fields of "bond" and of the second group appear as lone markers, so each value
        // stays on the line where the reader looks for it.
        QTest::newRow("word roots") << stemEntry(QStringLiteral("w"))
                                    << QStringLiteral(
                                           "w\n$词根\n#band\n\\捆绑\n^band\n@bandage\n\\绷带\n*band+age\n@"
                                           "bond\n\\\n*\n^bind\n$前缀\n#\n\\在\n");
        // The empty line after 离弃 stands where its words would be. The reader consumes the line
        // after a meaning in any case, so without it the next meaning would be lost.
        QTest::newRow("synonyms, then antonyms")
            << synonymEntry(QStringLiteral("w"))
            << QStringLiteral(
                   "w\n>\n^v.\n\\放弃\n&give up;quit\n\\离弃\n\n\\\n&a;;b\n^n.\n<\n^v.\n\\保持\n&keep\n");
        // Same content with the two sections exchanged; nothing within a section changes.
        QTest::newRow("antonyms first") << synonymEntry(QStringLiteral("w"), true)
                                        << QStringLiteral("w\n<\n^v.\n\\保持\n&keep\n>\n^v.\n\\放弃\n&give "
                                                          "up;quit\n\\离弃\n\n\\\n&a;;b\n^n.\n");
    }
    void composedEntries() {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QCOMPARE(entry, text);
    }

    void composerRefuses_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("why");
        QString error;
        // The lambda takes error by reference and reads it in its body, after the composer call in
        // the argument has run, so each row gets the message of its own call. Passing error as one
        // more argument by value would depend on the order in which arguments are evaluated.
        const auto row = [&error](const char* name, const QString& entry, const char* why) {
            QTest::newRow(name) << entry << error << QString::fromUtf8(why);
        };
        row("line break", Composer::sentences("w", {{"a\nb", "", ""}}, &error), "line break");
        // The sentence reader trims its lines, so the trailing blank in "a " would not come back.
        row("blank the reader trims", Composer::sentences("w", {{"a ", "", ""}}, &error), "blank");
        // The headword is the first line of the entry, and the reader takes a leading * there as a
        // sentence too.
        row("headword read as a sentence", Composer::sentences("*w", {}, &error), "sentence");
        // The reader cuts parts at any ^, even inside a line: "a^b" would end the example at "a"
        // and start a part named "b".
        row("^ in an example", Composer::englishEnglish("w", {{"v", {{"d", {"a^b"}}}}}, &error), "^");
        // The reader removes every leading =, so "=p", written as "==p", would come back as "p".
        row("phrase starting with =", Composer::phrases("w", {{"=p", {}}}, &error), "=");
        // As with ^ above, a $ within a value would start a new group.
        row("$ in a value", Composer::stemsAffixes("w", {{"t", "a$b", "", {}}}, &error), "$");
        row("@ in a word part", Composer::stemsAffixes("w", {{"t", "", "", {{"a@b", {}}}}}, &error), "@");
        // Words are joined by ";" on one line, so "a;b" would be read back as two words.
        Composer::SynonymEntry semicolon;
        semicolon.hasSynonyms = true;
        semicolon.synonyms = {{"v.", {{"m", {"a;b"}}}}};
        row("; in a word", Composer::synonymsAntonyms("w", semicolon, &error), ";");
        // The section markers are found anywhere in the text, so "a<b" would cut the meaning and
        // start a false antonym section.
        Composer::SynonymEntry marker;
        marker.hasAntonyms = true;
        marker.antonyms = {{"v.", {{"a<b", {}}}}};
        row("< in a meaning", Composer::synonymsAntonyms("w", marker, &error), "<");
    }
    void composerRefuses() {
        QFETCH(QString, entry);
        QFETCH(QString, error);
        QFETCH(QString, why);
        // A refusal shows in two ways, an empty result and a message naming the cause.
        QVERIFY(entry.isEmpty());
        QVERIFY2(error.contains(why), qPrintable(error));
    }

    // --- dispatch and the resources folder ---

    void installOrderAndFlags() {
        // The two basic dictionaries come first, then the other folders in this fixed order, which
        // the answers below follow.
        QStringList expectedPaths = {m_resources + QStringLiteral("/dictBasicInfo/ec"),
                                     m_resources + QStringLiteral("/dictBasicInfo/ce")};
        for (const char* folder : {"ce_lj", "ec_lj", "ec_cizu", "ee", "eccg", "ec_tongfan"})
            expectedPaths.append(m_resources + QLatin1Char('/') + QLatin1String(folder));
        QCOMPARE(m_installedPaths, expectedPaths);

        QStringList answers;
        // Seven answers from eight dictionaries, because the one with the Chinese headword doesn't
        // hold "abandon".
        for (const auto& answer : engine()->queryOffline(QStringLiteral("abandon"), OfflineDictAll))
            answers.append(flagsAndNames(*answer));
        // One model per single kind, one list for synonyms and antonyms, in install
        // order; the English-English model carries the spelling it was found under.
        QCOMPARE(answers, QStringList({"D:基础释义@abandon", "D:双语例句@abandon", "D:双语例句@abandon",
                                       "D:词组习语@abandon", "D:英英词典@Abandon", "D:词根词典@-",
                                       "V:同义词@abandon,反义词@abandon"}));
    }

    // An entry with neither synonyms nor antonyms answers an empty list, which the lookup's
    // flattening turns into no model; a word no dictionary holds answers nothing at all.
    void answersAndFlattening_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("models");
        // The answer itself exists, as the bare "V:" shows, but it adds no model to the flattened
        // result.
        QTest::newRow("neither section") << "neither" << QStringList({"V:"}) << 0;
        QTest::newRow("unknown word") << "nowhere" << QStringList() << 0;
        // Six single answers and one list of two make the 8 models.
        QTest::newRow("synonyms and antonyms and more")
            << "abandon"
            << QStringList({"D:基础释义@abandon", "D:双语例句@abandon", "D:双语例句@abandon",
                            "D:词组习语@abandon", "D:英英词典@Abandon", "D:词根词典@-",
                            "V:同义词@abandon,反义词@abandon"})
            << 8;
    }
    void answersAndFlattening() {
        QFETCH(QString, word);
        QFETCH(QStringList, answers);
        QFETCH(int, models);
        QStringList names;
        for (const auto& answer : engine()->queryOffline(word, OfflineDictAll))
            names.append(flagsAndNames(*answer));
        QCOMPARE(names, answers);
        // This lookup returns models rather than answers, so lists are flattened and an empty one
        // disappears.
        QCOMPARE(DictionaryModel::getSharedModel()->queryOffline(word, DesktopFlagFloatingWindow).size(),
                 models);
    }

    void composedEntriesRead() {
        DictionaryVector models;
        // Flattened in install order: 0 is the basic entry, 1 and 2 the sentences, 3 the phrases,
        // 4 English-English, 5 word roots, 6 and 7 synonyms and antonyms. The indexes below rely
        // on this.
        for (const auto& answer : engine()->queryOffline(QStringLiteral("abandon"), OfflineDictAll))
            models += modelsOf(*answer);
        QCOMPARE(models.size(), 8);
        const QString word = QStringLiteral("abandon");
        QCOMPARE(KindDump::dump(*models.at(1)), QString::fromUtf8(kSentenceFields).replace("%w", word));
        // The phrase fields don't contain the headword, so there is nothing to replace.
        QCOMPARE(KindDump::dump(*models.at(3)), QString::fromUtf8(kPhraseFields));
        QCOMPARE(KindDump::dump(*models.at(4)), QString::fromUtf8(kEnglishFields));
        QCOMPARE(KindDump::dump(*models.at(5)), QString::fromUtf8(kStemFields).replace("%w", word));
        // Takes the last two models together, which also checks that synonyms come before
        // antonyms.
        QCOMPARE(describe(models.mid(6)), QString::fromUtf8(kSynonymFields));
    }

    // A broken entry costs only its own dictionary.
    void brokenEntryCostsOnlyItsDictionary() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("broken"));
        // The name is that of the phrase dictionary already installed under ec_cizu, so both have
        // to answer side by side.
        writeSingleEntryFolder(folder, OFFLINE_DICT_PHRASES, QStringLiteral("abandon"),
                               bytes("\xff\xfe\0=\n\\\0\xc0\n*"));
        // Installed after the resource dictionaries, so its answer comes last. cleanup() removes
        // it again.
        install(folder);
        const OfflineDictionaryVector answers =
            engine()->queryOffline(QStringLiteral("abandon"), OfflineDictAll);
        // The usual seven answers and one from the broken dictionary. This counts answers; the 8
        // in composedEntriesRead() counts models.
        QCOMPARE(answers.size(), 8);
        QCOMPARE(flagsAndNames(*answers.last()), QStringLiteral("D:词组习语@abandon"));
        // The last of the usual answers is still in its place with both of its models.
        QCOMPARE(flagsAndNames(*answers.at(6)), QStringLiteral("V:同义词@abandon,反义词@abandon"));
    }

    void sampleDataAnswersEveryKind() {
        // The samples are expected next to the test program, not in the folder that initTestCase()
        // filled.
        const QString samples =
            Utilities::getSharedUtilities()->getApplicationPath() + QStringLiteral("/resources");
        // Without this the dictionaries written by the tests would answer as well and add names to
        // the list below. cleanup() reinstalls them.
        while (!engine()->installedDictionaries().isEmpty())
            engine()->uninstallDictionary(engine()->installedDictionaries().first()->dictName());
        // The install order decides the order of the names compared at the end. A folder that
        // fails to install is named in the message.
        for (const char* folder : {"dictBasicInfo/ec", "dictBasicInfo/ce", "ce_lj", "ec_lj", "ec_cizu", "ee",
                                   "eccg", "ec_tongfan"})
            QVERIFY2(engine()->installDictionaryFrom(samples + QLatin1Char('/') + QLatin1String(folder)),
                     folder);
        QStringList names;
        for (const auto& answer : engine()->queryOffline(QStringLiteral("abandon"), OfflineDictAll)) {
            for (const auto& model : modelsOf(*answer)) {
                names.append(model->dictionaryName());
                // Every kind has records: its dump holds at least two of them.
                QVERIFY2(model->dictionaryName() == QStringLiteral("基础释义") ||
                             KindDump::dump(*model).count(QLatin1Char('{')) >= 2,
                         qPrintable(KindDump::dump(*model)));
            }
        }
        // The eight folders give only seven names: one basic and one sentence model for "abandon",
        // although there are two folders of each, and two names from the synonym dictionary.
        QCOMPARE(names, QStringList({"基础释义", "双语例句", "词组习语", "英英词典", "词根词典", "同义词",
                                     "反义词"}));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc include that follows is needed
// to supply its meta-object code.
LEXORIN_TEST_MAIN(TestOfflineKinds)
#include "tst_offlinekinds.moc"
