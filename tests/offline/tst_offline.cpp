/*
 * Writes small dictionaries with known contents, installs them in the shared engine and checks
 * three levels: the raw text found in a block, the model parsed from an entry, and the answers of
 * a query over the installed list. Start-up installs ten dictionaries and records their paths;
 * cases may then add or remove dictionaries, because cleanup() rebuilds that list after each one.
 * Answers are flattened to short strings such as "apple@ec", so one comparison covers word, source
 * and order. Further cases use damaged blocks, random text and unreadable files, where the engine
 * must give an empty or well-formed result.
 */
#include "foundation/Resource.h"
#include "offline/OfflineDictionaryModel.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "tests/offline/OfflineFixture.h"
#include "tests/support/CorruptBlocks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/DictionaryWriter.h"

#include <QDir>
#include <QRandomGenerator>
#include <sys/stat.h>

namespace {
using OfflineFixture::engine;
using OfflineFixture::Entries;
using OfflineFixture::install;
using OfflineFixture::writeDictionary;
using TestFiles::writeFile;

// A file just over the dictionary reader's limit; sparse, so it costs no disk space.
void writeOversizedFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One byte over the limit is the smallest size that has to be refused.
    QVERIFY(file.resize(OfflineFormat::kMaxFileSize + 1));
}

// Builds the contents of a .idx file. The tests pass twice the byte position of each explanation
// in the .dix file: explanations of 4, 6 and 2 bytes start at 0, 4 and 10, which gives 0, 8 and
// 20.
QByteArray offsets(const QList<int>& values) {
    return CorruptBlock::offsets(values);
}

// A base-information entry whose only meaning names the word and the dictionary.
QString baseEntry(const QString& word, const QString& tag) {
    // The meaning reads "word@tag". describeAnswers later cuts it at the @, so the tag must follow
    // the first @ in the text.
    return word + QStringLiteral("\n%/s/|/s/\n^n\n\\") + word + QLatin1Char('@') + tag;
}

Entries taggedEntries(const QStringList& words, const QString& tag) {
    Entries entries;
    for (const QString& word : words)
        entries.append({word, baseEntry(word, tag)});
    return entries;
}

// The models of an answer as "word@first meaning".
QStringList describeAnswers(const OfflineDictionaryVector& answers) {
    // Keeps one string for each answer, in the order of the answers, so a missing, extra or
    // misplaced dictionary shows up in the comparison.
    QStringList described;
    for (const auto& answer : answers) {
        // A list answer is described by its length alone, for example "(list of 0)" from the
        // synonym dictionary.
        if (answer->isVector()) {
            described.append(QStringLiteral("(list of %1)").arg(answer->dictionaryVector().size()));
            continue;
        }
        const auto model = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(answer->dictionary());
        // The cast gives null for models of other kinds. The emptiness checks must come before the
        // first() calls below, which need a non-empty list.
        if (!model || model->parts().isEmpty() || model->parts().first()->meanings().isEmpty()) {
            // Models of the other kinds by their names.
            described.append(answer->dictionary() ? answer->dictionary()->dictionaryName()
                                                  : QStringLiteral("(no model)"));
            continue;
        }
        // The word comes from the model and the tag from the meaning: a model for "apple" with the
        // meaning "apple@ec" becomes "apple@ec". An answer whose model word and stored entry
        // differ therefore shows the model's word.
        described.append(model->word() + QLatin1Char('@') +
                         model->parts().first()->meanings().first().section('@', 1));
    }
    return described;
}

// Empty items stay visible: "a", "" and "b" give "a//b", while an empty list gives an empty
// string.
QString joined(const QVector<QString>& items) {
    return QStringList(items.toList()).join(QLatin1Char('/'));
}

// The whole model in one line: symbol blocks with their parts, word forms, exam tags and
// the model's own part list.
QString describeModel(const DictionaryModelBaseInfo& model) {
    // An entry "x" with phonetics a|b and no parts gives "[a|b||](); forms ,,,,,,; tags ; parts ".
    // Empty fields keep their separators, so a value that lands in the wrong field changes the
    // string.
    QStringList out;
    for (const auto& symbol : model.symbols()) {
        QStringList parts;
        for (const auto& part : symbol->parts())
            parts.append(part->wordAttribute() + QLatin1Char(':') + joined(part->meanings()));
        // One arg() call with all five values replaces the markers in a single pass, so a percent
        // sign inside a phonetic text is not taken for a marker.
        out.append(QStringLiteral("[%1|%2|%3|%4](%5)")
                       .arg(symbol->pronounciationEn(), symbol->pronounciationAm(),
                            symbol->pronounciationOther(), symbol->pronounciationCh(),
                            parts.join(QLatin1Char(' '))));
    }
    // The position in this list is the position in the "forms" text. Seven forms give six commas,
    // even when all of them are empty.
    const QVector<QString> forms[] = {model.ing(),   model.plural(), model.past(), model.done(),
                                      model.third(), model.er(),     model.est()};
    QStringList formTexts;
    for (const auto& form : forms)
        formTexts.append(joined(form));
    out.append(QStringLiteral("forms ") + formTexts.join(QLatin1Char(',')));
    out.append(QStringLiteral("tags ") + model.difficulty());
    QStringList attributes;
    // The model's own list shows the attributes alone; the meanings have already been written with
    // the symbol blocks.
    for (const auto& part : model.parts())
        attributes.append(part->wordAttribute());
    out.append(QStringLiteral("parts ") + attributes.join(QLatin1Char(',')));
    return out.join(QStringLiteral("; "));
}

// The order counts twice: initTestCase pairs these folders by index with its list of names, and
// installOrder expects them to be installed in this sequence after ec and ce.
const QStringList kOptionalFolders = {"ecfull",  "cefull", "ce_lj", "ec_lj",
                                      "ec_cizu", "ee",     "eccg",  "ec_tongfan"};
} // namespace

// The engine is shared by all cases, so a case may install or uninstall freely but must not rely
// on what an earlier one left behind. The files under m_resources have to stay in place, since
// cleanup() installs from them again.
class TestOffline : public QObject {
    Q_OBJECT
    QString m_resources;
    // Filled once, after the first installation. It is the list cleanup() restores, and its length
    // is what cases compare with to show that nothing was added.
    QStringList m_installedPaths;
    // Kept from the first installation for installOrder to check, because cleanup() puts the
    // dictionaries back by another route.
    bool m_installResult = false;

    // The slash makes the whole last folder name match and not just its ending. Gives null when no
    // installed dictionary lies in such a folder.
    QSharedPointer<DictionaryInfo> installed(const QString& folder) {
        for (const auto& info : engine()->installedDictionaries()) {
            if (info->dictionaryPath().endsWith(QLatin1Char('/') + folder))
                return info;
        }
        return {};
    }

    // A dictionary of three entries written by hand, for the files' corrupt forms.
    QString handMadeBlock(const QString& name, const QByteArray& lix, const QByteArray& idx,
                          const QByteArray* dix) {
        // A null `lix` or `idx`, or a null `dix` pointer, leaves that file out. An empty array
        // that is not null writes an empty file, which is a different case for the engine.
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("hand-") + name);
        writeFile(folder + QStringLiteral("/info.txt"), "hand|1.0|1|1|x");
        // The index names one block, 0, starting at "alpha". Callers whose block opens with
        // another word replace this file before installing.
        writeFile(folder + QStringLiteral("/index.lix"), "alpha");
        if (!lix.isNull())
            writeFile(folder + QStringLiteral("/0.lix"), lix);
        if (!idx.isNull())
            writeFile(folder + QStringLiteral("/0.idx"), idx);
        if (dix)
            writeFile(folder + QStringLiteral("/0.dix"), *dix);
        return folder;
    }

private slots:
    void initTestCase() {
        m_resources = TestEnvironment::makeFolder(QStringLiteral("resources"));
        TestSeams::setResourcesPath(m_resources);
        const QString basic = m_resources + QStringLiteral("/dictBasicInfo");
        // The words cover the capital cases used later: "apple" and "Apple" exist side by side,
        // "China" has no lower-case headword, and "good" has no capital one.
        writeDictionary(basic + QStringLiteral("/ec"), QStringLiteral("英汉词典|1.0|1|1|ec"),
                        taggedEntries({"apple", "Apple", "China", "good", "hello", "word"}, "ec"));
        // The fourth field is 0 here and 1 for ec; infoText shows how it swaps the two languages.
        writeDictionary(basic + QStringLiteral("/ce"), QStringLiteral("汉英词典|1.0|1|0|ce"),
                        taggedEntries({"你好", "词", "苹果"}, "ce"));
        // One name for each entry of kOptionalFolders, in the same order. The name decides which
        // parser an entry goes through, so a shift by one would give wrong models.
        const QStringList names = {"英汉词典增强版", "汉英词典增强版", "汉英例句", "英汉例句",
                                   "词组词典",       "英英词典",       "词根词典", "同反义词"};
        for (int i = 0; i < kOptionalFolders.size(); ++i) {
            const QString folder = m_resources + QLatin1Char('/') + kOptionalFolders.at(i);
            // All eight folders get the same three words, so a query's answer depends on which
            // dictionaries are asked and not on which of them hold the word.
            writeDictionary(folder, names.at(i) + QStringLiteral("|1.0|1|1|x"),
                            taggedEntries({"apple", "onlyfull", "你好"}, kOptionalFolders.at(i)));
        }
        m_installResult = OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary();
        // Recorded in the order of the engine's list, so that cleanup() restores the order as well
        // as the members.
        for (const auto& info : engine()->installedDictionaries())
            m_installedPaths.append(info->dictionaryPath());
    }

    // Puts the installed list back to what start-up installed.
    void cleanup() { OfflineFixture::reinstall(m_installedPaths); }

    // --- installing ---

    void installOrder() {
        // The two base dictionaries come first, then the optional ones; queries answer in this
        // order too.
        QStringList expected = {m_resources + QStringLiteral("/dictBasicInfo/ec"),
                                m_resources + QStringLiteral("/dictBasicInfo/ce")};
        for (const QString& folder : kOptionalFolders)
            expected.append(m_resources + QLatin1Char('/') + folder);
        QCOMPARE(m_installedPaths, expected);
        QVERIFY(m_installResult);
        QCOMPARE(OfflineUtilities::getSharedUtilities()->getDictBasicPath(), m_resources + "/dictBasicInfo");
        QCOMPARE(OfflineUtilities::getSharedUtilities()->getOxfordOfflineDictPath(),
                 m_resources + "/oxford2.db");
        const auto ec = installed(QStringLiteral("ec"));
        QCOMPARE(ec->dictName(), QStringLiteral("英汉词典"));
        // The index holds the first word of each block. The six words fit into one block of up to
        // 64, and "Apple" sorts first because capital letters come before small ones.
        QCOMPARE(ec->indexList(), QStringList{QStringLiteral("Apple")});
        // The capital index is keyed by lower-case words. Its entries here are for "apple" and
        // "china", in one block that starts with "apple".
        QCOMPARE(ec->capitalIndexList(), QStringList{QStringLiteral("apple")});
        // The words of ecfull have no capital letters, so it has no capital index.
        QCOMPARE(installed(QStringLiteral("ecfull"))->capitalIndexList(), QStringList());
    }

    void infoText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("src");
        QTest::addColumn<int>("dst");
        QTest::addColumn<QString>("misc");
        // With code 1 the fourth field chooses the pair of languages: 1 gives 8 and 1, as here,
        // and 0 gives 1 and 8, as in the next row.
        QTest::newRow("five fields") << "英汉词典|1.0|1|1|basic" << true << "英汉词典" << 1 << 8 << 1
                                     << "basic";
        QTest::newRow("five fields, other")
            << "汉英词典|1.0|1|0|basic" << true << "汉英词典" << 1 << 1 << 8 << "basic";
        // With six fields and code 2, the fourth and fifth fields are themselves the languages, 3
        // and 4, and the note moves to the sixth.
        QTest::newRow("six fields") << "X|2.0|2|3|4|note" << true << "X" << 2 << 3 << 4 << "note";
        // Code 1 keeps the five-field reading even when there are six: the languages come from the
        // fourth field, the fifth is the note and the sixth is dropped.
        QTest::newRow("six fields, code 1") << "X|2.0|1|1|text|extra" << true << "X" << 1 << 8 << 1 << "text";
        // A code that is not a number becomes 0. The fourth field, 2, gives the same languages as
        // 0 does, and the note keeps its line break.
        QTest::newRow("no number, line break kept") << "X|v|abc|2|m\n" << true << "X" << 0 << 1 << 8 << "m\n";
        // Four fields and seven are both refused, so five and six are the accepted counts. The
        // remaining columns of these rows are fillers that are not read.
        QTest::newRow("four fields") << "X|1.0|1|1" << false << "" << 0 << 0 << 0 << "";
        QTest::newRow("seven fields") << "X|1.0|1|1|a|b|c" << false << "" << 0 << 0 << 0 << "";
        QTest::newRow("empty") << "" << false << "" << 0 << 0 << 0 << "";
    }
    void infoText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto info = engine()->createDictionaryInfoFromInfoString(text);
        QCOMPARE(!info.isNull(), valid);
        if (!valid) {
            // Nor is such a folder installed.
            const QString folder =
                TestEnvironment::makeFolder(QStringLiteral("info-") + QTest::currentDataTag());
            writeDictionary(folder, text, taggedEntries({"apple"}, "x"));
            QVERIFY(!engine()->installDictionaryFrom(folder));
            // Besides the false result, the list must not have grown: some installations report
            // false and are listed all the same.
            QCOMPARE(engine()->installedDictionaries().size(), m_installedPaths.size());
            return;
        }
        QTEST(info->dictName(), "name");
        QTEST(info->versionCode(), "code");
        QTEST(int(info->srcLanguage()), "src");
        QTEST(int(info->dstLanguage()), "dst");
        QTEST(info->misc(), "misc");
    }

    void installOutcomes() {
        // Three outcomes are told apart: not listed at all, listed with a false result because
        // part of the index is unusable, and listed normally.
        const QString root = TestEnvironment::makeFolder(QStringLiteral("installs"));
        // No info.txt, or an empty one: nothing installed.
        QDir().mkpath(root + QStringLiteral("/none"));
        QVERIFY(!engine()->installDictionaryFrom(root + QStringLiteral("/none")));
        QDir().mkpath(root + QStringLiteral("/emptyinfo"));
        writeFile(root + QStringLiteral("/emptyinfo/info.txt"), "");
        QVERIFY(!engine()->installDictionaryFrom(root + QStringLiteral("/emptyinfo")));
        QCOMPARE(engine()->installedDictionaries().size(), m_installedPaths.size());

        // No index.lix: installed, false, finds nothing.
        const QString noIndex = root + QStringLiteral("/noindex");
        writeDictionary(noIndex, QStringLiteral("英汉词典|1|1|1|x"), taggedEntries({"kiwi"}, "x"));
        QFile::remove(noIndex + QStringLiteral("/index.lix"));
        QVERIFY(!engine()->installDictionaryFrom(noIndex));
        // The new dictionary is last in the list. It has no index, so no block can be chosen for a
        // word although the block files are there.
        QCOMPARE(engine()->installedDictionaries().last()->indexList(), QStringList());
        QVERIFY(engine()->queryOffline(QStringLiteral("kiwi"), OfflineDictAll).isEmpty());

        // An empty capital index: installed without it, false.
        const QString emptyCapitals = root + QStringLiteral("/emptycap");
        // "Kiwi" next to "kiwi" gives the dictionary a capital index under capword, which is then
        // overwritten with an empty file.
        writeDictionary(emptyCapitals, QStringLiteral("英汉词典|1|1|1|x"),
                        taggedEntries({"Kiwi", "kiwi"}, "x"));
        writeFile(emptyCapitals + QStringLiteral("/capword/index.lix"), "");
        QVERIFY(!engine()->installDictionaryFrom(emptyCapitals));
        QCOMPARE(engine()->installedDictionaries().last()->capitalIndexList(), QStringList());
        // Without the capital index the spelling "Kiwi" is no longer known, and the query falls
        // back to the lower-case headword.
        QCOMPARE(describeAnswers(engine()->queryOffline(QStringLiteral("Kiwi"), OfflineDictAll)),
                 QStringList{QStringLiteral("kiwi@x")});

        // An info.txt past the size limit is not read.
        const QString huge = root + QStringLiteral("/huge");
        writeDictionary(huge, QStringLiteral("英汉词典|1|1|1|x"), taggedEntries({"kiwi"}, "x"));
        // Replaces a valid info.txt, so that its size is the sole reason for the refusal.
        writeOversizedFile(huge + QStringLiteral("/info.txt"));
        QVERIFY(!engine()->installDictionaryFrom(huge));

        // The start-up dictionary of this name stood at the head of the list, while the folders
        // noindex and emptycap carry the same name further down. Afterwards the Chinese–English
        // one must be first.
        QVERIFY(engine()->uninstallDictionary(QStringLiteral("英汉词典")));
        QCOMPARE(engine()->installedDictionaries().first()->dictName(), QStringLiteral("汉英词典"));
        QVERIFY(!engine()->uninstallDictionary(QStringLiteral("no such")));
    }

    // --- block index lookup ---

    void blockLookup_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("found");
        // The rows use a dictionary of three blocks: Apple, Zebra, apple; then banana, cherry,
        // date; then egg, fig. A lookup takes the last block whose first word is not after the
        // word, and here there is none.
        QTest::newRow("before the first block") << "Aardvark"
                                                << "";
        QTest::newRow("empty word") << ""
                                    << "";
        QTest::newRow("first headword") << "Apple"
                                        << "Apple.";
        // "APPLE" sorts before "Apple", because P comes before p. The raw lookup compares exactly;
        // other spellings are the concern of the query above it.
        QTest::newRow("case differs") << "APPLE"
                                      << "";
        QTest::newRow("lower case sorts after Z") << "apple"
                                                  << "apple.";
        // Z comes before a, so "Zebra" is the second word of the first block.
        QTest::newRow("inside a block") << "Zebra"
                                        << "Zebra.";
        QTest::newRow("first of a block") << "banana"
                                          << "banana.";
        // "date" sorts after "banana" and before "egg", which selects the middle block, where it
        // is the third and last word.
        QTest::newRow("middle block, last") << "date"
                                            << "date.";
        // The middle block is searched, but "coconut" would stand between "cherry" and "date", so
        // nothing is found.
        QTest::newRow("between words") << "coconut"
                                       << "";
        QTest::newRow("last block, last word") << "fig"
                                               << "fig.";
        // A word after all the others still selects the last block, and the search runs to its end
        // without a match.
        QTest::newRow("after every word") << "zzz"
                                          << "";
        QTest::newRow("Chinese after every word") << "词"
                                                  << "";
    }
    void blockLookup() {
        QFETCH(QString, word);
        // Made once for all rows; the rows look it up without its being installed.
        static QSharedPointer<DictionaryInfo> info;
        // Qt Test calls the function once for each row, so the static pointer carries the
        // dictionary over. cleanup() uninstalls it after the first row, yet the info keeps its
        // path and index, which is all the lookup is given.
        if (!info) {
            const QString folder = TestEnvironment::makeFolder(QStringLiteral("blocks"));
            Entries entries;
            // Added in reverse order, to show that the writer sorts them. Each explanation is the
            // word with a full stop, so a neighbour's text cannot pass for the right one.
            for (const char* w : {"fig", "egg", "date", "cherry", "banana", "apple", "Zebra", "Apple"})
                entries.append({w, QString::fromLatin1(w) + QLatin1Char('.')});
            // Three words to a block: eight words make blocks of 3, 3 and 2, and the index checked
            // below names the first word of each.
            writeDictionary(folder, QStringLiteral("blocks|1|1|1|x"), entries, 3);
            info = install(folder);
            QVERIFY(info);
            QCOMPARE(info->indexList(), QString("Apple,banana,egg").split(','));
        }
        // The last argument chooses the index: false searches the ordinary headwords, true the
        // capital ones.
        QTEST(engine()->queryRawExplanation(word, *info, false), "found");
    }

    void singleAndEmptyIndex() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("single"));
        // Three words stay within the default block size, so the index has a single entry, "b".
        writeDictionary(folder, QStringLiteral("single|1|1|1|x"), {{"b", "B"}, {"c", "C"}, {"d", "D"}});
        const auto info = install(folder);
        QCOMPARE(info->indexList(), QStringList{QStringLiteral("b")});
        // "a" sorts before the one indexed word and so has no block, while "e" below does select
        // the block and is missing from it. Both must give an empty text.
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("a"), *info, false), QString());
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("b"), *info, false), QStringLiteral("B"));
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("d"), *info, false), QStringLiteral("D"));
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("e"), *info, false), QString());
        // The dictionary has no capital words, so asking its capital index for "b" finds nothing
        // although the headword exists.
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("b"), *info, true), QString());
        // Empties the index in memory while the block files stay on disk, to reach the search with
        // no entry to choose from.
        info->setIndexList({});
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("b"), *info, false), QString());
    }

    // Every corrupt form of the block files gives "not found" or the word's own entry.
    void corruptBlocks_data() {
        QTest::addColumn<int>("row");
        const QList<CorruptBlock> blocks = CorruptBlock::all();
        // A row carries its number in the list, and the test builds the list again to look it up.
        // CorruptBlock::all() therefore has to give the same order on each call.
        for (int row = 0; row < blocks.size(); ++row)
            QTest::newRow(qPrintable(blocks.at(row).tag)) << row;
    }
    void corruptBlocks() {
        QFETCH(int, row);
        const CorruptBlock block = CorruptBlock::all().at(row);
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("hand-") + QTest::currentDataTag());
        block.write(folder);
        const auto info = install(folder);
        // Damage in the block files does not keep the dictionary off the list; it must show no
        // earlier than in the lookup.
        QVERIFY(info);
        // The expected text is empty where the damage hides the word, and the word's own entry
        // where it can still be read.
        QCOMPARE(engine()->queryRawExplanation(block.word, *info, false), block.found);
    }

    // Sorted block lists with repeats, prefixes and long words: the search
    // finds the first of equal words, as a binary search over the split list does.
    void blockListSearch() {
        // The fixed seed gives the same lists on each run, so a failing round can be repeated.
        QRandomGenerator random(23);
        // Two pieces are joined for each word. "a" with "b" makes "ab", which "" with "ab" makes
        // as well, so repeats and shared beginnings come up often; the piece of 300 letters gives
        // words of up to 600.
        const QStringList pieces = {
            "", "a", "ab", "abc", "b", "词", "Z", "zz", QString(300, QLatin1Char('q'))};
        for (int round = 0; round < 40; ++round) {
            QStringList words;
            // The upper bound is exclusive, so a round starts with 1 to 59 words.
            const int count = random.bounded(1, 60);
            for (int i = 0; i < count; ++i)
                words.append(pieces.at(random.bounded(pieces.size())) +
                             pieces.at(random.bounded(pieces.size())));
            // An empty word could only open the block, where the index cannot name it.
            words.removeAll(QString());
            // With a small count all the words may have been empty, and first() below needs at
            // least one.
            if (words.isEmpty())
                continue;
            // The block must be in the order the engine searches by; QString compares code unit by
            // code unit, as std::lower_bound does below.
            std::sort(words.begin(), words.end());
            QList<int> starts;
            QString text;
            for (int i = 0; i < words.size(); ++i) {
                // The position is taken before the text is added and is doubled for the .idx file.
                // After "<0><1>" the third explanation starts at 6, so 12 is stored.
                starts.append(2 * text.size());
                // The number is the word's place in the list, so equal words have different
                // explanations and the answer shows which of them was hit.
                text += QStringLiteral("<%1>").arg(i);
            }
            // The text is plain ASCII, so character positions and byte positions in the .dix file
            // are the same.
            const QByteArray dix = text.toUtf8();
            const QString folder =
                handMadeBlock(QStringLiteral("search-%1").arg(round), words.join(QLatin1Char(',')).toUtf8(),
                              offsets(starts), &dix);
            // handMadeBlock wrote "alpha" as the block's first word. It has to be replaced before
            // install() reads it, or the wrong word would decide whether the block is chosen.
            writeFile(folder + QStringLiteral("/index.lix"), words.first().toUtf8());
            const auto info = install(folder);
            QVERIFY(info);
            // The single pieces are looked up too, because many of them are missing from the list
            // and must not be found.
            for (const QString& word : pieces + words) {
                // Points at the first of equal words. In a, ab, ab, b the word "ab" must give
                // "<1>", not "<2>"; for a missing word it points at a larger one or the end, so
                // equality is tested as well.
                const auto first = std::lower_bound(words.cbegin(), words.cend(), word);
                const QString expected = first != words.cend() && *first == word
                                             ? QStringLiteral("<%1>").arg(first - words.cbegin())
                                             : QString();
                const QString found = engine()->queryRawExplanation(word, *info, false);
                // Words that sort before the block's first word are looked up but not compared;
                // the empty piece is among them in every round.
                if (word >= words.first())
                    QCOMPARE(found, expected);
            }
        }
    }

    void oversizedIndex() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("oversized-index"));
        writeDictionary(folder, QStringLiteral("英汉词典|1|1|1|x"), taggedEntries({"kiwi"}, "x"));
        // A number of commas splits into one entry more than that number, so this is one entry
        // over the limit. With a limit of 3, "kiwi,,," would have four.
        writeFile(folder + QStringLiteral("/index.lix"),
                  "kiwi" + QByteArray(OfflineFormat::kMaxIndexEntries, ','));
        QVERIFY(!engine()->installDictionaryFrom(folder));
        // The dictionary is listed all the same, with an empty index and not a shortened one.
        QCOMPARE(engine()->installedDictionaries().last()->indexList(), QStringList());
        // One comma less gives exactly the permitted number of entries, which must be accepted.
        writeFile(folder + QStringLiteral("/index.lix"),
                  "kiwi" + QByteArray(OfflineFormat::kMaxIndexEntries - 1, ','));
        QVERIFY(engine()->installDictionaryFrom(folder));
    }

    void unsortedIndex() {
        // The explanations are AAAA, BBBBBB and GG, which end at bytes 4, 10 and 12. Doubled, with
        // the start in front, that is 0, 8, 20 and 24.
        const QString folder = handMadeBlock(QStringLiteral("unsorted-index"), "alpha,beta,gamma",
                                             offsets({0, 8, 20, 24}), nullptr);
        const QByteArray dix = "AAAABBBBBBGG";
        writeFile(folder + QStringLiteral("/0.dix"), dix);
        // The index is out of order and calls the one existing block "zeta", while that block
        // starts with "alpha". The words in it must come back as not found, never with the text of
        // another word.
        writeFile(folder + QStringLiteral("/index.lix"), "zeta,alpha");
        const auto info = install(folder);
        for (const char* word : {"alpha", "beta", "gamma", "zeta"})
            QCOMPARE(engine()->queryRawExplanation(word, *info, false), QString());
    }

    // --- capital spellings and queries by type ---

    void queryTypes_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("found");
        // The number is the query type. "apple" is missing from ce, and the enhanced pair both
        // hold it, so three of the four base dictionaries answer.
        QTest::newRow("0: base dictionaries")
            << "apple" << 0 << QStringList{"apple@ec", "apple@ecfull", "apple@cefull"};
        QTest::newRow("1: plain bilingual only") << "apple" << 1 << QStringList{"apple@ec"};
        // The synonym dictionary finds neither section in a base-information entry: an empty list.
        const QStringList everyKind = {"apple@ec", "apple@ecfull", "apple@cefull", "双语例句",   "双语例句",
                                       "词组习语", "英英词典",     "词根词典",     "(list of 0)"};
        QTest::newRow("2: every dictionary") << "apple" << 2 << everyKind;
        QTest::newRow("3: every dictionary") << "apple" << 3 << everyKind;
        // "onlyfull" is in all eight optional folders, so this row and the next show which of them
        // each type leaves out.
        QTest::newRow("0: enhanced only")
            << "onlyfull" << 0 << QStringList{"onlyfull@ecfull", "onlyfull@cefull"};
        QTest::newRow("1: enhanced not asked") << "onlyfull" << 1 << QStringList{};
        QTest::newRow("0: Chinese") << "你好" << 0 << QStringList{"你好@ce", "你好@ecfull", "你好@cefull"};
        QTest::newRow("1: Chinese") << "你好" << 1 << QStringList{"你好@ce"};
        QTest::newRow("empty word") << "" << 2 << QStringList{};
        QTest::newRow("absent") << "absent" << 2 << QStringList{};
        // ec lists both spellings, so the typed one is used there. The enhanced dictionaries have
        // no capital index and answer with the lower-case headword.
        QTest::newRow("capital listed with lower")
            << "Apple" << 0 << QStringList{"Apple@ec", "apple@ecfull", "apple@cefull"};
        // The capital entry for "apple" does not list "APPLE", and with several spellings none may
        // be guessed, so the lower-case one is used.
        QTest::newRow("capital variant not listed") << "APPLE" << 1 << QStringList{"apple@ec"};
        // "China" is the one spelling listed for "china", so it is used however the word was
        // typed; the next row asks in capitals.
        QTest::newRow("only capital spelling") << "china" << 1 << QStringList{"China@ec"};
        QTest::newRow("only capital, upper") << "CHINA" << 1 << QStringList{"China@ec"};
        // There is no capital entry for "good", so the word is simply looked up in lower case.
        QTest::newRow("no capital entry") << "Good" << 1 << QStringList{"good@ec"};
    }
    void queryTypes() {
        QFETCH(QString, word);
        QFETCH(int, type);
        const OfflineDictionaryVector answers =
            engine()->queryOffline(word, static_cast<OfflineDictType>(type));
        // Each answer must be either a list or a single model that is really there. A dictionary
        // without the word is left out and not represented by an empty answer.
        for (const auto& answer : answers)
            QVERIFY(answer && (answer->isVector() || (answer->isDict() && answer->dictionary())));
        QTEST(describeAnswers(answers), "found");
    }

    void dispatchByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model"); // the model's name; empty: no model
        QTest::addColumn<bool>("vector");
        // The four base dictionaries share one parser, so they give the same kind of model.
        for (const QString& name :
             {OFFLINE_DICT_EC, OFFLINE_DICT_CE, OFFLINE_DICT_EC_FULL, OFFLINE_DICT_CE_FULL})
            QTest::newRow(qPrintable(name)) << name << "基础释义" << false;
        QTest::newRow("汉英例句") << OFFLINE_DICT_CE_SENTENCES << "双语例句" << false;
        QTest::newRow("英汉例句") << OFFLINE_DICT_EC_SENTENCES << "双语例句" << false;
        QTest::newRow("词组词典") << OFFLINE_DICT_PHRASES << "词组习语" << false;
        QTest::newRow("英英词典") << OFFLINE_DICT_EE << "英英词典" << false;
        QTest::newRow("词根词典") << OFFLINE_DICT_STEMS << "词根词典" << false;
        QTest::newRow("同反义词") << OFFLINE_DICT_TONGFAN << "" << true;
        // No parser belongs to these names. The entry is still found, so there is an answer, but
        // it carries no model.
        for (const QString& name : {OFFLINE_DICT_CC, OFFLINE_DICT_WIKI, QStringLiteral("other")})
            QTest::newRow(qPrintable(name)) << name << "" << false;
    }
    void dispatchByName() {
        QFETCH(QString, name);
        QFETCH(QString, model);
        QFETCH(bool, vector);
        // Any dictionary's files, answering under the name.
        const auto ee = installed(QStringLiteral("ee"));
        // The name chooses the parser, while the path and the index of the ee dictionary choose
        // the files. The same stored entry thus goes through each parser in turn.
        DictionaryInfo info;
        info.setDictName(name);
        info.setDictionaryPath(ee->dictionaryPath());
        info.setIndexList(ee->indexList());
        const auto answer = engine()->queryOffline(QStringLiteral("apple"), info);
        QVERIFY(answer);
        // Whatever is not a list counts as a single answer, including the names without a parser,
        // whose model is null.
        QCOMPARE(answer->isDict(), !vector);
        QCOMPARE(answer->isVector(), vector);
        // A base-information entry holds no synonym section: an empty list.
        QCOMPARE(answer->dictionaryVector().size(), 0);
        QCOMPARE(answer->dictionary() ? answer->dictionary()->dictionaryName() : QString(), model);
        if (!model.isEmpty() && model != QStringLiteral("词根词典"))
            QCOMPARE(answer->dictionary()->word(), QStringLiteral("apple"));
        // A missing word gives no answer at all, unlike a found word without a parser, which gives
        // an answer without a model.
        QVERIFY(!engine()->queryOffline(QStringLiteral("absent"), info));
    }

    void capitalEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("spellings");
        QTest::addColumn<QStringList>("found");
        // The marker may stand on the first line; a headword line before it is not required.
        QTest::newRow("one line") << "=Kiwi"
                                  << "kiwi" << QStringList{"Kiwi"} << QStringList{"Kiwi@x"};
        // A marker with nothing after it gives one empty spelling. That is not the same as no
        // capital entry, so the query does not fall back to "kiwi" and finds nothing.
        QTest::newRow("marker only") << "kiwi\n="
                                     << "kiwi" << QStringList{""} << QStringList{};
        // The second line is the one read. It is empty here, and the spelling on the third line is
        // not reached.
        QTest::newRow("empty second line") << "kiwi\n\n=Kiwi"
                                           << "kiwi" << QStringList{""} << QStringList{};
        // Among several spellings the one equal to the typed word wins, so "Kiwi" is used and
        // "KIWI" is passed over.
        QTest::newRow("many, one exact")
            << "kiwi\n=KIWI,Kiwi,kiwi"
            << "Kiwi" << QStringList{"KIWI", "Kiwi", "kiwi"} << QStringList{"Kiwi@x"};
        // None of the spellings equals "kIWI", so the lower-case headword is used.
        QTest::newRow("many, none exact") << "kiwi\n=KIWI,Kiwi"
                                          << "kIWI" << QStringList{"KIWI", "Kiwi"} << QStringList{"kiwi@x"};
        // Empty spellings between the commas are kept in the list and do not disturb the exact
        // match.
        QTest::newRow("many with empties") << "kiwi\n=,,Kiwi"
                                           << "Kiwi" << QStringList{"", "", "Kiwi"} << QStringList{"Kiwi@x"};
        // A single listed spelling is used without a check that it exists. "Kiwis" is no headword,
        // and "kiwi" is not tried after it.
        QTest::newRow("spelling not a headword") << "kiwi\n=Kiwis"
                                                 << "kiwi" << QStringList{"Kiwis"} << QStringList{};
        QTest::newRow("further lines ignored") << "kiwi\n=KIWI\n=Kiwi"
                                               << "kiwi" << QStringList{"KIWI"} << QStringList{"KIWI@x"};
    }
    void capitalEntries() {
        QFETCH(QString, entry);
        QFETCH(QString, word);
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("cap-") + QTest::currentDataTag());
        DictionaryWriter writer(QStringLiteral("英汉词典|1|1|1|x"));
        // All three spellings are headwords with entries of their own, so the result depends on
        // the capital entry and not on a missing word.
        for (const auto& e : taggedEntries({"kiwi", "Kiwi", "KIWI"}, "x"))
            QVERIFY(writer.addEntry(e.first, e.second));
        // The entry's text is given by hand, because several rows need forms that the headwords
        // alone would not produce.
        QVERIFY(writer.addCapitalEntry(QStringLiteral("kiwi"), entry));
        QVERIFY(writer.write(folder));
        const auto info = install(folder);
        QVERIFY(info);
        QTEST(engine()->queryCapitalWord(word, *info), "spellings");
        // The start-up dictionaries are asked too, but none of them holds a form of "kiwi", so
        // whatever is found comes from this dictionary.
        QTEST(describeAnswers(engine()->queryOffline(word, OfflineDictBaseAndPronounciation)), "found");
    }

    // --- base-information entries ---

    void compressedAttributes() {
        // The last four rows are not codes: an unknown letter, an empty text, a capital N and the
        // finished "n." must come back unchanged. "t&i" is a code of its own and gives one full
        // stop, "vt&vi.".
        const QList<QPair<QString, QString>> table = {
            {"n", "n."},   {"v", "v."},      {"t", "vt."},      {"i", "vi."},   {"j", "adj."},
            {"d", "adv."}, {"b", "abbr."},   {"a", "art."},     {"o", "pron."}, {"p", "prep."},
            {"m", "num."}, {"c", "conj."},   {"e", "interj."},  {"g", "int."},  {"x", "aux."},
            {"h", "na."},  {"f", "link-v."}, {"t&i", "vt&vi."}, {"q", "q"},     {"", ""},
            {"N", "N"},    {"n.", "n."},
        };
        for (const auto& row : table)
            QCOMPARE(engine()->attributeNameFromCompressedAttribute(row.first), row.second);
    }

    void baseEntries_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("model");
        // The usual ending for an entry without word forms and exam tags: seven empty forms and an
        // empty tag list.
        const QString noForms = QStringLiteral("forms ,,,,,,; tags ");
        // In "$0101" the digits at positions 1 and 3, counted from 0, are set, which gives the
        // tags 1,3. In ":|apples" the first field is empty and the second is the plural.
        QTest::newRow("typical")
            << "apple"
            << "apple\n%/ˈæpl/|/ˈæpəl/\n^n\n\\苹果;苹果树\n^t&i\n\\x\n:|apples\n$0101"
            << "[/ˈæpl/|/ˈæpəl/||](n.:苹果/苹果树 vt&vi.:x); forms ,apples,,,,,; tags 1,3; "
               "parts n.,vt&vi.";
        // A blank before the bar counts as an empty British field, and the American one keeps its
        // place.
        QTest::newRow("empty British field") << "am"
                                             << "am\n% |/æm/\n^n\n\\m"
                                             << "[|/æm/||](n.:m); " + noForms + "; parts n.";
        QTest::newRow("only other") << "am"
                                    << "am\n%||o\n\\m"
                                    << "[||o|](:m); " + noForms + "; parts ";
        // The fields are British, American and other; blanks around them go, and the fourth field
        // is dropped.
        QTest::newRow("blanks trimmed, extra fields") << "am"
                                                      << "am\n% a | b | c | d"
                                                      << "[a|b|c|](); " + noForms + "; parts ";
        // Each block keeps the parts that follow its own phonetic line, while the model's own list
        // collects the parts of both.
        QTest::newRow("two blocks") << "close"
                                    << "close\n%k1|k2\n^t\n\\shut\n%k3|k4\n^j\n\\near"
                                    << "[k1|k2||](vt.:shut); [k3|k4||](adj.:near); " + noForms +
                                           "; parts vt.,adj.";
        // The first empty phonetic line still makes an empty block, but the one that ends the text
        // makes none.
        QTest::newRow("empty phonetic lines") << "x"
                                              << "x\n%\n%a|b\n%"
                                              << "[|||](); [a|b||](); " + noForms + "; parts ";
        // An entry without phonetics gets one empty block to hold its parts. The line starting
        // with + is skipped, and the second meaning line opens a part of its own without an
        // attribute.
        QTest::newRow("no phonetic line") << "x"
                                          << "x\n^n\n\\a;b\n+skip\n\\c"
                                          << "[|||](n.:a/b :c); " + noForms + "; parts n.,";
        // The first line is the headword's place, so a phonetic line there is not read as one and
        // the block stays empty.
        QTest::newRow("phonetic line first only") << "x"
                                                  << "%p|q\n^n\n\\a"
                                                  << "[|||](n.:a); " + noForms + "; parts n.";
        // The line after ^n is taken as its meanings line whatever it holds. So ^v is used up, n.
        // has no meanings, and \m becomes a part without an attribute.
        QTest::newRow("part without meanings line") << "x"
                                                    << "x\n%p\n^n\n^v\n\\m"
                                                    << "[p|||](n.: :m); " + noForms + "; parts n.,";
        QTest::newRow("part last line") << "x"
                                        << "x\n%p\n^n"
                                        << "[p|||](n.:); " + noForms + "; parts n.";
        // The text "a;;b" keeps its empty middle meaning, which shows as two slashes.
        QTest::newRow("empty meaning kept") << "x"
                                            << "x\n%p\n^n\n\\a;;b"
                                            << "[p|||](n.:a//b); " + noForms + "; parts n.";
        // With a phonetic line in the entry, a meanings line must start with the backslash; the
        // indented one leaves the part empty. The next row has no phonetic line, and there the
        // same indentation is accepted.
        QTest::newRow("indented meanings, sections") << "x"
                                                     << "x\n%p\n^n\n  \\a"
                                                     << "[p|||](n.:); " + noForms + "; parts n.";
        QTest::newRow("indented meanings, single") << "x"
                                                   << "x\n^n\n  \\a"
                                                   << "[|||](n.:a); " + noForms + "; parts n.";
        // For a Chinese headword the first field goes to the Chinese pronunciation with its blanks
        // kept, and the second field is dropped.
        QTest::newRow("Chinese headword") << "你好"
                                          << "你好\n% nǐ hǎo |x\n^e\n\\hello"
                                          << "[||| nǐ hǎo ](interj.:hello); " + noForms + "; parts interj.";
        // A headword that opens with a hyphen, or with a digit as in the next row, is still read
        // as an English one.
        QTest::newRow("hyphen headword") << "-ism"
                                         << "-ism\n%a|b"
                                         << "[a|b||](); " + noForms + "; parts ";
        QTest::newRow("digit headword") << "3D"
                                        << "3D\n%a|b"
                                        << "[a|b||](); " + noForms + "; parts ";
        // Four zeros set no tag, so the list is empty.
        QTest::newRow("tags none") << "x"
                                   << "x\n$0000"
                                   << "[|||](); forms ,,,,,,; tags ; parts ";
        // The eight fields show the positions: commas divide a field into several forms, a blank
        // field is an empty form, and the eighth field is dropped.
        QTest::newRow("forms by position") << "x"
                                           << "x\n:a|b,c|d| |e|f|g|h"
                                           << "[|||](); forms a,b/c,d,,e,f,g; tags ; parts ";
        // The second line replaces the plural b with c. Its empty first field does not clear the
        // form a that was read before.
        QTest::newRow("later forms line wins") << "x"
                                               << "x\n:a|b\n:|c"
                                               << "[|||](); forms a,c,,,,,; tags ; parts ";
        QTest::newRow("unknown code") << "x"
                                      << "x\n^q\n\\m"
                                      << "[|||](q:m); " + noForms + "; parts q";
        // Even an empty text gives a model with one empty block, so callers always have a block to
        // read.
        QTest::newRow("empty text") << "x"
                                    << ""
                                    << "[|||](); " + noForms + "; parts ";
    }
    void baseEntries() {
        QFETCH(QString, word);
        QFETCH(QString, raw);
        // Left blank on purpose of the call: the parser is named directly here, so no dictionary
        // name is needed to choose it.
        DictionaryInfo info;
        const auto model = engine()->offlineDictionaryBasicInfoFromRawExplanation(raw, info, word);
        QVERIFY(model);
        // The model's word comes from the argument and not from the entry's first line, as the row
        // with an empty text shows.
        QCOMPARE(model->word(), word);
        QCOMPARE(model->translateType(), 0);
        QTEST(describeModel(*model), "model");
    }

    void anyTextGivesAModel() {
        // A fixed seed, so a text that breaks the parser comes up again on the next run.
        QRandomGenerator random(17);
        // Mostly the marks that open a line, the field separators and line breaks, so that even
        // short random texts reach the parser's branches.
        const QString alphabet = QStringLiteral("%^\\:$+|;,\n\r a1-词");
        DictionaryInfo info;
        info.setDictName(OFFLINE_DICT_EC);
        for (int i = 0; i < 2000; ++i) {
            QString raw;
            // Lengths run from 0 to 39, so the empty text is among them.
            const int length = random.bounded(40);
            for (int k = 0; k < length; ++k)
                raw += alphabet.at(random.bounded(alphabet.size()));
            // The first three characters serve as the headword. It may thus be empty, Chinese or
            // made of marks, which also varies the choice made by the kind of headword.
            const auto answer = engine()->offlineDictionaryFromRawExplanation(raw, info, raw.left(3));
            QVERIFY(answer->dictionary());
        }
    }

    // --- readers and helpers ---

    void readers_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The bytes e4 bd a0 are 你, 0d 0a is the line end that becomes a single line feed, and 78
        // is x.
        QTest::newRow("UTF-8, CRLF") << QByteArray::fromHex("e4bda00d0a78") << QStringLiteral("你\nx");
        // The byte e5 opens a sequence of three but the text ends there, so one replacement
        // character stands for it.
        QTest::newRow("not UTF-8") << QByteArray::fromHex("61e5") << QStringLiteral("a\uFFFD");
        // The mark ef bb bf tells the encoding and is not part of the text.
        QTest::newRow("UTF-8 mark") << QByteArray::fromHex("efbbbf61") << QStringLiteral("a");
        QTest::newRow("UTF-16BE, CRLF")
            << QByteArray::fromHex("feff0061000d000a0062") << QStringLiteral("a\nb");
        // Carriage returns go as characters: the byte 0D of U+4E0D stays.
        QTest::newRow("UTF-16LE") << QByteArray::fromHex("fffe0d4e0d000a00") << QStringLiteral("不\n");
        // The mark starts with ff fe, which is also the whole UTF-16LE mark. The longer one has to
        // be tried first, or the text would come out with NUL characters around the a.
        QTest::newRow("UTF-32LE") << QByteArray::fromHex("fffe000061000000") << QStringLiteral("a");
        QTest::newRow("empty") << QByteArray("") << QString();
    }
    void readers() {
        QFETCH(QByteArray, bytes);
        const QString path = TestEnvironment::makeFolder(QStringLiteral("readers")) + QStringLiteral("/text");
        writeFile(path, bytes);
        QTEST(OfflineEngine::stringWithContentsOfFile(path), "text");
        // The byte reader returns the file as it is, with the mark and the carriage returns still
        // in it.
        QCOMPARE(OfflineEngine::readByteArray(path), bytes);
    }

    void readersRefuse() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("readers"));
        // A file that cannot be read gives an empty text and not an error, the same as a file that
        // is empty.
        QCOMPARE(OfflineEngine::stringWithContentsOfFile(folder + QStringLiteral("/missing")), QString());
        QCOMPARE(OfflineEngine::readByteArray(folder + QStringLiteral("/missing")), QByteArray());
        const QString path = folder + QStringLiteral("/huge");
        writeOversizedFile(path);
        QCOMPARE(OfflineEngine::stringWithContentsOfFile(path), QString());
        QCOMPARE(OfflineEngine::readByteArray(path), QByteArray());
        // Opening a named pipe would wait for a writer that never comes.
        const QString pipe = folder + QStringLiteral("/pipe");
        // mkfifo returns 0 on success; without this check a missing pipe would make the next two
        // lines pass as a missing file does.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(OfflineEngine::stringWithContentsOfFile(pipe), QString());
        QCOMPARE(OfflineEngine::readByteArray(pipe), QByteArray());
    }

    void utilities() {
        // The first record opens with the marker's = but has no line break before it. The = must
        // still go, and each record gets the closing line break back.
        const QString text = QStringLiteral("=a\n=b");
        const QStringList records = {QStringLiteral("a\n"), QStringLiteral("b\n")};
        QCOMPARE(OfflineUtilities::componentsSeparatedByString(text, "\n=", "\n"), records);
        // The empty record between the two separators is dropped, and a first record without = is
        // accepted as well.
        QCOMPARE(OfflineUtilities::componentsSeparatedByString("a\n=\n=b", "\n=", "\n"), records);
        QCOMPARE(OfflineUtilities::componentsSeparatedByString("", "\n=", "\n"), QStringList());
        // The first byte is the lowest: 0x34 + 0x12 * 256 = 0x1234. Fewer than four bytes are
        // allowed, and none at all gives 0.
        QCOMPARE(OfflineUtilities::swapIntLittleToHost(QByteArray("\x34\x12", 2)), 0x1234u);
        QCOMPARE(OfflineUtilities::swapIntLittleToHost(QByteArray()), 0u);
        // Four bytes fill the result, so the fifth is ignored and does not overflow into it.
        QCOMPARE(OfflineUtilities::swapIntLittleToHost(QByteArray("\xFF\xFF\xFF\xFF\x01", 5)), 0xFFFFFFFFu);

        const QString root = TestEnvironment::makeFolder(QStringLiteral("remove"));
        // The tree has an empty folder at the bottom, files on two levels and a link, so removal
        // has to go through the folders from the inside out.
        QDir().mkpath(root + QStringLiteral("/a/b/c"));
        writeFile(root + QStringLiteral("/a/b/file"), "x");
        writeFile(root + QStringLiteral("/a/top"), "x");
        const QString outside = TestEnvironment::makeFolder(QStringLiteral("outside"));
        writeFile(outside + QStringLiteral("/kept"), "x");
        // The link leads to a folder outside the tree. Removal must delete the link itself and not
        // follow it, which the file "kept" shows afterwards.
        QVERIFY(QFile::link(outside, root + QStringLiteral("/a/link")));
        QVERIFY(OfflineUtilities::removeDirectory(root + QStringLiteral("/a")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/a")));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/kept")));
        // A folder that is no longer there is reported as a failure.
        QVERIFY(!OfflineUtilities::removeDirectory(root + QStringLiteral("/a")));
    }

    // --- the sample data beside the program ---

    void sampleData_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("firstMeaning");
        QTest::newRow("abandon") << "ec"
                                 << "abandon"
                                 << "abandon"
                                 << "放弃";
        QTest::newRow("apple") << "ec"
                               << "apple"
                               << "apple"
                               << "苹果";
        // "Apple" and "apple" are separate headwords with different meanings, so picking the wrong
        // spelling shows in the meaning. The rows for "china" and "China" work the same way.
        QTest::newRow("Apple") << "ec"
                               << "Apple"
                               << "Apple"
                               << "苹果公司（一家电脑与手机制造商）";
        QTest::newRow("good") << "ec"
                              << "good"
                              << "good"
                              << "好的";
        // Typed with a capital letter but expected as "hello", the headword that exists.
        QTest::newRow("hello") << "ec"
                               << "Hello"
                               << "hello"
                               << "你好";
        QTest::newRow("word") << "ec"
                              << "word"
                              << "word"
                              << "单词";
        QTest::newRow("china") << "ec"
                               << "china"
                               << "china"
                               << "瓷器";
        QTest::newRow("China") << "ec"
                               << "China"
                               << "China"
                               << "中国";
        // The sample lists this word with a capital letter alone, so the lower-case query has to
        // arrive at "English".
        QTest::newRow("English") << "ec"
                                 << "english"
                                 << "English"
                                 << "英语";
        QTest::newRow("你好") << "ce"
                              << "你好"
                              << "你好"
                              << "hello";
        QTest::newRow("词") << "ce"
                            << "词"
                            << "词"
                            << "word";
    }
    void sampleData() {
        QFETCH(QString, set);
        QFETCH(QString, word);
        // The data is taken from the folder of the test program and not from m_resources, whose
        // dictionaries were written by the tests.
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/resources/dictBasicInfo/") + set;
        QVERIFY2(engine()->installDictionaryFrom(folder), qPrintable(folder));
        // A dictionary of the same name is already installed from start-up. The new one is the
        // last, and the queries below are given its info directly so that the other cannot answer.
        const auto info = engine()->installedDictionaries().last();
        QCOMPARE(info->dictName(), set == QLatin1String("ec") ? OFFLINE_DICT_EC : OFFLINE_DICT_CE);
        QVERIFY(info->indexList().size() > 5);
        QStringList spellings = engine()->queryCapitalWord(word, *info);
        // Follows the spelling rules that queryTypes expects: of several spellings the typed one
        // is used if it is listed, else the lower-case one.
        if (spellings.size() > 1)
            spellings = QStringList{spellings.contains(word) ? word : word.toLower()};
        // No spelling means the word in lower case, so "Hello" gives "hello"; a single one is used
        // as it stands, so "english" gives "English".
        const QString spelling = spellings.isEmpty() ? word.toLower() : spellings.first();
        QTEST(spelling, "spelling");
        const auto answer = engine()->queryOffline(spelling, *info);
        QVERIFY(answer);
        const auto model = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(answer->dictionary());
        // Both lists must be filled before first() is called on them below.
        QVERIFY(model && !model->symbols().isEmpty() && !model->parts().isEmpty());
        QTEST(model->parts().first()->meanings().first(), "firstMeaning");
        const auto symbol = model->symbols().first();
        // English entries must have a British pronunciation and Chinese ones a Chinese
        // pronunciation, because the two kinds of headword fill different fields.
        QVERIFY(set == QLatin1String("ec") ? !symbol->pronounciationEn().isEmpty()
                                           : !symbol->pronounciationCh().isEmpty());
    }
};

LEXORIN_TEST_MAIN(TestOffline)
#include "tst_offline.moc"
