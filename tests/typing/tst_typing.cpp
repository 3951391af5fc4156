#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryHistoryDlg.h"
#include "app/QueryHistoryListView.h"
#include "app/QueryWordAssociationModel.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "dictionary/DictionarySubModelPart.h"
#include "dictionary/DictionarySubModelSymbol.h"
#include "foundation/AudioPlayer.h"
#include "foundation/ElidedText.h"
#include "foundation/JsonText.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/ReplyReader.h"
#include "foundation/Resource.h"
#include "offline/OfflineDictionaryModel.h"
#include "result/EmptySuggestionPage.h"
#include "result/MainPageWebView.h"
#include "result/QueryOfflineInfo.h"
#include "result/QueryResultPage.h"
#include "result/ResultWebPage.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/StandInServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QUrlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <functional>

namespace {
// Only a bound for a hang: on a busy machine an answer or a page takes seconds.
constexpr int kPatientMs = 60000;
// Tests count, hold and spoil requests to this one path, and cleanup() lifts faults and holds for
// it alone. A test that faults another path has to undo that itself.
const QString kAssociationPath = QStringLiteral("/interface/index.php");

// Texts that break a page or a list when they go in as markup.
const char* const kHostileTexts[] = {"o'clock",
                                     "</script><script>qtbridge.queryWord('pwned')</script>",
                                     "<img src=x onerror=qtbridge.queryWord('pwned')>",
                                     "<!--part:suggestionWord-->",
                                     "%1 & \"quoted\"",
                                     "line\u2028sep"};

// Takes the text from the application's own resources, so that recording() carries the same name
// the resources give instead of a literal that could drift from it.
QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

// Meanings go in bare, without a separator. The page adds "; " after each one, so 词 given here is
// expected as "词; " in the JSON and on the page.
QSharedPointer<DictionarySubModelPart> part(const QString& label, const QVector<QString>& meanings) {
    auto made = QSharedPointer<DictionarySubModelPart>::create();
    made->setWordAttribute(label);
    made->setMeanings(meanings);
    return made;
}

// An offline entry: British and American phonetics with sound URLs, two parts of speech.
QSharedPointer<DictionaryModelBaseInfo> offlineEntry(const QString& word, const QString& british = "ˈwɜːd",
                                                     const QString& american = "wɝd") {
    // The offline kind matters: twoWordsInARow() passes an entry made without naming it and
    // expects the page to show no meanings for it.
    auto base = SampleResults::baseInfo(word, DictionaryModelBaseInfo::TranslateOffline);
    auto symbol = QSharedPointer<DictionarySubModelSymbol>::create();
    symbol->setPronounciationEn(british);
    symbol->setPronounciationAm(american);
    symbol->setPronounciationEnUrl(QStringLiteral("http://127.0.0.1:9/en.mp3"));
    symbol->setPronounciationAmUrl(QStringLiteral("http://127.0.0.1:9/am.mp3"));
    // Two meanings under the noun and one under the verb: the tests that count .word_meaning
    // elements expect three because of this.
    symbol->setParts({part(QStringLiteral("n."), {QStringLiteral("词"), QStringLiteral("话")}),
                      part(QStringLiteral("v."), {QStringLiteral("措辞")})});
    base->setSymbols({symbol});
    return base;
}

// Name and type get the same resource text, and the result is handed back as the base type so that
// it can stand beside an entry in one DictionaryVector. The page reads the WAV path for its
// British or American speaker from such a record.
QSharedPointer<Dictionary> recording(const char* nameKey, const QString& path) {
    auto model = QSharedPointer<DictionaryModelPronounciation>::create();
    model->setDictionaryName(text(nameKey));
    model->setType(text(nameKey));
    model->setPronounciationPath_Wav(path);
    return model;
}

// The parser takes bytes, so the text is turned into UTF-8 first; phonetics and Chinese meanings
// then compare equal after asQString().
Json::Value parsed(const QString& json) {
    Json::Value root;
    parseJsonText(json.toUtf8(), root);
    return root;
}

// The spy exists before the action runs, so a load that finishes inside the action is counted too.
// Any finished load ends the wait, as the signal's success flag is not read; callers check the
// content afterwards.
bool loads(QWebView* view, const std::function<void()>& action) {
    QSignalSpy loaded(view, &QWebView::loadFinished);
    action();
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kPatientMs);
}

// Replaces the whole history. Words are inserted in the given order and the drop-down lists the
// newest first, so {"first", "second", "third"} shows as third, second, first. Each meaning holds
// its word, which lets a test see that a row pairs the right two.
void writeHistory(const QStringList& words) {
    QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
    history->deleteALLHistory();
    for (const QString& word : words)
        history->insertInToDataBase(word, QStringLiteral("释义 ") + word);
}

// Reaches the manager as a child object of the shared model, which ties the tests to that
// ownership. They watch its finished signal, and look among its own children for replies: no
// QNetworkReply child left means nothing is on its way and nothing waits to be deleted.
QNetworkAccessManager* associationManager() {
    return QueryWordAssociationModel::getSharedModel()->findChild<QNetworkAccessManager*>();
}
} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and the
// suffix _data. init() and cleanup() run around every row, initTestCase() once before them all.
class TestTyping : public QObject {
    Q_OBJECT
private:
    // Set once in initTestCase() and used by all later tests; this class does not delete it.
    StandInServer* m_server = nullptr;
    // Receives the web searches the pages start. It lives as long as the test object, so a test
    // that causes a search has to clear its urls again.
    BrowserCatcher m_browser;
    // Exists from init() to cleanup() only, so the messages of one row are not blamed on the next.
    QScopedPointer<MessageLog> m_log;

    // For use after a word was set: before the first one the page has no web view among its
    // children.
    static QWebFrame* frameOf(QueryOfflineInfo& page) { return page.webView()->page()->mainFrame(); }
    static QWebElement find(QueryOfflineInfo& page, const QString& selector) {
        return frameOf(page)->findFirstElement(selector);
    }
    // Takes the element by value because evaluating script on it is not a const call. An element
    // that was not found evaluates to nothing and so reads as an empty string, which lets
    // showWord() poll a page that is still loading.
    static QString content(QWebElement element) {
        return element.evaluateJavaScript(QStringLiteral("this.textContent")).toString();
    }
    // An element hidden by display: none, on itself or on something around it, has no layout box
    // and measures 0 by 0. One hidden by visibility alone would still count as shown. An element
    // that was not found counts as not shown.
    static bool shown(QWebElement element) {
        return element.evaluateJavaScript(QStringLiteral("this.offsetWidth > 0 || this.offsetHeight > 0"))
            .toBool();
    }
    // The DOM runs the click handlers before click() returns, so what a handler calls on the
    // bridge has happened by then. This is why tests compare signal counts right after a click,
    // without a wait.
    static void click(QWebElement element) { element.evaluateJavaScript(QStringLiteral("this.click()")); }
    // Texts come in document order, and hidden elements are included. Tests that care about
    // visibility ask shown() as well.
    static QStringList contents(QWebFrame* frame, const QString& selector) {
        QStringList found;
        for (const QWebElement& element : frame->findAllElements(selector))
            found.append(content(element));
        return found;
    }
    // Shows a word and waits until the page holds it.
    static bool showWord(QueryOfflineInfo& page, const QString& word, const DictionaryVector& result) {
        // Both conditions are needed: pageReady() may still be true from the word before, and the
        // heading tells that the new one has arrived. The wait ends at once if the page already
        // shows the same word, so a test that wants a real change puts another word in between.
        page.setWordAndMeaning(word, result);
        return QTest::qWaitFor(
            [&] { return page.pageReady() && content(find(page, QStringLiteral("#lbl_wordname"))) == word; },
            kPatientMs);
    }
    // Keeps the messages that contain the prefix the web page puts on script errors and the like.
    // It needs a live m_log, so cleanup() calls it before the log is dropped.
    QStringList scriptMessages() const {
        return m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
    }
    // Asks for suggestions of a word the offline index lacks and waits for the reply. The
    // stand-in's answer is 2 MB: on a busy machine that takes seconds.
    bool askOnline(const QString& word) {
        // Spies on the network manager and not on the model, because the manager also reports
        // failed requests as finished. So true means the request has ended, not that suggestions
        // came; badAnswers() relies on that. A word the offline index knows sends no request and
        // would use up the whole wait.
        QSignalSpy finished(associationManager(), &QNetworkAccessManager::finished);
        QueryWordAssociationModel::getSharedModel()->fetchAssociationData(word, 0, -1);
        return finished.wait(kPatientMs);
    }

private slots:
    // The server has to run before any test asks for its URLs, and the offline dictionary has to
    // be installed before words like "abandon" can be answered without a request. If the
    // installation fails here, Qt Test skips all the tests.
    void initTestCase() {
        m_server = StandInFixture::start();
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
    }

    // The history is stored in a database that outlasts a test, so it is emptied here; otherwise
    // rows written by one test would change the counts and heights of the next.
    void init() {
        StandInFixture::newCase();
        QVERIFY(QueryHistoryDatabase::getSharedDatabase()->deleteALLHistory());
        m_log.reset(new MessageLog);
    }

    // The messages are copied out before the log goes, and the log goes before the check, because
    // a failing QVERIFY2 returns from the function at once. With this check each test also proves
    // that its pages logged no script message.
    void cleanup() {
        const QStringList messages = scriptMessages();
        m_log.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        // Clicks in the pages start lookups that many tests never wait for. Aborting them keeps a
        // late answer from reaching the next test through the shared model.
        DictionaryModel::getSharedModel()->abortReply();
        AudioPlayer::getSharedPlayer()->stopPronounce();
        m_server->clearFault(kAssociationPath);
        // Holding stops first so that no new answer is kept back, then each pass lets one held
        // answer go until release() returns false.
        m_server->stopHolding(kAssociationPath);
        while (m_server->release(kAssociationPath)) {
        }
    }

    // ---- the offline page's data

    void offlineJson_data() {
        // The wordBook column is 1 for words of plain letters, also with an apostrophe, a hyphen
        // or a blank. A plus sign, Japanese characters, an accented letter or an empty word give
        // 0.
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("wordBook");
        QTest::newRow("it's") << "it's" << 1;
        QTest::newRow("well-known words") << "well-known words" << 1;
        QTest::newRow("A+B") << "A+B" << 0;
        QTest::newRow("日本") << "日本" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("accented") << "café" << 0;
    }

    void offlineJson() {
        QFETCH(QString, word);
        QFETCH(int, wordBook);
        QueryOfflineInfo page;
        page.setWordAndMeaning(word, {offlineEntry(word)});
        // The JSON can be read right after setWordAndMeaning(), without waiting for the web page
        // to load.
        const Json::Value root = parsed(page.wordAndMeaningJson());
        QCOMPARE(root["bCanAddWordBook"].asInt(), wordBook);
        QCOMPARE(asQString(root["word_name"]), word);
        // Unsigned literal, because QCOMPARE needs both sides to have the same type and the JSON
        // size is unsigned.
        QCOMPARE(root["parts"].size(), 2u);
        QCOMPARE(asQString(root["parts"][0]["part"]), QStringLiteral("n."));
        // Index 1 is the last meaning of the noun, and it ends in "; " as well: the separator
        // follows each meaning and is not just put between two.
        QCOMPARE(asQString(root["parts"][0]["meanings"][1]), QStringLiteral("话; "));
        QCOMPARE(asQString(root["symbols"]["ph_en"]), QStringLiteral("ˈwɜːd"));
        // The entry has no word forms. A member that is absent and one that is null both read as
        // null here.
        QVERIFY(root["exchange"].isNull());
        // Members in the order the page's text has always had.
        QVERIFY(page.wordAndMeaningJson().startsWith(QLatin1String("{\"bCanAddWordBook\":")));
    }

    void offlineJsonParts() {
        QueryOfflineInfo page;
        // Past tense only.
        auto ran = offlineEntry(QStringLiteral("run"));
        // Only the first form of a list reaches the page: of "ran" and "runned", the JSON holds
        // "ran". The member list checked below shows that forms without a value are left out and
        // not written as empty.
        ran->setPast({QStringLiteral("ran"), QStringLiteral("runned")});
        page.setWordAndMeaning(QStringLiteral("run"), {ran});
        Json::Value root = parsed(page.wordAndMeaningJson());
        QCOMPARE(root["exchange"].getMemberNames(), std::vector<std::string>{"past"});
        QCOMPARE(asQString(root["exchange"]["past"]), QStringLiteral("ran"));

        // No pronunciation records: empty phonetics, no parts.
        page.setWordAndMeaning(
            QStringLiteral("bare"),
            {SampleResults::baseInfo(QStringLiteral("bare"), DictionaryModelBaseInfo::TranslateOffline)});
        root = parsed(page.wordAndMeaningJson());
        QVERIFY(root["parts"].isNull());
        // Without a symbol record every pronunciation member reads as empty text, the three for
        // phonetics and URLs as well as those for the recordings.
        for (const char* key : {"ph_en", "ph_am", "ph_en_mp3", "ph_am_mp3", "ph_ch_mp3", "ph_tts_mp3"})
            QCOMPARE(asQString(root["symbols"][key]), QString());

        // The WAV paths come from the recordings; without the British one, its path is empty.
        page.setWordAndMeaning(QStringLiteral("word"),
                               {offlineEntry(QStringLiteral("word")),
                                recording("offline_american_pron", QStringLiteral("/tmp/am.wav"))});
        // The entry has URLs for both accents, yet only the accent with a recording gets a path.
        // The symbol's URL is no substitute for a missing WAV file.
        root = parsed(page.wordAndMeaningJson());
        QCOMPARE(asQString(root["symbols"]["ph_en_mp3"]), QString());
        QCOMPARE(asQString(root["symbols"]["ph_am_mp3"]), QStringLiteral("/tmp/am.wav"));
    }

    // ---- the offline page itself

    void offlinePageIsMadeAtTheFirstWord() {
        QueryOfflineInfo page;
        // Creating a web view is put off until a word is shown, so a page that is never used costs
        // none.
        QVERIFY(page.findChildren<QWebView*>().isEmpty());
        QVERIFY(showWord(page, QStringLiteral("word"), {offlineEntry(QStringLiteral("word"))}));
    }

    // A part-of-speech label wider than the page wraps inside it.
    void longPartOfSpeech() {
        QueryOfflineInfo page;
        // A fixed width, so that a label of 200 letters without a place to break is sure to be
        // wider than the page.
        page.resize(600, 400);
        auto entry = offlineEntry(QStringLiteral("word"));
        // The symbol is held by a shared pointer, so new parts set through it are seen by the
        // entry, and the two parts of offlineEntry() are gone.
        entry->symbols().first()->setParts(
            {part(QString(200, QLatin1Char('x')), {QStringLiteral("词")}), part(QStringLiteral("n."), {})});
        QVERIFY(showWord(page, QStringLiteral("word"), {entry}));
        // Equal scroll and client widths mean the text does not spill out of its own box. The
        // right edge against the body's width shows that the box has not grown past the page
        // either; each check alone would miss the other case.
        const QVariantList widths = find(page, QStringLiteral(".part_of_speech"))
                                        .evaluateJavaScript(QStringLiteral(
                                            "[this.scrollWidth, this.clientWidth, "
                                            "this.getBoundingClientRect().right, document.body.clientWidth]"))
                                        .toList();
        // Guards the at() calls that follow: if the selector matched nothing the list would be
        // empty.
        QCOMPARE(widths.size(), 4);
        QCOMPARE(widths.at(0).toInt(), widths.at(1).toInt());
        QVERIFY(widths.at(2).toDouble() <= widths.at(3).toDouble());
    }

    void offlinePage() {
        QueryOfflineInfo page;
        page.resize(600, 400);
        // Nothing in this test writes the file; what the speaker needs in order to show is the
        // path in the recording.
        const QString wav = TestEnvironment::makeFolder(QStringLiteral("wav")) + QStringLiteral("/en.wav");
        auto entry = offlineEntry(QStringLiteral("abandon"));
        entry->setPast({QStringLiteral("abandoned")});
        entry->setIng({QStringLiteral("abandoning")});
        QVERIFY(showWord(page, QStringLiteral("abandon"), {entry, recording("offline_english_pron", wav)}));
        QWebFrame* frame = frameOf(page);
        QVERIFY(shown(find(page, QStringLiteral("#wordbook_button"))));
        // The third label heads the block of word forms, which uses the same class as the parts of
        // speech.
        QCOMPARE(contents(frame, QStringLiteral(".part_of_speech")),
                 (QStringList{"n.", "v.", QStringLiteral("变形")}));
        QCOMPARE(contents(frame, QStringLiteral(".word_meaning")), (QStringList{"词; ", "话; ", "措辞; "}));
        // The page has its own order of forms: the present participle comes before the past tense
        // although the past was set first. The click on form 1 further down relies on this and
        // expects "abandoned".
        QCOMPARE(contents(frame, QStringLiteral(".exchange_label")), (QStringList{"现在分词", "过去式"}));
        QCOMPARE(contents(frame, QStringLiteral(".exchangeword")), (QStringList{"abandoning", "abandoned"}));
        // The brackets are added by the page; the entry holds the bare phonetic.
        QCOMPARE(content(find(page, QStringLiteral("#ph_en"))), QStringLiteral("[ˈwɜːd]"));
        // A speaker only where a recording exists.
        QVERIFY(shown(find(page, QStringLiteral("#enPronounceBtn"))));
        // A hidden speaker does not take the phonetic with it: the American text stays visible
        // next to the missing button.
        QVERIFY(!shown(find(page, QStringLiteral("#amPronounceBtn"))));
        QVERIFY(shown(find(page, QStringLiteral("#am_pron"))));
        QCOMPARE(content(find(page, QStringLiteral("#enter"))), QStringLiteral("按Enter键查看完整结果"));

        // The Enter line looks the word up; a word form names itself first.
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        // The signal is expected for both clicks, for the Enter line too, so the search box is
        // told of every word looked up from this page.
        QSignalSpy toSearchBox(&page, &QueryOfflineInfo::wordLookedUp);
        click(find(page, QStringLiteral("#enter")));
        click(frame->findAllElements(QStringLiteral(".exchangeword")).at(1));
        QCOMPARE(lookups.count(), 2);
        QCOMPARE(lookups.at(0).first().toString(), QStringLiteral("abandon"));
        QCOMPARE(lookups.at(1).first().toString(), QStringLiteral("abandoned"));
        QCOMPARE(toSearchBox.count(), 2);
        QCOMPARE(toSearchBox.at(1).first().toString(), QStringLiteral("abandoned"));

        // The word book button does nothing, but is reachable.
        click(find(page, QStringLiteral("#wordbook_button")));
    }

    void phoneticBreak_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("broken");
        // The two rows sit on either side of the limit: a British phonetic of 25 letters stays on
        // one line with the American one, 26 letters bring the break.
        QTest::newRow("25") << 25 << false;
        QTest::newRow("26") << 26 << true;
    }

    void phoneticBreak() {
        QFETCH(int, length);
        QFETCH(bool, broken);
        QueryOfflineInfo page;
        QVERIFY(showWord(page, QStringLiteral("long"),
                         {offlineEntry(QStringLiteral("long"), QString(length, 'a'))}));
        // The computed style is read because it takes in what stylesheet and script together
        // decide, whichever of them hides the break.
        const QString display = find(page, QStringLiteral("#pron_break"))
                                    .styleProperty(QStringLiteral("display"), QWebElement::ComputedStyle);
        QCOMPARE(display != QLatin1String("none"), broken);
    }

    // Each word replaces the last entirely, also a word without an offline entry.
    void twoWordsInARow() {
        QueryOfflineInfo page;
        auto first = offlineEntry(QStringLiteral("first"));
        first->setPlural({QStringLiteral("firsts")});
        QVERIFY(showWord(page, QStringLiteral("first"), {first}));
        // This entry is an offline one with a symbol that holds neither phonetics nor parts, so
        // the page has to clear its fields from empty data and not from a missing record.
        auto second =
            SampleResults::baseInfo(QStringLiteral("second"), DictionaryModelBaseInfo::TranslateOffline);
        const auto symbol = QSharedPointer<DictionarySubModelSymbol>::create();
        second->setSymbols({symbol});
        QVERIFY(showWord(page, QStringLiteral("second"), {second}));
        QWebFrame* frame = frameOf(page);
        QCOMPARE(contents(frame, QStringLiteral(".word_meaning")), QStringList());
        QVERIFY(!shown(find(page, QStringLiteral("#exchange"))));
        QVERIFY(!shown(find(page, QStringLiteral("#en_pron"))));

        // Going back proves that hiding was not permanent: the three meanings are there again
        // after a word that had none.
        QVERIFY(showWord(page, QStringLiteral("first"), {first}));
        QCOMPARE(contents(frame, QStringLiteral(".word_meaning")).size(), 3);
        // No offline entry, or an online one: the meanings of the word before go.
        for (const DictionaryVector& result :
             {DictionaryVector{}, DictionaryVector{SampleResults::baseInfo(QStringLiteral("third"))}}) {
            // Each round starts from "first", which has meanings, a form and phonetics to be
            // cleared. The round ends by showing it again, so the second case does not begin with
            // a page the first one has already emptied.
            QVERIFY(showWord(page, QStringLiteral("third"), result));
            QCOMPARE(contents(frame, QStringLiteral(".word_meaning")), QStringList());
            QCOMPARE(contents(frame, QStringLiteral(".exchangeword")), QStringList());
            QVERIFY(!shown(find(page, QStringLiteral("#en_pron"))));
            QVERIFY(showWord(page, QStringLiteral("first"), {first}));
        }
    }

    void hostileTexts() {
        QueryOfflineInfo page;
        for (const char* hostile : kHostileTexts) {
            // Decoded as UTF-8 because one of the texts holds the line separator U+2028, which
            // JSON allows in a string but older script engines take as the end of a line.
            const QString value = QString::fromUtf8(hostile);
            // The same text goes into the word, both phonetics, the part of speech, the meaning
            // and a word form, so each place where the page inserts text is tried with it.
            auto entry = offlineEntry(value, value, value);
            entry->setSymbols({entry->symbols().first()});
            entry->symbols().first()->setParts({part(value, {value})});
            entry->setThird({value});
            // Succeeds only if the heading's text equals the hostile text character for character,
            // so this already covers the word itself.
            QVERIFY(showWord(page, value, {entry}));
            QWebFrame* frame = frameOf(page);
            QCOMPARE(content(find(page, QStringLiteral("#ph_en"))),
                     QLatin1Char('[') + value + QLatin1Char(']'));
            QCOMPARE(contents(frame, QStringLiteral(".word_meaning")),
                     QStringList{value + QStringLiteral("; ")});
            // No image element exists, so the third text was inserted as text and not parsed as
            // markup.
            QCOMPARE(frame->findAllElements(QStringLiteral("img")).count(), 0);
            QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
            click(find(page, QStringLiteral(".exchangeword")));
            QCOMPARE(lookups.count(), 1);
            QCOMPARE(lookups.first().first().toString(), value);
            // Ends the lookup this round's click began, before the next round counts its own.
            DictionaryModel::getSharedModel()->abortReply();
        }
    }

    // Speaker 3 without its URL plays nothing; the others reach the player.
    void speakers() {
        QueryOfflineInfo page;
        auto entry = offlineEntry(QStringLiteral("speak"));
        entry->symbols().first()->setPronounciationEnUrl(
            m_server->url(QStringLiteral("/voice/offline/en/speak.mp3")));
        entry->symbols().first()->setPronounciationTtsUrl(
            m_server->url(QStringLiteral("/voice/offline/tts/speak.mp3")));
        QVERIFY(showWord(page, QStringLiteral("speak"), {entry}));
        // The player's signal to stop the audio before stands for a start here: if it is not sent,
        // nothing was about to play.
        QSignalSpy starts(AudioPlayer::getSharedPlayer(), &AudioPlayer::stopLastPlayAudio);
        page.on_pronounceButton_clicked(QStringLiteral("3"), QString());
        // A speaker number the page has no sound for is ignored in the same way as one whose URL
        // is missing.
        page.on_pronounceButton_clicked(QStringLiteral("7"), QString());
        QCOMPARE(starts.count(), 0);
        page.on_pronounceButton_clicked(QStringLiteral("4"), QString());
        // Fetching the sound happens in the event loop, so the hit on the server is waited for.
        // Exactly one hit is expected, which also shows that the ignored speakers fetched nothing
        // from this address.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/offline/tts/speak.mp3")), 1,
                                  kPatientMs);
        // The page's speaker: click and hover go through the bridge.
        frameOf(page)->evaluateJavaScript(
            QStringLiteral("document.getElementById('enPronounceBtn').onclick()"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/offline/en/speak.mp3")), 1,
                                  kPatientMs);
        // The page and its view are destroyed when this test returns, while the shared player
        // lives on with this control, and cleanup() then calls stopPronounce() on it.
        AudioPlayer::getSharedPlayer()->setCurrentPlayControl(page.webView());
    }

    // ---- the suggestion page

    void suggestionEntries_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("meanings");
        // The page shows at most five suggestions, so "f" and "g" are left out.
        QTest::newRow("seven") << QStringList{"a", "b", "c", "d", "e", "f", "g"}
                               << QStringList{"a", "b", "c", "d", "e"} << QStringList{"", "", "", "", ""};
        // Only two blanks in a row part the word from its meaning. A single blank or a tab belongs
        // to the word.
        QTest::newRow("no two blanks") << QStringList{"one word", "two\tblanks"}
                                       << QStringList{"one word", "two\tblanks"} << QStringList{"", ""};
        // The first pair of blanks ends the word: "abandon" is the word and all the rest its
        // meaning. Later pairs stay inside the meaning, and the test squeezes them to one blank
        // before comparing.
        QTest::newRow("two parts") << QStringList{"abandon  vt.  放弃;抛弃;  n.  放任;"}
                                   << QStringList{"abandon"} << QStringList{"vt. 放弃;抛弃; n. 放任;"};
        // An empty entry is skipped and leaves no empty row behind, so "third" follows "first"
        // directly.
        QTest::newRow("an empty second") << QStringList{"first", "", "third  n.  三;"}
                                         << QStringList{"first", "third"} << QStringList{"", "n. 三;"};
        QTest::newRow("markup") << QStringList{"<b>a</b>  <img src=x onerror=qtbridge.queryWord('x')>"}
                                << QStringList{"<b>a</b>"}
                                << QStringList{"<img src=x onerror=qtbridge.queryWord('x')>"};
    }

    void suggestionEntries() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, words);
        QFETCH(QStringList, meanings);
        QueryResultPage page;
        // The spy in loads() must see the load this call starts, so the call is made inside the
        // action and not before it.
        QVERIFY(loads(page.suggestionView(), [&] { page.loadEmptySuggestionPage(entries); }));
        QWebFrame* frame = page.suggestionView()->page()->mainFrame();
        QCOMPARE(contents(frame, QStringLiteral(".suggestionItem")), words);
        QStringList shownMeanings;
        for (const QWebElement& meaning : frame->findAllElements(QStringLiteral(".baseInfo")))
            shownMeanings << meaning.toPlainText().simplified();
        QCOMPARE(shownMeanings, meanings);
        QCOMPARE(frame->findAllElements(QStringLiteral("img")).count(), 0);
        QCOMPARE(contents(frame, QStringLiteral(".suggestionHeadText")),
                 QStringList{QStringLiteral("您可能在找")});
    }

    void suggestionMeanings() {
        QueryResultPage page;
        // The last part of speech of the sample entry, each meaning ended.
        QCOMPARE(page.getBaseInfoFromOfflineDictionary(QStringLiteral("abandon")),
                 QStringLiteral("  n.  放任;纵情;"));
        // An empty text, blanks only and a word the dictionary lacks all give an empty meaning, so
        // a caller needs no separate check for them.
        for (const char* none : {"", "   ", "xyzzy"})
            QCOMPARE(page.getBaseInfoFromOfflineDictionary(QLatin1String(none)), QString());
        // Every word of an answer gets its meaning, also those not shown, up to a bound far
        // above any real answer.
        auto unknown =
            SampleResults::baseInfo(QStringLiteral("abandun"), DictionaryModelBaseInfo::TranslateNoEntry);
        unknown->setSuggestion(QVector<QString>(100000, QStringLiteral("abandon")).toList());
        // Each entry is the word followed by its meaning, with the two blanks between them that
        // the suggestion page splits at.
        const QStringList entries = page.getSuggestWord(unknown);
        const int bound = EmptySuggestionPage::kMaxLookedUpSuggestions;
        QCOMPARE(entries.size(), 100000);
        // Positions 4 and 5 are the last suggestion shown and the first not shown, and bound - 1
        // is the last that is looked up. All of them carry a meaning.
        for (const int looked : {0, 4, 5, 6, bound - 1})
            QCOMPARE(entries.at(looked), QStringLiteral("abandon  n.  放任;纵情;"));
        // From the bound on the dictionary is no longer asked, but the suggestion itself stays in
        // the list as a bare word, so the size remains 100000.
        QCOMPARE(entries.at(bound), QStringLiteral("abandon"));
    }

    void suggestionPage() {
        QueryResultPage page;
        auto unknown = SampleResults::baseInfo(QStringLiteral("AT&T o'clock"),
                                               DictionaryModelBaseInfo::TranslateNoEntry);
        // Two known words come before the six hostile texts. With five places on the page, that
        // puts the first three hostile texts on show.
        QStringList offered{QStringLiteral("abandon"), QStringLiteral("able")};
        for (const char* hostile : kHostileTexts)
            offered << QString::fromUtf8(hostile);
        unknown->setSuggestion(offered);
        QVERIFY(loads(page.suggestionView(),
                      [&] { page.setWordAndMeaning(QStringLiteral("AT&T o'clock"), {unknown}); }));
        QWebFrame* frame = page.suggestionView()->page()->mainFrame();
        QCOMPARE(contents(frame, QStringLiteral(".suggestionItem")), offered.mid(0, 5));
        const QStringList meanings = contents(frame, QStringLiteral(".baseInfo"));
        QVERIFY(meanings.at(0).contains(QStringLiteral("放任")));
        QVERIFY(meanings.at(1).contains(QStringLiteral("能够的")));
        QCOMPARE(frame->findAllElements(QStringLiteral("img")).count(), 0);
        // A click looks up exactly the word shown.
        for (int i = 0; i < 5; ++i) {
            // A new spy for each click, so the count is 1 every time and the first signal belongs
            // to this suggestion.
            QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
            frame->findAllElements(QStringLiteral(".suggestionItem"))
                .at(i)
                .evaluateJavaScript(QStringLiteral("this.click()"));
            QCOMPARE(lookups.count(), 1);
            QCOMPARE(lookups.first().first().toString(), offered.at(i));
            // The lookup is dropped at once; its answer is not needed and could arrive during a
            // later click.
            DictionaryModel::getSharedModel()->abortReply();
        }
        // The web search names the word not found.
        click(frame->findFirstElement(QStringLiteral(".btnOnline")));
        // The search is caught instead of opening a browser. It is waited for, as it need not have
        // arrived when the click returns.
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls.size(), 1, kPatientMs);
        // The ampersand is what makes this word hard: left unencoded in the address it would end
        // the value, and "AT" would be read back.
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded),
                 QStringLiteral("AT&T o'clock"));
        // The catcher serves all tests, so the address is removed before the next one counts.
        m_browser.urls.clear();
    }

    // ---- word suggestions

    void parseResponse_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        // A line is the word, a "#", then each part of speech with its meanings joined by commas.
        // Nothing stands between two parts, so "adj." with A and B followed by "n." with C reads
        // "good#adj.A,Bn.C".
        QTest::newRow("two parts")
            << QByteArray(
                   R"({"message":[{"key":"good","means":[{"part":"adj.","means":["A","B"]},{"part":"n.","means":["C"]}]}]})")
            << QStringList{"good"} << QStringList{"good#adj.A,Bn.C"};
        // Without meanings the "#" is left out as well, and the line equals the word.
        QTest::newRow("no means") << QByteArray(R"({"message":[{"key":"good"}]})") << QStringList{"good"}
                                  << QStringList{"good"};
        QTest::newRow("one meaning")
            << QByteArray(R"({"message":[{"key":"go","means":[{"part":"v.","means":["走"]}]}]})")
            << QStringList{"go"} << QStringList{"go#v.走"};
        // The number and the null are passed over without leaving a gap: of A, 7, null and B,
        // "A,B" remains.
        QTest::newRow("no part, meanings of other types")
            << QByteArray(R"({"message":[{"key":"go","means":[{"means":["A",7,null,"B"]}]}]})")
            << QStringList{"go"} << QStringList{"go#A,B"};
        // An object in place of the list is read as the list of its values.
        QTest::newRow("message an object") << QByteArray(R"({"message":{"x":{"key":"a"},"y":{"key":"b"}}})")
                                           << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("root array") << QByteArray(R"([{"message":[{"key":"a"}]}])") << QStringList()
                                    << QStringList();
        QTest::newRow("message text") << QByteArray(R"({"message":"a"})") << QStringList() << QStringList();
        // Only objects count as suggestions. The nested array is not opened, so its "a" is lost
        // while "b" after it is still read.
        QTest::newRow("elements no objects")
            << QByteArray(R"({"message":[1,"a",null,[{"key":"a"}],{"key":"b"}]})") << QStringList{"b"}
            << QStringList{"b"};
        // A key has to be a text that is not empty; otherwise the whole suggestion is left out.
        QTest::newRow("key number or array")
            << QByteArray(R"({"message":[{"key":7},{"key":["a"]},{"key":""}]})") << QStringList()
            << QStringList();
        // Meanings of another shape read as none; the word stays.
        QTest::newRow("means text") << QByteArray(R"({"message":[{"key":"a","means":"n. x"}]})")
                                    << QStringList{"a"} << QStringList{"a"};
        // A part of speech that is no text is dropped, but its meanings are kept, which leaves "#"
        // directly followed by "x".
        QTest::newRow("part number") << QByteArray(
                                            R"({"message":[{"key":"a","means":[{"part":5,"means":["x"]}]}]})")
                                     << QStringList{"a"} << QStringList{"a#x"};
        // The bare text in the list of meanings is skipped. The object after it has a label and no
        // meanings, so the label stands alone.
        QTest::newRow("part no object")
            << QByteArray(R"({"message":[{"key":"a","means":["n.",{"part":"v."}]}]})") << QStringList{"a"}
            << QStringList{"a#v."};
        QTest::newRow("part's means text")
            << QByteArray(R"({"message":[{"key":"a","means":[{"part":"n.","means":"x"}]}]})")
            << QStringList{"a"} << QStringList{"a#n."};
        // An answer may offer more words than were asked for: the first hundred are kept.
        QByteArray many = "{\"message\":[";
        QStringList hundred;
        // Builds the keys w0 to w100, with a comma before each but the first. Only w0 to w99 are
        // expected back, in both the words and the lines.
        for (int i = 0; i < 101; ++i) {
            many += QByteArray(i ? "," : "") + "{\"key\":\"w" + QByteArray::number(i) + "\"}";
            if (i < 100)
                hundred << QStringLiteral("w%1").arg(i);
        }
        QTest::newRow("101 suggestions") << many + "]}" << hundred << hundred;
    }

    void parseResponse() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        Json::Value root;
        QVERIFY(parseJsonText(answer, root));
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        // The model is shared by all rows, so the rows that expect empty lists also prove that
        // parsing throws away what the row before left.
        model->parseResponse(root);
        QCOMPARE(model->fetchAssociationWordList(), words);
        QCOMPARE(model->associationLines(), lines);
    }

    void associationOfflineMeaning() {
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        // Joins all parts of speech without blanks. The result page's method of the same name
        // gives only the last part and puts blanks around the label, so the two cannot stand in
        // for each other.
        QCOMPARE(model->getBaseInfoFromOfflineDictionary(QStringLiteral("abandon")),
                 QStringLiteral("vt.放弃;抛弃;离弃;n.放任;纵情;"));
        QCOMPARE(model->getBaseInfoFromOfflineDictionary(QStringLiteral("xyzzy")), QString());
        QCOMPARE(model->getSign(QStringLiteral("word"), QStringLiteral("getsuggest"), QStringLiteral("5"),
                                QStringLiteral("1700000000")),
                 StandInServer::expectedSign(QStringLiteral("word"), QStringLiteral("getsuggest"),
                                             QStringLiteral("5"), QStringLiteral("1700000000")));
    }

    void elidedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("fits") << "word" << 400;
        QTest::newRow("too long") << QString(200, 'w') << 100;
        QTest::newRow("no width") << "word" << 0;
        QTest::newRow("negative width") << "word" << -5;
        QTest::newRow("empty") << "" << 100;
        // Each of these characters takes two QChars. Cutting between the two would leave half a
        // character, which the checks on the pieces look for.
        QTest::newRow("outside the BMP") << QString::fromUtf8("𝒜𝒜𝒜𝒜𝒜𝒜𝒜𝒜𝒜𝒜𝒜𝒜") << 20;
    }

    void elidedText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        const ElidedText* elided = ElidedText::getSharedElidedText();
        const QFont font(QStringLiteral("Arial"));
        const QFontMetrics metrics(font);
        const QString cut = elided->getElidedText(font, text, width);
        // Only a text narrower than the width has to come back unchanged. Otherwise the cut has to
        // fit and to end in an ellipsis. For a width of zero or less nothing is asked of the cut,
        // just that the call returns.
        if (metrics.horizontalAdvance(text) < width)
            QCOMPARE(cut, text);
        else if (width > 0)
            QVERIFY(metrics.horizontalAdvance(cut) <= width && cut.endsWith(QChar(0x2026)));
        const int count = elided->getFirstLineWidthString(metrics, text, width);
        QVERIFY(count >= 0 && count <= text.size());
        // Checks that the count is the largest possible: that many characters fit, and one more
        // would be too wide. Without a usable width, or if all of the text fits, there is no such
        // border to test.
        if (width > 0 && count < text.size())
            QVERIFY(metrics.horizontalAdvance(text.left(count)) <= width &&
                    metrics.horizontalAdvance(text.left(count + 1)) > width);
        // Pieces of at least one character: joined without separators, the text again.
        const QString pieces = elided->getLimitWidthContent(font, text, width, QStringLiteral("\n"));
        QCOMPARE(QString(pieces).remove(QLatin1Char('\n')), text);
        // Each piece holds at least one character even for a width of 0 or -5, where nothing fits;
        // a cut that took none would never get to the end of the text. Only the empty text gives
        // an empty piece. No piece may end in the first half of a surrogate pair.
        for (const QString& piece : pieces.split(QLatin1Char('\n'))) {
            QVERIFY(!piece.isEmpty() || text.isEmpty());
            QVERIFY(piece.isEmpty() || !piece.at(piece.size() - 1).isHighSurrogate());
        }
    }

    // A word of the offline index is answered in the same call, without a request.
    void suggestionsFromTheOfflineIndex() {
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        QSignalSpy fetched(model, &QueryWordAssociationModel::AssociationWordListFetched);
        // The manager is shared with the tests before this one. Their replies have to be gone
        // first, or a late answer would be counted as one of this test's.
        QTRY_VERIFY_WITH_TIMEOUT(associationManager()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
        // Starts at 0 and gives no limit with -1, for which six words come. The signal has already
        // been sent when the call returns, so the count is checked without a wait.
        model->fetchAssociationData(QStringLiteral("abandon"), 0, -1);
        QCOMPARE(fetched.count(), 1);
        const QStringList words = fetched.first().at(0).toStringList();
        QCOMPARE(words.size(), 6);
        QCOMPARE(words.first(), QStringLiteral("abandon"));
        QCOMPARE(fetched.first().at(1).toStringList().first(),
                 QStringLiteral("abandon#vt.放弃;抛弃;离弃;n.放任;纵情;"));
        QCOMPARE(fetched.first().at(2).toInt(), 0);
        // Start 3 and limit 2: two words come, and the signal's third argument hands the start
        // back to the receiver.
        model->fetchAssociationData(QStringLiteral("abandon"), 3, 2);
        QCOMPARE(fetched.last().at(0).toStringList().size(), 2);
        QCOMPARE(fetched.last().at(2).toInt(), 3);
        // A word the index lacks, asked after them, is the only request the stand-in sees.
        model->fetchAssociationData(QStringLiteral("hel"), 0, -1);
        QVERIFY(fetched.wait(kPatientMs));
        const QList<StandInRequest> requests = m_server->requestsTo(kAssociationPath);
        // One request in all proves that the two calls for "abandon" never left the machine.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().param(QStringLiteral("word")), QStringLiteral("hel"));
    }

    // The service offers the words it knows that begin with the text, in any letter case,
    // and an empty list for a text no word of it begins with.
    void suggestionsFromTheService_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("plain") << "hel" << QStringList{"hello", "helloed", "helloing", "hellos"}
                               << "hello#int.喂,哈罗,你好n.招呼,问候";
        // The service ignores letter case in the search but gives the words in their own spelling,
        // so the expected answer is the same as for "hel".
        QTest::newRow("capitals") << "HEL" << QStringList{"hello", "helloed", "helloing", "hellos"}
                                  << "hello#int.喂,哈罗,你好n.招呼,问候";
        QTest::newRow("ampersand") << "AT&" << QStringList{"AT&T"} << "AT&T#abbr.美国电话电报公司";
        QTest::newRow("blank") << "good m" << QStringList{"good morning"} << "good morning#int.早上好";
        // The service knows the form but has no meaning for it, so its line is the bare word
        // without "#".
        QTest::newRow("a form without an answer of its own")
            << "abandoni" << QStringList{"abandoning"} << "abandoning";
        // The words with "#", "+", a blank or Chinese characters are here for the way they travel:
        // the test compares the word the server received with the one that was asked for.
        QTest::newRow("hash") << "C#" << QStringList() << "";
        QTest::newRow("plus and blank") << "a+b c" << QStringList() << "";
        QTest::newRow("chinese") << "日本人" << QStringList() << "";
        QTest::newRow("no known word") << "xyzzy" << QStringList() << "";
    }

    void suggestionsFromTheService() {
        QFETCH(QString, word);
        QFETCH(QStringList, words);
        QFETCH(QString, firstLine);
        QSignalSpy fetched(QueryWordAssociationModel::getSharedModel(),
                           &QueryWordAssociationModel::AssociationWordListFetched);
        QVERIFY(askOnline(word));
        const QList<StandInRequest> requests = m_server->requestsTo(kAssociationPath);
        QCOMPARE(requests.size(), 1);
        // Decoded by the server, the word has to be the same again, so "AT&" must not break into
        // two parameters and "C#" must not lose its end.
        QCOMPARE(requests.first().param(QStringLiteral("word")), word);
        QCOMPARE(requests.first().param(QStringLiteral("nums")), QStringLiteral("6"));
        // The signal comes for an empty list as well. An answer without suggestions is thus
        // distinct from a failed one, for which badAnswers() expects no signal at all.
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(0).toStringList(), words);
        // value(0) gives an empty string if there are no lines, which is what the rows without
        // words expect.
        QCOMPARE(fetched.first().at(1).toStringList().value(0), firstLine);
    }

    // A second online request aborts the first: only the second answer comes.
    void twoRequestsInARow() {
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        QSignalSpy fetched(model, &QueryWordAssociationModel::AssociationWordListFetched);
        model->fetchAssociationData(QStringLiteral("hel"), 0, -1);
        model->fetchAssociationData(QStringLiteral("good m"), 0, -1);
        // The first signal alone does not prove that the other request is dead. So the test then
        // waits until no reply is left, lets queued events run and counts again.
        QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, kPatientMs);
        QTRY_VERIFY_WITH_TIMEOUT(associationManager()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
        QCoreApplication::processEvents();
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(0).toStringList(), QStringList{QStringLiteral("good morning")});
    }

    // An offline answer leaves the request still on its way for an older text: its answer
    // comes after, and the lists hold it.
    void offlineAnswerLeavesTheOnlineRequest() {
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        QSignalSpy fetched(model, &QueryWordAssociationModel::AssociationWordListFetched);
        model->fetchAssociationData(QStringLiteral("held-back"), 0, -1);
        model->fetchAssociationData(QStringLiteral("abandon"), 0, -1);
        // The offline words arrive inside the call while "held-back" is still on its way, so the
        // first signal belongs to the text asked last.
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(0).toStringList().first(), QStringLiteral("abandon"));
        QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 2, kPatientMs);
        QCOMPARE(fetched.last().at(0).toStringList().first(), QStringLiteral("held-back"));
        // The model's lists now hold the answer to the older text. The model does not sort out
        // such answers; whoever shows the lists has to compare them with the text it has now, as
        // the search box tests further down check.
        QCOMPARE(model->fetchAssociationWordList().first(), QStringLiteral("held-back"));
    }

    void badAnswers_data() {
        QTest::addColumn<QString>("word");
        for (const char* word : {"fault-status-text", "fault-status-0", "fault-root-array", "fault-not-json",
                                 "fault-huge", "fault-http-500", "fault-closed"})
            QTest::newRow(word) << QString::fromLatin1(word);
        // The status has to be more than equal in value: by these rows one written as 1.0 is
        // turned down just like 1.5.
        QTest::newRow("fault-status-1.0") << QStringLiteral("fault-status-1.0");
        QTest::newRow("fault-status-1.5") << QStringLiteral("fault-status-1.5");
    }

    void badAnswers() {
        QFETCH(QString, word);
        QSignalSpy fetched(QueryWordAssociationModel::getSharedModel(),
                           &QueryWordAssociationModel::AssociationWordListFetched);
        // This returns only after the request has ended, so the count of 0 below means that no
        // suggestions were given and not that the test looked too early.
        QVERIFY(askOnline(word));
        QCOMPARE(fetched.count(), 0);
    }

    // An answer whose status says yes is given, with what could be read of it.
    void answersOfOtherShapes_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("message an object")
            << "fault-message-object" << QStringList{"fault-message-object", "fault-message-objecter"}
            << "fault-message-object#n.联想,提示v.联想到";
        // Nothing could be read from these answers, yet they count as given: the signal comes
        // once, with an empty list.
        QTest::newRow("elements no objects") << "fault-elements" << QStringList() << "";
        QTest::newRow("message text") << "fault-message-text" << QStringList() << "";
        QTest::newRow("key a number") << "fault-key-number" << QStringList() << "";
        QTest::newRow("key an array") << "fault-key-array" << QStringList() << "";
        QTest::newRow("means text") << "fault-means-text" << QStringList{"fault-means-text"}
                                    << "fault-means-text";
        // Loses only the label that is no text; the meaning after it is kept, as in
        // parseResponse().
        QTest::newRow("part a number")
            << "fault-part-number" << QStringList{"fault-part-number"} << "fault-part-number#联想";
        QTest::newRow("part's means text")
            << "fault-part-means-text" << QStringList{"fault-part-means-text"} << "fault-part-means-text#n.";
    }

    void answersOfOtherShapes() {
        QFETCH(QString, word);
        QFETCH(QStringList, words);
        QFETCH(QString, firstLine);
        QSignalSpy fetched(QueryWordAssociationModel::getSharedModel(),
                           &QueryWordAssociationModel::AssociationWordListFetched);
        QVERIFY(askOnline(word));
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(0).toStringList(), words);
        QCOMPARE(fetched.first().at(1).toStringList().value(0), firstLine);
    }

    // Answers past the cap give no suggestions, and are let go of while they arrive.
    void answersPastTheCapGiveNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("endless") << "endless";
        QTest::newRow("200 MB announced") << "over-announced";
    }

    void answersPastTheCapGiveNothing() {
        QFETCH(QString, fault);
        // The named object stays alive to the end of the test, and cleanup() clears the path's
        // fault in any case.
        const AnswerFaults::Laid laid(m_server, kAssociationPath, AnswerFaults::named(fault));
        QSignalSpy fetched(QueryWordAssociationModel::getSharedModel(),
                           &QueryWordAssociationModel::AssociationWordListFetched);
        // An answer without an end can finish only if the client breaks it off, so a finished
        // request is itself the sign that the cap worked.
        QVERIFY(askOnline(QStringLiteral("xyzzy")));
        QCOMPARE(fetched.count(), 0);
        // The server notices a broken connection some time after the client has closed it, so this
        // is polled.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(m_server->requestsTo(kAssociationPath).last()),
                                 kPatientMs);
    }

    // ---- the drop-downs

    void dropDownHeights_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("clearBar");
        // A row is 28 high and the frame 9, as for the empty list; the bar for clearing adds 25.
        // Three rows make 9 + 3 * 28 + 25 = 118. For ten entries 258 is 9 + 8 * 28 + 25, so the
        // list stops growing at eight rows.
        QTest::newRow("three") << 3 << 118 << true;
        QTest::newRow("ten") << 10 << 258 << true;
        QTest::newRow("none") << 0 << 9 << false;
    }

    void dropDownHeights() {
        QFETCH(int, entries);
        QFETCH(int, height);
        QFETCH(bool, clearBar);
        QStringList words;
        for (int i = 0; i < entries; ++i)
            words << QStringLiteral("word%1").arg(i);
        writeHistory(words);
        QueryHistoryDlg dropDown;
        dropDown.resize(552, 208);
        dropDown.update_query_history();
        dropDown.show();
        QCOMPARE(dropDown.height(), height);
        QCOMPARE(dropDown.clearBar()->isVisible(), clearBar);
        // The database gives the newest entry first, the reverse of the order in which the words
        // were written.
        std::reverse(words.begin(), words.end());
        QCOMPARE(dropDown.words(), words);
        if (entries > 0)
            QCOMPARE(dropDown.lines().first(), words.first() + QStringLiteral(" 释义 ") + words.first());
    }

    void dropDownKeysAndClicks() {
        writeHistory({"first", "second", "third"});
        QueryHistoryDlg dropDown;
        dropDown.resize(552, 208);
        dropDown.update_query_history();
        dropDown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropDown));
        QSignalSpy previews(&dropDown, &QueryHistoryDlg::queryWordOffline);
        QSignalSpy chosen(&dropDown, &QueryHistoryDlg::changeQueryWordContent);
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        // Up from nowhere is the last row, Down from the last row the first.
        dropDown.onKeyUp();
        dropDown.onKeyDown();
        dropDown.onKeyDown();
        QTest::keyClick(&dropDown, Qt::Key_Up);
        QTest::keyClick(&dropDown, Qt::Key_Up);
        QStringList previewed;
        for (const auto& preview : previews)
            previewed << preview.first().toString();
        QCOMPARE(previewed, (QStringList{"first", "third", "second", "third", "first"}));
        // Moving through the rows only asks for an offline preview; a real lookup starts when a
        // row is chosen.
        QCOMPARE(lookups.count(), 0);

        // A right-button release chooses nothing; a left-button click chooses the row.
        QueryHistoryListView* list = dropDown.listView();
        // Row 1 is "second", the middle one, so a click that wrongly took the first or the current
        // row would be noticed.
        const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
        QCOMPARE(chosen.count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        // One click chooses the row, starts its lookup and hides the drop-down; the three are
        // checked together because the search box depends on all of them.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("second"));
        QCOMPARE(lookups.count(), 1);
        QCOMPARE(lookups.first().first().toString(), QStringLiteral("second"));
        QVERIFY(!dropDown.isVisible());

        // Enter on the current row looks it up.
        dropDown.show();
        // The click made "second" the current row and hiding did not reset it, so Enter chooses it
        // once more.
        QTest::keyClick(&dropDown, Qt::Key_Return);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.last().first().toString(), QStringLiteral("second"));
        // Hidden, the edit's arrow keys do nothing.
        dropDown.onKeyDown();
        // Still the five previews of the key presses at the start: neither choosing a row nor the
        // key sent while the list was hidden has added one.
        QCOMPARE(previews.count(), 5);
    }

    // A hand-edited history: blank words start nothing, odd texts stay text.
    void oddHistoryRows() {
        // A null text and one of blanks are written first, so with the newest on top they become
        // the last two rows.
        QStringList words{QString(), QStringLiteral("   ")};
        for (const char* hostile : kHostileTexts)
            words << QString::fromUtf8(hostile);
        writeHistory(words);
        QueryHistoryDlg dropDown;
        dropDown.update_query_history();
        dropDown.show();
        QSignalSpy chosen(&dropDown, &QueryHistoryDlg::changeQueryWordContent);
        QSignalSpy previews(&dropDown, &QueryHistoryDlg::queryWordOffline);
        const int rows = dropDown.words().size();
        // The blank words are kept as rows; they are only ignored when chosen.
        QCOMPARE(rows, words.size());
        // Each pass moves one row down and presses Enter. Choosing hides the drop-down, and hidden
        // it would ignore the next key, so it is shown again.
        for (int i = 0; i < rows; ++i) {
            dropDown.onKeyDown();
            QTest::keyClick(&dropDown, Qt::Key_Return);
            dropDown.show();
        }
        // Leaves out the two blank words and turns the rest around, as the rows run from the
        // newest to the oldest.
        QStringList expected = words.mid(2);
        std::reverse(expected.begin(), expected.end());
        QStringList looked;
        for (const auto& choice : chosen)
            looked << choice.first().toString();
        QCOMPARE(looked, expected);
        // The blank rows give no preview either, so both counts match the six odd texts.
        QCOMPARE(previews.count(), expected.size());
    }

    // Suggestions are rows of text: what the service names is looked up as it stands.
    void hostileSuggestionRows() {
        QStringList words;
        for (const char* hostile : kHostileTexts)
            words << QString::fromUtf8(hostile);
        QueryHistoryDlg dropDown;
        dropDown.resize(552, 208);
        // The words also serve as the lines, so each row shows the bare text with no meaning after
        // it.
        dropDown.show_association_wordList(words, words);
        dropDown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropDown));
        QCOMPARE(dropDown.lines(), words);
        // The bar for clearing belongs to the history and must not appear under suggestions, which
        // use the same widget.
        QVERIFY(!dropDown.clearBar()->isVisible());
        QSignalSpy chosen(&dropDown, &QueryHistoryDlg::changeQueryWordContent);
        QueryHistoryListView* list = dropDown.listView();
        for (int i = 0; i < 4; ++i) {
            // The click of the pass before has hidden the list, and the click position is read
            // from the list as laid out now.
            dropDown.show();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(i, 0)).center());
            QCOMPARE(chosen.last().first().toString(), words.at(i));
        }
    }

    void clearHistory() {
        writeHistory({"first", "second"});
        QueryHistoryDlg dropDown;
        dropDown.update_query_history();
        dropDown.show();
        // Found by its object name, so renaming the button in the form breaks this test.
        QTest::mouseClick(dropDown.findChild<QPushButton*>(QStringLiteral("btnClearHistory")),
                          Qt::LeftButton);
        QVERIFY(!dropDown.isVisible());
        QCOMPARE(QueryHistoryDatabase::getSharedDatabase()->loadQueryHistory().size(), 0);
        // Reloading after the clearing gives the same empty height of 9 as the row for no entries
        // in dropDownHeights().
        dropDown.update_query_history();
        QCOMPARE(dropDown.words(), QStringList());
        QCOMPARE(dropDown.height(), 9);
    }

    // ---- the search box with its drop-downs

    void typingShowsSuggestions() {
        ShellFixture shell;
        // The index answers the whole word within the last key press, so the drop-down can be
        // checked without waiting.
        QTest::keyClicks(shell.edit(), QStringLiteral("abandon"));
        QueryHistoryDlg* dropDown = shell.bar()->associationDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QCOMPARE(dropDown->words().size(), 6);
        // The drop-down puts three blanks where the model's line has its "#".
        QVERIFY(dropDown->lines().first().startsWith(QStringLiteral("abandon   vt.放弃;")));
        // Six rows and the frame, 177 in all. Compared with a history list, the 25 of the bar for
        // clearing are missing.
        QCOMPARE(dropDown->height(), 9 + 6 * 28);
        // Arrow keys preview the row's word in the edit.
        QTest::keyClick(shell.edit(), Qt::Key_Down);
        QTest::keyClick(shell.edit(), Qt::Key_Down);
        QCOMPARE(shell.edit()->text(), dropDown->words().at(1));
        // Created after both key presses, so the preview it waits for is sent later, from the
        // event loop. One signal for two presses is expected, for the row where the keys came to
        // rest.
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, kPatientMs);
        QCOMPARE(previews.first().first().toString(), dropDown->words().at(1));
        m_server->clearRequests();
        // A word the index lacks: the service's answer fills the list.
        shell.search(QString());
        QTest::keyClicks(shell.edit(), QStringLiteral("hel"));
        // The prefixes "h" and "he" may fill the list first, so the test waits for this exact list
        // and not merely for some change.
        QTRY_COMPARE_WITH_TIMEOUT(dropDown->words(), (QStringList{"hello", "helloed", "helloing", "hellos"}),
                                  kPatientMs);
        QVERIFY(dropDown->isVisible());
        QCOMPARE(dropDown->lines().first(), QStringLiteral("hello   int.喂,哈罗,你好n.招呼,问候"));
    }

    // A word form clicked in the preview becomes the word whose online answer is shown,
    // instead of dropped as stale; it enters no back/next history.
    void wordFormInThePreview() {
        ShellFixture shell;
        QTest::keyClicks(shell.edit(), QStringLiteral("abandon"));
        QTest::mouseClick(shell.edit(), Qt::LeftButton);
        auto* preview = shell.resultPage()->findChild<QueryOfflineInfo*>();
        // The same double condition as in showWord(), written out because the shell and not the
        // test sets the word here.
        QTRY_VERIFY_WITH_TIMEOUT(preview->pageReady() &&
                                     content(find(*preview, QStringLiteral("#lbl_wordname"))) ==
                                         QLatin1String("abandon"),
                                 kPatientMs);
        // Created before the click, so the answer to the form's lookup cannot slip past it.
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QWebElement form = find(*preview, QStringLiteral(".exchangeword"));
        QCOMPARE(content(form), QStringLiteral("abandoned"));
        click(form);
        // The current word changes within the click. Were it still "abandon", the answer for
        // "abandoned" would be taken for an outdated one and thrown away.
        QCOMPARE(shell.bar()->currentWord(), QStringLiteral("abandoned"));
        QVERIFY(!shell.bar()->history().contains(QStringLiteral("abandoned")));
        QVERIFY(online.wait(kPatientMs));
        // The message logged for a dropped answer must be absent; the signal alone would not show
        // whether the answer was used.
        QVERIFY(!m_log->contains(QStringLiteral("comes too late")));
    }

    // A page script may delete the bridge: the next word binds a new one.
    void bridgeDeletedByThePreview() {
        QueryOfflineInfo page;
        QVERIFY(showWord(page, QStringLiteral("first"), {offlineEntry(QStringLiteral("first"))}));
        frameOf(page)->evaluateJavaScript(QStringLiteral("qtbridge.deleteLater()"));
        // deleteLater() only posts the deletion, which would wait for an event loop. Sending the
        // posted event here makes sure the bridge is gone before the second word is shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(showWord(page, QStringLiteral("second"), {offlineEntry(QStringLiteral("second"))}));
    }

    // The answer to a text typed just before Enter is not shown.
    // The answer is held until Enter has gone: released then, it must not reach the drop-down.
    void answerAfterEnterIsNotShown() {
        const QString path = QStringLiteral("/interface/index.php");
        StandInServer* server = StandInFixture::server();
        // Set up before the shell exists, so the request for this word cannot get past it.
        // Requests for other texts are answered as usual.
        server->hold(
            path,
            [](const StandInRequest& request) {
                return request.param(QStringLiteral("word")) == "held-back";
            },
            1);
        ShellFixture shell;
        // Watches the manager and not the model, since the model's signal is not what this test is
        // about: it needs to know that the answer has come in.
        QSignalSpy finished(associationManager(), &QNetworkAccessManager::finished);
        shell.search(QStringLiteral("held-back"));
        // The server is holding the answer by now, and search() with its Enter has returned, so
        // the release below makes the answer a late one for certain.
        QVERIFY(QTest::qWaitFor([&] { return server->heldCount(path) == 1; }, kPatientMs));
        QVERIFY(server->release(path));
        QVERIFY(finished.wait(kPatientMs));
        QCoreApplication::processEvents();
        QueryHistoryDlg* dropDown = shell.bar()->associationDropDown();
        // No drop-down at all is as good as a hidden one, because it is made only when there is
        // something to show.
        QVERIFY(!dropDown || !dropDown->isVisible());
        // What it may hold is an offline list of an earlier prefix, never the late answer.
        QVERIFY(!dropDown || !dropDown->words().contains(QStringLiteral("held-back")));
    }

    // A text the service offers nothing for, or whose request fails, leaves the list of the
    // text before it as it is.
    void dropDownKeepsItsListWhenTheTextHasNone_data() {
        QTest::addColumn<QString>("fault"); // how the service answers the longer text
        // An empty name lays no fault: the service then answers normally, with an empty list.
        QTest::newRow("no word begins with it") << "";
        QTest::newRow("server error") << "500";
        QTest::newRow("no answer") << "drop";
    }

    void dropDownKeepsItsListWhenTheTextHasNone() {
        QFETCH(QString, fault);
        ShellFixture shell;
        QTest::keyClicks(shell.edit(), QStringLiteral("abandon"));
        QueryHistoryDlg* dropDown = shell.bar()->associationDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        // The online lists of the typed prefixes may still be on their way: wait them out.
        QTRY_VERIFY_WITH_TIMEOUT(associationManager()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
        // The server keeps this function after the test body has gone on, so the name is captured
        // by copy and not by reference.
        m_server->setFault(kAssociationPath, [fault](StandInResponse& response) {
            if (fault == QLatin1String("500"))
                response.status = 500;
            response.drop = fault == QLatin1String("drop");
        });
        // Forgets the requests for the prefixes of "abandon", so what is counted next concerns the
        // longer text.
        m_server->clearRequests();
        QTest::keyClicks(shell.edit(), QStringLiteral("x"));
        // Counts only requests for exactly "abandonx"; each comparison adds 0 or 1.
        auto askedForLonger = [this] {
            int asked = 0;
            for (const StandInRequest& request : m_server->requestsTo(kAssociationPath))
                asked += request.param(QStringLiteral("word")) == QLatin1String("abandonx");
            return asked;
        };
        // Qt sends a request again once when the connection drops before any answer.
        QTRY_VERIFY_WITH_TIMEOUT(askedForLonger() >= 1, kPatientMs);
        // The request has been seen by the server, but its end also has to have reached the model.
        // Only then does an unchanged list prove that the failure or empty answer left it alone.
        QTRY_VERIFY_WITH_TIMEOUT(associationManager()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
        QCoreApplication::processEvents();
        QVERIFY(dropDown->isVisible());
        QCOMPARE(dropDown->words().first(), QStringLiteral("abandon"));
        // Back to a text with a list: that list shows.
        QTest::keyClick(shell.edit(), Qt::Key_Backspace);
        QVERIFY(dropDown->isVisible());
        QCOMPARE(dropDown->words().first(), QStringLiteral("abandon"));
    }

    // The edit took another word (a result shown) while the suggestions of the text typed
    // before were on their way: they are not shown under it.
    void lateSuggestionsOfAnOlderTextAreNotShown() {
        m_server->hold(
            kAssociationPath, [](const StandInRequest& request) { return request.param("word") == "hel"; },
            1);
        // Created after the hold is in place, since typing sends the requests at once.
        ShellFixture shell;
        QTest::keyClicks(shell.edit(), QStringLiteral("hel"));
        QVERIFY(QTest::qWaitFor([&] { return m_server->heldCount(kAssociationPath) == 1; }, kPatientMs));
        // A lookup from elsewhere puts its word into the edit within this call, without a key
        // press, so the pending request for "hel" is not replaced by a newer one.
        DictionaryModel::getSharedModel()->fetchMeaningByWord(QStringLiteral("hello"), true, 0, 0);
        QCOMPARE(shell.edit()->text(), QStringLiteral("hello"));
        QueryHistoryDlg* dropDown = shell.bar()->associationDropDown();
        QVERIFY(dropDown);
        // The drop-down may already show a list for "h" or "he". So the test keeps what it shows
        // now and compares with that, instead of expecting it empty or hidden.
        const QStringList shown = dropDown->words();
        const bool visible = dropDown->isVisible();
        QSignalSpy fetched(QueryWordAssociationModel::getSharedModel(),
                           &QueryWordAssociationModel::AssociationWordListFetched);
        QVERIFY(m_server->release(kAssociationPath));
        QVERIFY(fetched.wait(kPatientMs));
        // The model does pass the late answer on, and it even begins with the word now in the
        // edit. The search box has to turn it away because of the text it was asked for, not
        // because of what it holds.
        QCOMPARE(fetched.first().first().toStringList().first(), QStringLiteral("hello"));
        QCOMPARE(dropDown->words(), shown);
        QCOMPARE(dropDown->isVisible(), visible);
    }

    // The gap stands after the word, also when the word holds the separator's character.
    void suggestionLinesKeepTheirWordWhole_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // The first "#" belongs to the word and the second is the separator. Splitting at the
        // first one would show "C" and push a "#" into the meaning.
        QTest::newRow("hash in the word") << "C#"
                                          << "C##n.一种编程语言"
                                          << "C#   n.一种编程语言";
        QTest::newRow("plain word") << "C++"
                                    << "C++#n.一种程序设计语言"
                                    << "C++   n.一种程序设计语言";
        // Only the separator after the word becomes blanks; a "#" later in the meaning stays.
        QTest::newRow("hash in the meaning") << "hello"
                                             << "hello#n.#1"
                                             << "hello   n.#1";
        QTest::newRow("no meaning") << "AT&T"
                                    << "AT&T"
                                    << "AT&T";
    }

    void suggestionLinesKeepTheirWordWhole() {
        QFETCH(QString, word);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        ShellFixture shell;
        // The edit has to hold the word the list is for, as suggestions for another text are not
        // shown.
        QTest::keyClicks(shell.edit(), word);
        // Real answers to the typed text could replace the list handed over below, so they are
        // waited out first.
        QTRY_VERIFY_WITH_TIMEOUT(associationManager()->findChildren<QNetworkReply*>().isEmpty(), kPatientMs);
        // Called by name through the meta-object system, so it only works while the method stays
        // invokable with exactly these argument types. The test fails here if the name or the
        // types change.
        QVERIFY(QMetaObject::invokeMethod(shell.bar(), "setAssociationWordList", Q_ARG(QStringList, {word}),
                                          Q_ARG(QStringList, {line}), Q_ARG(int, 0)));
        QueryHistoryDlg* dropDown = shell.bar()->associationDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QCOMPARE(dropDown->lines(), QStringList{shown});
    }

    void historyButton() {
        writeHistory({"first", "second", "third"});
        ShellFixture shell;
        QTest::mouseClick(shell.widget("btnHistory"), Qt::LeftButton);
        QueryHistoryDlg* dropDown = shell.bar()->historyDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QCOMPARE(dropDown->words(), (QStringList{"third", "second", "first"}));
        // Three rows with the bar for clearing, the same 118 as in dropDownHeights().
        QCOMPARE(dropDown->height(), 118);
        // With no current row Up goes to the last, the oldest word, and Down wraps from there to
        // the newest. Each step also puts the row's word into the edit.
        QTest::keyClick(shell.edit(), Qt::Key_Up);
        QCOMPARE(shell.edit()->text(), QStringLiteral("first"));
        QTest::keyClick(shell.edit(), Qt::Key_Down);
        QCOMPARE(shell.edit()->text(), QStringLiteral("third"));
        // Typing replaces the history drop-down by the suggestions.
        QTest::keyClicks(shell.edit(), QStringLiteral("x"));
        // The accessor returns null once the history list has given way, so this checks that it is
        // gone and not merely hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.bar()->historyDropDown(), kPatientMs);
    }

    // Only the pending request's answer is read: another reply that the model's network
    // manager finishes meanwhile, a good answer for the same text, gives no suggestions and
    // leaves the pending request in place.
    void onlyThePendingAnswerIsRead() {
        // Only one answer is held back, which lets the second request for the same word pass while
        // the first still waits.
        m_server->hold(
            kAssociationPath, [](const StandInRequest& request) { return request.param("word") == "hel"; },
            1);
        QueryWordAssociationModel* model = QueryWordAssociationModel::getSharedModel();
        QSignalSpy fetched(model, &QueryWordAssociationModel::AssociationWordListFetched);
        model->fetchAssociationData(QStringLiteral("hel"), 0, -1);
        QVERIFY(QTest::qWaitFor([&] { return m_server->heldCount(kAssociationPath) == 1; }));
        // Takes the address exactly as the server received it, with all its parameters, so the
        // second request gets a good answer and cannot be refused for its content.
        QByteArray asked;
        for (const StandInRequest& request : m_server->requestsTo(kAssociationPath))
            asked = request.param(QStringLiteral("word")) == QLatin1String("hel") ? request.target : asked;
        // A guarded pointer, because the reply may be deleted as soon as it has finished; the wait
        // below takes a null pointer as finished too.
        const QPointer<QNetworkReply> other =
            associationManager()->get(QNetworkRequest(QUrl(m_server->url(QString::fromLatin1(asked)))));
        // Read with the same size cap the model uses, so this reply differs from the model's own
        // only in not being the pending one.
        ReplyReader::read(other, QueryWordAssociationModel::kMaxAnswerBytes);
        QVERIFY(QTest::qWaitFor([&] { return !other || other->isFinished(); }));
        QCoreApplication::processEvents();
        // The foreign answer was complete and valid, so nothing but the identity of the reply can
        // have kept it out.
        QCOMPARE(fetched.count(), 0);
        QVERIFY(m_server->release(kAssociationPath));
        // The pending request has survived: its own answer still gives suggestions, and exactly
        // once.
        QVERIFY(fetched.wait(kPatientMs));
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().first().toStringList().first(), QStringLiteral("hello"));
    }
};

// The class is declared in a source file, so the moc output is included right here, after the
// declaration it needs.
LEXORIN_TEST_MAIN(TestTyping)
#include "tst_typing.moc"
