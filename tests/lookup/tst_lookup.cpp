// The lookup controller over the real offline engine and the stand-in: what a lookup
// result holds, in which order, for which window.
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCollins.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "offline/OfflineDictionaryModel.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineUtilities.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/MessageLog.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/DictionaryWriter.h"
#include "tools/writers/OxfordDbWriter.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// A base entry whose one meaning names the dictionary it came from.
QString baseEntry(const QString& word, const QString& tag) {
    // For "hello" and "ec" the entry has four lines: the headword hello, the phonetics %/s/|/s/,
    // the part mark ^n and the meaning \hello@ec. The tag after the @ is what lets a test tell
    // which dictionary answered.
    return word + QStringLiteral("\n%/s/|/s/\n^n\n\\") + word + QLatin1Char('@') + tag;
}

// The tag also fills the last field of the info line, as in "英汉词典|1.0|1|1|ec". QVERIFY2 leaves the
// function it stands in, so after a writer error the remaining words are skipped and nothing is
// written to the folder.
void writeDictionary(const QString& folder, const QString& name, const QStringList& words,
                     const QString& tag) {
    DictionaryWriter writer(name + QStringLiteral("|1.0|1|1|") + tag);
    for (const QString& word : words)
        QVERIFY2(writer.addEntry(word, baseEntry(word, tag)), qPrintable(writer.errorString()));
    QVERIFY2(writer.write(folder), qPrintable(writer.errorString()));
}

// "name:word:first meaning" of every model, for comparing whole results.
QStringList describe(const DictionaryVector& result) {
    QStringList lines;
    for (const auto& model : result) {
        QString line = model->dictionaryName() + QLatin1Char(':') + model->word();
        // Models of other kinds fail this cast and are described as "name:word" without a meaning,
        // so they still count in a comparison of whole results.
        if (auto base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(model)) {
            const auto symbols = base->symbols();
            // The first phonetic block's parts come first; the model's own part list is the
            // fallback for a model without any block. Both the part list and its meanings are
            // tested for emptiness before first() is called, which needs a non-empty container.
            const auto parts = symbols.isEmpty() ? base->parts() : symbols.first()->parts();
            if (!parts.isEmpty() && !parts.first()->meanings().isEmpty())
                line += QLatin1Char(':') + parts.first()->meanings().first();
        }
        lines.append(line);
    }
    return lines;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two readings has to check first that one of them is not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result is the second argument of the three signals spied on here, after the word. `call`
// counts emissions from 0 and must be below the spy's count, since at() does not accept an index
// out of range.
DictionaryVector resultAt(const QSignalSpy& spy, int call, int argument = 1) {
    return spy.at(call).at(argument).value<DictionaryVector>();
}

// The offline database's Collins entry of "good"; its definition is the database's own.
const QByteArray kOfflineCollins = R"({"collins":{"good":[{"item":"good","tran":"好的",
    "entry":[{"posp":"ADJ","tran":"令人愉快的","def":"Offline: good means pleasant.",
    "example":[{"ex":"Offline: a good time."}]}]}]}})";

// Gives the first Collins model, or a null pointer when the result has none; callers check the
// pointer before using it.
QSharedPointer<DictionaryModelCollins> collinsOf(const DictionaryVector& result) {
    for (const auto& model : result) {
        if (auto collins = qSharedPointerDynamicCast<DictionaryModelCollins>(model))
            return collins;
    }
    return {};
}

// The service's answer with an empty Collins list, as it says it has no Collins entry.
void emptyCollinsList(StandInResponse& response) {
    // A body that is not a JSON object parses to an empty object. It then has no "message" and no
    // "collins", so the function returns below with the response untouched.
    QJsonObject root = QJsonDocument::fromJson(response.body).object();
    QJsonObject message = root.value(QStringLiteral("message")).toObject();
    if (!message.contains(QStringLiteral("collins")))
        return;
    // QJsonObject hands out copies: the changed message has to go back into the root, and the root
    // back into the body, or the edit would be lost.
    message.insert(QStringLiteral("collins"), QJsonArray());
    root.insert(QStringLiteral("message"), message);
    response.body = QJsonDocument(root).toJson(QJsonDocument::Compact);
}
} // namespace

// The cases share one controller and one offline engine, set up once in initTestCase. Each lookup
// case creates its QSignalSpy before it asks for a word, because the offline result is already
// delivered when the call returns and a later spy would miss it.
class TestLookup : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the dictionary folders and the Oxford database are written first, then
    // the resources path is pointed at them, and only then does the installation read them.
    void initTestCase() {
        StandInFixture::start();
        const QString resources = TestEnvironment::makeFolder(QStringLiteral("resources"));
        writeDictionary(resources + QStringLiteral("/dictBasicInfo/ec"), QStringLiteral("英汉词典"),
                        {"hello", "apple"}, QStringLiteral("ec"));
        writeDictionary(resources + QStringLiteral("/dictBasicInfo/ce"), QStringLiteral("汉英词典"), {"你好"},
                        QStringLiteral("ce"));
        writeDictionary(resources + QStringLiteral("/ecfull"), QStringLiteral("英汉词典增强版"), {"hello"},
                        QStringLiteral("ecfull"));
        // A dictionary kind without a parser: found entries must not reach a result.
        writeDictionary(resources + QStringLiteral("/eccg"), QStringLiteral("汉汉词典"), {"hello", "zebra"},
                        QStringLiteral("eccg"));
        QString error;
        QVERIFY2(
            OxfordDbWriter::writeFile(kOfflineCollins, resources + QStringLiteral("/oxford2.db"), &error),
            qPrintable(error));
        TestSeams::setResourcesPath(resources);
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
        // The four are ec, ce, ecfull and eccg. The Oxford database lies in the same resources
        // folder but is not one of the engine's dictionaries.
        QCOMPARE(OfflineEngine::getSharedOfflineEngine()->installedDictionaries().size(), 4);
        // Fetched once here because the cases build their expected strings from it, such as m_base
        // followed by ":hello:hello@ec".
        m_base = Resource::getSharedResource()->getString(QStringLiteral("dictionary_name_base_info"));
    }

    void init() { StandInFixture::newCase(); }

    void fullLookupAsksEveryDictionaryInInstallOrder() {
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        DictionaryModel::getSharedModel()->fetchMeaningByWord(QStringLiteral("Hello"), true, 0, 0);
        // No wait stands before this check, so the offline signal has to be emitted before
        // fetchMeaningByWord returns.
        QCOMPARE(local.count(), 1);
        // The signal carries the word as it was asked, "Hello", while the models in the result
        // below carry the spelling that was found, "hello".
        QCOMPARE(local.at(0).at(0).toString(), QStringLiteral("Hello"));
        // Found under the lower-cased spelling, base dictionaries before the rest; the
        // parser-less dictionary adds nothing, and no element is null.
        QCOMPARE(describe(resultAt(local, 0)), QStringList({m_base + QStringLiteral(":hello:hello@ec"),
                                                            m_base + QStringLiteral(":hello:hello@ecfull")}));
        // wait() succeeds on a signal that arrives after it is called, so the online answer has to
        // come through the event loop and not during the fetch itself.
        QVERIFY(online.wait(kWaitMs));
        const DictionaryVector answer = resultAt(online, 0);
        QVERIFY(!answer.isEmpty());
        QCOMPARE(answer.first()->dictionaryName(), m_base);
        // Unlike the offline models, the online one keeps the capital letter of the word that was
        // asked.
        QCOMPARE(answer.first()->word(), QStringLiteral("Hello"));
        for (const auto& model : answer)
            QVERIFY(!model.isNull());
    }

    // The service sends an empty Collins list for a word it has no Collins entry for: the
    // online result holds an empty Collins model, and its tab shows nothing of the offline
    // database's entry, which only the offline answer carries.
    void emptyCollinsListGivesAnEmptyCollinsTab() {
        StandInServer* server = StandInFixture::server();
        const QString dictPath = QStringLiteral("/dict/index.php");
        server->setFault(dictPath, &emptyCollinsList);
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        DictionaryModel::getSharedModel()->fetchMeaningByWord(QStringLiteral("good"), false, 0, 0);
        const bool answered = online.wait(kWaitMs);
        // The fault is cleared before the wait's outcome is checked: a failing QVERIFY returns at
        // once and would leave the fault set for the cases that follow.
        server->clearFault(dictPath);
        QVERIFY(answered);
        const auto offline = collinsOf(resultAt(local, 0));
        QVERIFY(offline);
        // Shows that the database's entry was there to be found. Without this, the missing offline
        // text further down would prove nothing.
        QCOMPARE(offline->Collins().size(), 1);

        const DictionaryVector answer = resultAt(online, 0);
        const auto collins = collinsOf(answer);
        QVERIFY(collins);
        QCOMPARE(collins->dictionaryName(), QStringLiteral("柯林斯"));
        QCOMPARE(collins->word(), QStringLiteral("good"));
        QVERIFY(collins->Collins().isEmpty());

        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("good"), answer);
        QueryResultCollins* tab = page.findChild<QueryResultCollins*>();
        QVERIFY(tab);
        // The spy is created before the tab is switched, so that a load finishing during the
        // switch is recorded too.
        QSignalSpy loaded(tab->webView(), &QWebView::loadFinished);
        page.tabWidget()->setCurrentWidget(tab);
        // If the page has already loaded, wait() would sit through its whole bound for a second
        // signal, so the recorded signals are looked at first.
        QVERIFY(!loaded.isEmpty() || loaded.wait(kWaitMs));
        const QWebElement body = tab->webView()->page()->mainFrame()->documentElement();
        // Finding this element proves that the tab's page was really loaded; a blank page would
        // also have no .part_main and no offline text.
        QVERIFY(!body.findFirst(QStringLiteral(".back-home")).isNull());
        QCOMPARE(body.findAll(QStringLiteral(".part_main")).count(), 0);
        // "Offline" opens both the definition and the example in kOfflineCollins, so either one
        // leaking into the tab would be caught.
        QVERIFY(!body.toPlainText().contains(QStringLiteral("Offline")));
    }

    void floatingWindowAsksNoOxford() {
        // The log must exist before the lookup starts, since the check below relies on the
        // messages written during it.
        MessageLog log({QStringLiteral("lexorin.lookup")});
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        // The last argument, 5, names the window and comes back as the third argument of the
        // signal.
        DictionaryModel::getSharedModel()->fetchMeaningByWord(QStringLiteral("hello"), false, 0, 5);
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.at(0).at(2).toInt(), 5);
        // The same two models as in the full lookup, from ec and ecfull: leaving out Oxford takes
        // nothing from the engine's own result.
        QCOMPARE(resultAt(local, 0).size(), 2);
        QVERIFY(!log.contains(QStringLiteral("start query oxford")));
        // This case does not wait for an online answer, so a request still under way is dropped
        // here and does not run on into the next case.
        DictionaryModel::getSharedModel()->abortReply();
    }

    void typingAsksOnlyThePlainBilingualDictionaries() {
        QSignalSpy typed(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(QStringLiteral("hello"), true);
        // "hello" is also in ecfull and eccg, yet the result compared below holds the ec entry
        // alone.
        QCOMPARE(typed.count(), 1);
        QCOMPARE(describe(resultAt(typed, 0)), QStringList(m_base + QStringLiteral(":hello:hello@ec")));
        // The same spy goes on collecting, so this second result is call number 1.
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(QStringLiteral("你好"), true);
        QCOMPARE(describe(resultAt(typed, 1)), QStringList(m_base + QStringLiteral(":你好:你好@ce")));
    }

    void baseInfoComesOnlyFromBaseDictionaries() {
        DictionaryModel* model = DictionaryModel::getSharedModel();
        // This query returns its model directly, with no signal and no wait, and answers null when
        // nothing is found.
        const auto found = model->queryBaseInfoOffline(QStringLiteral("hello"));
        QVERIFY(!found.isNull());
        QCOMPARE(describe({found}), QStringList(m_base + QStringLiteral(":hello:hello@ec")));
        // "zebra" is in eccg and nowhere else, so null here shows that a dictionary outside the
        // base ones is not used. The last check of this case expects nothing from the wider query
        // either.
        QVERIFY(model->queryBaseInfoOffline(QStringLiteral("zebra")).isNull());
        QVERIFY(model->queryBaseInfoOffline(QStringLiteral("absent")).isNull());
        QVERIFY(model->queryBaseInfoOffline(QString()).isNull());
        QVERIFY(model->queryOffline(QStringLiteral("zebra"), 0).isEmpty());
    }

    // The result view made after start is prepared with a real article: the first headword
    // of the English–Chinese dictionary, whichever other dictionaries are installed. Nobody
    // has seen it: the history file stays as it was.
    void preparedViewHoldsTheFirstEnglishHeadword() {
        // "hello" was added before "apple", so this expects the first word in sorted order and not
        // the first one added.
        QCOMPARE(OfflineEngine::getSharedOfflineEngine()->firstEnglishHeadword(), QStringLiteral("apple"));
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        // Gives the history one known record, so that its file has contents to compare with after
        // the view is prepared.
        QVERIFY(history->insertInToDataBase(QStringLiteral("earlier"), QStringLiteral("n.x;")));
        const QByteArray recorded = fileBytes(history->filePath());
        QVERIFY(!recorded.isEmpty());
        QueryResultPage page;
        page.prepareEngine();
        // The views that belong to the page are noted first. The prepared view is recognised below
        // as a QueryResultBaseInfo that exists in the application but is not among them.
        const QList<QueryResultBaseInfo*> views = page.findChildren<QueryResultBaseInfo*>();
        QueryResultBaseInfo* prepared = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* view = qobject_cast<QueryResultBaseInfo*>(widget);
            if (view && !views.contains(view))
                prepared = view;
        }
        QVERIFY(prepared);
        // The article is loaded asynchronously, so the text is polled until the headword shows up
        // or the bound is reached.
        QTRY_VERIFY_WITH_TIMEOUT(
            prepared->webView()->page()->mainFrame()->toPlainText().contains(QStringLiteral("apple")),
            kWaitMs);
        // Comparing the bytes would catch a rewritten record as well as an added one.
        QCOMPARE(fileBytes(history->filePath()), recorded);
        // The word shown in it later is recorded as usual.
        page.setWordAndMeaning(
            QStringLiteral("apple"),
            DictionaryModel::getSharedModel()->queryBaseAndPronInfoOffline(QStringLiteral("apple")));
        // The newest record stands last in the loaded history, after "earlier".
        QCOMPARE(history->loadQueryHistory().last().word, QStringLiteral("apple"));
    }

private:
    QString m_base;
};

LEXORIN_TEST_MAIN(TestLookup)
#include "tst_lookup.moc"
