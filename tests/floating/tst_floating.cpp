/*
 * Shows the floating result window on a real X screen and checks its page, size, place, closing,
 * sounds, clipboard and history. Cases either hand a made-up result straight to the window through
 * show(), or start a lookup with lookUp(), whose answers come back through the lookup model's
 * signals and the routing set up in initTestCase(). Both ways end in the view's load-finished
 * signal, on which the window sizes and places itself; most checks wait for it. init() opens a
 * fresh window for each row and cleanup() drops pending answers before deleting it, so no late
 * answer reaches the next row.
 */
#include "app/MsgBox.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "dictionary/SearchUrlModel.h"
#include "floating/QueryResultWindow.h"
#include "floating/ResultToolbarWindow.h"
#include "floating/SelectResultWindow.h"
#include "floating/WheelEventScrollArea.h"
#include "foundation/AudioPlayer.h"
#include "foundation/DesktopCompositing.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "result/EmptySuggestionPage.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/DownloadMarker.h"
#include "tests/support/EventTurn.h"
#include "tests/support/HeldPage.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "tools/soundwriter/SoundWriter.h"

#include <QClipboard>
#include <QCursor>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <SDL_mixer.h>
#include <memory>

namespace {
// The path on the test server where online lookups arrive. Cases count its hits, and hold its
// answers back to keep an offline page on show.
const QString kDictPath = QStringLiteral("/dict/index.php");
// Longer than any case: the windows stay open until the case closes them.
constexpr int kStaysOpenMs = 3600 * 1000;
// How long a page load or an answer may take on a busy machine.
constexpr int kLoadMs = 30000;
// The window of a page taller than its view, without a compositor: the 300-pixel view, the
// 30-pixel title bar and 5 pixels of space, and the one-pixel frame on each side.
constexpr int kTallHeight = 300 + 35 + 2;
// Texts that would do something if pasted unescaped into a script, into HTML, into the page's
// template markers or into a string passed to arg(). Mind the order: one case uses entry 4 as the
// image tag, another expects "%1" to be last.
const QString kHostile[] = {QStringLiteral("o'clock"),
                            QStringLiteral("a\\'b"),
                            QStringLiteral("back\\slash"),
                            QStringLiteral("</script>"),
                            QStringLiteral("<img src=x onerror=qtbridge.queryWord('pwned')>"),
                            QStringLiteral("line\u2028break"),
                            QStringLiteral("<!--part:meaning--><!--block:attribute-->"),
                            QStringLiteral("%1")};

// A frameless window as the screen shows it.
QImage onScreen(QWidget* window) {
    // Window 0 is the root window, so this copies what the X server really shows in that area.
    // Grabbing the widget would make it paint itself afresh and miss what the screen has in the
    // margin.
    const QRect area = window->frameGeometry();
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The band of that width around a frameless window, as the screen shows it, holds no dark
// pixel.
bool marginIsLight(QWidget* window, int band) {
    const QImage shot = onScreen(window);
    // The rectangle inside the band is left out. With a band of 1, just the outermost pixels on
    // each side are looked at.
    const QRect inside = shot.rect().adjusted(band, band, -band, -band);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Below 100 counts as dark. The window's own frame colour, 136/138/133, has a grey
            // value of about 136 and passes, while an unpainted black margin does not.
            if (!inside.contains(x, y) && qGray(shot.pixel(x, y)) < 100)
                return false;
        }
    }
    // A failed grab has no pixels to object to, so it is turned into a failure here.
    return !shot.isNull();
}

SearchUrlModel* model() {
    return SearchUrlModel::getInstance();
}

// Replies are children of their network manager until they are deleted, so this finds requests
// still under way and also answered ones not yet cleaned up.
QList<QNetworkReply*> liveReplies() {
    return model()->networkManager()->findChildren<QNetworkReply*>();
}

QSharedPointer<DictionarySubModelPart> part(const QString& label, const QVector<QString>& meanings) {
    auto made = QSharedPointer<DictionarySubModelPart>::create();
    made->setWordAttribute(label);
    made->setMeanings(meanings);
    return made;
}

// The name comes from the resource string because that is what marks an entry as base information.
// The types used in this file are 1 for a word, 2 for a translated sentence and 3 for a word that
// was not found.
QSharedPointer<DictionaryModelBaseInfo> baseInfo(int translateType) {
    auto base = QSharedPointer<DictionaryModelBaseInfo>::create();
    base->setDictionaryName(
        Resource::getSharedResource()->getString(QStringLiteral("dictionary_name_base_info")));
    base->setTranslateType(translateType);
    return base;
}

// A dictionary word: phonetic texts, sounds under `voices`, and its parts of speech.
DictionaryVector wordResult(const QString& word, const QVector<QSharedPointer<DictionarySubModelPart>>& parts,
                            const QString& voices = QString(), const QString& en = QStringLiteral("həˈləʊ"),
                            const QString& am = QStringLiteral("həˈloʊ")) {
    auto symbol = QSharedPointer<DictionarySubModelSymbol>::create();
    symbol->setPronounciationEn(en);
    symbol->setPronounciationAm(am);
    // Without a voice address the symbol gets no sound URLs and no pinyin either, so the page then
    // shows two phonetic texts instead of three.
    if (!voices.isEmpty()) {
        // Both values go into one arg() call, which fills %1 and %2 in a single pass. A word that
        // itself contains "%1" is therefore left as it is.
        symbol->setPronounciationEnUrl(QStringLiteral("%1/en/%2.mp3").arg(voices, word));
        symbol->setPronounciationAmUrl(QStringLiteral("%1/am/%2.mp3").arg(voices, word));
        symbol->setPronounciationTtsUrl(QStringLiteral("%1/tts/%2.mp3").arg(voices, word));
        symbol->setPronounciationCh(QStringLiteral("pīn yīn"));
        symbol->setPronounciationChUrl(QStringLiteral("%1/ch/%2.mp3").arg(voices, word));
    }
    symbol->setParts(parts);
    auto base = baseInfo(1);
    base->setSymbols({symbol});
    return {base};
}

// An entry for an offline recording: the dictionary name picks the speaker it belongs to and the
// path names a local file. It holds no base information.
QSharedPointer<Dictionary> recording(const char* nameKey, const QString& path) {
    auto made = QSharedPointer<DictionaryModelPronounciation>::create();
    made->setDictionaryName(Resource::getSharedResource()->getString(QLatin1String(nameKey)));
    made->setPronounciationPath_Wav(path);
    return made;
}

QRect screenArea() {
    return QGuiApplication::primaryScreen()->geometry();
}
} // namespace

class TestFloating : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    BrowserCatcher m_browser;
    // Becomes null when the window is deleted. The routing lambdas test it, and cleanup() can
    // delete it again after a case that has already done so.
    QPointer<SelectResultWindow> m_window;
    // Filled from the offline answer, which comes once for each lookup; counting the online
    // answers as well would list words twice.
    QStringList m_lookups; // words of the floating window's lookups, in order
    QList<int> m_kinds;    // the page kinds the view reported, in order

    // Looked up afresh on each call, because cases replace the window. Needs an open window, as do
    // the helpers below.
    QueryResultWindow* view() { return m_window->getQueryResultWindow(); }
    QWebFrame* frame() { return view()->webView()->page()->mainFrame(); }
    QVariant js(const QString& script) { return frame()->evaluateJavaScript(script); }
    QWebElement first(const char* selector) { return frame()->findFirstElement(QLatin1String(selector)); }
    // The text as laid out, in document order. It shows what a reader sees, so escaped markup
    // appears here as plain characters.
    QStringList texts(const char* selector) {
        QStringList found;
        for (const QWebElement& element : frame()->findAllElements(QLatin1String(selector)))
            found << element.toPlainText();
        return found;
    }
    int elements(const char* selector) { return frame()->findAllElements(QLatin1String(selector)).count(); }
    // Takes its own copy, since running a script is not a const operation on the element and the
    // loops hand over temporaries.
    static void click(QWebElement element) { element.evaluateJavaScript(QStringLiteral("this.click()")); }

    // Hands the window a result as the main window does and waits until it has measured
    // the page and placed itself.
    bool show(const QString& word, const DictionaryVector& dicts, SearchWordType type = SearchWordOnline) {
        // The spy must exist before the result is handed over. wait() notices just the signals
        // that arrive while it waits, so this counts on the page ending its load from the event
        // loop and not inside setWordAndMeaning().
        QSignalSpy finished(view(), &QueryResultWindow::sendResultLoadFinished);
        m_window->setWordAndMeaning(word, dicts, type, GrabSelectMiniPageWordOnly);
        return finished.wait(kLoadMs) && m_window->isVisible();
    }

    // A lookup at the cursor `at`; its answers reach the window through the lookup model.
    void lookUp(const QString& word, const QPoint& at) {
        QCursor::setPos(at);
        // The X server moves the pointer in its own time, and the window is placed by where the
        // pointer is at the lookup. Asking too early would place it at the old spot.
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), at, TestEnvironment::kPatientMs);
        m_window->queryWord(word);
    }

    // A lookup at `at` whose online answer is dropped; waits for its offline page.
    bool lookUpOffline(const QPoint& at) {
        QSignalSpy finished(view(), &QueryResultWindow::sendResultLoadFinished);
        lookUp(QStringLiteral("zzplaced"), at);
        // Drops the online answer at once, so it cannot replace the page or place the window again
        // later in the case. The offline answer is already on its way to the page.
        DictionaryModel::getSharedModel()->abortReply();
        return finished.wait(kLoadMs);
    }

    // Makes count parts with one meaning each; repeats makes each meaning longer, to fill more
    // lines.
    static QVector<QSharedPointer<DictionarySubModelPart>> manyParts(int count, int repeats = 1) {
        QVector<QSharedPointer<DictionarySubModelPart>> parts;
        for (int i = 0; i < count; ++i)
            parts << part(QStringLiteral("n."), {QStringLiteral("meaning %1 ").arg(i).repeated(repeats)});
        return parts;
    }

    // A window as the main window makes one, its views' results counted in m_kinds.
    void openWindow() {
        // Deletes nothing: a case that wants another window must delete the old one first, or it
        // would be lost.
        m_window = new SelectResultWindow();
        connect(view(), &QueryResultWindow::sendResultLoadFinished, this,
                [this](SearchWordType kind) { m_kinds.append(kind); });
    }

private slots:
    void initTestCase() {
        // The cases move the real pointer and read the screen, which other platforms do not offer
        // in the same way. When initTestCase() fails, Qt Test runs none of the cases.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
        m_server = StandInFixture::start();
        // Floating results reach the open window, as the main window routes them.
        auto deliver = [this](SearchWordType type) {
            // m_window is read when an answer arrives, not when the connection is made, so the one
            // connection serves each window opened later. Answers for other receivers are told
            // apart by the flag.
            return [this, type](const QString& word, const DictionaryVector& dicts, int flag) {
                if (flag == DesktopFlagFloatingWindow && m_window)
                    m_window->setWordAndMeaning(word, dicts, type, GrabSelectMiniPageWordOnly);
            };
        };
        DictionaryModel* lookup = DictionaryModel::getSharedModel();
        connect(lookup, &DictionaryModel::localMeaningFetched, this, deliver(SearchWordOffline));
        connect(lookup, &DictionaryModel::onlineMeaningFetched, this, deliver(SearchWordOnline));
        connect(lookup, &DictionaryModel::localMeaningFetched, this,
                [this](const QString& word, const DictionaryVector&, int flag) {
                    if (flag == DesktopFlagFloatingWindow)
                        m_lookups.append(word);
                });
    }

    void init() {
        StandInFixture::newCase();
        m_browser.urls.clear();
        m_lookups.clear();
        m_kinds.clear();
        openWindow();
        // Puts the window's own closing out of reach, so that a slow row does not lose its window.
        // The case about closing opens a window without this.
        TestSeams::setCloseDelayMs(*m_window, kStaysOpenMs);
    }

    // Qt Test calls this after failed rows too. Pending answers are dropped and held ones released
    // before the window goes, and a sound that was started does not play on into the next row.
    void cleanup() {
        DictionaryModel::getSharedModel()->abortReply();
        StandInFixture::endHold(kDictPath);
        delete m_window;
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    // ---- the page

    void englishWord() {
        const QString voices = m_server->url(QStringLiteral("/voice/floating"));
        QVERIFY(show(QStringLiteral("hello"),
                     wordResult(QStringLiteral("hello"),
                                {part(QStringLiteral("int."), {QStringLiteral("喂"), QStringLiteral("你好")}),
                                 part(QStringLiteral("n."), {QStringLiteral("招呼")})},
                                voices)));
        QCOMPARE(texts(".headText"), QStringList{"hello"});
        // The order is British, American, pinyin. The pinyin is there because a voice address was
        // given.
        QCOMPARE(texts(".pronssymbo"), (QStringList{"həˈləʊ", "həˈloʊ", "pīn yīn"}));
        QCOMPARE(elements("#enPronounceBtn") + elements("#amPronounceBtn") + elements("#chPronounceBtn"), 3);
        QCOMPARE(texts("dt"), (QStringList{"int.", "n."}));
        // On an English word's page each meaning ends in a semicolon, the last one of a part
        // included.
        QCOMPARE(texts(".meaning"), (QStringList{"喂;", "你好;", "招呼;"}));
        QCOMPARE(elements(".englishmeaning") + elements(".copyBtn") + elements(".detail"), 0);
        // The two phonetic texts have 12 characters together, below the length at which a line
        // break is put between them.
        QCOMPARE(elements("br"), 0);
    }

    // Type 3 shows the word alone; the other head layouts add the copy button and the link.
    void headLayouts_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("buttons");
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 0;
    }

    // Speaks to the view directly, because show() fixes the page type to the one with the word
    // alone. Visibility is not checked here.
    void headLayouts() {
        QFETCH(int, page);
        QFETCH(int, buttons);
        QSignalSpy finished(view(), &QueryResultWindow::sendResultLoadFinished);
        view()->setWordAndMeaning(QStringLiteral("w"), wordResult(QStringLiteral("w"), {}), SearchWordOnline,
                                  GrabSelectMiniPageType(page));
        QVERIFY(finished.wait(kLoadMs));
        // Two stands for one copy button and one details link; the sum does not tell which of them
        // is missing.
        QCOMPARE(elements(".copyBtn") + elements(".detail"), buttons);
    }

    // The meanings of a Chinese word are English words that look themselves up, exactly.
    void chineseWordMeaningsLookUpTheirText() {
        // The first meaning carries a mark in brackets, which the page shows separately and which
        // must not become part of the word looked up.
        QVector<QString> meanings{QStringLiteral("(口)hi there")};
        for (const QString& hostile : kHostile)
            meanings << hostile;
        QVERIFY(
            show(QStringLiteral("你好"), wordResult(QStringLiteral("你好"), {part(QString(), meanings)})));
        const QWebElementCollection links = frame()->findAllElements(QStringLiteral(".englishmeaning"));
        QCOMPARE(links.count(), meanings.size());
        QCOMPARE(texts(".prefix").first(), QStringLiteral("(口)"));
        // The separator stands between links: the first shows "hi there;" while the last, "%1",
        // has none.
        QCOMPARE(links.at(0).toPlainText(), QStringLiteral("hi there;"));
        QCOMPARE(links.at(links.count() - 1).toPlainText(), QStringLiteral("%1"));
        QCOMPARE(elements("img"), 0);
        // The single script is the page's own. One more would mean that the "</script>" text had
        // been taken as markup.
        QCOMPARE(elements("script"), 1);
        // Online answers are held back: only the clicked word's offline answer replaces the page.
        m_server->hold(kDictPath);
        QStringList expected{QStringLiteral("hi there")};
        for (int i = 0; i < links.count(); ++i) {
            // Link 0 is "hi there", so link i belongs to kHostile[i - 1].
            if (i > 0)
                expected << kHostile[i - 1];
            QSignalSpy clicked(view(), &QueryResultWindow::wordClicked);
            // Found anew each time: a click replaces the page, and the elements in links belong to
            // the page that was there first.
            click(frame()->findAllElements(QStringLiteral(".englishmeaning")).at(i));
            QVERIFY(clicked.wait(TestEnvironment::kPatientMs));
            // The word must reach the signal character for character, after going through HTML,
            // the page's script and the bridge.
            QCOMPARE(clicked.first().first().toString(), expected.last());
            // The clicked word's own answer has replaced the page; put the list back.
            QVERIFY(show(QStringLiteral("你好"),
                         wordResult(QStringLiteral("你好"), {part(QString(), meanings)})));
        }
        // Calls to show() do no lookup, so the list holds the clicked words alone, one for each
        // link and in order.
        QCOMPARE(m_lookups, expected);
    }

    // Texts from the selection and the service are shown as they are.
    void hostileTextsAreShownLiterally() {
        // The same text goes in everywhere at once: as headword, part of speech, meaning and both
        // phonetic texts.
        for (const QString& hostile : kHostile) {
            QVERIFY(
                show(hostile, wordResult(hostile, {part(hostile, {hostile})}, QString(), hostile, hostile)));
            // A long head is elided: its start stays.
            const QString head = texts(".headText").value(0);
            // Accepts the whole text, or a beginning of it followed by an ellipsis. Which of the
            // two applies depends on the width of the font.
            QVERIFY2(head == hostile || (head.endsWith(QChar(0x2026)) && hostile.startsWith(head.chopped(1))),
                     qPrintable(head));
            QCOMPARE(texts("dt"), QStringList{hostile});
            QCOMPARE(texts(".meaning"), QStringList{hostile + QLatin1Char(';')});
            QCOMPARE(texts(".pronssymbo"), (QStringList{hostile, hostile}));
            // One script is expected, the page's own, hence the subtraction.
            QCOMPARE(elements("img") + elements("script") - 1, 0);
        }
        auto translation = baseInfo(2);
        // The image tag from the list: shown as text it makes no img element, which the last check
        // confirms.
        translation->setTranslateResult(kHostile[4]);
        QVERIFY(show(QStringLiteral("x"), {translation}));
        QCOMPARE(texts(".sentence"), QStringList{kHostile[4]});
        QCOMPARE(elements("img"), 0);
    }

    void machineTranslation() {
        auto translation = baseInfo(2);
        translation->setTranslateResult(QStringLiteral("你今天好吗"));
        QVERIFY(show(QStringLiteral("how are you today"), {translation}));
        QCOMPARE(texts(".sentence"), QStringList{"你今天好吗"});
        // A sentence has no headword, speakers or list of meanings; the translated text stands
        // alone.
        QCOMPARE(elements(".headText") + elements(".prons") + elements(".meaning"), 0);
    }

    // The not-found page, its kind and its web search for the word on show.
    void notFoundPage_data() {
        // The kind is the page type the view reports when the load ends. An entry of type 3 gives
        // 2, but with an empty word the kind stays 1, like a result without any base information.
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("dicts"); // 0 none, 1 without base information, 2 no such word
        QTest::addColumn<int>("kind");
        QTest::newRow("no dictionaries") << "zzyzx" << 0 << 1;
        QTest::newRow("no base information") << "zzyzx" << 1 << 1;
        QTest::newRow("empty word") << "" << 2 << 1;
        QTest::newRow("no such word") << "AT&T o'clock" << 2 << 2;
    }

    void notFoundPage() {
        QFETCH(QString, word);
        QFETCH(int, dicts);
        QFETCH(int, kind);
        auto unknown = baseInfo(3);
        // The second suggestion holds markup, so a suggestion that slipped onto the page unescaped
        // would show up as a b element.
        unknown->setSuggestion({QStringLiteral("hello"), QStringLiteral("<b>x</b>")});
        DictionaryVector result;
        if (dicts == 1)
            result << recording("offline_english_pron", QStringLiteral("/tmp/x.wav"));
        if (dicts == 2)
            result << unknown;
        QVERIFY(show(word, result));
        // Compares the whole list, so a page that loads twice fails as well.
        QCOMPARE(m_kinds, QList<int>{kind});
        QCOMPARE(texts(".headText"), QStringList{"很抱歉，找不到该内容"});
        // The suggestion switch is off.
        QCOMPARE(elements(".suggestionGroup") + elements("b"), 0);
        click(first(".btnOnline"));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls.size(), 1, TestEnvironment::kPatientMs);
        // Decodes the address the browser was asked to open and expects the exact word. In "AT&T
        // o'clock" an unescaped ampersand would end the parameter after "AT".
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded),
                 word);
    }

    // The suggestion entries and their page, shared with the dictionary page's suggestions.
    void suggestionEntriesAndPage() {
        const QString hello = EmptySuggestionPage::getBaseInfoFromOfflineDictionary(QStringLiteral("hello"));
        QCOMPARE(hello, QStringLiteral("  n.  问候;")); // the last part of speech only
        QCOMPARE(EmptySuggestionPage::getBaseInfoFromOfflineDictionary(QStringLiteral("zzyzx")), QString());
        auto unknown = baseInfo(3);
        unknown->setSuggestion({QStringLiteral("hello"), QStringLiteral("zzyzx")});
        // A suggestion found in the offline dictionary gets its meaning appended; one that is not
        // found stays a bare word.
        QCOMPARE(EmptySuggestionPage::getSuggestWord(unknown), (QStringList{"hello" + hello, "zzyzx"}));

        // Six entries hold text and one is empty. The empty one is skipped without using up a
        // place, and the list stops after four: one, three, four and five.
        const QStringList entries{QStringLiteral("one  n.  first"), QString(),
                                  QStringLiteral("<b>three</b>"),   QStringLiteral("four"),
                                  QStringLiteral("five"),           QStringLiteral("six"),
                                  QStringLiteral("seven")};
        QString html;
        QVERIFY(EmptySuggestionPage::render(entries, html));
        QWebPage scratch;
        // setHtml() may end the load before it returns. Looking at the spy's list covers that,
        // while waiting for a new signal would miss it.
        QSignalSpy loaded(&scratch, &QWebPage::loadFinished);
        scratch.mainFrame()->setHtml(html);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestEnvironment::kPatientMs);
        QStringList words, meanings;
        for (const QWebElement& item :
             scratch.mainFrame()->findAllElements(QStringLiteral(".suggestionItemGroup"))) {
            // A page without a view has no layout, so its elements have no inner text.
            words << item.findFirst(QStringLiteral(".suggestionItem"))
                         .evaluateJavaScript(QStringLiteral("this.textContent"))
                         .toString();
            meanings << item.findFirst(QStringLiteral(".baseInfo"))
                            .evaluateJavaScript(QStringLiteral("this.textContent"))
                            .toString();
        }
        QCOMPARE(words, (QStringList{"one", "<b>three</b>", "four", "five"}));
        // The spaces around the meaning are layout, so they are folded before the comparison.
        QCOMPARE(meanings.first().simplified(), QStringLiteral("n. first"));
        // An empty list is not an error: render() still succeeds, but leaves out the heading of
        // the suggestions.
        QVERIFY(EmptySuggestionPage::render({}, html));
        QVERIFY(!html.contains(QStringLiteral("您可能在找")));
    }

    void phoneticBreak_data() {
        QTest::addColumn<int>("british");
        QTest::addColumn<int>("american");
        QTest::addColumn<int>("breaks");
        // The limit is 20 characters for both texts together: 10 + 10 stays on one line, 11 + 10
        // breaks. A single text of 21 next to an empty one gets the break as well.
        QTest::newRow("10 + 10") << 10 << 10 << 0;
        QTest::newRow("11 + 10") << 11 << 10 << 1;
        QTest::newRow("0 + 21") << 0 << 21 << 1;
    }

    void phoneticBreak() {
        QFETCH(int, british);
        QFETCH(int, american);
        QFETCH(int, breaks);
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {}, QString(),
                                                     QString(british, 'e'), QString(american, 'a'))));
        QCOMPARE(elements(".prons br"), breaks);
    }

    // ---- size and placement

    // A tall page scrolls in a 300-pixel view; the wheel scrolls the area, not the page.
    // Endless lists are cut: twenty parts of sixty meanings each are shown.
    void tallPageScrollsInTheView() {
        const QString word(30000, QLatin1Char('w'));
        auto parts = manyParts(60, 12);
        // One part gets 100 meanings, to meet the limit inside a part as well as the limit on the
        // number of parts.
        parts.first() = part(QStringLiteral("v."), QVector<QString>(100, QStringLiteral("m")));
        QVERIFY(show(word, wordResult(word, parts)));
        QCOMPARE(elements("dl"), 20);
        // The first part is cut from 100 to 60 meanings, and the other 19 shown have one each: 79
        // in all.
        QCOMPARE(elements(".meaning"), 60 + 19);
        QCOMPARE(view()->height(), 300);
        QCOMPARE(m_window->size(), QSize(332, kTallHeight));
        // The page is taller than the whole screen, yet the view stays at 300 pixels and the
        // window at 337.
        QVERIFY(view()->getContentViewHeight() > screenArea().height());
        const QString head = texts(".headText").first();
        // The headword of 30000 letters must be shortened before it reaches the page, and the
        // ellipsis shows that it was.
        QVERIFY(head.size() < 100);
        QVERIFY(head.endsWith(QChar(0x2026)));
        QScrollBar* bar = view()->findChild<WheelEventScrollArea*>()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        MainPageWebView* web = view()->webView();
        // -120 is one notch towards the user. The event goes to the web view, which would scroll
        // its own page if the area did not take it first.
        QWheelEvent wheel(QPointF(100, 100), web->mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(web, &wheel);
        QVERIFY(bar->value() > 0);
        QCOMPARE(frame()->scrollPosition(), QPoint(0, 0));
        QVERIFY(m_window->frameGeometry().bottom() <= screenArea().bottom());
    }

    // A page that cannot be measured gives an empty view, not a broken window; the page
    // may even release its bridge, which the next page gets again.
    void unmeasuredPageAndAReleasedBridge() {
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        // deleteLater() is a slot, and Qt offers an object's slots to the page's scripts. The
        // bridge is therefore deleted from inside the page, once control is back in the event
        // loop.
        js(QStringLiteral("qtbridge.deleteLater()"));
        QTRY_VERIFY_WITH_TIMEOUT(!view()->bridge(), TestEnvironment::kPatientMs);
        // Called with no bridge in place; it has to return without touching one.
        view()->copyContent();
        QVERIFY(show(QStringLiteral("v"), wordResult(QStringLiteral("v"), {})));
        QVERIFY(view()->bridge());
        QCOMPARE(js(QStringLiteral("typeof qtbridge")).toString(), QStringLiteral("object"));
        QVERIFY(view()->height() > 0);
        js(QStringLiteral("qtbridge.deleteLater()"));
        QTRY_VERIFY_WITH_TIMEOUT(!view()->bridge(), TestEnvironment::kPatientMs);
        QSignalSpy finished(view(), &QueryResultWindow::sendResultLoadFinished);
        // Called directly and in the same thread, so the slot has finished when this returns.
        // Without a bridge there is no height to read, yet the end must still be reported once.
        QMetaObject::invokeMethod(view(), "onContentWebViewLoadFinish");
        QCOMPARE(finished.count(), 1);
        QCOMPARE(view()->height(), 0);
        // What is left of a window with an empty view: 35 pixels for the title bar and its space,
        // and 2 for the frame.
        QCOMPARE(m_window->height(), 37);
    }

    // Closed while its page still loads: the page ends its load while the view goes, after
    // the window's own destructor has run, and no slot of the window may hear it.
    void closedWhileItsPageLoads() {
        const QString path = QStringLiteral("/held/floating.png");
        QVERIFY(HeldPage::load(view()->webView(), path));
        // The page is still waiting for its held picture here. The hold ends after the delete, so
        // the load cannot finish normally before the window is gone.
        delete m_window;
        QVERIFY(!m_window);
        StandInFixture::endHold(path);
    }

    void eighthViewIsIgnored() {
        // Declared before the views, so it is destroyed after them and is still there as their
        // event filter while they go.
        WheelEventScrollArea area;
        QWebView views[8];
        for (QWebView& web : views) {
            area.addWebViewObject(&web);
            web.installEventFilter(&area);
        }
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // eventFilter() is public in QObject, whatever access the derived class gives it, so it is
        // called through the base type.
        QObject& filter = area;
        // The area follows seven views. A wheel over the seventh is taken, which the true result
        // says; over the eighth the event is left alone, although the filter is installed there
        // too.
        QVERIFY(filter.eventFilter(&views[6], &wheel));
        QVERIFY(!filter.eventFilter(&views[7], &wheel));
    }

    // Beside the cursor of the lookup; near an edge, on its other side, and the shift of 10
    // pixels may take the window past the screen's edge.
    void placement_data() {
        QTest::addColumn<QPoint>("cursor");
        // The row's tall flag is also checked against the real height, so a change in the page's
        // layout cannot quietly empty the row of its sense.
        QTest::addColumn<bool>("tall");       // a window of the greatest height
        QTest::addColumn<QString>("expectX"); // "c" for the cursor's x, "h" the height
        QTest::addColumn<QString>("expectY");
        const QRect s = screenArea();
        QTest::newRow("middle") << QPoint(600, 500) << false << "c-5"
                                << "c+18";
        // With a width of 332, c-347 puts the window's right side 15 pixels left of the cursor.
        QTest::newRow("right edge") << QPoint(s.right() - 100, 500) << false << "c-347"
                                    << "c+18";
        // The window moves above the cursor when there is no room below: its lower side then lies
        // at c+2, whatever its height.
        QTest::newRow("bottom edge") << QPoint(600, s.bottom() - 10) << false << "c-5"
                                     << "c+2-h";
        QTest::newRow("both") << QPoint(s.right() - 5, s.bottom() - 5) << false << "c-347"
                              << "c+2-h";
        // Gives x = -5, so the window starts a little left of the screen.
        QTest::newRow("top left corner") << QPoint(0, 0) << false << "c-5"
                                         << "c+18";
        // The top lands 18 pixels below the cursor. With the cursor at bottom - 337, the window's
        // last row is then at bottom + 17, outside the screen, and the window is still not turned
        // to the other side.
        QTest::newRow("fits below, shifted past the bottom")
            << QPoint(600, s.bottom() - kTallHeight) << true << "c-5"
            << "c+18";
    }

    void placement() {
        QFETCH(QPoint, cursor);
        QFETCH(bool, tall);
        QFETCH(QString, expectX);
        QFETCH(QString, expectY);
        // This lookup fixes the cursor position that the window remembers. The show() that follows
        // does no lookup and is placed by the same position.
        QVERIFY(lookUpOffline(cursor));
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), manyParts(tall ? 30 : 1))));
        const int h = m_window->height();
        // Thirty parts reach the greatest height and one part stays below it; both directions are
        // checked.
        QCOMPARE(h == kTallHeight, tall);
        // Turns a rule into a number: "c-5" gives c plus -5. The one rule with the height in it is
        // handled apart, since h is known only after the page was measured.
        auto expected = [&](const QString& rule, int c) {
            if (rule == QLatin1String("c+2-h"))
                return c + 2 - h;
            return c + rule.mid(1).toInt();
        };
        // Moving a window goes through the X server, so the position is polled until it is right.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(),
                                  QPoint(expected(expectX, cursor.x()), expected(expectY, cursor.y())),
                                  TestEnvironment::kPatientMs);
    }

    // The same word again asks nothing and places the window at the new cursor.
    void sameWordAgain() {
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        lookUp(QStringLiteral("你好"), QPoint(300, 300));
        // The answer may already be in when this line runs, and wait() would then sit out its
        // whole time, so the list is looked at first.
        QVERIFY(!online.isEmpty() || online.wait(kLoadMs));
        QTRY_VERIFY_WITH_TIMEOUT(!m_kinds.isEmpty() && m_kinds.last() == SearchWordOnline,
                                 TestEnvironment::kPatientMs);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_server->hitCount(kDictPath), 1);
        QCOMPARE(texts(".englishmeaning"), (QStringList{"hello;", "hi;", "how do you do"}));
        // From the cursor at 300, 300: x - 5 and y + 18. The second lookup at 700, 400 gives 695,
        // 418 in the same way.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), QPoint(295, 318), TestEnvironment::kPatientMs);
        m_kinds.clear();
        lookUp(QStringLiteral("你好"), QPoint(700, 400));
        // Checked without waiting: for a repeated word the view reports the end inside the call,
        // since no page has to load.
        QCOMPARE(m_kinds, QList<int>{SearchWordSameAgain});
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), QPoint(695, 418), TestEnvironment::kPatientMs);
        // A request would still be on its way, or answered.
        QVERIFY(EventTurn::finish());
        QCOMPARE(liveReplies().size(), 0);
        QCOMPARE(m_server->hitCount(kDictPath), 1);
        // The word was looked up once. The repeat did not even ask the offline dictionary.
        QCOMPARE(m_lookups, QStringList{"你好"});
    }

    void resultTypeZeroNeitherSizesNorShows() {
        // 0 and 4 are result types for which the window does nothing, so the call must leave it
        // hidden.
        m_window->resultWebLoadFinished(SearchWordType(0));
        QVERIFY(!m_window->isVisible());
        m_window->resultWebLoadFinished(SearchWordType(4));
        QVERIFY(!m_window->isVisible());
    }

    // Only the title strip drags; the next loaded page puts the window back.
    void dragging() {
        // The lookup sets the remembered cursor position to 400, 400; the result shown next gives
        // the window a small page at that place.
        QVERIFY(lookUpOffline(QPoint(400, 400)));
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), QPoint(395, 418), TestEnvironment::kPatientMs);
        const QPoint placed = m_window->pos();
        auto drag = [this](const QPoint& from, const QPoint& by) {
            // Computed before the press, while the window still stands at its old place. The later
            // global positions are offsets from it, as a real pointer would report them.
            const QPoint global = m_window->mapToGlobal(from);
            QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(m_window, &press);
            QMouseEvent move(QEvent::MouseMove, from + by, global + by, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(m_window, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, from + by, global + by, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_window, &release);
        };
        // Three starting points from which a drag must do nothing: the frame, the page, and the
        // title bar just right of the strip. The fourth lies in the strip and moves the window by
        // the full offset.
        drag(QPoint(0, 0), QPoint(50, 40)); // the frame
        QCOMPARE(m_window->pos(), placed);
        drag(QPoint(100, 60), QPoint(50, 40)); // the page
        QCOMPARE(m_window->pos(), placed);
        drag(QPoint(277, 20), QPoint(50, 40)); // right of the strip
        QCOMPARE(m_window->pos(), placed);
        drag(QPoint(20, 20), QPoint(50, 40));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), placed + QPoint(50, 40), TestEnvironment::kPatientMs);
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        // Placement starts from the cursor of the last lookup and not from where the window
        // stands, so the drag is undone.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pos(), placed, TestEnvironment::kPatientMs);
    }

    // Xvfb composes no windows: the frameless windows draw their margins opaque, never
    // leaving them to show black. The floating window has no shadow's band at all: its
    // title bar meets the one-pixel frame of a desktop pop-up.
    void marginsWithoutCompositor() {
        // The expectations below hold only without a compositor; on a composited screen the
        // windows would have translucent margins.
        QVERIFY(!DesktopCompositing::translucentWindows());
        QVERIFY(lookUpOffline(QPoint(400, 400)));
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(m_window->bandWidth(), 1);
        // Being exposed does not mean that the pixels are already on the screen, so the margin is
        // read again until it is right.
        QTRY_VERIFY_WITH_TIMEOUT(marginIsLight(m_window, 1), TestEnvironment::kPatientMs);
        QCOMPARE(m_window->toolbar()->pos(), QPoint(1, 1));
        QCOMPARE(m_window->width(), 332);
        const QImage shot = onScreen(m_window);
        const QColor frame(136, 138, 133);
        // Two opposite corners touch all four sides of the frame.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(shot.width() - 1, shot.height() - 1)})
            QCOMPARE(shot.pixelColor(corner), frame);
        MsgBox* box = MsgBox::getShared();
        TestSeams::setAutoCloseMs(*box, kStaysOpenMs); // the note stays while its margin is read
        box->showBox(QStringLiteral("note"), QPoint(100, 100), 0);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTRY_VERIFY_WITH_TIMEOUT(marginIsLight(box, 11), TestEnvironment::kPatientMs);
        // The box is shared by the whole process, so it is given up here together with its
        // hour-long delay.
        MsgBox::releaseShared();
    }

    // ---- closing

    void closesAfterTheLookupUnlessEntered() {
        // The window from init() has an hour-long delay. A new one keeps the two seconds it sets
        // itself, which are checked below.
        delete m_window;
        openWindow(); // one that closes on its own
        QSignalSpy closed(m_window, &SelectResultWindow::windowClosed);
        lookUp(QStringLiteral("zzclosing"), QPoint(400, 400));
        DictionaryModel::getSharedModel()->abortReply();
        // The timer runs from the lookup on, before there is anything on show.
        QCOMPARE(m_window->closeTimer()->interval(), 2000);
        QVERIFY(m_window->closeTimer()->isActive());
        QVERIFY(!m_window->closeTimer()->isSingleShot());
        // Hidden, a tick changes nothing and the timer goes on.
        QMetaObject::invokeMethod(m_window->closeTimer(), "timeout");
        QVERIFY(closed.isEmpty());
        QVERIFY(m_window->closeTimer()->isActive());
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        // The events are made by hand. The real pointer is at 400, 400 and the window opens below
        // it at 395, 418, so no real Enter should interfere.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(m_window, &enter);
        QVERIFY(!m_window->closeTimer()->isActive());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_window, &leave);
        QVERIFY(m_window->closeTimer()->isActive());
        // The repeating timer closes the window at its next tick. The long bound is there for a
        // slow machine and is not the expected time.
        QVERIFY(closed.wait(60000));
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->closeTimer()->isActive());
    }

    void closeButtonAndDetailsLinkClose_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("close button") << true;
        QTest::newRow("details link") << false;
    }

    void closeButtonAndDetailsLinkClose() {
        QFETCH(bool, button);
        QVERIFY(show(QStringLiteral("w"), wordResult(QStringLiteral("w"), {})));
        QSignalSpy closed(m_window, &SelectResultWindow::windowClosed);
        // Both ways have to end in the same signal, emitted once, with the window hidden.
        if (button)
            QTest::mouseClick(
                m_window->toolbar()->findChild<QPushButton*>(QStringLiteral("closeWindowButton")),
                Qt::LeftButton);
        else
            js(QStringLiteral("moreInfoClicked()"));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TestEnvironment::kPatientMs);
        QVERIFY(!m_window->isVisible());
    }

    // ---- speakers, copy, clicks

    void speakersReachThePlayer() {
        const QString voices = m_server->url(QStringLiteral("/voice/floating"));
        const QString word = QStringLiteral("longfloat");
        QVERIFY(show(word, wordResult(word, {}, voices)));
        click(first("#enPronounceBtn"));
        // The request at the server proves that the click reached the player with the right
        // address; no sound has to be heard.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/floating/en/longfloat.mp3")), 1,
                                  TestEnvironment::kPatientMs);
        QCOMPARE(view()->webView()->playAudioName(), QStringLiteral("enPronounceBtn"));
        // Hovering alone starts the sound, as long as that speaker is not the one playing.
        first("#chPronounceBtn").evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/floating/ch/longfloat.mp3")), 1,
                                  TestEnvironment::kPatientMs);
        // Calls the slot as the page would. "4" asks for the tts address and "2", further down,
        // for the American one; "9" belongs to no sound and has to pass without effect.
        view()->on_pronounceButton_clicked(QStringLiteral("4"), QStringLiteral("ttsPronounceBtn"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/floating/tts/longfloat.mp3")), 1,
                                  TestEnvironment::kPatientMs);
        view()->on_pronounceButton_clicked(QStringLiteral("9"), QStringLiteral("enPronounceBtn"));
        // Hovering the speaker that plays leaves it alone.
        click(first("#amPronounceBtn"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/floating/am/longfloat.mp3")), 1,
                                  TestEnvironment::kPatientMs);
        // Marks the speaker as playing by hand, so the check does not depend on how long the
        // downloaded sound lasts.
        view()->webView()->setPlayStyleSheet(true);
        view()->on_pronounceButton_hovered(QStringLiteral("2"), QStringLiteral("amPronounceBtn"));
        QVERIFY(view()->webView()->isPlayingAudio());
        // This download starts after the hover. Once it is through, a request caused by the hover
        // would have been counted too.
        QVERIFY(DownloadMarker::fetch());
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/floating/am/longfloat.mp3")), 1);
    }

    // An offline recording plays; a click on the playing speaker stops it and plays again.
    void offlineRecordingAndTheStopClick() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("recordings"));
        const QString wav = folder + QStringLiteral("/en.wav");
        // 20 seconds of sound, so that it is still playing when the state is polled.
        QVERIFY(SoundWriter::writeFile(wav, SoundWriter::wave(20000, 8000, 1)));
        // Gives the word an online address as well. The zero hits at the end then show that the
        // recording was preferred to it.
        DictionaryVector result =
            wordResult(QStringLiteral("w"), {}, m_server->url(QStringLiteral("/voice/rec")));
        result << recording("offline_english_pron", wav);
        QVERIFY(show(QStringLiteral("w"), result));
        // Silences what may still be playing, so that music found after the click was started by
        // the click.
        Mix_HaltMusic();
        click(first("#enPronounceBtn"));
        QTRY_VERIFY_WITH_TIMEOUT(Mix_PlayingMusic() != 0, TestEnvironment::kPatientMs);
        Mix_HaltMusic();
        // The mark is set while the music is halted. The click must clear the mark at once and
        // then start the recording again.
        view()->webView()->setPlayStyleSheet(true);
        click(first("#enPronounceBtn"));
        QVERIFY(!view()->webView()->isPlayingAudio());
        QTRY_VERIFY_WITH_TIMEOUT(Mix_PlayingMusic() != 0, TestEnvironment::kPatientMs);
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/rec/en/w.mp3")), 0);
        Mix_HaltMusic();
    }

    void copyPutsWordAndMeaningOnTheClipboard() {
        QVERIFY(show(
            QStringLiteral("o'clock"),
            wordResult(QStringLiteral("o'clock"), {part(QStringLiteral("n."), {QStringLiteral("点钟")})})));
        QSignalSpy copied(view(), &QueryResultWindow::sendCopyInfoCollection);
        // The signal is emitted inside the call, so it can be counted straight away.
        view()->copyContent();
        QCOMPARE(copied.count(), 1);
        const QString text = QApplication::clipboard()->text();
        // Headword, then an empty line, with line ends of carriage return and line feed.
        QVERIFY2(text.startsWith(QStringLiteral("o'clock\r\n\r\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("点钟;")));
        QVERIFY(text.contains(QStringLiteral("həˈləʊ")));
    }

    // A clicked word replaces the page that ran the click; nothing enters the history.
    void wordClickReplacesThePage() {
        // The check reads the history file of the whole run, so entries from elsewhere must be
        // gone first.
        QueryHistoryDatabase::getSharedDatabase()->deleteALLHistory();
        QVERIFY(show(QStringLiteral("你好"),
                     wordResult(QStringLiteral("你好"), {part(QString(), {QStringLiteral("hello")})})));
        QSignalSpy finished(view(), &QueryResultWindow::sendResultLoadFinished);
        // The page that runs this script is the one being replaced, so the new page may be loaded
        // only after the script has returned.
        click(first(".englishmeaning"));
        QVERIFY(finished.wait(kLoadMs));
        QCOMPARE(m_lookups, QStringList{"hello"});
        QCOMPARE(view()->getQueryWord(), QStringLiteral("hello"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(kDictPath), 1, TestEnvironment::kPatientMs);
        // The offline page comes first and the online one replaces it. Polling for the phonetic
        // text waits for the second page.
        QTRY_COMPARE_WITH_TIMEOUT(texts(".pronssymbo").value(0), QStringLiteral("həˈləʊ"),
                                  TestEnvironment::kPatientMs);
        QCOMPARE(texts(".headText"), QStringList{"hello"});
        QFile history(QueryHistoryDatabase::getSharedDatabase()->filePath());
        // A file that does not exist cannot be opened and counts as a history without the word.
        QVERIFY(!history.open(QIODevice::ReadOnly) || !history.readAll().contains("hello"));
    }

    // Asked to record a word, the window records the word it shows, with its meanings on
    // one line; a word it no longer shows is not recorded.
    void historyOnlyOfTheWordShown() {
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        QVERIFY(history->deleteALLHistory());
        QVERIFY(show(QStringLiteral("hello"),
                     wordResult(QStringLiteral("hello"),
                                {part(QStringLiteral("int."), {QStringLiteral("喂"), QStringLiteral("你好")}),
                                 part(QStringLiteral("n."), {QStringLiteral("问候")})})));
        // The window shows "hello", so a request to record another word is dropped and the history
        // stays empty.
        view()->addQueryHistory(QStringLiteral("earlier"));
        QVERIFY(history->loadQueryHistory().isEmpty());
        view()->addQueryHistory(QStringLiteral("hello"));
        QCOMPARE(history->loadQueryHistory(),
                 QList<QueryHistoryItem>{
                     QueryHistoryItem(QStringLiteral("hello"), QStringLiteral("int. 喂;你好;n. 问候;"))});
    }
};

LEXORIN_TEST_MAIN(TestFloating)
#include "tst_floating.moc"
