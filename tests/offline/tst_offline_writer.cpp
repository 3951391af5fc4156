// Our dictionary writer: what it refuses, the files it writes, and a large generated
// dictionary read back through the offline engine.
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "tests/offline/OfflineFixture.h"
#include "tests/support/CorruptBlocks.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/DictionaryWriter.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

namespace {
using OfflineFixture::engine;
using OfflineFixture::Entries;
using OfflineFixture::install;
using OfflineFixture::writeDictionary;
using TestFiles::readFile;
using TestFiles::writeFile;

// Expected .idx contents go through the same helper that builds the corrupt blocks, so a case can
// list its offsets as plain numbers.
QByteArray offsets(const QList<int>& values) {
    return CorruptBlock::offsets(values);
}
} // namespace

class TestOfflineWriter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No sample dictionaries: a case installs what it wrote, and nothing else answers.
        TestSeams::setResourcesPath(TestEnvironment::makeFolder(QStringLiteral("resources")));
        // The engine is asked only after the resources path points at a fresh folder; a dictionary
        // found here could answer in place of the one a case writes.
        QCOMPARE(engine()->installedDictionaries().size(), 0);
    }

    // Qt Test runs this after each case and after each data row, so a dictionary installed by one
    // case cannot answer in the next.
    void cleanup() { OfflineFixture::reinstall({}); }

    // Each row is the second entry offered to a writer that already holds "apple". That is why
    // "repeated" must fail although its text differs from the first one's.
    void writerRefuses_data() {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("raw");
        QTest::newRow("repeated") << "apple"
                                  << "again";
        QTest::newRow("empty headword") << ""
                                        << "x";
        // Headword lists are joined with commas, so this one word would read back as the two words
        // "a" and "b".
        QTest::newRow("comma") << "a,b"
                               << "x";
        QTest::newRow("line feed") << "a\nb"
                                   << "x";
        QTest::newRow("carriage return") << "a\rb"
                                         << "x";
        QTest::newRow("empty entry") << "pear"
                                     << "";
        // Carriage returns are dropped from entry texts, as writerFiles shows, so this entry would
        // end up as empty as the one above.
        QTest::newRow("only carriage returns") << "pear"
                                               << "\r\r";
        // Half of a surrogate pair has no valid UTF-8 form, so it could not be read back unchanged
        // from a UTF-8 file.
        QTest::newRow("lone surrogate") << "pear" << QString(QChar(0xD800));
        QTest::newRow("byte-order mark first") << QString(QChar(0xFEFF)) + "pear"
                                               << "x";
    }
    void writerRefuses() {
        QFETCH(QString, headword);
        QFETCH(QString, raw);
        DictionaryWriter writer(QStringLiteral("w|1|1|1|x"));
        // This entry must be accepted first: it shows that the writer works at all, and it is what
        // the "repeated" row collides with.
        QVERIFY(writer.addEntry(QStringLiteral("apple"), QStringLiteral("apple")));
        QVERIFY(!writer.addEntry(headword, raw));
        QVERIFY(!writer.errorString().isEmpty());
        // A refused entry leaves the writer as it was, with the first entry still counted.
        QCOMPARE(writer.entryCount(), 1);
    }

    // The writer tool reads its source a line at a time: a line exactly at the cap is
    // read, one byte longer is refused by its number; the last line needs no line feed.
    void writerToolLineCap_data() {
        QTest::addColumn<int>("over");
        QTest::addColumn<bool>("written");
        QTest::newRow("a line at the cap") << 0 << true;
        QTest::newRow("a line one byte past the cap") << 1 << false;
    }
    void writerToolLineCap() {
        constexpr int kCap = 16 * 1024 * 1024;
        QFETCH(int, over);
        QFETCH(bool, written);
        const QString folder =
            TestEnvironment::makeFolder(QStringLiteral("writer-tool/") + QTest::currentDataTag());
        const QString source = folder + QStringLiteral("/source.txt");
        writeFile(source, "@info w|1.0|1|1|x\n#" + QByteArray(kCap - 1 + over, 'x') +
                              "\napple\n  raw apple\n  raw pie");
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lexorin-dictwriter"),
                   {source, folder + QStringLiteral("/out")});
        QVERIFY(tool.waitForFinished(120000));
        // An exit code means something only after a normal exit; without this check a crash could
        // pass for the expected refusal.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode() == 0, written);
        if (written)
            QCOMPARE(readFile(folder + QStringLiteral("/out/0.dix")), QByteArray("apple\npie"));
        else
            QVERIFY(tool.readAllStandardError().contains("source.txt:2: a line longer than 16777216 bytes"));
    }

    // The files themselves, read without the engine.
    void writerFiles() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("writer-files"));
        // The entries are given out of order. Sorted by code units they are Apple, Zebra, apple,
        // é, 词, 𠀀, ｆ, and with at most four words to a block they split into four and three.
        // index.lix then lists the first word of each block.
        const Entries entries = {{"apple", "a\r\npple"}, {"Zebra", "Z"}, {"词", "词语"}, {"é", "e"},
                                 {"Apple", "A"},         {"𠀀", "ext"},  {"ｆ", "F"}};
        writeDictionary(folder, QStringLiteral("w|1|1|1|x"), entries, 4);
        QCOMPARE(readFile(folder + QStringLiteral("/index.lix")), QString("Apple,词").toUtf8());
        QCOMPARE(readFile(folder + QStringLiteral("/0.lix")), QString("Apple,Zebra,apple,é").toUtf8());
        // By code units U+20000 (a surrogate pair) sorts before U+FF46.
        QCOMPARE(readFile(folder + QStringLiteral("/1.lix")), QString("词,𠀀,ｆ").toUtf8());
        QCOMPARE(readFile(folder + QStringLiteral("/0.dix")), QByteArray("AZa\npplee"));
        // Offsets count bytes of UTF-16 although the text file is UTF-8. "A" and "Z" take 2 bytes
        // each, "a\npple" takes 12 once its carriage return is gone, and "e" takes 2, which gives
        // 0, 2, 4, 16 and the end, 18.
        QCOMPARE(readFile(folder + QStringLiteral("/0.idx")), offsets({0, 2, 4, 16, 18}));
        QCOMPARE(readFile(folder + QStringLiteral("/1.idx")), offsets({0, 4, 10, 12}));
        QCOMPARE(readFile(folder + QStringLiteral("/capword/index.lix")), QByteArray("apple"));
        // Capital entries are keyed by the lower-cased word and follow each other without a
        // separator. "apple" lists both spellings because both are headwords; é and 词 have no
        // capital spelling and get no entry.
        QCOMPARE(readFile(folder + QStringLiteral("/capword/0.dix")),
                 QByteArray("apple\n=Apple,applezebra\n=Zebra"));
        QDir dir(folder);
        // Only files directly in the folder are listed, so those in capword are not checked here.
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QByteArray bytes = readFile(folder + QLatin1Char('/') + name);
            QVERIFY2(!bytes.contains('\r'), qPrintable(name));
            // Lists are split at commas alone, so a closing line feed would become part of the
            // last headword.
            if (name.endsWith(QLatin1String(".lix")))
                QVERIFY2(!bytes.endsWith('\n'), qPrintable(name));
        }
    }

    // Long entries: every start stays below 65,536 bytes, the end offset is written
    // only when it fits, and every entry reads back.
    void writerLongEntries() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("writer-long"));
        Entries entries;
        for (int i = 0; i < 12; ++i) {
            const QString word = QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
            // The filler is one UTF-16 unit but three UTF-8 bytes, so offsets and file sizes
            // differ. A usual entry takes 2 * (3 + 15000) = 30006 offset bytes; the sixth takes
            // 80006, more than a 16-bit offset can hold.
            entries.append({word, word + QString(i == 5 ? 40000 : 15000, QChar(0x8BCD))});
        }
        writeDictionary(folder, QStringLiteral("w|1|1|1|x"), entries, 100);
        const auto info = install(folder);
        // Twelve words are far below the limit of 100 a block, so only the offset range can force
        // a split: starts at 0, 30006 and 60012 fit, while a fourth at 90018 would not.
        QVERIFY(info->indexList().size() > 1);
        for (int block = 0; block < info->indexList().size(); ++block) {
            const QByteArray idx = readFile(folder + QStringLiteral("/%1.idx").arg(block));
            const QString text = QString::fromUtf8(readFile(folder + QStringLiteral("/%1.dix").arg(block)));
            const int words =
                QString::fromUtf8(readFile(folder + QStringLiteral("/%1.lix").arg(block))).split(',').size();
            // The text is decoded first because offsets measure UTF-16. Two usual entries end at
            // 60012, which is written; three end at 90018, which is not, so that .idx has 6 bytes
            // for its 3 words.
            const bool endWritten = 2 * text.size() <= 0xFFFF;
            QCOMPARE(idx.size(), 2 * words + (endWritten ? 2 : 0));
        }
        for (const auto& entry : entries)
            QCOMPARE(engine()->queryRawExplanation(entry.first, *info, false), entry.second);
    }

    void writerRoundTrip() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("round-trip"));
        const QStringList words =
            SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, 200000, 5);
        QVERIFY(SyntheticDictionary::write(SyntheticDictionary::EnglishChinese, words, folder));
        const auto info = install(folder);
        QVERIFY(info && info->indexList().size() > 1000);
        QVERIFY(!info->capitalIndexList().isEmpty());
        // The fixed seed picks the same words on every run, so a failure can be repeated.
        QRandomGenerator random(9);
        for (int i = 0; i < 3000; ++i) {
            const QString& word = words.at(random.bounded(words.size()));
            QCOMPARE(engine()->queryRawExplanation(word, *info, false),
                     SyntheticDictionary::entryFor(SyntheticDictionary::EnglishChinese, word));
        }
        // The first and last headword of every tenth block.
        for (int block = 0; block < info->indexList().size(); block += 10) {
            // A wrong choice of block, or a wrong start or end offset, shows first at the edges of
            // a block, which random picks may miss.
            const QStringList blockWords =
                QString::fromUtf8(readFile(folder + QStringLiteral("/%1.lix").arg(block))).split(',');
            for (const QString& word : {blockWords.first(), blockWords.last()})
                QCOMPARE(engine()->queryRawExplanation(word, *info, false),
                         SyntheticDictionary::entryFor(SyntheticDictionary::EnglishChinese, word));
        }
        const QSet<QString> present(words.cbegin(), words.cend());
        int absent = 0;
        for (const QString& word :
             SyntheticDictionary::headwords(SyntheticDictionary::EnglishChinese, 3000, 6)) {
            // The second list may share words with the first; those are installed and would
            // rightly be found.
            if (present.contains(word))
                continue;
            ++absent;
            QCOMPARE(engine()->queryRawExplanation(word, *info, false), QString());
        }
        // Guards against a loop that skipped nearly everything and so proved nothing; the count of
        // capitalised words below is checked for the same reason.
        QVERIFY(absent > 100);
        // Every capitalised spelling is listed under its lower-cased word.
        int capitalised = 0;
        // Steps of 97 spread the sample over the whole list, and it stops after 300 capitalised
        // words.
        for (int i = 0; i < words.size() && capitalised < 300; i += 97) {
            const QString& word = words.at(i);
            if (word == word.toLower())
                continue;
            ++capitalised;
            QVERIFY2(engine()->queryCapitalWord(word, *info).contains(word), qPrintable(word));
        }
        QVERIFY(capitalised > 100);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
LEXORIN_TEST_MAIN(TestOfflineWriter)
#include "tst_offline_writer.moc"
