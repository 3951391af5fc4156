// The sample data as a newcomer meets it: every word a sample page offers as a link leads to
// an answer, offline or from the stand-in, which matches words in any letter case.
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "offline/OfflineDictionaryModel.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// The stand-in's sample words: those with an answer a newcomer is told of.
const char* const kStandInWords[] = {
    "hello", "good morning", "AT&T", "C++", "你好", "how are you today", "abandon", "good", "patience", "hi"};

// The headwords of a sample dictionary's readable source.
QStringList sourceHeadwords(const QString& name) {
    QFile file(QStringLiteral(LEXORIN_SAMPLE_SOURCES "/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.at(0).isSpace() && !line.startsWith(QLatin1Char('#')) &&
            !line.startsWith(QLatin1Char('@')))
            words.append(line.trimmed());
    }
    return words;
}

// Every page shown goes into the history file, written safely: on a disk, a wait for the
// disk per page. The history is none of this program's business, so its data folder lies
// in memory where the system has a folder there; the program does what it always does.
void keepDataInMemory() {
    static QTemporaryDir memory(QStringLiteral("/dev/shm/lexorin-samples-XXXXXX"));
    if (memory.isValid())
        qputenv("XDG_DATA_HOME", QFile::encodeName(memory.path()));
}

DictionaryModel* model() {
    return DictionaryModel::getSharedModel();
}

QSharedPointer<DictionaryModelBaseInfo> baseInfoOf(const DictionaryVector& result) {
    for (const auto& dictionary : result) {
        if (auto base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(dictionary))
            return base;
    }
    return {};
}

// An answer the service has: anything but its "no entry" answer.
bool isAnswer(const DictionaryVector& result) {
    const auto base = baseInfoOf(result);
    return base && base->translateType() != DictionaryModelBaseInfo::TranslateNoEntry;
}

// The stand-in's answer to a lookup of `word` as the search box sends it; empty on failure.
DictionaryVector onlineAnswer(const QString& word) {
    QSignalSpy online(model(), &DictionaryModel::onlineMeaningFetched);
    QSignalSpy failed(model(), &DictionaryModel::fetchMeaningSentenceFailed);
    model()->fetchMeaningByWord(word, true, 0, DesktopFlagMainWindow);
    if (!QTest::qWaitFor([&] { return !online.isEmpty() || !failed.isEmpty(); }, kWaitMs) || online.isEmpty())
        return {};
    return online.first().at(1).value<DictionaryVector>();
}
} // namespace

class TestSamples : public QObject {
    Q_OBJECT
    QueryResultBaseInfo* m_page = nullptr;

    // The words the page's links look up, taken by the page's own click handlers.
    QStringList linksOf(const QString& word, const DictionaryVector& result) {
        QSignalSpy loaded(m_page->webView(), &QWebView::loadFinished);
        m_page->setWordAndMeaning(word, result);
        if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kWaitMs))
            return {QStringLiteral("(page of %1 did not load)").arg(word)};
        QWebFrame* frame = m_page->webView()->page()->mainFrame();
        return frame
            ->evaluateJavaScript(
                QStringLiteral("(function() { var words = []; queryWord = function(w) { words.push(w); };"
                               " var links = document.querySelectorAll('[onclick^=\"queryWord(\"]');"
                               " for (var i = 0; i < links.length; ++i) links[i].click();"
                               " return words; })()"))
            .toStringList();
    }

private slots:
    void initTestCase() {
        keepDataInMemory();
        StandInFixture::start();
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
        m_page = new QueryResultBaseInfo;
        m_page->resize(760, 700);
    }
    void init() { StandInFixture::newCase(); }
    void cleanupTestCase() { delete m_page; }

    void wordsInAnyLetterCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("AT&T") << "AT&T"
                              << "美国电话电报公司";
        QTest::newRow("at&t") << "at&t"
                              << "美国电话电报公司";
        QTest::newRow("At&t") << "At&t"
                              << "美国电话电报公司";
        QTest::newRow("c++") << "c++"
                             << "一种程序设计语言";
        QTest::newRow("HELLO") << "HELLO"
                               << "喂";
    }
    void wordsInAnyLetterCase() {
        QFETCH(QString, typed);
        QFETCH(QString, meaning);
        const auto base = baseInfoOf(onlineAnswer(typed));
        QVERIFY(base);
        QCOMPARE(base->translateType(), 1);
        QVERIFY(!base->symbols().isEmpty() && !base->symbols().first()->parts().isEmpty());
        QCOMPARE(base->symbols().first()->parts().first()->meanings().value(0), meaning);
    }

    // The stand-in's English sample words come as the service sends them: British and
    // American phonetics, each with a sound the stand-in serves.
    void standInWordsCarryPronunciations_data() {
        QTest::addColumn<QString>("word");
        for (const char* word : kStandInWords) {
            if (!QString::fromUtf8(word).contains(QLatin1String("how are you")) &&
                QString::fromUtf8(word) != QStringLiteral("你好"))
                QTest::newRow(word) << QString::fromUtf8(word);
        }
        for (const char* word : {"goods", "hellos", "helloed", "helloing", "patiences"})
            QTest::newRow(word) << QString::fromUtf8(word);
    }
    void standInWordsCarryPronunciations() {
        QFETCH(QString, word);
        const auto base = baseInfoOf(onlineAnswer(word));
        QVERIFY(base && !base->symbols().isEmpty());
        const auto symbol = base->symbols().first();
        QVERIFY(!symbol->pronounciationEn().isEmpty());
        QVERIFY(!symbol->pronounciationAm().isEmpty());
        for (const QString& url : {symbol->pronounciationEnUrl(), symbol->pronounciationAmUrl()}) {
            const StandInFixture::Reply sound = StandInFixture::get(url);
            QCOMPARE(sound.status, 200);
            QCOMPARE(sound.header("content-type"), QByteArray("audio/mpeg"));
        }
    }

    // Pages of the sample words and of every word reached through their links, each link
    // followed once: offline pages, and the stand-in's pages of its sample words and of the
    // words no offline dictionary holds.
    void everyLinkLeadsToAnAnswer() {
        QStringList queue = sourceHeadwords(QStringLiteral("ec")) + sourceHeadwords(QStringLiteral("ce"));
        QVERIFY(queue.size() > 500);
        QSet<QString> standIn;
        for (const char* word : kStandInWords) {
            standIn.insert(QString::fromUtf8(word));
            queue.append(QString::fromUtf8(word));
        }
        QHash<QString, QString> linkedFrom;
        QSet<QString> seen(queue.begin(), queue.end());
        QStringList deadLinks;
        int links = 0;
        for (int i = 0; i < queue.size(); ++i) {
            const QString word = queue.at(i);
            QVector<DictionaryVector> pages;
            const DictionaryVector offline = model()->queryOffline(word, DesktopFlagMainWindow);
            if (baseInfoOf(offline))
                pages.append(offline);
            if (pages.isEmpty() || standIn.contains(word)) {
                const DictionaryVector online = onlineAnswer(word);
                if (isAnswer(online))
                    pages.append(online);
            }
            if (pages.isEmpty()) {
                deadLinks.append(word + QStringLiteral(" (on the page of ") + linkedFrom.value(word) +
                                 QLatin1Char(')'));
                continue;
            }
            for (const DictionaryVector& page : pages) {
                for (const QString& link : linksOf(word, page)) {
                    ++links;
                    if (!seen.contains(link)) {
                        seen.insert(link);
                        linkedFrom.insert(link, word);
                        queue.append(link);
                    }
                }
            }
        }
        QVERIFY2(deadLinks.isEmpty(), qPrintable(deadLinks.join(QStringLiteral(", "))));
        // Word forms and the English words of Chinese entries are links by the hundred.
        QVERIFY2(links > 600, qPrintable(QString::number(links)));
    }
};

LEXORIN_TEST_MAIN(TestSamples)
#include "tst_samples.moc"
