// Completion lists, the base dictionaries' cache thread and the index cache. The engine of
// this program is made in initTestCase over a base folder written just before, and the
// answers taken there (before any event could carry the thread's maps over) are compared
// with those after the hand-over.
#include "foundation/FileAccess.h"
#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineEngineIndexCache.h"
#include "offline/OfflineMappedFile.h"
#include "offline/OfflineUtilities.h"
#include "tests/support/CorruptBlocks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/DictionaryWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <thread>
#include <unistd.h>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

OfflineEngine* engine() {
    return OfflineEngine::getSharedOfflineEngine();
}

// Each headword's entry has one meaning, "tag:headword", so an answer names its source.
// `capitals` lists the spellings of capital entries, by their lower-cased word.
void writeTagged(const QString& folder, const QString& name, const QString& tag, const QStringList& words,
                 const QMap<QString, QStringList>& capitals = {}) {
    DictionaryWriter writer(name + QStringLiteral("|1.0|1|1|x"));
    writer.setMaxBlockWords(7);
    for (const QString& word : words) {
        const QString raw = word + QStringLiteral("\n%p|q\n^n\n\\") + tag + QLatin1Char(':') + word;
        QVERIFY2(writer.addEntry(word, raw), qPrintable(writer.errorString()));
    }
    for (auto it = capitals.cbegin(); it != capitals.cend(); ++it) {
        const QString raw = it.key() + QStringLiteral("\n=") + it.value().join(QLatin1Char(','));
        QVERIFY2(writer.addCapitalEntry(it.key(), raw), qPrintable(writer.errorString()));
    }
    QVERIFY2(writer.write(folder), qPrintable(writer.errorString()));
}

// Spellings that are no headwords, as a broken capital entry lists them.
QStringList strangers(const QString& stem, int count) {
    QStringList spellings;
    for (int i = 0; i < count; ++i)
        spellings.append(stem + QString::number(i));
    return spellings;
}

// Blocks of seven: Apple..cherry, china..lime, mango..plum, quince..quinces.
const QStringList kEnglish = {
    "Apple",      "China", "apple", "apricot", "banana",       "berry",      "cherry", "china", "date",
    "fig",        "grape", "kiwi",  "lemon",   "lime",         "mango",      "melon",  "olive", "peach",
    "peach tree", "pear",  "plum",  "quince",  "quince jelly", "quince-jam", "quinces"};
// By code unit: 中文 你好 大 小 山 水 火 | 苹果 词.
const QStringList kChinese = {"中文", "你好", "大", "小", "山", "水", "火", "苹果", "词"};

QString meaningsOf(const OfflineDictionaryVector& answers) {
    QStringList found;
    for (const auto& answer : answers) {
        const auto model = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(answer->dictionary());
        if (model && !model->parts().isEmpty() && !model->parts().first()->meanings().isEmpty())
            found.append(model->parts().first()->meanings().first());
        else
            found.append(QStringLiteral("?"));
    }
    return found.join(QLatin1Char(' '));
}

// Bounds a wait so that a hang fails the test instead of blocking it.
constexpr unsigned long kHangMs = 120000;

struct Maps {
    QMap<QString, QByteArray> idx;
    QMap<QString, QString> dix;
    QMap<QString, QStringList> lix;
    int announced = 0;
    int filesListed = 0;
    qint64 cachedBytes = 0;
};

// Counts a thread's announcements, made on its worker.
void countAnnouncements(OfflineDictionaryCacheThread& thread, std::atomic<int>& count) {
    QObject::connect(&thread, &OfflineDictionaryCacheThread::cacheFinish, [&count] { ++count; });
}

// The mappings of files under `folder` that the process holds.
int mappingsUnder(const QString& folder) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return maps.readAll().count(QFile::encodeName(folder + QLatin1Char('/')).constData());
}

// Runs a cache thread over `folder` to its end. The maps are read only once the thread
// says they are complete.
Maps readWithThread(const QString& folder, qint64 budget = -1) {
    OfflineDictionaryCacheThread thread(folder);
    if (budget >= 0)
        thread.setByteBudget(budget);
    std::atomic<int> announced{0};
    countAnnouncements(thread, announced);
    thread.start();
    thread.wait();
    Maps maps;
    if (!thread.hasFinishedReading())
        return maps;
    thread.InitIdxCache(maps.idx);
    thread.InitDixCache(maps.dix);
    thread.InitLixCache(maps.lix);
    maps.filesListed = thread.filesListed();
    maps.cachedBytes = thread.cachedFileBytes();
    maps.announced = announced.load();
    return maps;
}

// Cuts a file to `length` bytes at its first read: the kernel holds that read until the cut
// is made, so a reader that asked the file's size before reads fewer bytes than it was told.
// Holding reads takes the right to watch the file system; ready() says whether it was given.
class CutAtFirstRead {
public:
    CutAtFirstRead(const QString& path, qint64 length) : m_path(QFile::encodeName(path)), m_length(length) {
        m_group = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        m_stop = ::eventfd(0, EFD_CLOEXEC);
        if (m_group < 0 || m_stop < 0 ||
            ::fanotify_mark(m_group, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, m_path.constData()) != 0)
            return;
        m_thread = std::thread([this] { answerReads(); });
    }
    CutAtFirstRead(const CutAtFirstRead&) = delete;
    CutAtFirstRead& operator=(const CutAtFirstRead&) = delete;
    ~CutAtFirstRead() {
        if (m_thread.joinable()) {
            const quint64 one = 1;
            (void)!::write(m_stop, &one, sizeof one);
            m_thread.join();
        }
        // Reads still held are let through as the group closes.
        for (const int fd : {m_group, m_stop}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    bool ready() const { return m_thread.joinable(); }
    bool cut() const { return m_cut.load(); }

private:
    // Every read goes on; the first one only after the cut.
    void answerReads() {
        pollfd watched[2] = {{m_group, POLLIN, 0}, {m_stop, POLLIN, 0}};
        for (;;) {
            const int ready = ::poll(watched, 2, -1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || (watched[1].revents & POLLIN))
                return;
            alignas(fanotify_event_metadata) char buffer[4096];
            ssize_t left = ::read(m_group, buffer, sizeof buffer);
            for (auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer); FAN_EVENT_OK(event, left);
                 event = FAN_EVENT_NEXT(event, left)) {
                if (!m_cut.load() && ::truncate(m_path.constData(), m_length) == 0)
                    m_cut.store(true);
                const fanotify_response response{event->fd, FAN_ALLOW};
                (void)!::write(m_group, &response, sizeof response);
                if (event->fd >= 0)
                    ::close(event->fd);
            }
        }
    }

    const QByteArray m_path;
    const qint64 m_length;
    int m_group = -1;
    int m_stop = -1;
    std::atomic<bool> m_cut{false};
    std::thread m_thread;
};

QStringList prefixed(const QString& folder, const QStringList& names) {
    QStringList paths;
    for (const QString& name : names)
        paths.append(folder + QLatin1Char('/') + name);
    return paths;
}
} // namespace

class TestOfflineCache : public QObject {
    Q_OBJECT
    QString m_resources;
    QString m_basic;
    QList<CorruptBlock> m_corrupt;
    QList<QSharedPointer<DictionaryInfo>> m_corruptInfos;
    QStringList m_beforeHandOver;
    bool m_handedOverAtStart = true;

    // Lookups and completions of the words that matter, one line each.
    QStringList answers() {
        const QStringList words = {"apple",    "Apple",        "APPLE",  "aPPLE", "china", "China",
                                   "banana",   "Banana",       "cherry", "grape", "gra",   "plum",
                                   "quinces",  "quince jelly", "中文",   "大",    "词",    "kumquat",
                                   "onlyfull", "absent",       ""};
        QStringList lines;
        for (const QString& word : words) {
            lines.append(word + QStringLiteral(" -> ") +
                         meaningsOf(engine()->queryOffline(word, OfflineDictAll)) + QStringLiteral(" | ") +
                         engine()->queryWordIndex(word, 6)->join(QLatin1Char(',')));
        }
        for (int i = 0; i < m_corrupt.size(); ++i) {
            QStringList found;
            for (const char* word : {"alpha", "beta", "gamma"})
                found.append(
                    engine()->queryRawExplanation(QLatin1String(word), *m_corruptInfos.at(i), false));
            lines.append(m_corrupt.at(i).tag + QStringLiteral(" -> ") + found.join(QLatin1Char('|')));
        }
        return lines;
    }

    // The resident memory of the base dictionaries' mapped entry texts.
    long residentTextKilobytes() const {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        if (!smaps.open(QIODevice::ReadOnly))
            return -1;
        long kilobytes = 0;
        bool text = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.at(0).contains('-') && !fields.at(0).endsWith(':'))
                text = fields.size() >= 6 && fields.at(5).startsWith(QFile::encodeName(m_basic)) &&
                       fields.at(5).endsWith(".dix");
            else if (text && fields.at(0) == "Rss:" && fields.size() >= 2)
                kilobytes += fields.at(1).toLong();
        }
        return kilobytes;
    }

    bool handedOver() const {
        return !engine()->getDixContentFromCache(m_basic + QStringLiteral("/ec/0.dix")).isEmpty();
    }

private slots:
    void initTestCase() {
        m_resources = TestEnvironment::makeFolder(QStringLiteral("resources"));
        m_basic = m_resources + QStringLiteral("/dictBasicInfo");
        writeTagged(m_basic + QStringLiteral("/ec"), OFFLINE_DICT_EC, QStringLiteral("ec"), kEnglish);
        writeTagged(m_basic + QStringLiteral("/ce"), OFFLINE_DICT_CE, QStringLiteral("ce"), kChinese);
        writeTagged(m_basic + QStringLiteral("/ec2"), OFFLINE_DICT_EC, QStringLiteral("ec2"),
                    {"grape", "kumquat", "lychee"});
        writeTagged(m_basic + QStringLiteral("/ecfull"), OFFLINE_DICT_EC_FULL, QStringLiteral("full"),
                    {"onlyfull", "zzfull"});
        const int asked = OfflineFormat::kMaxCompletionSpellings;
        writeTagged(
            m_basic + QStringLiteral("/ec3"), OFFLINE_DICT_EC, QStringLiteral("ec3"), {"xigua", "yuzu"},
            {{"xigua", strangers("x", asked - 1) << "xigua"}, {"yuzu", strangers("y", asked) << "yuzu"}});
        m_corrupt = CorruptBlock::all();
        // A text file that cannot be read as one: the folder is read as a folder, and a
        // lookup finds nothing in the block, cached or not.
        m_corrupt.append({"dix is a folder",
                          "alpha,beta,gamma",
                          CorruptBlock::offsets({0, 8, 20, 24}),
                          {},
                          false,
                          "beta",
                          ""});
        for (int i = 0; i < m_corrupt.size(); ++i)
            m_corrupt.at(i).write(m_basic + QStringLiteral("/corrupt-%1").arg(i));
        const QString folderText = m_basic + QStringLiteral("/corrupt-%1/0.dix").arg(m_corrupt.size() - 1);
        QVERIFY(QDir().mkpath(folderText));
        TestFiles::writeFile(folderText + QStringLiteral("/1.dix"), "BBBBBBBB");
        // Two links back up the tree: followed to any depth, they would never end.
        QVERIFY(QFile::link(m_basic, m_basic + QStringLiteral("/loop")));
        QVERIFY(QFile::link(m_basic, m_basic + QStringLiteral("/ec/up")));

        TestSeams::setResourcesPath(m_resources);
        QCOMPARE(engine()->completionCount(), 6);
        m_handedOverAtStart = handedOver();
        const QString basic = m_basic + QLatin1Char('/');
        for (const char* folder : {"ec2", "ecfull", "ec3"})
            QVERIFY(engine()->installDictionaryFrom(basic + QLatin1String(folder)));
        for (int i = 0; i < m_corrupt.size(); ++i) {
            engine()->installDictionaryFrom(basic + QStringLiteral("corrupt-%1").arg(i));
            m_corruptInfos.append(engine()->installedDictionaries().last());
        }
        m_beforeHandOver = answers();
        m_handedOverAtStart = m_handedOverAtStart || handedOver();
    }

    // --- completion lists ---

    void completions_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("position 3 of 7: the next block's first 2")
            << "grape" << 6 << QStringList{"grape", "kiwi", "lemon", "lime", "mango", "melon"};
        QTest::newRow("position 1 of 7: its own block only")
            << "date" << 6 << QStringList{"date", "fig", "grape", "kiwi", "lemon", "lime"};
        QTest::newRow("last of a block")
            << "cherry" << 6 << QStringList{"cherry", "china", "date", "fig", "grape", "kiwi"};
        QTest::newRow("into the last block")
            << "pear" << 6 << QStringList{"pear", "plum", "quince", "quince jelly", "quince-jam", "quinces"};
        QTest::newRow("the last block runs out")
            << "plum" << 6 << QStringList{"plum", "quince", "quince jelly", "quince-jam", "quinces"};
        QTest::newRow("the last block: its rest")
            << "quince" << 6 << QStringList{"quince", "quince jelly", "quince-jam", "quinces"};
        QTest::newRow("letters only after the last entry") << "quinces" << 6 << QStringList{"quinces"};
        QTest::newRow("a space after the last entry") << "quince jelly" << 6 << QStringList{};
        QTest::newRow("a hyphen after the last entry") << "quince-jam" << 6 << QStringList{};
        QTest::newRow("a prefix is no headword") << "gra" << 6 << QStringList{};
        QTest::newRow("Apple not asked for apple")
            << "apple" << 6 << QStringList{"apple", "apricot", "banana", "berry", "cherry", "china"};
        QTest::newRow("Apple") << "Apple" << 6
                               << QStringList{"Apple", "China", "apple", "apricot", "banana", "berry"};
        QTest::newRow("APPLE: Apple")
            << "APPLE" << 6 << QStringList{"Apple", "China", "apple", "apricot", "banana", "berry"};
        QTest::newRow("aPPLE: apple")
            << "aPPLE" << 6 << QStringList{"apple", "apricot", "banana", "berry", "cherry", "china"};
        QTest::newRow("china") << "china" << 6
                               << QStringList{"china", "date", "fig", "grape", "kiwi", "lemon"};
        QTest::newRow("capital without capital entry") << "Banana" << 6 << QStringList{};
        QTest::newRow("count 0") << "grape" << 0 << QStringList{};
        QTest::newRow("count -1") << "grape" << -1 << QStringList{};
        QTest::newRow("count 1") << "grape" << 1 << QStringList{"grape"};
        QTest::newRow("huge count: at most the next block")
            << "grape" << std::numeric_limits<int>::max()
            << QStringList{"grape", "kiwi",  "lemon",      "lime", "mango", "melon",
                           "olive", "peach", "peach tree", "pear", "plum"};
        QTest::newRow("empty word") << "" << 6 << QStringList{};
        QTest::newRow("Chinese, into the next block")
            << "大" << 6 << QStringList{"大", "小", "山", "水", "火", "苹果"};
        QTest::newRow("Chinese, first") << "中文" << 6 << QStringList{"中文", "你好", "大", "小", "山", "水"};
        QTest::newRow("Chinese, last entry") << "苹果" << 6 << QStringList{"苹果", "词"};
        QTest::newRow("Chinese after the last entry") << "词" << 6 << QStringList{};
        QTest::newRow("Chinese prefix") << "中" << 6 << QStringList{};
        QTest::newRow("first dictionary wins") << "grape" << 3 << QStringList{"grape", "kiwi", "lemon"};
        QTest::newRow("a later 英汉词典 answers") << "kumquat" << 6 << QStringList{"kumquat", "lychee"};
        QTest::newRow("enhanced dictionary not asked") << "onlyfull" << 6 << QStringList{};
        QTest::newRow("the last spelling asked") << "xigua" << 6 << QStringList{"xigua", "yuzu"};
        QTest::newRow("a spelling past those asked") << "yuzu" << 6 << QStringList{};
    }
    void completions() {
        QFETCH(QString, word);
        QFETCH(int, count);
        const QSharedPointer<QStringList> list = engine()->queryWordIndex(word, count);
        QVERIFY(list);
        QTEST(*list, "list");
        QCOMPARE(engine()->completionCount(), count);
    }

    // The word list of one dictionary, with the count stored by the last call.
    void completionInOneDictionary() {
        const auto ec = engine()->installedDictionaries().first();
        QCOMPARE(ec->dictName(), OFFLINE_DICT_EC);
        engine()->queryWordIndex(QString(), 2);
        QCOMPARE(engine()->queryOfflineWordIndex(QStringLiteral("fig"), *ec), (QStringList{"fig", "grape"}));
        QCOMPARE(engine()->queryOfflineWordIndex(QStringLiteral("中文"), *ec), QStringList());
        QCOMPARE(engine()->queryOfflineWordIndex(QStringLiteral("zzz"), *ec), QStringList());
        QCOMPARE(engine()->queryOfflineWordIndex(QStringLiteral("AAA"), *ec), QStringList());
        QCOMPARE(engine()->queryOfflineWordIndex(QStringLiteral("quinces"), *ec), QStringList{"quinces"});
        QCOMPARE(engine()->resultOtherArray(1, 3, *ec), (QStringList{"china", "date", "fig"}));
        QCOMPARE(engine()->resultOtherArray(3, 100, *ec).size(), 4);
        QCOMPARE(engine()->resultOtherArray(4, 3, *ec), QStringList());
    }

    // --- the cache thread ---

    void cacheKeys() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("keys"));
        writeTagged(root + QStringLiteral("/ec"), OFFLINE_DICT_EC, QStringLiteral("k"),
                    {"Apple", "apple", "banana", "cherry", "date", "fig", "grape", "kiwi", "lemon"});
        const QString odd = root + QStringLiteral("/odd");
        QDir().mkpath(odd);
        TestFiles::writeFile(odd + QStringLiteral("/info.txt"), "odd|1|1|1|x");
        TestFiles::writeFile(odd + QStringLiteral("/index.lix"), "x");
        TestFiles::writeFile(odd + QStringLiteral("/0.lix"), "");
        TestFiles::writeFile(odd + QStringLiteral("/0.idx"), QByteArray(2, '\0'));
        TestFiles::writeFile(odd + QStringLiteral("/0.DIX"), "upper case");
        TestFiles::writeFile(odd + QStringLiteral("/.1.dix"), "hidden");
        TestFiles::writeFile(odd + QStringLiteral("/notes.txt"), "x");
        const QString outside = TestEnvironment::makeFolder(QStringLiteral("keys-outside"));
        TestFiles::writeFile(outside + QStringLiteral("/0.dix"), "linked");
        QVERIFY(QFile::link(outside, root + QStringLiteral("/linked")));
        QVERIFY(QFile::link(root, root + QStringLiteral("/loop")));
        QVERIFY(QFile::link(root, odd + QStringLiteral("/again")));
        const QString big = root + QStringLiteral("/big");
        CorruptBlock{"big", {}, {}, "", true, {}, {}}.write(big);

        const Maps maps = readWithThread(root);
        const QStringList blocks = {"ec/0", "ec/1", "ec/capword/0"};
        const auto withSuffix = [&blocks](const char* suffix) {
            QStringList names;
            for (const QString& block : blocks)
                names.append(block + QLatin1String(suffix));
            return names;
        };
        QCOMPARE(maps.idx.keys(), prefixed(root, withSuffix(".idx") + QStringList{"odd/0.idx"}));
        QCOMPARE(maps.dix.keys(), prefixed(root, withSuffix(".dix") + QStringList{"linked/0.dix"}));
        QCOMPARE(maps.lix.keys(), prefixed(root, withSuffix(".lix") + QStringList{"odd/0.lix"}));
        QCOMPARE(maps.lix.value(odd + QStringLiteral("/0.lix")), QStringList{QString()});
        QCOMPARE(maps.lix.value(root + QStringLiteral("/ec/1.lix")), (QStringList{"kiwi", "lemon"}));
        QCOMPARE(maps.dix.value(root + QStringLiteral("/linked/0.dix")), QStringLiteral("linked"));
        QCOMPARE(maps.idx.value(root + QStringLiteral("/ec/0.idx")),
                 TestFiles::readFile(root + QStringLiteral("/ec/0.idx")));
        QCOMPARE(maps.dix.value(root + QStringLiteral("/ec/0.dix")),
                 QString::fromUtf8(TestFiles::readFile(root + QStringLiteral("/ec/0.dix"))));
        // The oversized text of big is listed too, and never held.
        QCOMPARE(maps.filesListed, 13);
        QCOMPARE(maps.announced, 1);

        // Keys are the folder as given, joined with "/", never cleaned.
        const QString unclean = root + QStringLiteral("/./ec/");
        QCOMPARE(readWithThread(unclean).dix.firstKey(), unclean + QStringLiteral("/0.dix"));
    }

    void missingFolder() {
        const Maps maps = readWithThread(TestEnvironment::root() + QStringLiteral("/no-such-folder"));
        QCOMPARE(maps.announced, 1);
        QVERIFY(maps.idx.isEmpty() && maps.dix.isEmpty() && maps.lix.isEmpty());
    }

    // Files past the budget stay out; what is held is exact.
    void byteBudget() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("budget"));
        writeTagged(root, QStringLiteral("b"), QStringLiteral("b"), kEnglish);
        const Maps all = readWithThread(root);
        qint64 allBytes = 0;
        for (const QString& path : all.dix.keys() + all.idx.keys() + all.lix.keys())
            allBytes += QFileInfo(path).size();
        QCOMPARE(all.cachedBytes, allBytes);
        const Maps part = readWithThread(root, allBytes / 2);
        QVERIFY(part.cachedBytes <= allBytes / 2);
        const int held = part.idx.size() + part.dix.size() + part.lix.size();
        QVERIFY(held > 0 && held < all.idx.size() + all.dix.size() + all.lix.size());
        for (auto it = part.dix.cbegin(); it != part.dix.cend(); ++it)
            QCOMPARE(it.value(), all.dix.value(it.key()));
    }

    // Files replaced while the thread reads them are held in their old or new form, or not
    // at all.
    void rewrittenWhileRead() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("rewrite"));
        const QByteArray versions[] = {"alpha,beta,gamma", "alpha,beta,delta"};
        const QByteArray texts[] = {"AAAABBBBBBGG", "aaaabbbbbbdd"};
        for (int block = 0; block < 20; ++block) {
            TestFiles::writeFile(root + QStringLiteral("/%1.lix").arg(block), versions[0]);
            TestFiles::writeFile(root + QStringLiteral("/%1.dix").arg(block), texts[0]);
        }
        for (int round = 0; round < 20; ++round) {
            OfflineDictionaryCacheThread thread(root);
            thread.start();
            for (int write = 0; thread.isRunning() && write < 400; ++write) {
                const int block = write % 20;
                FileAccess::writeAtomically(root + QStringLiteral("/%1.lix").arg(block), versions[write % 2]);
                FileAccess::writeAtomically(root + QStringLiteral("/%1.dix").arg(block), texts[write % 2]);
            }
            QVERIFY(thread.wait(10000));
            QVERIFY(thread.hasFinishedReading());
            Maps maps;
            thread.InitDixCache(maps.dix);
            thread.InitLixCache(maps.lix);
            for (const QString& text : qAsConst(maps.dix))
                QVERIFY2(text == QLatin1String(texts[0]) || text == QLatin1String(texts[1]),
                         qPrintable(text));
            for (const QStringList& words : qAsConst(maps.lix)) {
                const QString list = words.join(QLatin1Char(','));
                QVERIFY2(list == QLatin1String(versions[0]) || list == QLatin1String(versions[1]),
                         qPrintable(list));
            }
        }
    }

    // The worker is held after its first file; destroying the thread then stops it at the
    // next file, without announcing maps it has not finished.
    void destroyedMidRead() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("mid-read"));
        writeTagged(root, QStringLiteral("m"), QStringLiteral("m"), kEnglish + kChinese);
        std::atomic<int> reads{0};
        auto thread = std::make_unique<OfflineDictionaryCacheThread>(root);
        TestSeams::setFileListedHook(*thread, [&reads](OfflineDictionaryCacheThread& worker) {
            if (reads.fetch_add(1) == 0) {
                while (!worker.isStopRequested())
                    QThread::msleep(1);
            }
        });
        std::atomic<int> announced{0};
        countAnnouncements(*thread, announced);
        thread->start();
        QTRY_COMPARE_WITH_TIMEOUT(reads.load(), 1, kWaitMs);
        QCOMPARE(thread->filesListed(), 1);
        thread.reset();
        QCoreApplication::processEvents();
        QCOMPARE(announced.load(), 0);
        QCOMPARE(reads.load(), 1);
        QCOMPARE(mappingsUnder(root), 0);
        QVERIFY(QDir(root).entryList({"*.lix", "*.idx", "*.dix"}, QDir::Files).size() > 10);
    }

    // A stop seen after any file, the last one too, leaves the maps unfinished and unannounced.
    void stoppedAfterAFile_data() {
        QTest::addColumn<int>("stopAfter"); // files read when the stop comes; 0: no stop, -1: the last
        QTest::newRow("no stop") << 0;
        QTest::newRow("after the first file") << 1;
        QTest::newRow("after the second file") << 2;
        QTest::newRow("after the last file") << -1;
    }
    void stoppedAfterAFile() {
        QFETCH(int, stopAfter);
        const QString root = TestEnvironment::makeFolder(QStringLiteral("stopped"));
        writeTagged(root, QStringLiteral("s"), QStringLiteral("s"), kEnglish + kChinese);
        const int files = readWithThread(root).filesListed;
        QVERIFY(files > 2);
        const int stopAt = stopAfter < 0 ? files : stopAfter;
        OfflineDictionaryCacheThread thread(root);
        TestSeams::setFileListedHook(thread, [stopAt](OfflineDictionaryCacheThread& worker) {
            if (worker.filesListed() == stopAt)
                worker.requestStop();
        });
        std::atomic<int> announced{0};
        countAnnouncements(thread, announced);
        thread.start();
        QVERIFY(thread.wait(kHangMs));
        QCOMPARE(thread.filesListed(), stopAt == 0 ? files : stopAt);
        QCOMPARE(thread.hasFinishedReading(), stopAt == 0);
        QCOMPARE(announced.load(), stopAt == 0 ? 1 : 0);
    }

    // Listing reads nothing: a listed file is held on its first use, as hold() holds it,
    // tried once, and unmapped when the store ends; a file that is not listed is never held.
    void heldOnFirstUse() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("first-use"));
        auto store = std::make_unique<OfflineBlockStore>();
        store->reserveBlocks(root, 40);
        for (int block = 0; block < 60; ++block) {
            const QString text = root + QStringLiteral("/%1.dix").arg(block);
            const QString list = root + QStringLiteral("/%1.lix").arg(block);
            TestFiles::writeFile(text, QStringLiteral("词%1\n").arg(block).repeated(block + 1).toUtf8());
            TestFiles::writeFile(list, block % 7 ? "alpha,beta" : "beta,alpha");
            if (block % 5 != 0)
                store->list(root, block, text, OfflineBlockStore::Text);
            store->list(root, block, list, OfflineBlockStore::List);
        }
        QCOMPARE(store->listedCount(), 108);
        QCOMPARE(store->fileCount(), 0);
        QCOMPARE(mappingsUnder(root), 0);
        for (int block = 0; block < 60; block += 3) {
            for (const auto kind : {OfflineBlockStore::Text, OfflineBlockStore::List}) {
                const QString path =
                    OfflineBlockIndex::blockFilePath(root, block, OfflineBlockStore::suffixOf(kind));
                const OfflineMappedFile held = block % 2 ? store->use(path) : store->use(root, block, kind);
                OfflineBlockStore alone;
                const OfflineMappedFile expected = alone.hold(path, kind, 1 << 20, 100);
                const QByteArray expectedBytes = OfflineMappedFile::copySafely(expected.bytes());
                OfflineBlockStore::discard(expected);
                const bool listed = kind == OfflineBlockStore::List || block % 5 != 0;
                QCOMPARE(held.isHeld(), listed);
                if (!listed)
                    continue;
                QCOMPARE(held.bytes(), expectedBytes);
                QCOMPARE(held.isPlainText(), expected.isPlainText());
                QCOMPARE(held.isSortedList(), expected.isSortedList());
                QCOMPARE(held.unitMarkCount(), expected.unitMarkCount());
                QVERIFY(std::equal(held.unitMarks(), held.unitMarks() + held.unitMarkCount(),
                                   expected.unitMarks()));
            }
        }
        // 20 blocks used, 16 of them with a listed text.
        QCOMPARE(mappingsUnder(root), 16);
        QCOMPARE(store->fileCount(), 36);
        // Held once: what was held stays, whatever the file becomes.
        const QString changed = root + QStringLiteral("/3.lix");
        QVERIFY(FileAccess::writeAtomically(changed, "gamma"));
        QCOMPARE(store->use(changed).bytes(), QByteArray("alpha,beta"));
        // Tried once: a file that was not there when first asked for stays unheld.
        const QString late = root + QStringLiteral("/61.lix");
        store->list(root, 61, late, OfflineBlockStore::List);
        QVERIFY(!store->use(late).isHeld());
        TestFiles::writeFile(late, "alpha");
        QVERIFY(!store->use(late).isHeld());
        store->holdAll();
        QCOMPARE(store->fileCount(), 108);
        QCOMPARE(mappingsUnder(root), 48);
        store.reset();
        QCOMPARE(mappingsUnder(root), 0);
    }

    // The limits of a held file, each exactly at it and one past it: its size, the words of a
    // list, and a text that ends inside a character. `before`, when given, is held first into
    // the same store, so that its bytes lie just past the end of the file's where it is checked.
    void blockStoreLimits_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<int>("maxWords");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("plain");
        const int list = OfflineBlockStore::List;
        const int offsets = OfflineBlockStore::Offsets;
        const int text = OfflineBlockStore::Text;
        const QByteArray none;
        const QByteArray abc = "a,b,c";
        const QByteArray table("\x00\x00\x04\x00", 4);
        QTest::newRow("list at the size limit") << list << none << abc << qint64(5) << 9 << true << true;
        QTest::newRow("list past the size limit") << list << none << abc << qint64(4) << 9 << false << false;
        QTest::newRow("offsets at the size limit")
            << offsets << none << table << qint64(4) << 9 << true << false;
        QTest::newRow("offsets past the size limit")
            << offsets << none << table << qint64(3) << 9 << false << false;
        QTest::newRow("text at the size limit") << text << none << abc << qint64(5) << 9 << true << true;
        QTest::newRow("text past the size limit") << text << none << abc << qint64(4) << 9 << false << false;
        QTest::newRow("words at the cap") << list << none << abc << qint64(99) << 3 << true << true;
        QTest::newRow("words past the cap")
            << list << none << QByteArray("a,b,c,d") << qint64(99) << 3 << true << false;
        QTest::newRow("text ends in a whole character")
            << text << none << QByteArray("ab\xE4\xBD\xA0") << qint64(99) << 9 << true << true;
        QTest::newRow("text ends in a lone lead byte")
            << text << QByteArray("ab\xC3\xA9") << QByteArray("ab\xC3") << qint64(99) << 9 << true << false;
        QTest::newRow("text ends in a lone three-byte lead")
            << text << QByteArray("ab\xE4\xBD\xA0") << QByteArray("ab\xE4") << qint64(99) << 9 << true
            << false;
        QTest::newRow("text ends one byte short of a character")
            << text << QByteArray("ab\xE4\xBD\xA0") << QByteArray("ab\xE4\xBD") << qint64(99) << 9 << true
            << false;
        QTest::newRow("list ends in a lone lead byte")
            << list << none << QByteArray("a,b\xC3") << qint64(99) << 9 << true << false;
    }
    void blockStoreLimits() {
        QFETCH(int, kind);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxSize);
        QFETCH(int, maxWords);
        const QString folder =
            TestEnvironment::makeFolder(QStringLiteral("limits/") + QTest::currentDataTag());
        OfflineBlockStore store;
        OfflineMappedFile earlier;
        if (!before.isNull()) {
            TestFiles::writeFile(folder + QStringLiteral("/before"), before);
            earlier = store.hold(folder + QStringLiteral("/before"), OfflineBlockStore::Kind(kind), 99, 9);
            QVERIFY(earlier.isPlainText());
        }
        const QString path = folder + QStringLiteral("/file");
        TestFiles::writeFile(path, bytes);
        const OfflineMappedFile file = store.hold(path, OfflineBlockStore::Kind(kind), maxSize, maxWords);
        const QByteArray held = QByteArray(file.data(), int(file.mappedSize()));
        OfflineBlockStore::discard(earlier);
        OfflineBlockStore::discard(file);
        QTEST(file.isHeld(), "held");
        QTEST(file.isPlainText(), "plain");
        QCOMPARE(held, file.isHeld() ? bytes : QByteArray());
        if (file.isSortedList())
            QCOMPARE(file.wordCount(), qint64(bytes.count(',') + 1));
    }

    // A file that gives fewer bytes than its size said, as if it had been cut between the
    // question and the read (the kernel's attribute files always do): a list holds the
    // bytes that were read and no more, a text is not held.
    void blockStoreShortRead() {
        const QString path = QStringLiteral("/sys/devices/system/cpu/online");
        const QByteArray bytes = TestFiles::readFile(path);
        if (bytes.isEmpty() || QFileInfo(path).size() <= bytes.size())
            QSKIP("no file here reads shorter than its size");
        OfflineBlockStore store;
        const OfflineMappedFile list = store.hold(path, OfflineBlockStore::List, 1 << 20, 99);
        const OfflineMappedFile text = store.hold(path, OfflineBlockStore::Text, 1 << 20, 99);
        OfflineBlockStore::discard(text);
        QVERIFY(list.isHeld());
        QCOMPARE(list.bytes(), bytes);
        QVERIFY(!text.isHeld());
    }

    void indexCacheEviction() {
        OfflineEngineIndexCache* cache = OfflineEngineIndexCache::getSharedCache();
        const auto key = [](int i) { return QStringLiteral("eviction-%1").arg(i); };
        for (int i = 0; i < 99; ++i)
            cache->cacheObject({QString::number(i)}, key(i));
        QCOMPARE(cache->count(), 99);
        QCOMPARE(cache->cachedObjectForKey(key(0)), QStringList{"0"});
        cache->cacheObject({QStringLiteral("99")}, key(99));
        QCOMPARE(cache->count(), 99);
        QCOMPARE(cache->cachedObjectForKey(key(0)), QStringList());
        QCOMPARE(cache->cachedObjectForKey(key(1)), QStringList{"1"});
        QCOMPARE(cache->cachedObjectForKey(key(99)), QStringList{"99"});
        // Stored again: replaced, and the newest.
        cache->cacheObject({QStringLiteral("one")}, key(1));
        cache->cacheObject({QStringLiteral("100")}, key(100));
        QCOMPARE(cache->count(), 99);
        QCOMPARE(cache->cachedObjectForKey(key(1)), QStringList{"one"});
        QCOMPARE(cache->cachedObjectForKey(key(2)), QStringList());
    }

    // A dictionary outside the base folder: its block lists come from the index cache.
    void indexCacheServesLookups() {
        const QString folder = m_resources + QStringLiteral("/other");
        writeTagged(folder, QStringLiteral("other"), QStringLiteral("o"), {"alpha", "beta", "gamma"});
        QVERIFY(engine()->installDictionaryFrom(folder));
        const auto info = engine()->installedDictionaries().last();
        const QString list = folder + QStringLiteral("/0.lix");
        OfflineEngineIndexCache* cache = OfflineEngineIndexCache::getSharedCache();
        const QString beta = engine()->queryRawExplanation(QStringLiteral("beta"), *info, false);
        QVERIFY(beta.endsWith(QLatin1String("o:beta")));
        QCOMPARE(cache->cachedObjectForKey(list), (QStringList{"alpha", "beta", "gamma"}));

        // Evicted, then read again from disk with the same answer.
        for (int i = 0; i < OfflineEngineIndexCache::kCapacity; ++i)
            cache->cacheObject({QStringLiteral("x")}, QStringLiteral("flood-%1").arg(i));
        QCOMPARE(cache->cachedObjectForKey(list), QStringList());
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("beta"), *info, false), beta);
        QCOMPARE(cache->cachedObjectForKey(list), (QStringList{"alpha", "beta", "gamma"}));

        // The held list outlives its file; changed offsets and text give bounded text.
        TestFiles::writeFile(list, "\xFF\xFE garbage");
        QCOMPARE(engine()->queryRawExplanation(QStringLiteral("beta"), *info, false), beta);
        TestFiles::writeFile(folder + QStringLiteral("/0.idx"), CorruptBlock::offsets({0, 3, 60000, 2}));
        TestFiles::writeFile(folder + QStringLiteral("/0.dix"), "short");
        for (const char* word : {"alpha", "beta", "gamma"}) {
            const QString found = engine()->queryRawExplanation(QLatin1String(word), *info, false);
            QVERIFY2(QStringLiteral("short").contains(found), qPrintable(found));
        }
    }

    // --- the hand-over ---

    void handOver() {
        QVERIFY(!m_handedOverAtStart);
        QTRY_VERIFY_WITH_TIMEOUT(handedOver(), kWaitMs);
        QCOMPARE(answers(), m_beforeHandOver);
        // A few of them spelled out, so that equal answers are also the right ones.
        QVERIFY(m_beforeHandOver.contains(
            QStringLiteral("Apple -> ec:Apple | Apple,China,apple,apricot,banana,berry")));
        QVERIFY(m_beforeHandOver.contains(
            QStringLiteral("grape -> ec:grape ec2:grape | grape,kiwi,lemon,lime,mango,melon")));
        QVERIFY(m_beforeHandOver.contains(QStringLiteral("大 -> ce:大 | 大,小,山,水,火,苹果")));
        QVERIFY(m_beforeHandOver.contains(QStringLiteral("absent ->  | ")));
        for (int i = 0; i < m_corrupt.size(); ++i) {
            const CorruptBlock& block = m_corrupt.at(i);
            const QString line = m_beforeHandOver.at(m_beforeHandOver.size() - m_corrupt.size() + i);
            const QStringList found =
                line.mid(line.indexOf(QLatin1String(" -> ")) + 4).split(QLatin1Char('|'));
            const int word = QStringList{"alpha", "beta", "gamma"}.indexOf(block.word);
            QCOMPARE(found.value(word), block.found);
        }
        // The engine holds the maps under the paths lookups build.
        QCOMPARE(engine()->getLixContentFromCache(m_basic + QStringLiteral("/ec/1.lix")), kEnglish.mid(7, 7));
        QVERIFY(!engine()->getIdxContentFromCache(m_basic + QStringLiteral("/ec/capword/0.idx")).isEmpty());
        QCOMPARE(engine()->getLixContentFromCache(m_basic + QStringLiteral("/ec/index.lix")), QStringList());
        QCOMPARE(engine()->getLixContentFromCache(m_basic + QStringLiteral("/loop/ec/1.lix")), QStringList());
        QCOMPARE(engine()->getDixContentFromCache(m_basic + QStringLiteral("/corrupt-0/0.dix")),
                 QStringLiteral("AAAABBBBBBGG"));
    }

    // The pages of the entry texts that lookups read are given back soon after the
    // lookups: the process does not keep the dictionaries' text.
    void readPagesGivenBack() {
        QTRY_VERIFY_WITH_TIMEOUT(handedOver(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(residentTextKilobytes(), 0, kWaitMs);
        for (const QString& word : kEnglish + kChinese)
            QVERIFY(!engine()->queryOffline(word, OfflineDictAll).isEmpty());
        QVERIFY(residentTextKilobytes() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(residentTextKilobytes(), 0, kWaitMs);
    }

    // After the hand-over the base dictionaries answer from the files the cache holds: a
    // file replaced on disk keeps its old bytes there, an entry text cut shorter in place
    // while mapped has lost the bytes past its new end (what needs them is not found),
    // and a block whose text file is gone finds nothing.
    void filesChangedAfterHandOver() {
        QTRY_VERIFY_WITH_TIMEOUT(handedOver(), kWaitMs);
        // Lookups read every block once, so that the cache holds them all.
        QCOMPARE(answers(), m_beforeHandOver);
        // Lists that earlier lookups left in the index cache must not be what answers.
        for (int i = 0; i < OfflineEngineIndexCache::kCapacity; ++i)
            OfflineEngineIndexCache::getSharedCache()->cacheObject({}, QStringLiteral("flood-%1").arg(i));
        const QString cutText = m_basic + QStringLiteral("/ec/0.dix");
        const QString cutMiddle = m_basic + QStringLiteral("/ec/2.dix");
        for (const char* dictionary : {"ec", "ce", "ec/capword"}) {
            const QString folder = m_basic + QLatin1Char('/') + QLatin1String(dictionary);
            for (const QString& name : QDir(folder).entryList({"*.lix", "*.idx", "*.dix"}, QDir::Files)) {
                const QString path = folder + QLatin1Char('/') + name;
                if (name != QLatin1String("index.lix") && path != cutText && path != cutMiddle)
                    QVERIFY(FileAccess::writeAtomically(path, "\xFF\x01 garbage, not a block"));
            }
        }
        QCOMPARE(answers(), m_beforeHandOver);

        QVERIFY(QFile::resize(cutText, 0));
        // Past the first entry of its block, mango..plum.
        QVERIFY(QFile::resize(cutMiddle, 30));
        const auto meaning = [](const char* word) {
            return meaningsOf(engine()->queryOffline(QLatin1String(word), OfflineDictAll));
        };
        QCOMPARE(meaning("apple"), QString());
        QCOMPARE(meaning("cherry"), QString());
        QCOMPARE(meaning("mango"), QStringLiteral("ec:mango"));
        QCOMPARE(meaning("plum"), QString());
        QVERIFY(engine()->getDixContentFromCache(cutText).isEmpty());
        QCOMPARE(engine()->getDixContentFromCache(cutMiddle).size(), 30);

        QVERIFY(QFile::remove(m_basic + QStringLiteral("/ec/1.dix")));
        QCOMPARE(meaning("grape"), QStringLiteral("ec2:grape"));
        QCOMPARE(meaning("fig"), QString());
        QCOMPARE(*engine()->queryWordIndex(QStringLiteral("fig"), 2), (QStringList{"fig", "grape"}));
    }

    // A mapped file may be cut between the question of its size and the read: reading the
    // lost bytes then fails, every time, instead of ending the process; the bytes still
    // there read as before.
    void readOfBytesCutFromAMappingFails() {
        constexpr int kPage = 4096;
        const QString path =
            TestEnvironment::makeFolder(QStringLiteral("cut-mapping")) + QStringLiteral("/text");
        QVERIFY(FileAccess::writeAtomically(path, QByteArray(3 * kPage, 'x')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const uchar* mapped = file.map(0, 3 * kPage);
        QVERIFY(mapped);
        const QByteArray viewed = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), 3 * kPage);
        QCOMPARE(OfflineMappedFile::copySafely(viewed), QByteArray(3 * kPage, 'x'));
        QVERIFY(QFile::resize(path, 100));
        for (int attempt = 0; attempt < 2; ++attempt) {
            QCOMPARE(OfflineMappedFile::copySafely(viewed), QByteArray());
            char byte = 0;
            auto read = [&] { byte = viewed.at(2 * kPage); };
            QVERIFY(!OfflineMappedFile::readSafely(read));
        }
        QCOMPARE(OfflineMappedFile::copySafely(viewed.left(100)), QByteArray(100, 'x'));
    }

    // Safe reads nest: an inner read, lost bytes or not, answers for itself, and a lost
    // byte the outer read touches after it still fails the outer read alone.
    void nestedSafeReads_data() {
        QTest::addColumn<bool>("innerLoses");
        QTest::newRow("inner read whole") << false;
        QTest::newRow("inner read loses a byte") << true;
    }
    void nestedSafeReads() {
        QFETCH(bool, innerLoses);
        constexpr int kPage = 4096;
        const QString path =
            TestEnvironment::makeFolder(QStringLiteral("nested-read")) + QStringLiteral("/text");
        QVERIFY(FileAccess::writeAtomically(path, QByteArray(3 * kPage, 'x')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const uchar* mapped = file.map(0, 3 * kPage);
        QVERIFY(mapped);
        const QByteArray viewed = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), 3 * kPage);
        QVERIFY(QFile::resize(path, 100));
        volatile char byte = 0;
        bool innerWhole = false;
        bool outerDone = false;
        auto inner = [&] { byte = viewed.at(innerLoses ? 2 * kPage : 0); };
        auto outer = [&] {
            innerWhole = OfflineMappedFile::readSafely(inner);
            byte = viewed.at(2 * kPage);
            outerDone = true;
        };
        QVERIFY(!OfflineMappedFile::readSafely(outer));
        QCOMPARE(innerWhole, !innerLoses);
        QVERIFY(!outerDone);
        auto kept = [&] { byte = viewed.at(99); };
        QVERIFY(OfflineMappedFile::readSafely(kept));
        QCOMPARE(char(byte), 'x');
    }

    // The store's counts, each exactly at its limit and one past it: the texts mapped and
    // the bytes held. Blocks at or past the bound of their folder's table are kept by their
    // paths, asked for by block or by path alike.
    void blockStoreCounts_data() {
        QTest::addColumn<int>("texts"); // one-byte texts, blocks 0 and on, used in order
        QTest::addColumn<int>("reserved");
        QTest::addColumn<int>("maxMapped");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("held");
        QTest::newRow("mapped texts at the limit") << 3 << 3 << 3 << qint64(99) << 3;
        QTest::newRow("mapped texts past the limit") << 4 << 4 << 3 << qint64(99) << 3;
        QTest::newRow("bytes at the budget") << 3 << 3 << 99 << qint64(3) << 3;
        QTest::newRow("bytes past the budget") << 4 << 4 << 99 << qint64(3) << 3;
        QTest::newRow("last block at the table's bound") << 3 << 2 << 99 << qint64(99) << 3;
        QTest::newRow("every block past the table's bound") << 3 << 0 << 99 << qint64(99) << 3;
    }
    void blockStoreCounts() {
        QFETCH(int, texts);
        QFETCH(int, reserved);
        QFETCH(int, maxMapped);
        QFETCH(qint64, budget);
        const QString folder =
            TestEnvironment::makeFolder(QStringLiteral("counts/") + QTest::currentDataTag());
        auto store =
            std::make_unique<OfflineBlockStore>(OfflineBlockStore::Limits{1 << 20, 99, budget, maxMapped});
        store->reserveBlocks(folder, reserved);
        for (int block = 0; block < texts; ++block) {
            const QString path = OfflineBlockIndex::blockFilePath(folder, block, ".dix");
            TestFiles::writeFile(path, "a");
            store->list(folder, block, path, OfflineBlockStore::Text);
        }
        QCOMPARE(store->listedCount(), texts);
        int held = 0;
        for (int block = 0; block < texts; ++block) {
            const QString path = OfflineBlockIndex::blockFilePath(folder, block, ".dix");
            const OfflineMappedFile byBlock = store->use(folder, block, OfflineBlockStore::Text);
            QCOMPARE(store->use(path).isHeld(), byBlock.isHeld());
            if (byBlock.isHeld())
                QCOMPARE(byBlock.bytes(), QByteArray("a"));
            held += byBlock.isHeld() ? 1 : 0;
        }
        QTEST(held, "held");
        QCOMPARE(store->fileCount(), held);
        QCOMPARE(mappingsUnder(folder), held);
        store.reset();
        QCOMPARE(mappingsUnder(folder), 0);
    }

    // The maps a thread gives out hold a text as it stands then: one cut shorter in place
    // after it was mapped gives the bytes still there, not its old length.
    void mapsOfATextCutWhileMapped() {
        const QString root = TestEnvironment::makeFolder(QStringLiteral("cut-while-mapped"));
        const QString text = root + QStringLiteral("/0.dix");
        TestFiles::writeFile(text, "first entry;second entry");
        OfflineDictionaryCacheThread thread(root);
        thread.start();
        QVERIFY(thread.wait(kHangMs));
        QVERIFY(thread.hasFinishedReading());
        Maps maps;
        thread.InitDixCache(maps.dix);
        QCOMPARE(maps.dix.value(text), QStringLiteral("first entry;second entry"));
        QVERIFY(QFile::resize(text, 11));
        thread.InitDixCache(maps.dix);
        QCOMPARE(maps.dix.value(text), QStringLiteral("first entry"));
    }

    // A text cut between the store's question of its size and its read is not held past its
    // new end.
    void textCutBeforeItsReadIsNotHeldPastItsEnd() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("cut-before-read"));
        const QString path = OfflineBlockIndex::blockFilePath(folder, 0, ".dix");
        TestFiles::writeFile(path, QByteArray(3 * 4096, 'x'));
        OfflineBlockStore store;
        store.reserveBlocks(folder, 1);
        store.list(folder, 0, path, OfflineBlockStore::Text);
        const CutAtFirstRead cut(path, 100);
        if (!cut.ready())
            QSKIP("Reads cannot be held here: no fanotify permission events");
        const OfflineMappedFile file = store.use(folder, 0, OfflineBlockStore::Text);
        QVERIFY(cut.cut());
        QCOMPARE(QFileInfo(path).size(), qint64(100));
        QVERIFY2(!file.isHeld() || file.mappedSize() <= 100, qPrintable(QString::number(file.mappedSize())));
    }
};

LEXORIN_TEST_MAIN(TestOfflineCache)
#include "tst_offlinecache.moc"
