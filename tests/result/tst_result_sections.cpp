// The sections of the base-information page: each renderer on models made in code, the
// sections on a whole page in a web view, and the stand-in's answers over the lookup.
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/AudioPlayer.h"
#include "foundation/Resource.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/ResultWebPage.h"
#include "tests/result/HostileTexts.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/SectionModels.h"
#include "tests/support/ServiceMarkup.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <functional>

using namespace SectionModels;

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// Tests compare raw HTML with this text character for character, so the blanks around the equals
// sign count. A mark written as class='highlight_word' would fail the comparisons even though a
// browser reads it the same way.
const QString kMarkOpen = QStringLiteral("<span class = 'highlight_word'>");
const QString kMarkClose = QStringLiteral("</span>");
// textContent keeps a no-break space as it is, so expected texts have to be built with this
// character. An ordinary blank in its place looks the same in a failure message but does not
// compare equal.
const QChar kNbsp(0x00a0);
// The elements of the page itself: all but those that service markup may add.
const QString kOwnElements =
    QStringLiteral("*:not(br):not(b):not(i):not(u):not(em):not(strong):not(sub):not(sup)");
// Where a section shows a service text as markup, and where a text stays plain: the words
// that are clicked and the links shown.
const char* const kMarkupSlots[] = {".sentences dd.trans",
                                    ".cetcome",
                                    ".phrases_words",
                                    ".phrase_example_chs",
                                    ".slang_tokens",
                                    ".slang_explanation",
                                    ".part_name",
                                    ".same_words",
                                    ".same_meaning",
                                    ".same_example",
                                    ".stems_word_part",
                                    ".stems_word_buile",
                                    ".yuyuan p",
                                    ".abbreviation_chinese",
                                    ".network_word",
                                    ".exp",
                                    ".abs"};
const char* const kPlainSlots[] = {".cis", ".network_url"};

// Section titles are taken from the shared resource by key, so a test names a section by its key
// and does not repeat the shown title.
QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

// Builds the expected form of a marked key word: marked("run") is the opening tag, then run, then
// the closing tag.
QString marked(const QString& word) {
    return kMarkOpen + word + kMarkClose;
}

// The spy is set up before the action runs, so a signal sent while the action is still going is
// caught too; qWaitFor then succeeds at once. The result says only that the signal came within the
// bound, as its own success argument is not looked at. The signal must be given through SIGNAL(),
// because the spy takes it as a string.
bool waitForLoad(QObject* source, const char* signal, const std::function<void()>& action) {
    QSignalSpy loaded(source, signal);
    action();
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kWaitMs);
}

// A section's fragment loaded on a page of its own, for reading it as a browser does.
class Fragment {
public:
    // Loads the HTML while constructing and blocks until the page has finished or the wait has run
    // out, so a test can query right after the declaration. A timeout does not stop the test here;
    // it shows in loaded().
    explicit Fragment(const QString& html) : m_html(html) {
        m_loaded =
            waitForLoad(&m_page, SIGNAL(loadFinished(bool)), [&] { m_page.mainFrame()->setHtml(html); });
    }
    bool loaded() const { return m_loaded; }
    QString html() const { return m_html; }
    // Elements come in document order, which is what lets the tests compare whole lists instead of
    // searching for single entries.
    QWebElementCollection all(const QString& selector) {
        return m_page.mainFrame()->findAllElements(selector);
    }
    QWebElement first(const QString& selector) { return m_page.mainFrame()->findFirstElement(selector); }
    // Gives one entry for each match, in document order. textContent also covers elements that are
    // hidden by style, and an element without text gives an empty entry instead of vanishing. That
    // entry equals QString() in an expected list, so the lists also prove that an empty element is
    // there.
    QStringList texts(const QString& selector) {
        QStringList found;
        for (QWebElement element : all(selector))
            found.append(element.evaluateJavaScript(QStringLiteral("this.textContent")).toString());
        return found;
    }
    // Reads the text of the whole body, with the white space at its two ends cut off so that line
    // breaks around the template do not matter. White space between elements stays.
    QString bodyText() {
        return m_page.mainFrame()
            ->evaluateJavaScript(QStringLiteral("document.body.textContent"))
            .toString()
            .trimmed();
    }

private:
    // The page has to live as long as the fragment, because each query runs on its main frame and
    // not on the HTML text.
    QWebPage m_page;
    QString m_html;
    // Stays false until the constructor's wait has ended with the signal.
    bool m_loaded = false;
};

// The page's key words: the word and the first of each form list given.
void setKeyWords(QueryResultBaseInfo& page, const QString& word, const QStringList& forms) {
    auto model = SampleResults::baseInfo(word);
    // QStringList::value gives an empty string past the end of the list, so building all four is
    // fine for a short list. The size checks below then decide which ones are used.
    const QVector<QString> lists[4] = {
        {forms.value(0)}, {forms.value(1)}, {forms.value(2)}, {forms.value(3)}};
    // A form that was not given becomes an empty list, not a list holding one empty text. With
    // forms {"runs"}, the plural is {"runs"} and past, ing and third are empty. The order of forms
    // is therefore plural, past, ing, third.
    model->setPlural(forms.size() > 0 ? lists[0] : QVector<QString>());
    model->setPast(forms.size() > 1 ? lists[1] : QVector<QString>());
    model->setIng(forms.size() > 2 ? lists[2] : QVector<QString>());
    model->setThird(forms.size() > 3 ? lists[3] : QVector<QString>());
    // Called for what it leaves behind: after it, applyKeyWordHighLight and the section renderers
    // of the same page object mark this word and its forms. It has to run before the section under
    // test is rendered.
    page.setBaseInfoPage(word, model);
}

// Every section kind with `value` in every text of its one record (two related phrases),
// and as every URL.
DictionaryVector everySection(const QString& value) {
    // The name key passed to each model is the one its section title is looked up by, so article()
    // can find the section on the page later.
    auto sentences = make<DictionaryModelSentences>(QStringLiteral("dictionary_name_sentences"));
    sentences->setSentences({sentence(value, value, value)});
    auto cet = make<DictionaryModelCetPastPapers>(QStringLiteral("dictionary_name_cetfour"));
    // The text is both the word of the papers and the two halves of the single paper.
    fillPapers(*cet, value, {Pair(value, value)});
    auto phrases = make<DictionaryModelPhrases>(QStringLiteral("dictionary_name_phrases"));
    phrases->setPhrases({phrase(value, {phraseSense(value, value, {Pair(value, value)})})});
    auto slangs = make<DictionaryModelSlang>(QStringLiteral("dictionary_name_slang"));
    slangs->setSlang({slang(value, value, {slangSense(value, {Pair(value, value)})})});
    auto synonyms = make<DictionaryModelSynonyms>(QStringLiteral("dictionary_name_synonym"));
    // Two groups are needed to reach every slot: one with only Chinese words, and one with a part
    // of speech, one meaning and one word. The second group gives exactly one clickable word. The
    // antonyms below give one more, and hostileTexts counts on these two.
    synonyms->setSynonyms(
        {synonymGroup(value, QString(), {}), synonymGroup(QString(), value, {{value, {value}}})});
    auto antonyms = make<DictionaryModelAntonyms>(QStringLiteral("dictionary_name_antonym"));
    antonyms->setAntonyms(
        {antonymGroup(value, QString(), {}), antonymGroup(QString(), value, {{value, {value}}})});
    auto same = make<DictionaryModelSameAnalysises>(QStringLiteral("dictionary_name_same_analysis"));
    // The fixed "word" and the full-width colon put the split at a known place: the clickable part
    // is always "word" and the whole value lands in the explanation after it.
    same->setSameAnalysises({discrimination(value, value, {QStringLiteral("word：") + value})});
    auto stems = make<DictionaryModelStemsAffixes>(QStringLiteral("dictionary_name_stems_affixes"));
    stems->setStemsAffixes({stemGroup(value, value, value, {wordPart(value, {{value, value, value}})})});
    auto derivations = make<DictionaryModelDerivation>(QStringLiteral("dictionary_name_derivation"));
    derivations->setDerivation({derivation(value)});
    auto abbreviations = make<DictionaryModelAbbreviation>(QStringLiteral("dictionary_name_abbreviations"));
    abbreviations->setMeaning({abbreviation(value, value)});
    auto industry = make<DictionaryModelIndustry>(QStringLiteral("dictionary_name_industry"));
    // Two trades, so that the text also fills a tab that is not the active one.
    industry->setIndustries({trade(value, {value}), trade(value, {value})});
    auto network = make<DictionaryModelNetwork>(QStringLiteral("dictionary_name_network"));
    // The first group is drawn as the meanings of the word itself and the later one as a related
    // entry, so two groups bring the value into both layouts. The last text of each meaning is its
    // page count and stays a number.
    network->setMeanings({webGroup(value, {{value, value, value, QStringLiteral("1")}}),
                          webGroup(value, {{value, value, value, QStringLiteral("2")}})});
    // The base information is for "zzz" and not for the value, so the page's key word stays the
    // same whichever text the sections are filled with.
    return {SampleResults::baseInfo(QStringLiteral("zzz")),
            sentences,
            cet,
            phrases,
            slangs,
            synonyms,
            antonyms,
            same,
            stems,
            derivations,
            abbreviations,
            industry,
            network};
}
} // namespace

// Qt Test calls initTestCase once, and init and cleanup around every test function and every data
// row. Tests either read one renderer's HTML through a Fragment, or render a full page and query
// its frame with the static helpers below. The page objects are local to each test, while the
// dictionary model, the audio player and the server are shared between them.
class TestResultSections : public QObject {
    Q_OBJECT

    StandInServer* m_server = nullptr;
    // Holds the addresses that pages gave to the system's browser. It lives as long as the test
    // object, so cleanup empties the list between rows.
    BrowserCatcher m_browser;
    // Made anew for every row, so a script message can only be charged to the row that caused it.
    QScopedPointer<MessageLog> m_log;

    static QWebFrame* frameOf(QueryResultBaseInfo& page) { return page.webView()->page()->mainFrame(); }
    // Runs the script in the main frame of the page under test and hands back its value; callers
    // convert it to the type they expect.
    static QVariant js(QueryResultBaseInfo& page, const QString& script) {
        return frameOf(page)->evaluateJavaScript(script);
    }
    // evaluateJavaScript is not const, so the call goes through a copy. A QWebElement is only a
    // handle, and the copy reads the same element of the page.
    static QString content(const QWebElement& element) {
        return QWebElement(element).evaluateJavaScript(QStringLiteral("this.textContent")).toString();
    }
    // Fires the element's click handlers from script, so the element need not be visible or
    // scrolled into view and the view need not be shown. It is not a person's click;
    // webMeaningOpensOnAClick sends real mouse events for that case.
    static void click(QWebElement element) { element.evaluateJavaScript(QStringLiteral("this.click()")); }
    // Does for a rendered page what Fragment::texts does for a single section: one text for each
    // match, in document order, empty ones included.
    static QStringList contents(QueryResultBaseInfo& page, const QString& selector) {
        QStringList found;
        for (const QWebElement& element : frameOf(page)->findAllElements(selector))
            found.append(content(element));
        return found;
    }
    // Starts the load through setWordAndMeaning and returns once the web view reports the end of
    // it. False means that the wait ran out, so callers wrap the call in QVERIFY before they query
    // the page.
    static bool render(QueryResultBaseInfo& page, const QString& word, const DictionaryVector& result) {
        return waitForLoad(page.webView(), SIGNAL(loadFinished(bool)),
                           [&] { page.setWordAndMeaning(word, result); });
    }
    // The body of the section under that title.
    static QWebElement article(QueryResultBaseInfo& page, const char* titleKey) {
        // The id of an article is its shown title. Comparing the attribute here avoids having to
        // quote a title inside a selector. With two sections of the same title, the first one
        // wins, so a test with doubled sections must find them another way.
        for (const QWebElement& element : frameOf(page)->findAllElements(QStringLiteral("div.article"))) {
            if (element.attribute(QStringLiteral("id")) == text(titleKey))
                return element;
        }
        // A null element stands for "no such section". Queries on it find nothing, so a test that
        // could pass on an empty result has to check isNull() first.
        return QWebElement();
    }
    static int elementCount(QueryResultBaseInfo& page,
                            const QString& selector = QStringLiteral("*:not(br)")) {
        // The selector is put between single quotes in the script, so it must not hold a single
        // quote itself.
        return js(page, QStringLiteral("document.querySelectorAll('%1').length").arg(selector)).toInt();
    }
    // Runs a real lookup through the shared model and returns the sections of the first online
    // answer. On a timeout the vector is empty, which is why callers check for that before they
    // render.
    static DictionaryVector fetched(const QString& word) {
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        DictionaryModel::getSharedModel()->fetchMeaningByWord(word, false, 0, 0);
        // wait() counts only signals that arrive while it is running, so the answer has to come
        // from the event loop. The sections are the second argument of the signal.
        return online.wait(kWaitMs) ? online.first().at(1).value<DictionaryVector>() : DictionaryVector();
    }

private slots:
    // One server serves the whole run. The pointer is kept for building voice addresses and for
    // counting requests.
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        StandInFixture::newCase();
        m_log.reset(new MessageLog);
    }

    // Every page of every test runs without a script error.
    void cleanup() {
        // The filter keeps the messages that contain the prefix of script messages, so other log
        // output during a row does not fail it.
        const QStringList messages =
            m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
        // The log and the collected addresses are dropped before the check, because a failing
        // QVERIFY2 returns from the function at once. Placed after it, they would leak into the
        // next row.
        m_log.reset();
        m_browser.urls.clear();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    // ---- text functions

    void highlighting_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("expected");
        const QStringList runs{QStringLiteral("runs")};
        // Only the whole word counts: "runs" is marked because it was given as a form. The "run"
        // inside it is not marked on its own.
        QTest::newRow("a form") << "run" << runs << "He runs fast."
                                << "He " + marked("runs") + " fast.";
        // The comparison ignores case, but the text keeps its own: "Runs" is wrapped as it stands
        // and does not turn into the form "runs".
        QTest::newRow("capital in the text") << "run" << runs << "Runs fast." << marked("Runs") + " fast.";
        QTest::newRow("capital in the set") << "Abandon" << QStringList() << "They abandon it."
                                            << "They " + marked("abandon") + " it.";
        // A hyphen belongs to the word around it, so "well-known" is a single word that differs
        // from "well". The underscore row holds the same rule for "re_run".
        QTest::newRow("hyphen joins") << "well" << QStringList() << "well-known"
                                      << "well-known";
        QTest::newRow("underscore joins") << "run" << QStringList() << "re_run"
                                          << "re_run";
        // The word ends with the text and no character follows to close it, so the end of the text
        // has to count as a word end.
        QTest::newRow("last word") << "run" << QStringList() << "we run"
                                   << "we " + marked("run");
        QTest::newRow("empty") << "run" << QStringList() << ""
                               << "";
        // A digit is not part of a word, unlike a hyphen or an underscore: "run2" is the word
        // "run" followed by "2".
        QTest::newRow("digit ends") << "run" << QStringList() << "run2" << marked("run") + "2";
        QTest::newRow("chinese ends") << "run" << QStringList() << "跑run步"
                                      << "跑" + marked("run") + "步";
        // Here the key words are the names of entities. Marking the "amp" inside "&amp;" would
        // tear the entity apart and show its pieces as text, so entities have to be passed over
        // whole.
        QTest::newRow("entity names") << "amp" << QStringList{QStringLiteral("lt")} << "a &amp; b &lt;c"
                                      << "a &amp; b &lt;c";
        // The semicolon of an entity closes it, so the word right after "&lt;" is matched again,
        // and the "&" of "&gt;" ends that word.
        QTest::newRow("between entities") << "run" << QStringList() << "&lt;run&gt;"
                                          << "&lt;" + marked("run") + "&gt;";
        // The key word "i" is also a tag name. The tags must come through untouched while the word
        // between them is marked.
        QTest::newRow("tags") << "i" << QStringList{QStringLiteral("run")} << "<i>run</i>"
                              << "<i>" + marked("run") + "</i>";
        // An ampersand that begins no entity must not swallow what follows it: the "b" after "& "
        // is still found.
        QTest::newRow("ampersand alone") << "b" << QStringList() << "a & b"
                                         << "a & " + marked("b");
    }

    void highlighting() {
        QFETCH(QString, word);
        QFETCH(QStringList, forms);
        QFETCH(QString, escaped);
        QFETCH(QString, expected);
        QueryResultBaseInfo page;
        setKeyWords(page, word, forms);
        // The text is changed in place, so the variable that went in is the one compared with the
        // expected text.
        page.applyKeyWordHighLight(escaped);
        QCOMPARE(escaped, expected);
    }

    // The expected value is the index of the first character that cannot belong to a run of
    // English words. Letters, blanks, hyphens and underscores belong to it; colons, digits and
    // Chinese characters end it.
    void englishWordsEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("end");
        // The blank still belongs to the English part: seven letters and one blank put the end at
        // 8, on the Chinese character, and not at 7.
        QTest::newRow("blank and Chinese") << "abandon 指" << 8;
        QTest::newRow("colon") << "quit: x" << 4;
        // The hyphen, the underscore and the blank are passed, "d" is at 6, and the digit after it
        // ends the run at 7.
        QTest::newRow("words with marks") << "a-b_c d1" << 7;
        QTest::newRow("Chinese first") << "中" << 0;
        // -1 means that the text holds no such character. It has to be told apart from 0, which
        // says that the very first character ends the run.
        QTest::newRow("English only") << "give up" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void englishWordsEnd() {
        QFETCH(QString, text);
        QFETCH(int, end);
        QCOMPARE(QueryResultBaseInfo().getEnglishWordsEnd(text), end);
    }

    // ---- each renderer on its own

    void sentences() {
        QueryResultBaseInfo page;
        setKeyWords(page, QStringLiteral("run"), {});
        auto model = make<DictionaryModelSentences>(QStringLiteral("dictionary_name_sentences"));
        // The three records cover an address with a quote in it, an ordinary one, and one with
        // neither translation nor address.
        model->setSentences(
            {sentence(QStringLiteral("We run."), QStringLiteral("我们跑。"),
                      QStringLiteral("http://h/a'b.mp3")),
             sentence(QStringLiteral("Two."), QStringLiteral("二。"), QStringLiteral("http://h/2")),
             sentence(QStringLiteral("Three."), QString(), QString())});
        const QString html = page.setSentencePage(QStringLiteral("run"), model);
        // Checked on the raw HTML, since the texts read from the fragment below no longer show the
        // tags of the mark.
        QVERIFY(html.contains(QStringLiteral("1. We ") + marked("run") + QLatin1Char('.')));
        Fragment fragment(html);
        QVERIFY(fragment.loaded());
        QCOMPARE(fragment.texts(QStringLiteral("dt.list")),
                 (QStringList{QStringLiteral("1. We run."), QStringLiteral("2. Two."),
                              QStringLiteral("3. Three.")}));
        // The sentence without a translation still has its own dd, which is empty. Rows and
        // translations therefore stay in step.
        QCOMPARE(fragment.texts(QStringLiteral("dd.trans")),
                 (QStringList{QStringLiteral("我们跑。"), QStringLiteral("二。"), QString()}));
        QStringList ids;
        for (const QWebElement& button : fragment.all(QStringLiteral("button.prons_button")))
            ids << button.attribute(QStringLiteral("id"));
        // The ids count from 0 while the shown numbers count from 1: sentence "3." has the button
        // sentenceBtn2. The button is there even when the sentence has no address.
        QCOMPARE(ids, (QStringList{QStringLiteral("sentenceBtn0"), QStringLiteral("sentenceBtn1"),
                                   QStringLiteral("sentenceBtn2")}));
        const QWebElement first = fragment.first(QStringLiteral("#sentenceBtn0"));
        // The address stands inside a script string in single quotes, so its own quote must arrive
        // as \'. The attribute is read after the browser has undone the HTML escapes, so this is
        // the script exactly as it would run.
        QCOMPARE(first.attribute(QStringLiteral("onclick")),
                 QStringLiteral("displayAudio('http://h/a\\'b.mp3', 'sentenceBtn0')"));
        QCOMPARE(first.attribute(QStringLiteral("onmouseover")),
                 QStringLiteral("audioButtonHoverIn('http://h/a\\'b.mp3', 'sentenceBtn0')"));
        // No marker of a template block may be left over, neither from a block that was filled nor
        // from one that was never used.
        QVERIFY(!html.contains(QLatin1String("<!--block")));
    }

    void cetPapers_data() {
        QTest::addColumn<bool>("cetFour");
        QTest::addColumn<QString>("grade");
        QTest::newRow("four") << true << "四级";
        QTest::newRow("six") << false << "六级";
    }

    // The count is that of the sentences shown, whatever the answer's count says.
    void cetPapers() {
        QFETCH(bool, cetFour);
        QFETCH(QString, grade);
        QueryResultBaseInfo page;
        setKeyWords(page, QStringLiteral("plan"), {});
        // The kind of paper is passed twice, as the model's name key here and as the flag of the
        // renderer; the two have to agree.
        auto model = make<DictionaryModelCetPastPapers>(cetFour ? QStringLiteral("dictionary_name_cetfour")
                                                                : QStringLiteral("dictionary_name_cetsix"));
        QVector<Pair> sentences;
        for (int i = 1; i <= 5; ++i)
            sentences << Pair(QStringLiteral("The plan %1.").arg(i), QStringLiteral("2019年%1月").arg(i));
        // 99 is the count that the answer claims, while the list holds five. The title below has
        // to say 5.
        fillPapers(*model, QStringLiteral("plan"), sentences, 99);
        // The word for the title differs from the page's key word on purpose: the title shows
        // "o'clock" from the argument, while the five marks below come from "plan", which
        // setKeyWords left in the page.
        Fragment fragment(page.setCetPastPapers(QStringLiteral("o'clock"), model, cetFour));
        QCOMPARE(fragment.texts(QStringLiteral(".cettitle")),
                 (QStringList{QStringLiteral("自 2010 年至今的%1考试中,o'clock共出现过5次").arg(grade),
                              QStringLiteral("试题原句")}));
        const QStringList papers = fragment.texts(QStringLiteral("dt.list"));
        QCOMPARE(papers.size(), 5);
        QCOMPARE(papers.first(), QStringLiteral("1. The plan 1."));
        QCOMPARE(papers.last(), QStringLiteral("5. The plan 5."));
        // One mark for each of the five sentences, so the word in the title is not marked.
        QCOMPARE(fragment.all(QStringLiteral(".highlight_word")).count(), 5);
        QCOMPARE(fragment.texts(QStringLiteral(".cetcome")).last(), QStringLiteral("2019年5月"));
    }

    // Senses without both meanings are left out with their examples; a sense without
    // examples before one with two shows those two once.
    void phrases() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelPhrases>(QStringLiteral("dictionary_name_phrases"));
        // Of the three senses of p1 only the last has both meanings, so "no Chinese" disappears
        // together with its example e0. p3 has no sense at all, and its phrase is still listed.
        model->setPhrases({phrase(QStringLiteral("p1"),
                                  {phraseSense(QStringLiteral("no Chinese"), QString(),
                                               {Pair(QStringLiteral("e0"), QString())}),
                                   phraseSense(QString(), QStringLiteral("只有中文"), {}),
                                   phraseSense(QStringLiteral("give in to"), QStringLiteral("沉溺于"), {})}),
                           phrase(QStringLiteral("p2"),
                                  {phraseSense(QStringLiteral("freely"), QStringLiteral("尽情地"),
                                               {Pair(QStringLiteral("e1"), QStringLiteral("例一")),
                                                Pair(QStringLiteral("e2"), QStringLiteral("例二"))})}),
                           phrase(QStringLiteral("p3"), {})});
        Fragment fragment(page.setPhrasesPage(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral(".phrases_words")),
                 (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
        QCOMPARE(fragment.texts(QStringLiteral(".phrase_trans_eng")),
                 (QStringList{QStringLiteral("give in to"), QStringLiteral("freely")}));
        QCOMPARE(fragment.texts(QStringLiteral(".phrase_trans_chs")),
                 (QStringList{QStringLiteral("沉溺于"), QStringLiteral("尽情地")}));
        // Exactly e1 and e2, once each. This fails if e0 of the dropped sense slips through, and
        // also if the examples of p2 are repeated for the sense without examples that was drawn
        // before it.
        QCOMPARE(fragment.texts(QStringLiteral(".phrase_example_eng")),
                 (QStringList{QStringLiteral("e1"), QStringLiteral("e2")}));
        QCOMPARE(fragment.texts(QStringLiteral(".phrase_example_chs")),
                 (QStringList{QStringLiteral("例一"), QStringLiteral("例二")}));
    }

    void slang() {
        QueryResultBaseInfo page;
        // Texts that the template puts in front of each half of an example: the bullet and a
        // no-break space before the English, a no-break space and a plain blank before the
        // Chinese.
        const QString ex = QStringLiteral("●") + kNbsp;
        const QString cn = QString(kNbsp) + QLatin1Char(' ');
        auto model = make<DictionaryModelSlang>(QStringLiteral("dictionary_name_slang"));
        // The namespace has to be written out, because inside this slot the name slang means the
        // slot itself and hides the helper function. The four records are a word without senses,
        // one with a single sense, one without a type, and one with three senses.
        model->setSlang({SectionModels::slang(QStringLiteral("bare"), QStringLiteral("v"), {}),
                         SectionModels::slang(QStringLiteral("one"), QStringLiteral("n"),
                                              {slangSense(QStringLiteral("only"), {})}),
                         SectionModels::slang(QStringLiteral("untyped"), QString(),
                                              {slangSense(QStringLiteral("plain"), {})}),
                         SectionModels::slang(QStringLiteral("three"), QStringLiteral("n"),
                                              {slangSense(QStringLiteral("a"), {}),
                                               slangSense(QStringLiteral("b"),
                                                          {Pair(QStringLiteral("x"), QStringLiteral("甲")),
                                                           Pair(QStringLiteral("y"), QStringLiteral("乙"))}),
                                               slangSense(QStringLiteral("c"), {})})});
        Fragment fragment(page.setSlangPage(QString(), model));
        // Each entry reads as word, type, then senses. "onen.only" is "one", "n." and the sense
        // "only", without a number because it stands alone. "untypedplain" has no type and so no
        // dot either. "bare" shows neither type nor sense, though its type "v" was given, because
        // it has no senses. Three senses are numbered ① to ③, and the examples follow the sense
        // they belong to.
        QCOMPARE(
            fragment.texts(QStringLiteral(".slang_entry")),
            (QStringList{QStringLiteral("bare"), QStringLiteral("onen.only"), QStringLiteral("untypedplain"),
                         QStringLiteral("threen.①a②b") + ex + QStringLiteral("x") + cn +
                             QStringLiteral("甲") + ex + QStringLiteral("y") + cn + QStringLiteral("乙③c")}));
        // The type has a different class for a word with one sense than for a word with several,
        // so each class is found exactly once here: a for "one", b for "three".
        QCOMPARE(fragment.texts(QStringLiteral(".word_type_a")), QStringList{QStringLiteral("n.")});
        QCOMPARE(fragment.texts(QStringLiteral(".word_type_b")), QStringList{QStringLiteral("n.")});
    }

    // Chinese words first; letters count every group; "其他释义" has no number and does not
    // take the next meaning's; a group without part of speech has no letter.
    void synonyms() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelSynonyms>(QStringLiteral("dictionary_name_synonym"));
        // The groups are mixed on purpose: Chinese words stand first and last, with one group
        // without part of speech among the others. Position in this list decides the letters, from
        // A for the first.
        model->setSynonyms(
            {synonymGroup(QStringLiteral("放弃"), QString(), {}),
             synonymGroup(QString(), QStringLiteral("adj."),
                          {{QStringLiteral("其他释义"), {QStringLiteral("w1")}},
                           {QStringLiteral("好的"), {QStringLiteral("w2"), QStringLiteral("o'clock")}}}),
             synonymGroup(QString(), QString(), {{QStringLiteral("无词性"), {}}}),
             synonymGroup(QString(), QStringLiteral("n."), {}),
             synonymGroup(QString(), QStringLiteral("v."),
                          {{QStringLiteral("甲"), {}},
                           {QStringLiteral("乙"), {QStringLiteral("x"), QStringLiteral("y")}}}),
             synonymGroup(QStringLiteral("抛弃"), QString(), {})});
        Fragment fragment(page.setSynonym(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral(".chinese_words .list")),
                 (QStringList{QStringLiteral("放弃；"), QStringLiteral("抛弃；")}));
        // The letter is the group's place in the whole list. "adj." is second and gets B, although
        // the Chinese group before it shows no letter. The third group has no part of speech and
        // leaves an empty row, and "n." is fourth and gets D.
        QCOMPARE(
            fragment.texts(QStringLiteral("dt.list_cn")),
            (QStringList{QStringLiteral("Badj."), QString(), QStringLiteral("Dn."), QStringLiteral("Ev.")}));
        // Numbers start again in every group. "好的" is second in its group and gets ②, even though
        // the entry before it shows no number, so the unnumbered entry still uses up its place.
        QCOMPARE(
            fragment.texts(QStringLiteral("dt.list:not(.cis_line)")),
            (QStringList{QStringLiteral("其他释义下的同义词"), QStringLiteral("②\"好的\"释义下的同义词"),
                         QStringLiteral("①\"无词性\"释义下的同义词"), QStringLiteral("①\"甲\"释义下的同义词"),
                         QStringLiteral("②\"乙\"释义下的同义词")}));
        QCOMPARE(fragment.texts(QStringLiteral(".cis")),
                 (QStringList{QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("o'clock"),
                              QStringLiteral("x"), QStringLiteral("y")}));
        // The handler reads the word from the element when it is clicked and does not carry it in
        // the script. A word such as "o'clock" therefore needs no escaping in the attribute.
        QCOMPARE(fragment.first(QStringLiteral(".cis")).attribute(QStringLiteral("onclick")),
                 QStringLiteral("queryWord(this.textContent)"));
    }

    void antonyms() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelAntonyms>(QStringLiteral("dictionary_name_antonym"));
        // The group of Chinese words comes last in the model, so its place at the start of the
        // body below shows that the order is made by the renderer.
        model->setAntonyms({antonymGroup(QString(), QStringLiteral("vt."),
                                         {{QStringLiteral("其他释义"), {QStringLiteral("keep")}},
                                          {QStringLiteral("保持"), {QStringLiteral("hold")}}}),
                            antonymGroup(QStringLiteral("保持"), QString(), {})});
        Fragment fragment(page.setAntonym(QString(), model));
        QCOMPARE(
            fragment.texts(QStringLiteral("dt.list:not(.cis_line)")),
            (QStringList{QStringLiteral("其他释义下的反义词"), QStringLiteral("②\"保持\"释义下的反义词")}));
        QCOMPARE(fragment.texts(QStringLiteral("dt.list_cn")), QStringList{QStringLiteral("Avt.")});
        QCOMPARE(fragment.bodyText().left(3), QStringLiteral("保持；"));
        QCOMPARE(fragment.first(QStringLiteral(".chinese_words span")).attribute(QStringLiteral("class")),
                 QStringLiteral("font:14px 微软雅黑;"));
    }

    // Numbers past ⑳ go on with the characters that follow it.
    void circledNumbers() {
        QueryResultBaseInfo page;
        QVector<WordMeaning> meanings;
        // 52 meanings in one group, numbered from index 0 to 51, which is well past the twenty
        // circled numbers.
        for (int i = 0; i < 52; ++i)
            meanings.append({QStringLiteral("m%1").arg(i), {}});
        auto model = make<DictionaryModelSynonyms>(QStringLiteral("dictionary_name_synonym"));
        model->setSynonyms({synonymGroup(QString(), QStringLiteral("n."), meanings)});
        Fragment fragment(page.setSynonym(QString(), model));
        const QStringList numbers = fragment.texts(QStringLiteral(".meaning_index"));
        QCOMPARE(numbers.size(), 52);
        QCOMPARE(numbers.at(0), QStringLiteral("①"));
        QCOMPARE(numbers.at(19), QStringLiteral("⑳"));
        QCOMPARE(numbers.at(20), QStringLiteral("⑴"));
        // The character is U+2460 plus the index. Index 19 gives U+2473, which is ⑳; index 20
        // gives U+2474, which is ⑴; index 51 gives U+2493.
        QCOMPARE(numbers.at(51), QString(QChar(0x2460 + 51)));
    }

    // The text is split at the first character that cannot belong to English words. What stands
    // before it is the word, that one character is dropped, and the rest is the example; blanks at
    // the ends of both parts are cut off.
    void discriminationSplits_data() {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("example");
        // The colon at index 4 is the dropped character, and the blank after it goes with the
        // trimming.
        QTest::newRow("colon") << "quit: 多用于口语。"
                               << "quit"
                               << "多用于口语。";
        QTest::newRow("full-width colon") << "abandon：指彻底放弃"
                                          << "abandon"
                                          << "指彻底放弃";
        // The blank counts as English, so the split falls on "指" at index 8. That character is the
        // one dropped, and the example starts with "彻底". The row after this one gives the same
        // result with the split at 7.
        QTest::newRow("blank, then Chinese") << "abandon 指彻底放弃"
                                             << "abandon"
                                             << "彻底放弃";
        QTest::newRow("Chinese right after") << "abandon指彻底放弃"
                                             << "abandon"
                                             << "彻底放弃";
        QTest::newRow("digit right after") << "stop2 次"
                                           << "stop"
                                           << "次";
        QTest::newRow("full-width comma") << "leave，离开"
                                          << "leave"
                                          << "离开";
        QTest::newRow("English only") << "give up for good"
                                      << ""
                                      << "ive up for good";
        // The split is at 0, so the word is empty and the example begins after the comma.
        QTest::newRow("mark first") << "，逗号开头"
                                    << ""
                                    << "逗号开头";
        // The character after "go" takes two UTF-16 units. Both have to be dropped, or the example
        // would begin with half a character.
        QTest::newRow("surrogate pair right after") << QStringLiteral("go\U00020000走") << "go"
                                                    << "走";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void discriminationSplits() {
        QFETCH(QString, explanation);
        QFETCH(QString, word);
        QFETCH(QString, example);
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelSameAnalysises>(QStringLiteral("dictionary_name_same_analysis"));
        // The qualified name is needed because the slot discrimination in this class hides the
        // helper of the same name. A single explanation gives exactly one word and one example to
        // compare.
        model->setSameAnalysises(
            {SectionModels::discrimination(QStringLiteral("a, b"), QStringLiteral("甲"), {explanation})});
        Fragment fragment(page.setSameAnalysisesPage(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral(".same_word")), QStringList{word});
        QCOMPARE(fragment.texts(QStringLiteral(".same_example")), QStringList{example});
    }

    void discrimination() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelSameAnalysises>(QStringLiteral("dictionary_name_same_analysis"));
        // The first group has no explanations and comes before one that has two, so an explanation
        // put under the wrong heading would be noticed.
        model->setSameAnalysises(
            {SectionModels::discrimination(QStringLiteral("abandon, desert"), QStringLiteral("放弃"), {}),
             SectionModels::discrimination(QStringLiteral("quit, stop"), QStringLiteral("停止"),
                                           {QStringLiteral("quit：口语"), QStringLiteral("stop：常用")})});
        Fragment fragment(page.setSameAnalysisesPage(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral(".same_head")),
                 (QStringList{QStringLiteral("①abandon, desert放弃"), QStringLiteral("②quit, stop停止")}));
        // nth-child(2) limits the search to the second group. Together with the total of 2 below,
        // it shows that the first group got none.
        QCOMPARE(fragment.texts(QStringLiteral(".sameanalysis:nth-child(2) .same_word")),
                 (QStringList{QStringLiteral("quit"), QStringLiteral("stop")}));
        QCOMPARE(fragment.all(QStringLiteral(".same_word")).count(), 2);
    }

    void stemsAndAffixes() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelStemsAffixes>(QStringLiteral("dictionary_name_stems_affixes"));
        // Two kinds of empty list are covered: a prefix without word parts, and a word part "band"
        // without words in front of one that has two.
        model->setStemsAffixes(
            {stemGroup(QStringLiteral("前缀"), QStringLiteral("a-"), QStringLiteral("在"), {}),
             stemGroup(
                 QStringLiteral("词根"), QStringLiteral("band"), QStringLiteral("捆绑"),
                 {wordPart(QStringLiteral("band"), {}),
                  wordPart(QStringLiteral("bind"),
                           {{QStringLiteral("binder"), QStringLiteral("活页夹"), QStringLiteral("bind + er")},
                            {QStringLiteral("bound"), QStringLiteral("被束缚的"),
                             QStringLiteral("过去分词")}})})});
        Fragment fragment(page.setStemsAffixesPage(QString(), model));
        // Each dl reads as one string of texts in order. The second "band" is the word part
        // without words: its name is still shown, and the words that follow belong to "bind".
        QCOMPARE(
            fragment.texts(QStringLiteral(".stems_affixes dl")),
            (QStringList{QStringLiteral("前缀a-在"),
                         QStringLiteral("词根band捆绑bandbindbinder活页夹bind + erbound被束缚的过去分词")}));
    }

    void derivationAndAbbreviations() {
        QueryResultBaseInfo page;
        auto origins = make<DictionaryModelDerivation>(QStringLiteral("dictionary_name_derivation"));
        origins->setDerivation(
            {derivation(QStringLiteral("源自古法语")), derivation(QStringLiteral("o'clock"))});
        Fragment yuyuan(page.setDerivationPage(QString(), origins));
        QCOMPARE(yuyuan.texts(QStringLiteral(".yuyuan p")),
                 (QStringList{QStringLiteral("源自古法语"), QStringLiteral("o'clock")}));
        auto model = make<DictionaryModelAbbreviation>(QStringLiteral("dictionary_name_abbreviations"));
        model->setMeaning({abbreviation(QStringLiteral("Academic Bulletin"), QStringLiteral("学术通报")),
                           abbreviation(QStringLiteral("Area Data"), QStringLiteral("区域数据"))});
        Fragment fragment(page.setAbbreviationPage(QString(), model));
        // The label is drawn once for the section and not once for each abbreviation.
        QCOMPARE(fragment.texts(QStringLiteral(".abbreviation_label")),
                 QStringList{QStringLiteral("未分类")});
        QCOMPARE(fragment.texts(QStringLiteral(".abbreviation_english")),
                 (QStringList{QStringLiteral("1.") + kNbsp + QStringLiteral("Academic Bulletin"),
                              QStringLiteral("2.") + kNbsp + QStringLiteral("Area Data")}));
        // The Chinese line starts with three no-break spaces, where the English line has its
        // number and one such space.
        QCOMPARE(fragment.texts(QStringLiteral(".abbreviation_chinese")).last(),
                 QString(3, kNbsp) + QStringLiteral("区域数据"));
    }

    void industry() {
        QueryResultBaseInfo page;
        auto model = make<DictionaryModelIndustry>(QStringLiteral("dictionary_name_industry"));
        // "%1" is a service text that looks like a placeholder of QString::arg. It has to come out
        // unchanged and must not be filled by a later replacement. The trade in the middle has no
        // meanings.
        model->setIndustries({trade(QStringLiteral("法律"), {QStringLiteral("放弃"), QStringLiteral("%1")}),
                              trade(QStringLiteral("计算机"), {}),
                              trade(QStringLiteral("航海"), {QStringLiteral("弃船")})});
        Fragment fragment(page.setIndustryPage(QString(), model));
        const QString gap = QString(2, kNbsp);
        QStringList ids, classes, titles;
        // Only direct children are taken, so that a span inside a title is not counted as a tab.
        for (const QWebElement& title : fragment.all(QStringLiteral("#industry_tab > span"))) {
            ids << title.attribute(QStringLiteral("id"));
            classes << title.attribute(QStringLiteral("class"));
            titles << content(title);
        }
        QCOMPARE(ids,
                 (QStringList{QStringLiteral("industry_tab_title_0"), QStringLiteral("industry_tab_title_1"),
                              QStringLiteral("industry_tab_title_2")}));
        // Just the first tab starts out active, and its body below is the only one that carries no
        // "none" class.
        QCOMPARE(classes,
                 (QStringList{QStringLiteral("industry_tab_active"), QStringLiteral("industry_tab_normal"),
                              QStringLiteral("industry_tab_normal")}));
        // The bar separates tabs, so it stands in front of every tab except the first. Each title
        // ends with the gap.
        QCOMPARE(titles, (QStringList{QStringLiteral("法律") + gap,
                                      QStringLiteral("|") + gap + QStringLiteral("计算机") + gap,
                                      QStringLiteral("|") + gap + QStringLiteral("航海") + gap}));
        // The handler gets the clicked element and the tab's index, which counts from 0 like the
        // ids.
        QCOMPARE(fragment.first(QStringLiteral("#industry_tab_title_2")).attribute(QStringLiteral("onclick")),
                 QStringLiteral("industryTabController(this, 2)"));
        QStringList bodies, bodyClasses;
        for (const QWebElement& body : fragment.all(QStringLiteral(".industry_tab_content > div"))) {
            bodies << content(body);
            // A missing class attribute and an empty one both read as an empty string, so the
            // missing one is given a name of its own here.
            bodyClasses << (body.hasAttribute(QStringLiteral("class"))
                                ? body.attribute(QStringLiteral("class"))
                                : QStringLiteral("(none)"));
        }
        // The trade without meanings still has an empty body. Bodies and titles therefore stay
        // paired by index, which the tabs need for switching.
        QCOMPARE(bodies, (QStringList{QStringLiteral("1.放弃2.%1"), QString(), QStringLiteral("1.弃船")}));
        QCOMPARE(bodyClasses,
                 (QStringList{QStringLiteral("(none)"), QStringLiteral("none"), QStringLiteral("none")}));
    }

    void webMeanings() {
        QueryResultBaseInfo page;
        // 19 characters of address and 61 of filling make 80, well over the 50 that a link shows.
        const QString longUrl = QStringLiteral("http://example.org/") + QString(61, QLatin1Char('x'));
        QCOMPARE(longUrl.size(), 80);
        auto model = make<DictionaryModelNetwork>(QStringLiteral("dictionary_name_network"));
        // The first group belongs to the word itself and the others are related entries, one of
        // them without meanings. Among the addresses are a long one, one with a scheme that is not
        // a web address, one with an ampersand, and an empty one.
        model->setMeanings(
            {webGroup(QStringLiteral("own"),
                      {{QStringLiteral("放弃"), QStringLiteral("snippet"), longUrl, QStringLiteral("0")},
                       {QStringLiteral("遗弃"), QString(), QStringLiteral("javascript:alert(1)"),
                        QStringLiteral("3")}}),
             webGroup(QStringLiteral("ship"), {}),
             webGroup(QStringLiteral("with"),
                      {{QStringLiteral("尽情地"), QString(), QStringLiteral("https://e.org/a?b=1&c=2"),
                        QStringLiteral("5")},
                       {QStringLiteral("放纵地"), QString(), QString(), QStringLiteral("2")}})});
        Fragment fragment(page.setNetworkPage(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral(".main_type")),
                 (QStringList{QStringLiteral("常用词组"), QStringLiteral("相关词条")}));
        // Related entries have their own numbering from ①, so "ship" is ① although it is the
        // second group. It is listed even though it has no meanings. The name of the first group
        // is not shown here.
        QCOMPARE(fragment.texts(QStringLiteral(".main_word")),
                 (QStringList{QStringLiteral("①ship"), QStringLiteral("②with")}));
        // The meanings of the word itself are numbered, while those under a related entry keep an
        // empty number.
        QCOMPARE(fragment.texts(QStringLiteral(".network_idx")),
                 (QStringList{QStringLiteral("①"), QStringLiteral("②"), QString(), QString()}));
        QCOMPARE(fragment.texts(QStringLiteral(".exp")),
                 (QStringList{QStringLiteral("放弃"), QStringLiteral("遗弃"), QStringLiteral("尽情地"),
                              QStringLiteral("放纵地")}));
        QStringList hrefs;
        for (const QWebElement& link : fragment.all(QStringLiteral("a.network_url")))
            hrefs << link.attribute(QStringLiteral("href"));
        // The link keeps the full 80 characters. The javascript: address gives an empty href, and
        // the ampersand comes back as it was, without a doubled escape.
        QCOMPARE(hrefs,
                 (QStringList{longUrl, QString(), QStringLiteral("https://e.org/a?b=1&c=2"), QString()}));
        // What is shown and where it leads are handled apart: the long address is cut to its first
        // 50 characters, and the javascript: text can be read although it leads nowhere.
        QCOMPARE(fragment.texts(QStringLiteral("a.network_url")),
                 (QStringList{longUrl.left(50), QStringLiteral("javascript:alert(1)"),
                              QStringLiteral("https://e.org/a?b=1&c=2"), QString()}));
        // The page count is a text from the service and is shown even when it is "0".
        QCOMPARE(fragment.texts(QStringLiteral(".bas")).first(), QStringLiteral("- 基于0个网页"));
        // Every meaning has its snippet element, also the three whose snippet is empty.
        QCOMPARE(fragment.all(QStringLiteral(".abs")).count(), 4);
    }

    // A cut that would split a character outside the BMP leaves the whole character out.
    void shownUrlKeepsCharactersWhole() {
        QueryResultBaseInfo page;
        // 19 and 30 make 49 characters, so the next character takes the units at index 49 and 50.
        // A plain cut after 50 units would keep only its first half, so the shown text has to stop
        // at 49.
        const QString start = QStringLiteral("http://example.org/") + QString(30, QLatin1Char('x'));
        auto model = make<DictionaryModelNetwork>(QStringLiteral("dictionary_name_network"));
        model->setMeanings({webGroup(QStringLiteral("w"),
                                     {{QStringLiteral("e"), QString(),
                                       start + QStringLiteral("\U0001F600/rest"), QStringLiteral("1")}})});
        QCOMPARE(start.size(), 49);
        Fragment fragment(page.setNetworkPage(QString(), model));
        QCOMPARE(fragment.texts(QStringLiteral("a.network_url")), QStringList{start});
    }

    // Only the root and the blocks appended once before any record.
    void emptyModels_data() {
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QString>("shown");
        // The nine kinds that show no text at all when they are empty. The rows after the loop are
        // the kinds with fixed text outside their records.
        for (const char* key :
             {"dictionary_name_sentences", "dictionary_name_phrases", "dictionary_name_slang",
              "dictionary_name_synonym", "dictionary_name_antonym", "dictionary_name_same_analysis",
              "dictionary_name_stems_affixes", "dictionary_name_industry", "dictionary_name_network"})
            QTest::newRow(key) << key << "";
        // The title and the heading of the papers do not depend on the list, and an empty list is
        // counted as 0.
        QTest::newRow("cet") << "dictionary_name_cetfour"
                             << "自 2010 年至今的四级考试中,w共出现过0次试题原句";
        QTest::newRow("derivation") << "dictionary_name_derivation"
                                    << "语源";
        QTest::newRow("abbreviation") << "dictionary_name_abbreviations"
                                      << "未分类";
    }

    void emptyModels() {
        QFETCH(QString, nameKey);
        QFETCH(QString, shown);
        QueryResultBaseInfo page;
        // Makes an empty model of the kind that belongs to the key. The static type is the common
        // base, so the casts below find the renderer that fits.
        const QSharedPointer<Dictionary> model = SampleResults::section(nameKey);
        QString html;
        if (auto cet = model.dynamicCast<DictionaryModelCetPastPapers>())
            html = page.setCetPastPapers(QStringLiteral("w"), cet, true);
        else if (auto m = model.dynamicCast<DictionaryModelSentences>())
            html = page.setSentencePage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelPhrases>())
            html = page.setPhrasesPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelSlang>())
            html = page.setSlangPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelSynonyms>())
            html = page.setSynonym(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelAntonyms>())
            html = page.setAntonym(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelSameAnalysises>())
            html = page.setSameAnalysisesPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelStemsAffixes>())
            html = page.setStemsAffixesPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelIndustry>())
            html = page.setIndustryPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelNetwork>())
            html = page.setNetworkPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelDerivation>())
            html = page.setDerivationPage(QStringLiteral("w"), m);
        else if (auto m = model.dynamicCast<DictionaryModelAbbreviation>())
            html = page.setAbbreviationPage(QStringLiteral("w"), m);
        // Also catches a kind that none of the casts knows: the text then stays empty and the row
        // fails here.
        QVERIFY(!html.isEmpty());
        QVERIFY(!html.contains(QLatin1String("<!--block")));
        Fragment fragment(html);
        // The text of the body is compared as a whole, so any leftover number, bullet or label of
        // a record that does not exist would show up.
        QCOMPARE(fragment.bodyText(), shown);
    }

    // Each copy costs time in proportion to the page: endless lists show their first records.
    void endlessLists() {
        QueryResultBaseInfo page;
        auto sentences = make<DictionaryModelSentences>(QStringLiteral("dictionary_name_sentences"));
        // 100000 copies of one sentence, of which 60 are drawn. The copies are alike, so only
        // their number is checked.
        sentences->setSentences(DictionaryModelSentences::Sentences(
            100000, sentence(QStringLiteral("s"), QStringLiteral("句"), QStringLiteral("http://h/s.mp3"))));
        Fragment shownSentences(page.setSentencePage(QString(), sentences));
        QCOMPARE(shownSentences.all(QStringLiteral("dl.list1")).count(), 60);
        auto network = make<DictionaryModelNetwork>(QStringLiteral("dictionary_name_network"));
        network->setMeanings(
            {webGroup(QStringLiteral("w"),
                      QVector<QStringList>(100000, {QStringLiteral("e"), QStringLiteral("a"),
                                                    QStringLiteral("http://h/"), QStringLiteral("1")}))});
        // The same limit of 60 holds for the meanings inside one group of web meanings.
        Fragment shownNetwork(page.setNetworkPage(QString(), network));
        QCOMPARE(shownNetwork.all(QStringLiteral(".network_exp")).count(), 60);
        // Three levels of fifty: at most 400 records over the section.
        QVector<WordMeaning> meanings(
            50, WordMeaning(QStringLiteral("m"), QVector<QString>(50, QStringLiteral("w"))));
        auto synonyms = make<DictionaryModelSynonyms>(QStringLiteral("dictionary_name_synonym"));
        // In full this would be 50 groups, 2500 meanings and 125000 words, or 127550 records. A
        // limit on each level alone would still multiply, so the expected 400 holds for the
        // section as a whole.
        synonyms->setSynonyms(DictionaryModelSynonyms::SynonymGroups(
            50, synonymGroup(QString(), QStringLiteral("n."), meanings)));
        Fragment shownSynonyms(page.setSynonym(QString(), synonyms));
        // Counts the three levels together: the rows of the groups, the rows of the meanings and
        // the words. The :not() leaves out the lines that only hold words, which are no records of
        // their own.
        const int records =
            shownSynonyms.all(QStringLiteral("dt.list_cn, dt.list:not(.cis_line), .cis")).count();
        QCOMPARE(records, 400);
    }

    // ---- the sections on the page

    void hostileTexts_data() {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("asMarkup");
        // The two arrays run in parallel: entry i of the second is what entry i of the first
        // should show where markup is allowed. A text added to one needs its partner at the same
        // index in the other.
        for (size_t i = 0; i < std::size(kHostileTexts); ++i)
            QTest::newRow(kHostileTexts[i])
                << QString::fromUtf8(kHostileTexts[i]) << QString::fromUtf8(kHostileTextsAsMarkup[i]);
    }

    // Service texts shown as allow-listed markup, the words that are clicked and the shown
    // links literally; no element the allow-list does not keep; a click sends the exact
    // text; the sound and the link named by the text play and open nothing.
    void hostileTexts() {
        QFETCH(QString, hostile);
        QFETCH(QString, asMarkup);
        // The same page filled with a plain "x" serves as the measure. Its elements come from the
        // templates alone, so no fixed number has to be kept up to date when a template changes.
        QueryResultBaseInfo plain;
        QVERIFY(render(plain, QStringLiteral("zzz"), everySection(QStringLiteral("x"))));
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("zzz"), everySection(hostile)));
        // An equal count means that the text added no element beyond the allowed formatting tags,
        // which kOwnElements leaves out on both pages.
        QCOMPARE(elementCount(page, kOwnElements), elementCount(plain, kOwnElements));
        QCOMPARE(
            js(page, QStringLiteral("document.querySelectorAll('body script, body img, [onerror]').length"))
                .toInt(),
            0);
        for (const char* selector : kMarkupSlots) {
            const QWebElementCollection shown = frameOf(page)->findAllElements(QLatin1String(selector));
            // Without this check, a selector that matches nothing would let the loop below pass
            // without testing anything.
            QVERIFY2(shown.count() > 0, selector);
            for (const QWebElement& one : shown) {
                // The end is compared because a slot may start with something from the template,
                // such as a number or a bullet.
                QVERIFY2(content(one).endsWith(asMarkup), selector);
                // Formatting that is allowed has to survive: there is one b element for every
                // "<b>" in the text, and none if it has none.
                QCOMPARE(one.findAll(QStringLiteral("b")).count(), hostile.count(QLatin1String("<b>")));
            }
        }
        for (const char* selector : kPlainSlots) {
            const QStringList shown = contents(page, QLatin1String(selector));
            QVERIFY2(!shown.isEmpty(), selector);
            for (const QString& one : shown)
                QVERIFY2(one.endsWith(hostile), selector);
        }
        // In these three places the template adds a known text before or after the value, so they
        // are compared in full and not by their end.
        QCOMPARE(contents(page, QStringLiteral(".sentences dt.list")).first(),
                 QStringLiteral("1. ") + asMarkup);
        QCOMPARE(contents(page, QStringLiteral(".chinese_words .list")).first(),
                 asMarkup + QStringLiteral("；"));
        QCOMPARE(contents(page, QStringLiteral(".industry_tab_content > div")).first(),
                 QStringLiteral("1.") + asMarkup);

        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QSignalSpy sounds(page.bridge(), &JavascriptBridgeBaseInfo::sentenceButton_clicked);
        // There are two such words, one from the synonyms and one from the antonyms. The click on
        // the discrimination word after them makes three signals, and "word" is the fixed part
        // before the colon that everySection put in.
        for (const QWebElement& cis : frameOf(page)->findAllElements(QStringLiteral(".cis")))
            click(cis);
        click(frameOf(page)->findFirstElement(QStringLiteral(".same_word")));
        QCOMPARE(words.count(), 3);
        QCOMPARE(words.at(0).first().toString(), hostile);
        QCOMPARE(words.at(1).first().toString(), hostile);
        QCOMPARE(words.at(2).first().toString(), QStringLiteral("word"));
        DictionaryModel::getSharedModel()->abortReply();
        click(frameOf(page)->findFirstElement(QStringLiteral("#sentenceBtn0")));
        QCOMPARE(sounds.count(), 1);
        // The bridge gets the text exactly as the service sent it, after all escaping for HTML and
        // for the script has been undone, along with the id of the button.
        QCOMPARE(sounds.first(), (QVariantList{hostile, QStringLiteral("sentenceBtn0")}));
        // No button is recorded as playing, so the text did not pass as the address of a sound.
        QCOMPARE(page.webView()->playAudioName(), QString());
        // A script's click opens no new window: without its target the link follows its own address.
        QWebElement link = frameOf(page)->findFirstElement(QStringLiteral("a.network_url"));
        link.removeAttribute(QStringLiteral("target"));
        click(link);
        // A web link clicked after it opens after it: only that one may have opened.
        js(page, QStringLiteral("var a = document.createElement('a'); a.href = 'https://example.test/after';"
                                "document.body.appendChild(a); a.click();"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_browser.urls.isEmpty(), kWaitMs);
        QCOMPARE(m_browser.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.test/after"))});
    }

    void serviceMarkup_data() { ServiceMarkup::addRows(); }

    // Every section shows a service text's allowed markup as elements, which carry no
    // attribute but a class, and leaves out the rest; clicked words and shown links keep
    // the text as it came.
    void serviceMarkup() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, elements);
        QFETCH(int, count);
        QueryResultBaseInfo plain;
        // As in hostileTexts, a page filled with "x" shows what the templates contribute by
        // themselves.
        QVERIFY(render(plain, QStringLiteral("zzz"), everySection(QStringLiteral("x"))));
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("zzz"), everySection(value)));
        for (const char* selector : kMarkupSlots) {
            const QWebElementCollection found = frameOf(page)->findAllElements(QLatin1String(selector));
            const QWebElementCollection plainSlots = frameOf(plain)->findAllElements(QLatin1String(selector));
            // Equal counts make it possible to compare the slots of both pages by index in the
            // loop below. They also show that the text neither added nor removed a slot.
            QCOMPARE(found.count(), plainSlots.count());
            for (int i = 0; i < found.count(); ++i) {
                // Compared at the end, since the template may put its own text at the start of a
                // slot.
                QVERIFY2(content(found.at(i)).endsWith(shown), selector);
                // Beyond what the template puts there itself.
                QVERIFY2(found.at(i).findAll(elements).count() - plainSlots.at(i).findAll(elements).count() ==
                             count,
                         selector);
                QVERIFY2(ServiceMarkup::onlyClasses(found.at(i)), selector);
            }
        }
        // Only the shown address is cut, to 50 characters. The clickable words are compared in
        // full.
        for (const char* selector : kPlainSlots) {
            // A link shows the start of its address.
            const QString literal =
                QLatin1String(selector) == QLatin1String(".network_url") ? value.left(50) : value;
            for (const QWebElement& slot : frameOf(page)->findAllElements(QLatin1String(selector))) {
                QVERIFY2(content(slot).endsWith(literal), selector);
                // Markup in these slots has to stay text, so there may be no element inside them
                // at all.
                QVERIFY2(slot.findAll(QStringLiteral("*")).count() == 0, selector);
            }
        }
        // The text may not bring in anything that runs or leads somewhere: handlers, links,
        // scripts and frames are as many as on the plain page.
        QCOMPARE(elementCount(page, QStringLiteral("[onclick], [onmouseover], a, script, iframe")),
                 elementCount(plain, QStringLiteral("[onclick], [onmouseover], a, script, iframe")));
    }

    // A web meaning's link, clicked by a person, opens in the browser.
    void webMeaningOpensOnAClick() {
        const QString url = QStringLiteral("https://example.test/web");
        QueryResultBaseInfo page;
        // A mouse click goes to a position, so the view needs a size and has to be shown for the
        // link to have a place in it.
        page.resize(800, 600);
        page.show();
        QVERIFY(render(page, QStringLiteral("zzz"), everySection(url)));
        QWebElement link = frameOf(page)->findFirstElement(QStringLiteral("a.network_url"));
        link.evaluateJavaScript(QStringLiteral("this.scrollIntoView()"));
        // The geometry is measured from the top of the document, while the click is measured from
        // the top of the view, so the scroll offset is taken away. With the link's centre at 1500
        // and the page scrolled by 1200, the click goes to 300.
        const QPoint at = link.geometry().center() - frameOf(page)->scrollPosition();
        QTest::mouseClick(page.webView(), Qt::LeftButton, Qt::NoModifier, at);
        // The whole list is compared, so one click has to open this address and no other.
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls, QList<QUrl>{QUrl(url)}, kWaitMs);
    }

    // Every section in its place on the rich page, with what it draws.
    void richPageSections_data() {
        // Each row names a section, something to look for inside it, and how many of these the
        // rich sample word should give. The counts depend on SampleResults::richWord and have to
        // change along with it.
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("count");
        QTest::newRow("sentences") << "dictionary_name_sentences"
                                   << ".sentences button.prons_button" << 3;
        QTest::newRow("cet four") << "dictionary_name_cetfour"
                                  << ".cetpastpapers dt.list" << 2;
        // Counts the two title lines that this section has even without papers, where the row for
        // grade four counts the papers themselves.
        QTest::newRow("cet six") << "dictionary_name_cetsix"
                                 << ".cettitle" << 2;
        QTest::newRow("stems") << "dictionary_name_stems_affixes"
                               << ".stems_value_en" << 2;
        QTest::newRow("phrases") << "dictionary_name_phrases"
                                 << ".phrase_example_eng" << 2;
        // The same selector as in the synonyms row with another count. That works because the
        // search stays inside the one section.
        QTest::newRow("antonyms") << "dictionary_name_antonym"
                                  << ".cis" << 2;
        QTest::newRow("synonyms") << "dictionary_name_synonym"
                                  << ".cis" << 6;
        QTest::newRow("discrimination") << "dictionary_name_same_analysis"
                                        << ".same_word" << 2;
        QTest::newRow("abbreviations") << "dictionary_name_abbreviations"
                                       << ".abbreviation_english" << 2;
        QTest::newRow("industry") << "dictionary_name_industry"
                                  << ".industry_tab_content > div" << 3;
        QTest::newRow("slang") << "dictionary_name_slang"
                               << ".slang_en" << 4;
        QTest::newRow("network") << "dictionary_name_network"
                                 << "a.network_url" << 4;
        QTest::newRow("derivation") << "dictionary_name_derivation"
                                    << ".yuyuan p" << 2;
    }

    void richPageSections() {
        QFETCH(QString, titleKey);
        QFETCH(QString, selector);
        QFETCH(int, count);
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        // The byte array made by toLatin1() is a temporary, but it lives until the end of this
        // statement, so the pointer is valid during the call.
        const QWebElement body = article(page, titleKey.toLatin1().constData());
        QVERIFY(!body.isNull());
        QCOMPARE(body.findAll(selector).count(), count);
        // The section folds with its title.
        QWebElement title = body.parent().findFirst(QStringLiteral(".article-list li"));
        click(title);
        // The inline style is read because it is the value that the click wrote on this very
        // element, independent of any style sheet.
        QCOMPARE(body.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
    }

    // A click switches the tabs of its own strip; two industry sections switch each their own.
    void industryTabsSwitch() {
        auto second = make<DictionaryModelIndustry>(QStringLiteral("dictionary_name_industry"));
        // Two tabs here against three in the sample's own section, so the two strips cannot be
        // mistaken for each other in the states below.
        second->setIndustries({trade(QStringLiteral("医学"), {QStringLiteral("甲")}),
                               trade(QStringLiteral("化学"), {QStringLiteral("乙")})});
        DictionaryVector result = SampleResults::richWord(QStringLiteral("abandon"));
        result.append(second);
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), result));
        // Both sections have the same title, so they are taken by class and told apart by order:
        // the sample's own section comes first and the appended one second.
        const QWebElementCollection strips = frameOf(page)->findAllElements(QStringLiteral(".industry"));
        QCOMPARE(strips.count(), 2);
        // Puts a strip into one line: first the class of each title, cut to 14 characters so that
        // "industry_tab_active" reads "industry_tab_a" and "industry_tab_normal" reads
        // "industry_tab_n", then the display value of each body. The computed style is used, so it
        // does not matter whether a class or an inline style hides a body.
        auto state = [&](int strip) {
            QStringList seen;
            for (const QWebElement& title : strips.at(strip).findAll(QStringLiteral(".industry_tab > span")))
                seen << title.attribute(QStringLiteral("class")).left(14);
            for (const QWebElement& body :
                 strips.at(strip).findAll(QStringLiteral(".industry_tab_content > div")))
                seen << body.styleProperty(QStringLiteral("display"), QWebElement::ComputedStyle);
            return seen.join(QLatin1Char(' '));
        };
        QCOMPARE(state(0), QStringLiteral("industry_tab_a industry_tab_n industry_tab_n block none none"));
        // The ids are repeated in every strip, so the tab has to be searched for inside its own
        // strip and not in the whole document.
        click(strips.at(0).findFirst(QStringLiteral("#industry_tab_title_2")));
        QCOMPARE(state(0), QStringLiteral("industry_tab_n industry_tab_n industry_tab_a none none block"));
        // The other strip has to keep its first tab, even though its elements have the same ids as
        // those in the strip that was clicked.
        QCOMPARE(state(1), QStringLiteral("industry_tab_a industry_tab_n block none"));
        click(strips.at(1).findFirst(QStringLiteral("#industry_tab_title_1")));
        QCOMPARE(state(1), QStringLiteral("industry_tab_n industry_tab_a none block"));
        QCOMPARE(state(0), QStringLiteral("industry_tab_n industry_tab_n industry_tab_a none none block"));
        // The active tab stays as it is.
        click(strips.at(1).findFirst(QStringLiteral("#industry_tab_title_1")));
        QCOMPARE(state(1), QStringLiteral("industry_tab_n industry_tab_a none block"));
    }

    // Clickable words and the sentence speakers reach the bridge, and through it the player.
    void wordsAndSpeakersReachTheBridge() {
        QueryResultBaseInfo page;
        // The voices get an address on the test server, so a click on a speaker leads to a request
        // that can be counted.
        const QString voices = m_server->url(QStringLiteral("/voice/sections"));
        QVERIFY(render(page, QStringLiteral("abandon"),
                       SampleResults::richWord(QStringLiteral("abandon"), voices)));
        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QSignalSpy sounds(page.bridge(), &JavascriptBridgeBaseInfo::sentenceButton_clicked);
        // The fourth of the six synonyms is the one with an apostrophe. It has to arrive whole,
        // although it passes through a script on its way.
        click(article(page, "dictionary_name_synonym").findAll(QStringLiteral(".cis")).at(3));
        click(article(page, "dictionary_name_same_analysis").findFirst(QStringLiteral(".same_word")));
        QCOMPARE(words.count(), 2);
        QCOMPARE(words.at(0).first().toString(), QStringLiteral("o'clock"));
        QCOMPARE(words.at(1).first().toString(), QStringLiteral("quit"));
        DictionaryModel::getSharedModel()->abortReply();
        click(frameOf(page)->findFirstElement(QStringLiteral("#sentenceBtn1")));
        // Button 1 belongs to the second sentence, because ids count from 0, so its sound is
        // s2.mp3.
        QCOMPARE(sounds.first(),
                 (QVariantList{voices + QStringLiteral("/tts/s2.mp3"), QStringLiteral("sentenceBtn1")}));
        // The count at the server shows that the click went on from the bridge to the player and
        // that the sound was asked for once. The request comes later than the click, hence the
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/sections/tts/s2.mp3")), 1,
                                  kWaitMs);
        // The view remembers the id of the button whose sound is playing.
        QCOMPARE(page.webView()->playAudioName(), QStringLiteral("sentenceBtn1"));
        AudioPlayer::getSharedPlayer()->setCurrentPlayControl(page.webView());
    }

    // ---- over the lookup

    void serviceAnswerShowsEverySection() {
        const DictionaryVector result = fetched(QStringLiteral("abandon"));
        // An empty vector means that no answer came in time. Rendering it would only hide the
        // cause behind the checks that follow.
        QVERIFY(!result.isEmpty());
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), result));
        const QWebElementCollection bodies = frameOf(page)->findAllElements(QStringLiteral("div.article"));
        // The count guards the loop after it: a section that is missing altogether would otherwise
        // not be noticed.
        QCOMPARE(bodies.count(), 13);
        for (const QWebElement& body : bodies)
            QVERIFY2(!content(body).trimmed().isEmpty(), qPrintable(body.attribute(QStringLiteral("id"))));
        // The service's markup shows as markup, key words marked inside it.
        QCOMPARE(content(article(page, "dictionary_name_sentences").findFirst(QStringLiteral("dt.list"))),
                 QStringLiteral("1. He abandoned the \"old\" car & didn't look back."));
        // The selector asks for the mark inside the b element, so both the service's tag and the
        // key word within it must have been kept. "abandoned" is marked although the word looked
        // up is "abandon", so it has to come from the word's forms.
        QCOMPARE(article(page, "dictionary_name_sentences")
                     .findFirst(QStringLiteral("dt.list b .highlight_word"))
                     .toPlainText(),
                 QStringLiteral("abandoned"));
        QCOMPARE(content(article(page, "dictionary_name_cetfour").findFirst(QStringLiteral(".cettitle"))),
                 QStringLiteral("自 2010 年至今的四级考试中,abandon共出现过4次"));
        QCOMPARE(contents(page, QStringLiteral(".main_type")),
                 (QStringList{QStringLiteral("常用词组"), QStringLiteral("相关词条")}));
        QCOMPARE(contents(page, QStringLiteral(".yuyuan p")).last(), QStringLiteral("It's from à bandon."));
        QCOMPARE(contents(page, QStringLiteral(".yuyuan p b")), QStringList{QStringLiteral("à bandon")});
        // Service texts may not leave any image or script in the body.
        QCOMPARE(
            js(page, QStringLiteral("document.querySelectorAll('body img, body script').length")).toInt(), 0);
    }

    void serviceAnswerWithEmptyKinds() {
        const DictionaryVector result = fetched(QStringLiteral("kinds-empty"));
        QVERIFY(!result.isEmpty());
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("kinds-empty"), result));
        QStringList shown;
        // Runs of white space are folded and the ends trimmed, so that the layout of the templates
        // plays no part and a section holding only blanks becomes empty.
        for (const QWebElement& body : frameOf(page)->findAllElements(QStringLiteral("div.article")))
            shown << content(body).simplified();
        // Sections without text are taken out, which leaves those with fixed text of their own:
        // the two kinds of papers, each counting 0, and the derivation.
        shown.removeAll(QString());
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("自 2010 年至今的四级考试中,kinds-empty共出现过0次试题原句"),
                              QStringLiteral("自 2010 年至今的六级考试中,kinds-empty共出现过0次试题原句"),
                              QStringLiteral("语源")}));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated
// .moc has to be included after it.
LEXORIN_TEST_MAIN(TestResultSections)
#include "tst_result_sections.moc"
