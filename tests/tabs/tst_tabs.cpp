/*
 * Checks the dictionary tabs from the inside out: first the markup sanitizer and the Oxford block
 * renderers as plain string functions, then whole English-English, Collins and Oxford pages loaded
 * into a web view and read back through the DOM. Page tests build a model, hand it to a tab inside
 * loads(), and look at the frame only after that returns true. Every test row runs between init
 * and cleanup, which start a message log and then fail the row if the page reported a script
 * error. One local server serves the whole run, and its hit counts prove that a sound was fetched.
 */
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/AudioPlayer.h"
#include "foundation/HtmlSanitizer.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "result/ResultWebPage.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ServiceMarkup.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tabs/TabFixture.h"
#include "tools/standin/StandInServer.h"

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <functional>
#include <iterator>

using namespace TabFixture;

namespace {
// Where the English-English and Collins tabs show a service text as markup.
const char* const kEnglishEnglishMarkup[] = {"dt.attribute", "dd h4", "li.sentence"};
// The first match of each selector has to hold the service text when a single item with one sense,
// one example and one phrase is shown. hostileTexts and serviceMarkup both walk this list;
// "span.st" is checked apart, because the page puts parentheses around its text.
const char* const kCollinsMarkup[] = {".main_attribute_item", ".main_attribute_tran", ".entry_tran",
                                      ".en_meaning",          "#en_sentence",         "#ch_sentence",
                                      "span.phrase"};

// Texts that break a page when they go in unescaped, and what each reads where a tab takes
// a service text as markup: inline formatting stays, every other element, comment and
// script goes.
const char* const kHostileTexts[][2] = {{"o'clock", "o'clock"},
                                        {"a\\'b", "a\\'b"},
                                        {"</script>", ""},
                                        {"<img src=x onerror=qtbridge.click_backToHome()>", ""},
                                        {"<!--block:attribute-->", ""},
                                        {"<!--part:meaning-->", ""},
                                        {"%1", "%1"},
                                        {"\"quoted\" & <b>bold</b>", "\"quoted\" & bold"},
                                        {"line\u2028sep", "line\u2028sep"}};

} // namespace

// QTest columns store their values in a QVariant, so Cells has to be a known metatype before
// addColumn and QFETCH can use it. The macro specializes a Qt template and therefore stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Cells)

class TestTabs : public QObject {
    Q_OBJECT
private:
    // Set once in initTestCase and then shared by all tests.
    StandInServer* m_server = nullptr;
    // Exists only between init and cleanup, so each row sees just the messages of its own pages.
    QScopedPointer<MessageLog> m_log;

    // Keeps the messages that contain the script prefix; other warnings logged during a test do
    // not fail it.
    QStringList scriptMessages() const {
        return m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
    }

private slots:
    // QTest calls this once, ahead of the first test, so the server is up before any tab can ask
    // it for a sound.
    void initTestCase() { m_server = StandInFixture::start(); }

    // QTest calls this before every data row, not just before every test function.
    void init() {
        StandInFixture::newCase();
        // reset builds the new log before it drops an old one; cleanup has already emptied the
        // pointer, so two logs never overlap.
        m_log.reset(new MessageLog);
    }

    // Every page of every test runs without a script error.
    void cleanup() {
        const QStringList messages = scriptMessages();
        // The messages are copied and the log dropped before the check, because QVERIFY2 returns
        // from the function on failure and would leave the log in place.
        m_log.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    // ---- markup that dictionary cells may carry

    void sanitizer_data() {
        // In each row "markup" goes in and "kept" is what must come out. The test also feeds
        // "kept" back in, so an expected text has to be one that the sanitizer leaves unchanged.
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "a plain text"
                               << "a plain text";
        // The capital <I> comes out as <i>: element names are written in lower case.
        QTest::newRow("allowed elements")
            << "<b>1</b><I>2</I><u>3</u><em>4</em><strong>5</strong>x<sub>2</sub><sup>3</sup>"
            << "<b>1</b><i>2</i><u>3</u><em>4</em><strong>5</strong>x<sub>2</sub><sup>3</sup>";
        // The three spellings of a line break all come out as <br/>, and no end tag is added for
        // them.
        QTest::newRow("line breaks") << "a<br>b<BR/>c<br />"
                                     << "a<br/>b<br/>c<br/>";
        // Style and onclick are dropped, and the class value moves from single into double quotes.
        QTest::newRow("span keeps its class alone")
            << "<span class='x y' style='color:red' onclick=\"f()\">t</span>"
            << "<span class=\"x y\">t</span>";
        // The class value here is "><img, and the > inside the quotes does not end the tag.
        // Written out between double quotes it would close the attribute, so its quote and both
        // angle brackets become entities.
        QTest::newRow("class value escaped") << "<span class='\"><img'>t</span>"
                                             << "<span class=\"&quot;&gt;&lt;img\">t</span>";
        // Only the tags go: the text of the link, the blank after it and the text of the div run
        // together as "link d".
        QTest::newRow("other elements go, their text stays")
            << "<a href='javascript:x'>link</a> <div>d</div><img src=x onerror=alert(1)>"
            << "link d";
        // For script and style the content goes as well, including the tag inside the script's
        // string.
        QTest::newRow("script and style with content") << "a<script>alert('<b>')</script>b<STYLE>p{}</style>c"
                                                       << "abc";
        // Without an end tag the script reaches to the end of the input, so only the "a" before it
        // is left.
        QTest::newRow("unclosed script drops the rest") << "a<script>alert(1)"
                                                        << "a";
        // The first comment is cut out with the markup in it, and the second, which never ends,
        // takes the rest along.
        QTest::newRow("comments") << "a<!-- <b>x</b> -->b<!--open"
                                  << "ab";
        QTest::newRow("doctype and processing") << "<!DOCTYPE x>a<?xml v?>b"
                                                << "ab";
        // A "<" followed by a blank, a digit or the end of the text opens no tag, so it is kept as
        // text and escaped.
        QTest::newRow("stray less-than") << "1 < 2 <3 <"
                                         << "1 &lt; 2 &lt;3 &lt;";
        // A name follows the "<", but no ">" comes before the end, so the whole piece is text.
        QTest::newRow("tag never closed") << "a <b c"
                                          << "a &lt;b c";
        // The quote never closes, so the ">" belongs to the value and the tag has no end. The
        // opening is therefore shown as text, quote included.
        QTest::newRow("unclosed quote") << "<span class='x>t"
                                        << "&lt;span class='x&gt;t";
        QTest::newRow("greater-than") << "a > b"
                                      << "a &gt; b";
        // Named, decimal and hexadecimal references pass through as they are; escaping their
        // ampersand again would change the text on every further pass.
        QTest::newRow("entities kept") << "&amp; &lt; &#39; &#x1F600; &nbsp;"
                                       << "&amp; &lt; &#39; &#x1F600; &nbsp;";
        // None of these is a whole reference: "&T" and "&abc" lack the semicolon, "&#;" has no
        // digits and Z is no hexadecimal digit. Each ampersand is escaped on its own.
        QTest::newRow("stray ampersands") << "AT&T & &#; &#xZ; &abc"
                                          << "AT&amp;T &amp; &amp;#; &amp;#xZ; &amp;abc";
        // Elements still open at the end are closed innermost first, so the fragment cannot spill
        // its formatting into the page around it.
        QTest::newRow("unclosed elements closed") << "<b><i>x"
                                                  << "<b><i>x</i></b>";
        QTest::newRow("end tags of nothing open go") << "x</span></p></b>"
                                                     << "x";
        // The end tag of i matches nothing and is dropped, while b stays open until its own end
        // tag.
        QTest::newRow("end tag of an element not open") << "<b>x</i>y</b>"
                                                        << "<b>xy</b>";
        // The end tag of b first closes the i inside it. The later end tag of i then finds nothing
        // open and goes, which leaves y without formatting.
        QTest::newRow("crossed elements") << "<b><i>x</b>y</i>"
                                          << "<b><i>x</i></b>y";
        // The page templates mark their parts and blocks with comments of this form, so a service
        // text must not bring such a mark into a page.
        QTest::newRow("template marks") << "<!--part:word--><!--block:head-->"
                                        << "";
        // The tag ends at the second ">", since the first lies inside the quoted title; the title
        // itself is then dropped.
        QTest::newRow("attribute with greater-than in quotes") << "<b title='a>b'>t</b>"
                                                               << "<b>t</b>";
        QTest::newRow("class on other elements goes") << "<b class='x'>t</b><em CLASS=y>u</em>"
                                                      << "<b>t</b><em>u</em>";
        QTest::newRow("attribute names in capitals, unquoted value") << "<span CLASS=x>t</span>"
                                                                     << "<span class=\"x\">t</span>";
        QTest::newRow("end tags in capitals") << "a<SCRIPT>x</SCRIPT>b<Style>p{}</STYLE>c"
                                              << "abc";
        // A name of 33 letters is no longer taken for an entity even though it ends in a
        // semicolon, so its ampersand is escaped.
        QTest::newRow("entity name too long") << "&" + QString(33, QLatin1Char('a')) + ";"
                                              << "&amp;" + QString(33, QLatin1Char('a')) + ";";
        // A class value is read as the browser reads it, its entities decoded, then escaped.
        QTest::newRow("class value entities read once")
            << "<span class=\"a&amp;b &quot;c&#39; &#x41;&#66; &apos;\">t</span>"
            << "<span class=\"a&amp;b &quot;c&#39; AB &#39;\">t</span>";
        // These stay undecoded in a class value, so their ampersand is escaped instead: nbsp is
        // not among the names decoded there, 0 and the surrogate D800 are no characters, and
        // 99999999 lies beyond the last code point, 1114111.
        QTest::newRow("class value entities not decoded")
            << "<span class=\"x&nbsp;y &#0; &#xD800; &#99999999;\">t</span>"
            << "<span class=\"x&amp;nbsp;y &amp;#0; &amp;#xD800; &amp;#99999999;\">t</span>";
    }

    // Sanitized markup is sanitized already: a second pass changes nothing.
    void sanitizer() {
        QFETCH(QString, markup);
        QFETCH(QString, kept);
        QCOMPARE(HtmlSanitizer::allowListed(markup), kept);
        QCOMPARE(HtmlSanitizer::allowListed(kept), kept);
    }

    // A long run of "<" without any ">" after it stays text.
    void sanitizerOnEndlessMarkup() {
        // The text is 400000 characters long. Looking for a ">" from each of the 200000 "<" to the
        // end would take some 40 billion steps, so the test also guards against a search that
        // starts anew each time.
        const QString markup = QStringLiteral("<a").repeated(200000);
        QCOMPARE(HtmlSanitizer::allowListed(markup), QStringLiteral("&lt;a").repeated(200000));
        // Each <b> of three characters gains an end tag of four, which makes seven per element and
        // 700000 in all; this covers very deep nesting as well.
        QCOMPARE(HtmlSanitizer::allowListed(QStringLiteral("<b>").repeated(100000)).size(), 100000 * 7);
    }

    // ---- the Oxford block renderers

    void stringToInt_data() {
        // The value column holds what the caller's variable must contain after the call; for a
        // text that is no number that is -1, the value the test starts with.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("value");
        QTest::newRow("1.") << "1." << true << 1;
        QTest::newRow("12.") << "12." << true << 12;
        QTest::newRow("lone dot") << "." << false << -1;
        QTest::newRow("letter") << "a." << false << -1;
        // Digits alone are not enough: the closing dot is what makes a cell a number heading.
        QTest::newRow("no dot") << "12" << false << -1;
        QTest::newRow("empty") << "" << false << -1;
        // The digits exceed 2147483647, the largest 32-bit int, so the text is refused rather than
        // wrapped to some other number.
        QTest::newRow("too large") << "99999999999." << false << -1;
    }

    void stringToInt() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(int, value);
        // Starts at -1, so a refused text must leave -1 there and an accepted one has to overwrite
        // it.
        int found = -1;
        QCOMPARE(QueryResultOxford::stringToInt(text, found), isNumber);
        QCOMPARE(found, value);
    }

    void blockRenderers_data() {
        // Each row gives a block type, its cells and the exact HTML expected, blanks included, so
        // a change in a renderer's markup has to be repeated here.
        QTest::addColumn<QString>("type");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("html");
        // The opening of a tooltip as the renderer writes it; a row that uses it has to close it
        // with </span></div></br>.
        const QString tip =
            QStringLiteral("<div class = \"tooltips\" href=\"#tooltips\"><input  class=\"tip\" "
                           "type=\"button\"></input><span class =\"spancontent\">");
        // Opens a paragraph and a span for the line numbered 1; rows that use it end that line
        // with </span></p>.
        const QString numberHead =
            QStringLiteral("<p class = \"normalNumberHead\"><input class = \"scenarioNumber\" "
                           "type=\"button\" value=\"1\"></input><span class = "
                           "\"scenarioNumberBlock\">");
        // The cell "1." becomes the button with value 1, and the next two cells are styled by
        // language: 2 as English and 1 as Chinese. The "/" on the last one closes the line.
        QTest::newRow("number head, English, Chinese")
            << "normal_block" << Cells{cell("1."), cell("run", "l2"), cell("跑", "l1 /")}
            << "<div class = \"normalBlock\">" + numberHead +
                   "<span class = \"scenarioEnglish\">run</span><span class = "
                   "\"scenarioChinese\">跑</span></span></p></div>";
        // The first notice is itself a title and becomes the tooltip's heading, with the next
        // notice as its content. The unflagged cell ends the tooltip and starts an ordinary
        // paragraph.
        QTest::newRow("help title, notice, plain cell")
            << "normal_block" << Cells{cell("[帮助]", "n"), cell("usage", "n"), cell("plain")}
            << "<div class = \"normalBlock\">" + tip +
                   "<p class = \"tipTitle\">[帮助]</p><p class =\"tipContent\">usage</p></span></div></br>"
                   "<p class = \"normalContent\">plain</p></div>";
        // The first notice is not a title, so the renderer supplies the title [注释] itself. The row
        // also shows that a derivative block uses the same wrapper as a normal one.
        QTest::newRow("notice under the note title")
            << "derivative_block" << Cells{cell("other", "n")}
            << "<div class = \"normalBlock\">" + tip +
                   "<p class = \"tipTitle\">[注释]</p><p class "
                   "=\"tipContent\">other</p></span></div></br></div>";
        // The example and the synonym are put into the content paragraph of the open tooltip. Only
        // "after", which has no such flag, closes the tooltip and goes below it.
        QTest::newRow("example and synonym inside an open tooltip")
            << "normal_block"
            << Cells{cell("[注释]", "n"), cell("ex", "e2"), cell("syn", "s1"), cell("after", "/")}
            << "<div class = \"normalBlock\">" + tip +
                   "<p class = \"tipTitle\">[注释]</p><p class =\"tipContent\"><p><ul class = "
                   "\"normalExampleEnglish\" "
                   "type=\"disc\"><li>ex</li></ul></p><input class = \"normalSynonymAntonymIcon\" "
                   "type=\"button\" "
                   "value=\"同义词\"><span class = "
                   "\"scenarioSynonymAntonymContent\">syn</span></p></span></div></br>"
                   "<p class = \"normalContent\">after</p></div>";
        // With no tooltip open, examples and antonyms stand directly in the block; e1 picks the
        // Chinese look and s2 the antonym label.
        QTest::newRow("Chinese example and antonym")
            << "normal_block" << Cells{cell("例", "e1"), cell("ant", "s2")}
            << "<div class = \"normalBlock\"><p class = \"normalExampleChinese\">例</p><input class = "
               "\"normalSynonymAntonymIcon\" type=\"button\" value=\"反义词\"><span class = "
               "\"scenarioSynonymAntonymContent\">ant</span></div>";
        // The cells of a line run together: a cell that wants a blank before the next has its own.
        QTest::newRow("black plain cells, one paragraph per line")
            << "normal_block" << Cells{cell("a", "b"), cell("b", "/"), cell("c")}
            << "<div class = \"normalBlock\"><p class = \"normalContent\"><span class = "
               "\"blackFont\"><b>a</b></span>"
               "b</p><p class = \"normalContent\">c</p></div>";
        // Black wins over the language: "bold" has language 2 but gets the black span, not the
        // English one. No cell carries a line break here, so the end of the block closes the
        // numbered line.
        QTest::newRow("numbered black and other language")
            << "normal_block" << Cells{cell("1."), cell("bold", "b l2"), cell("x", "l3"), cell("y", "l1")}
            << "<div class = \"normalBlock\">" + numberHead +
                   "<span class = \"blackFont\"><b>bold</b></span><span class = "
                   "\"scenarioOther\">x</span><span class "
                   "= \"scenarioChinese\">y</span></span></p></div>";
        // The block type is compared without regard to case.
        QTest::newRow("type in capitals")
            << "NORMAL_BLOCK" << Cells{cell("t")}
            << "<div class = \"normalBlock\"><p class = \"normalContent\">t</p></div>";
        // The result is wholly empty, without even the wrapper div.
        QTest::newRow("word family adds nothing") << "wordfamily_block" << Cells{cell("t")} << "";
        QTest::newRow("unknown type adds nothing") << "other_block" << Cells{cell("t")} << "";
        // Null entries are passed over at both ends of the list and leave no empty paragraph
        // behind.
        QTest::newRow("null cells skipped")
            << "normal_block" << Cells{nullptr, cell("t"), nullptr}
            << "<div class = \"normalBlock\"><p class = \"normalContent\">t</p></div>";
        // The stray </p> has to go as well, or the cell would close the paragraph that the
        // renderer opened around it.
        QTest::newRow("cell markup through the allow-list")
            << "normal_block" << Cells{cell("<img src=x onerror=alert(1)><i>ok</i></p>")}
            << "<div class = \"normalBlock\"><p class = \"normalContent\"><i>ok</i></p></div>";
        // All cells run together in one tooltip: the black, notice and line break flags have no
        // effect here, while allowed markup inside a cell stays.
        QTest::newRow("idiom usage")
            << "idiom_usage_block" << Cells{cell("a", "b"), cell("<b>b</b>", "n /")}
            << "<div class = \"idiomUsageTooltips\" href=\"#tooltips\"><input class=\"scenarioTip\" "
               "type=\"button\"></input><span class =\"spancontent\">a<b>b</b></span></div></br>";
        // Even without cells the wrapper and its heading are written, because the row starts with
        // an idiom count of 0.
        QTest::newRow("idiom without cells")
            << "idiom_block" << Cells{}
            << "<div class =\"idiomBlock\"><div class = \"definition\">习语</div></div>";
        // A list holding nothing but a null cell is treated like an empty one; the heading is the
        // phrasal verbs' own.
        QTest::newRow("phrasal verb without cells")
            << "vphrase_block" << Cells{nullptr}
            << "<div class =\"idiomBlock\"><div class = \"definition\">动词短语</div></div>";
        QTest::newRow("scenario without cells")
            << "scenario_block" << Cells{}
            << "<div class =\"scenarioBlock\"><ul><div class = \"definition\">释义</div></ul></div>";
    }

    void blockRenderers() {
        QFETCH(QString, type);
        QFETCH(Cells, cells);
        QFETCH(QString, html);
        // The counters start at 0 for every row, so the first scenario, idiom or phrasal verb
        // block of a row brings its section heading.
        int scenarios = 0, idioms = 0, vphrases = 0;
        QCOMPARE(QueryResultOxford::blockToHtml(block(type, cells), scenarios, idioms, vphrases), html);
        // A null block renders as an empty string, whatever the counters hold after the call
        // above.
        QCOMPARE(QueryResultOxford::blockToHtml({}, scenarios, idioms, vphrases), QString());
    }

    void scenarioCaptions() {
        // The second cell follows the caption without a number before it, so it is expected in a
        // word class paragraph and not in a numbered line.
        const auto scenario = block(QStringLiteral("scenario_block"), {cell("Leaving"), cell("t", "l2")});
        const QString caption = QStringLiteral("<div class = \"definition\">释义</div>");
        // The counter runs through the calls: 0 gives the heading and the letter A and becomes 1,
        // and 1 then gives the letter B without the heading.
        int count = 0;
        const QString first = QueryResultOxford::scenarioBlockToHtml(scenario, count);
        QCOMPARE(first, QStringLiteral("<div class =\"scenarioBlock\"><ul>") + caption +
                            "<h4 class = \"caption\"><span class = \"captionAlphabet\">A.</span>Leaving</h4>"
                            "<p class = \"scenarioWordClass\">t</p></ul></div>");
        QCOMPARE(count, 1);
        const QString second = QueryResultOxford::scenarioBlockToHtml(scenario, count);
        QVERIFY(!second.contains(caption));
        QVERIFY(second.contains(QLatin1String("captionAlphabet\">B.</span>")));
        // An empty block neither moves the letters nor loses the caption.
        int fresh = 0;
        // A block without cells must leave the counter at 0, so the next real scenario is still
        // the first one, with heading and letter A.
        QueryResultOxford::scenarioBlockToHtml(block(QStringLiteral("scenario_block"), {}), fresh);
        QCOMPARE(fresh, 0);
        // With 26 scenarios already shown the alphabet is used up, so the next one starts again at
        // A with the index 1 behind the letter.
        count = 26;
        QVERIFY(QueryResultOxford::scenarioBlockToHtml(scenario, count)
                    .contains(
                        QLatin1String("captionAlphabet\">A<span class = \"numberIndex\">1</span>.</span>")));
        // Idiom lines and numbers never use the black look.
        int idioms = 0;
        // "head" is the heading and "2." opens a numbered line. "x" is black but comes out in the
        // English look, and its line break closes that line. "p", also black, then follows as
        // plain word class text.
        const QString idiom = QueryResultOxford::idiomBlockToHtml(
            block(QStringLiteral("idiom_block"),
                  {cell("head"), cell("2."), cell("x", "b l2 /"), cell("p", "b")}),
            idioms, true);
        QVERIFY(!idiom.contains(QLatin1String("blackFont")));
        QVERIFY(idiom.contains(QLatin1String("<span class = \"scenarioEnglish\">x</span></span></p>")));
        QVERIFY(idiom.endsWith(QLatin1String("<div class = \"idiomWordClass\">p</div></div></div>")));
        // One block with content raises the count from 0 to 1.
        QCOMPARE(idioms, 1);
    }

    // The ids of the foldable idioms count on over every page of the run.
    void idiomIds() {
        // One block serves both renderers, so the two results can differ only by the function used
        // and by the running id.
        const auto idiom = block(QStringLiteral("idiom_block"), {cell("abandon ship"), cell("to leave")});
        int count = 0;
        const QString first = QueryResultOxford::idiomBlockToHtml(idiom, count, true);
        // A second counter that also starts at 0. The second id still follows the first, so ids do
        // not depend on the counts passed in, and an idiom and a phrasal verb on one page cannot
        // share one.
        int other = 0;
        const QString second = QueryResultOxford::vphraseBlockToHtml(idiom, other);
        // Captures the number of the folded part, which starts hidden with display:none.
        const QRegularExpression id(QStringLiteral("<div id=\"(\\d+)\" style=\"display:none\">"));
        const auto a = id.match(first), b = id.match(second);
        QVERIFY(a.hasMatch() && b.hasMatch());
        // Only the step of one is checked, since earlier tests in the run have already used up ids
        // and the first number is not fixed.
        QCOMPARE(b.captured(1).toInt(), a.captured(1).toInt() + 1);
        // The heading has to pass the same id to its click handler; otherwise a click would open
        // another idiom's text.
        QVERIFY(first.contains(
            QStringLiteral("openShutController(this, '%1')\">abandon ship</h4>").arg(a.captured(1))));
        // The section heading comes from the renderer that is called, although the block's own
        // type says idiom.
        QVERIFY(second.contains(QStringLiteral("动词短语")));
        QVERIFY(first.endsWith(QLatin1String("<div class = \"idiomWordClass\">to leave</div></div></div>")));
    }
    // ---- the English-English tab

    void englishEnglishPage() {
        QueryResultEE tab;
        // A tab that has been given no word yet shows an empty page.
        QVERIFY(tab.webView()->page()->mainFrame()->toPlainText().isEmpty());
        auto model = SampleResults::englishEnglish(QStringLiteral("abandon"));
        auto parts = model->meanings();
        // Because of auto these are copies of the lists, so inserting into them does not reach the
        // model until the setters below put them back.
        auto third = parts.first()->meaningAndExamples();
        // A null meaning and, further down, a null part are mixed in; the ids checked below show
        // that neither takes up a number.
        third.insert(1, nullptr);
        third.append(SampleResults::englishEnglish(QStringLiteral("x"))
                         ->meanings()
                         .first()
                         ->meaningAndExamples()
                         .first());
        parts.first()->setMeaningAndExamples(third);
        parts.insert(1, nullptr);
        model->setMeanings(parts);
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("abandon"), model); }));
        // A single call to setWordAndMeaning has to cause a single rendering.
        QCOMPARE(tab.renderings(), 1);
        MainPageWebView* view = tab.webView();
        // The ids read part first, then meaning, both from 1. The null meaning stands second in
        // the list, yet 1_2 is the meaning after it; the null part likewise leaves 2 to the noun.
        QCOMPARE(ids(view, QStringLiteral("div.ct_example")),
                 (QStringList{"ee_example_1_1", "ee_example_1_2", "ee_example_1_3", "ee_example_2_1"}));
        QCOMPARE(contents(view, QStringLiteral("dt.attribute")), (QStringList{"verb", "noun"}));
        // A definition without examples keeps its own (empty) list; the next one's go to the next.
        QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("#ee_example_1_1 li")).count(), 2);
        // The second meaning has no examples. Its empty list must still exist under its own id, or
        // the headings and lists after it would no longer match.
        QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("#ee_example_1_2 li")).count(), 0);
        QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("#ee_example_1_3 li")).count(), 2);
        QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("#ee_example_2_1 li")).count(), 1);
        const QWebElement folding = frameOf(view)->findFirstElement(QStringLiteral("dd h4"));
        const QWebElement none = frameOf(view)->findAllElements(QStringLiteral("dd h4")).at(1);
        // The class tells what the next click will do: "shut" while the examples are shown, "open"
        // once they are folded away. A heading without examples has "none".
        QCOMPARE(folding.attribute(QStringLiteral("class")), QStringLiteral("ee_mean_switch_shut"));
        QCOMPARE(none.attribute(QStringLiteral("class")), QStringLiteral("none"));
        const QWebElement examples = frameOf(view)->findFirstElement(QStringLiteral("#ee_example_1_1"));
        click(folding);
        // The inline style is read because the page's script folds by setting display on the
        // element itself.
        QCOMPARE(examples.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        QCOMPARE(folding.attribute(QStringLiteral("class")), QStringLiteral("ee_mean_switch_open"));
        // A font-size refresh keeps the folding: the page is not loaded again.
        tab.fontSizeChangedRefresh();
        QCOMPARE(examples.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        click(folding);
        QCOMPARE(examples.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("block"));
        QCOMPARE(folding.attribute(QStringLiteral("class")), QStringLiteral("ee_mean_switch_shut"));
        // A heading with no examples must not turn into a switch when it is clicked.
        click(none);
        QCOMPARE(none.attribute(QStringLiteral("class")), QStringLiteral("none"));
        // Still the one rendering from the start: neither the clicks nor the font size refresh
        // built the page again.
        QCOMPARE(tab.renderings(), 1);

        // No parts: the two fixed buttons alone.
        QVERIFY(loads(view, [&] {
            tab.setWordAndMeaning(QStringLiteral("x"), QSharedPointer<DictionaryModelEE>::create());
        }));
        QVERIFY(frameOf(view)->findFirstElement(QStringLiteral("dl")).isNull());
        // The template's block marks must be gone from the page even when no block was filled.
        QVERIFY(!frameOf(view)->toHtml().contains(QLatin1String("<!--block:")));
        QVERIFY(!frameOf(view)->findFirstElement(QStringLiteral(".back-home")).isNull());
    }

    // ---- the Collins tab

    void collinsPage() {
        QueryResultCollins tab;
        QVERIFY(loads(tab.webView(), [&] {
            tab.setWordAndMeaning(QStringLiteral("abandon"),
                                  SampleResults::collins(QStringLiteral("abandon")));
        }));
        MainPageWebView* view = tab.webView();
        // The template's byte-order mark keeps the page in standards mode.
        QCOMPARE(js(view, QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
        // Letters mark the items of a page in order, starting at A.
        QCOMPARE(contents(view, QStringLiteral(".main_attribute_index")), (QStringList{"A", "B"}));
        // Sense numbers start anew with each item: the first has two senses and the second has
        // one.
        QCOMPARE(contents(view, QStringLiteral("span.num")), (QStringList{"①", "②", "①"}));
        // Speaker ids count over the whole page from 0 and do not restart per item, since the
        // click handling finds a button by its id.
        QCOMPARE(ids(view, QStringLiteral(".prons_button")),
                 (QStringList{"sentenceBtn0", "sentenceBtn1", "sentenceBtn2", "sentenceBtn3"}));
        QCOMPARE(contents(view, QStringLiteral("span.st")).first(), QStringLiteral("(VERB)"));
        QVERIFY(!frameOf(view)->toHtml().contains(QLatin1String("<!--block:")));
        QVERIFY(!frameOf(view)->toHtml().contains(QLatin1String("<!--part:")));
        // The looked-up word is marked in the sample's sentences, four times on the page.
        QCOMPARE(contents(view, QStringLiteral(".high_light_word")).size(), 4);
        // The first entry has the phrase and the second has the caption; each must stay inside its
        // own entry.
        QCOMPARE(frameOf(view)
                     ->findAllElements(QStringLiteral(".part_main"))
                     .at(0)
                     .findAll(QStringLiteral("span.phrase"))
                     .count(),
                 1);
        QCOMPARE(frameOf(view)
                     ->findAllElements(QStringLiteral(".part_main"))
                     .at(1)
                     .findAll(QStringLiteral("div.caption"))
                     .count(),
                 1);
    }

    void collinsNumbering() {
        // The model mixes usable and unusable pieces: a sense with neither definition nor part of
        // speech, null senses, a null example, a null item and an item without a name. The checks
        // below tell which of them still take a number or a letter.
        const auto model = collins(
            {item(QStringLiteral("first"),
                  {sense(QStringLiteral("one"), {example(QStringLiteral("a")), example(QStringLiteral("b"))}),
                   sense(QString(), {example(QStringLiteral("hidden"))}, QString()), nullptr,
                   sense(QStringLiteral("two"),
                         {example(QStringLiteral("c")), nullptr, example(QStringLiteral("d"))})},
                  {"p1", "p2", "p3"}),
             nullptr, item(QString(), {sense(QStringLiteral("no heading"))}),
             item(QStringLiteral("fourth"),
                  {sense(QStringLiteral("three"), {example(QStringLiteral("e"))})})});
        QueryResultCollins tab;
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("zzz"), model); }));
        MainPageWebView* view = tab.webView();
        // The entry without an item, and the null one, leave their letters out.
        QCOMPARE(contents(view, QStringLiteral(".main_attribute_index")), (QStringList{"A", "D"}));
        // The first item counts 1 and 2 without a gap, since the empty and the null sense take no
        // number. The item without a name still shows its sense, which gives the third entry here,
        // and the last item starts at 1 again.
        QCOMPARE(contents(view, QStringLiteral("span.num")), (QStringList{"①", "②", "①", "①"}));
        // Five buttons stand for the examples a, b, c, d and e; the null example and the one in
        // the dropped sense use up no id.
        QCOMPARE(
            ids(view, QStringLiteral(".prons_button")),
            (QStringList{"sentenceBtn0", "sentenceBtn1", "sentenceBtn2", "sentenceBtn3", "sentenceBtn4"}));
        // A sense with neither definition nor part of speech is left out together with its
        // examples.
        QVERIFY(!frameOf(view)->toPlainText().contains(QLatin1String("hidden")));
        const QWebElementCollection entries = frameOf(view)->findAllElements(QStringLiteral(".part_main"));
        // The unnamed item keeps its entry and only loses its letter, while the null item leaves
        // nothing, so three of the four remain.
        QCOMPARE(entries.count(), 3);
        QCOMPARE(entries.at(0).findAll(QStringLiteral("span.phrase")).count(), 3);
        // Three phrases share one caption, and an item without phrases, checked next, has none.
        QCOMPARE(entries.at(0).findAll(QStringLiteral(".collins_content > div.caption")).count(), 1);
        QCOMPARE(entries.at(2).findAll(QStringLiteral(".collins_content > div.caption")).count(), 0);

        // Past the twentieth sense the numbers go on as plain numbers.
        DictionarySubModelCollins::Entries many;
        // Gives senses 0 to 21, two more than the circled numbers reach.
        for (int i = 0; i < 22; ++i)
            many.append(sense(QString::number(i)));
        // The same tab is filled a second time, so the new page must have replaced the old one
        // before the numbers are read.
        QVERIFY(
            loads(view, [&] { tab.setWordAndMeaning(QStringLiteral("zzz"), collins({item("x", many)})); }));
        const QStringList numbers = contents(view, QStringLiteral("span.num"));
        QCOMPARE(numbers.size(), 22);
        // Index 19 is the twentieth sense, the last with a circled number; index 20 is the first
        // written as digits and a dot.
        QCOMPARE(numbers.at(19), QStringLiteral("⑳"));
        QCOMPARE(numbers.at(20), QStringLiteral("21."));
    }

    void collinsHighlighting_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("html");
        // The span put around a hit; the word passed to arg is already in its escaped form.
        const QString mark = QStringLiteral("<span class = \"high_light_word\">%1</span>");
        // The search minds the case: "Run" at the start stays as it is and only "run" is marked.
        QTest::newRow("Run and run") << "run"
                                     << "Run, he said, and run."
                                     << "Run, he said, and " + mark.arg("run") + ".";
        // A hit may be part of a longer word, so only the two letters inside "going" are marked.
        QTest::newRow("go in going") << "go"
                                     << "We are going."
                                     << "We are " + mark.arg("go") + "ing.";
        // An empty word would match at every position, so it has to mark nothing.
        QTest::newRow("empty word") << ""
                                    << "abc"
                                    << "abc";
        // The ampersand turns into &amp;, whose letters must not be hit. A mark inside it would
        // break the entity apart on the page.
        QTest::newRow("not inside an entity") << "amp"
                                              << "R&D amp"
                                              << "R&amp;D " + mark.arg("amp");
        // The word holds an ampersand that is escaped in the output, and still the whole of it has
        // to be found and wrapped as one.
        QTest::newRow("ampersand in word") << "AT&T"
                                           << "< AT&T >"
                                           << "&lt; " + mark.arg("AT&amp;T") + " &gt;";
        QTest::newRow("quote in word") << "o'clock"
                                       << "six o'clock"
                                       << "six " + mark.arg("o'clock");
        // The mark goes inside the bold element, so the tags stay properly nested.
        QTest::newRow("inside markup") << "run"
                                       << "<b>run</b> home"
                                       << "<b>" + mark.arg("run") + "</b> home";
        // The searched letter occurs only as a tag name, and a hit there would destroy the tag.
        QTest::newRow("tags are not searched") << "b"
                                               << "<b>x</b>"
                                               << "<b>x</b>";
        // The word looks like a tag, while the sentence has it as real markup and not as text, so
        // nothing matches.
        QTest::newRow("markup word") << "<b>"
                                     << "<b>x</b>"
                                     << "<b>x</b>";
        // The image goes with its attributes before the search, so the "run" in its handler is
        // neither kept nor marked.
        QTest::newRow("hostile markup goes") << "run"
                                             << "<img src=x onerror=run()>run" << mark.arg("run");
        // Only the semicolon of the text is marked; the one that ends &amp; belongs to the entity.
        QTest::newRow("semicolon word") << ";"
                                        << "a;&"
                                        << "a" + mark.arg(";") + "&amp;";
    }

    void collinsHighlighting() {
        QFETCH(QString, word);
        QFETCH(QString, sentence);
        QFETCH(QString, html);
        // The function needs no tab or page, so these rows compare its string alone.
        QCOMPARE(QueryResultCollins::highlighted(sentence, word), html);
    }

    void collinsHighlightsInThePage() {
        QueryResultCollins tab;
        // The sentence has the word once in each case, so one mark is expected and the capitalized
        // one stays bare.
        const auto model =
            collins({item(QStringLiteral("run"),
                          {sense(QStringLiteral("d"), {example(QStringLiteral("Run, and run on."))})})});
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("run"), model); }));
        const QWebElementCollection marks =
            frameOf(tab.webView())->findAllElements(QStringLiteral("#en_sentence .high_light_word"));
        QCOMPARE(marks.count(), 1);
        QCOMPARE(marks.at(0).toPlainText(), QStringLiteral("run"));
        // The marks must leave the readable text as it was, with no blank added or lost around
        // them.
        QCOMPARE(contents(tab.webView(), QStringLiteral("#en_sentence")).first(),
                 QStringLiteral("Run, and run on."));
    }

    void collinsSpeakers() {
        QueryResultCollins tab;
        tab.resize(700, 500);
        tab.show();
        // Addresses on the local server, so a fetched sound shows up in its hit count.
        const QString first = m_server->url(QStringLiteral("/voice/longcollins1.mp3"));
        const QString second = m_server->url(QStringLiteral("/voice/longcollins2.mp3"));
        // Buttons 0 and 1 get web addresses and button 2 a script address, which has to be
        // refused.
        const auto model = collins(
            {item(QStringLiteral("run"),
                  {sense(QStringLiteral("d"),
                         {example(QStringLiteral("one"), first), example(QStringLiteral("two"), second),
                          example(QStringLiteral("three"), QStringLiteral("javascript:alert(1)"))})})});
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("run"), model); }));
        MainPageWebView* view = tab.webView();
        const QWebElement button = frameOf(view)->findFirstElement(QStringLiteral("#sentenceBtn0"));
        click(button);
        // The request leaves only while the event loop runs, so the count is polled until it
        // reaches 1 or the bound passes.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/longcollins1.mp3")), 1, kWaitMs);
        QCOMPARE(view->playAudioName(), QStringLiteral("sentenceBtn0"));
        // Puts the playing picture on the button that playAudioName names, which the next line
        // reads from its inline style.
        view->setPlayStyleSheet(true);
        QVERIFY(button.attribute(QStringLiteral("style")).contains(QLatin1String("pronounce_play.gif")));
        // Hovering the playing speaker leaves it alone; a second click stops it.
        tab.sentenceButtonHovered(first, QStringLiteral("sentenceBtn0"));
        QVERIFY(view->isPlayingAudio());
        click(button);
        QVERIFY(!view->isPlayingAudio());
        // Stopping has to take the picture off again, which leaves the button without an inline
        // style.
        QCOMPARE(button.attribute(QStringLiteral("style")), QString());
        // Hovering another plays it after the bridge's delay.
        frameOf(view)
            ->findFirstElement(QStringLiteral("#sentenceBtn1"))
            .evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        // Hovering has a delay before it plays, so the request is waited for in the same way as
        // after a click.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/longcollins2.mp3")), 1, kWaitMs);
        QCOMPARE(view->playAudioName(), QStringLiteral("sentenceBtn1"));
        // Only web addresses are played.
        click(frameOf(view)->findFirstElement(QStringLiteral("#sentenceBtn2")));
        // The name still points to the speaker played before, so the refused address never became
        // the current sound.
        QCOMPARE(view->playAudioName(), QStringLiteral("sentenceBtn1"));
        AudioPlayer::getSharedPlayer()->setCurrentPlayControl(view);
    }

    // ---- hostile texts

    void hostileTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("asMarkup");
        // The first text of a pair goes in and also names the row; the second is what must be
        // readable where markup is allowed. Both are decoded as UTF-8, which the line separator
        // U+2028 needs.
        for (const auto& row : kHostileTexts)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }

    // The English-English and Collins tabs show service texts as allow-listed markup; sound
    // addresses and the Oxford head stay plain. Nothing but inline formatting is made.
    void hostileTexts() {
        QFETCH(QString, value);
        QFETCH(QString, asMarkup);
        // The number of bold elements to expect in each slot: 1 for the text with <b>bold</b> and
        // 0 for the others.
        const int bold = value.count(QLatin1String("<b>"));
        {
            auto model = SampleResults::englishEnglish(QStringLiteral("w"));
            // part and meaning are shared pointers to the model's own objects, so the setters
            // below change the model without anything being put back.
            auto part = model->meanings().first();
            auto meaning = part->meaningAndExamples().first();
            part->setAttribute(value);
            meaning->setMeaning(value);
            meaning->setSentences({value});
            QueryResultEE tab;
            QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(value, model); }));
            for (const char* selector : kEnglishEnglishMarkup) {
                // The value is given as attribute, meaning and sentence, so the first match of
                // each selector must read as the cleaned text.
                QCOMPARE(contents(tab.webView(), QLatin1String(selector)).first(), asMarkup);
                QCOMPARE(frameOf(tab.webView())
                             ->findFirstElement(QLatin1String(selector))
                             .findAll(QStringLiteral("b"))
                             .count(),
                         bold);
            }
            QVERIFY(frameOf(tab.webView())->findFirstElement(QStringLiteral("img")).isNull());
        }
        {
            // The second argument makes the same value the sound address, which the click further
            // down brings back.
            auto ex = example(value, value);
            ex->setTran(value);
            auto s = sense(value, {ex}, value);
            s->setTran(value);
            auto entry = item(value, {s}, {value});
            entry->setTran(value);
            QueryResultCollins tab;
            QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(value, collins({entry})); }));
            MainPageWebView* view = tab.webView();
            for (const char* selector : kCollinsMarkup) {
                // value(0) gives an empty string when the selector finds nothing, whereas first()
                // needs a match. Several rows expect an empty text, and for those a missing
                // element is accepted too.
                QCOMPARE(contents(view, QLatin1String(selector)).value(0), asMarkup);
                QCOMPARE(frameOf(view)
                             ->findFirstElement(QLatin1String(selector))
                             .findAll(QStringLiteral("b"))
                             .count(),
                         bold);
            }
            // The parentheses come from the page, so they stay even when the text between them is
            // cleaned away.
            QCOMPARE(contents(view, QStringLiteral("span.st")).first(), "(" + asMarkup + ")");
            QVERIFY(frameOf(view)->findFirstElement(QStringLiteral("img")).isNull());
            // The sound URL reaches the bridge as it was, and is not played.
            QSignalSpy clicked(tab.bridge(), &JavascriptBridgeBaseInfo::sentenceButton_clicked);
            click(frameOf(view)->findFirstElement(QStringLiteral("#sentenceBtn0")));
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.first().first().toString(), value);
            // None of the texts is a web address, so the click must not have started a sound.
            QCOMPARE(view->playAudioName(), QString());
        }
        {
            auto part = oxfordPart(value, {value, value}, {group(value)});
            // Replaces the pronunciation that the fixture sets itself. The part has a summary
            // because value is not null.
            part->summary()->setPronounciation(value);
            QueryResultOxford tab;
            QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(value, oxford({part})); }));
            MainPageWebView* view = tab.webView();
            // Compared with value and not with asMarkup: the Oxford head shows the text letter by
            // letter, so <b> is read as characters and makes nothing bold.
            QCOMPARE(contents(view, QStringLiteral("#divWord")).first(), value);
            QCOMPARE(contents(view, QStringLiteral("#divPronounciation")).first(), value);
            QCOMPARE(frameOf(view)
                         ->findFirstElement(QStringLiteral("#pronounciation_div_0_attr_btn_1"))
                         .attribute(QStringLiteral("value")),
                     value);
            QVERIFY(frameOf(view)->findFirstElement(QStringLiteral("img")).isNull());
        }
    }

    // The rows come from the shared support code and have to fill the four columns fetched below:
    // value, shown, elements and count.
    void serviceMarkup_data() { ServiceMarkup::addRows(); }

    // The English-English and Collins tabs show a service text's allowed markup as elements,
    // which carry no attribute but a class, and leave out the rest.
    void serviceMarkup() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, elements);
        QFETCH(int, count);
        // Matches elements that load or run something, and any element with a click or hover
        // handler.
        const QString active = QStringLiteral("script, a, iframe, img, [onclick], [onmouseover]");
        // Compares a page holding the text under test with a twin holding "x". What the template
        // brings itself is on both and cancels out, so only what the text added is counted. A
        // check that fails leaves just this lambda, yet the test is still recorded as failed.
        const auto check = [&](MainPageWebView* view, MainPageWebView* plain, const char* const* selectors,
                               int size) {
            for (int i = 0; i < size; ++i) {
                QWebElement slot = frameOf(view)->findFirstElement(QLatin1String(selectors[i]));
                const QWebElement plainSlot = frameOf(plain)->findFirstElement(QLatin1String(selectors[i]));
                // Only the end of the slot is compared, which leaves room for text that stands
                // ahead of the service text in the same element.
                QVERIFY2(
                    slot.evaluateJavaScript(QStringLiteral("this.textContent")).toString().endsWith(shown),
                    selectors[i]);
                QVERIFY2(ServiceMarkup::onlyClasses(slot), selectors[i]);
                // Beyond what the template puts there itself.
                QVERIFY2(slot.findAll(elements).count() - plainSlot.findAll(elements).count() == count,
                         selectors[i]);
            }
            // Nothing that acts, anywhere, beyond the template's own.
            QCOMPARE(frameOf(view)->findAllElements(active).count(),
                     frameOf(plain)->findAllElements(active).count());
        };
        // Puts the text into the first part and its first meaning, which are the places that
        // findFirstElement reaches in the check.
        const auto englishEnglish = [](const QString& text) {
            auto model = SampleResults::englishEnglish(QStringLiteral("w"));
            auto part = model->meanings().first();
            part->setAttribute(text);
            part->meaningAndExamples().first()->setMeaning(text);
            part->meaningAndExamples().first()->setSentences({text});
            return model;
        };
        // Both tabs have to stay alive until the check is done, since it reads their pages side by
        // side.
        QueryResultEE ee;
        QueryResultEE plainEe;
        QVERIFY(
            loads(ee.webView(), [&] { ee.setWordAndMeaning(QStringLiteral("w"), englishEnglish(value)); }));
        QVERIFY(loads(plainEe.webView(), [&] {
            plainEe.setWordAndMeaning(QStringLiteral("w"), englishEnglish(QStringLiteral("x")));
        }));
        // An array passed as a pointer loses its length, so the size goes along as its own
        // argument.
        check(ee.webView(), plainEe.webView(), kEnglishEnglishMarkup, int(std::size(kEnglishEnglishMarkup)));

        // Fills every text of one item, its sense, its example and its phrase, and the sound
        // address too, so each Collins selector finds the value in its first match.
        const auto collinsOf = [](const QString& text) {
            auto ex = example(text, text);
            ex->setTran(text);
            auto s = sense(text, {ex}, text);
            s->setTran(text);
            auto entry = item(text, {s}, {text});
            entry->setTran(text);
            return collins({entry});
        };
        QueryResultCollins collinsTab;
        QueryResultCollins plainCollins;
        // A highlighted word would add a span of its own and upset the element count, so the word
        // looked up is "zzz" and not the text itself.
        QVERIFY(loads(collinsTab.webView(),
                      [&] { collinsTab.setWordAndMeaning(QStringLiteral("zzz"), collinsOf(value)); }));
        QVERIFY(loads(plainCollins.webView(), [&] {
            plainCollins.setWordAndMeaning(QStringLiteral("zzz"), collinsOf(QStringLiteral("x")));
        }));
        // The first page carries the value and the second the plain "x"; swapped, the difference
        // in the count would turn negative.
        check(collinsTab.webView(), plainCollins.webView(), kCollinsMarkup, int(std::size(kCollinsMarkup)));
    }
};

// The test class is declared in this .cpp file, so the moc output has to be included below it;
// without that its meta-object would be missing at link time.
LEXORIN_TEST_MAIN(TestTabs)
#include "tst_tabs.moc"
