#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/HtmlEscape.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultPage.h"
#include "result/ResultWebPage.h"
#include "result/TabWidgetMovable.h"
#include "result/TemplateEngine.h"
#include "tests/result/HostileTexts.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/DownloadMarker.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/SectionModels.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/soundwriter/SoundWriter.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QUrlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <SDL_mixer.h>
#include <functional>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

// The separator examTags expects between two tags. It is compared with the page's inner markup and
// not with its text, so the style attribute has to match the page's character for character.
const QString kGreyBar = QStringLiteral("<span style=\"font-family: Arial;color:#959595\">|</span>");

// Looks a label up by its resource key, so expected titles follow the resource instead of
// repeating its wording. The local variable of the same name in fixedLineWidths hides this
// function there.
QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

// Writes the content as UTF-8 and returns the path. The counter lives as long as the program, so
// each call gets a folder name of its own (template1, template2 and so on) and no case writes over
// the file of another.
QString writeTemplate(const QString& content) {
    static int count = 0;
    const QString path = TestEnvironment::makeFolder(QStringLiteral("template%1").arg(++count)) +
                         QStringLiteral("/t.template");
    // A local object: it is closed, and with that flushed, when the function returns, which is
    // before the caller's engine opens the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
    return path;
}

// "+a" appends block a, "-a" closes it, "=key=value" fills a slot.
QString apply(TemplateEngine& engine, const QStringList& operations) {
    // Runs the operations in list order on one engine, so a later one works on the text the
    // earlier ones left. The order within a row is therefore part of what the row tests.
    for (const QString& operation : operations) {
        // Drops the one-character mark and nothing else. A blank after it stays part of the name,
        // which the row with the operation "+ a" relies on.
        const QString argument = operation.mid(1);
        if (operation.startsWith(QLatin1Char('+'))) {
            engine.appendBlock(argument);
        } else if (operation.startsWith(QLatin1Char('-'))) {
            engine.cleanBlockInserationMark(argument);
        } else {
            // The first equals sign after the mark ends the key, so a value may hold further ones.
            // For "=a=v" the argument is "a=v", the key "a" and the value "v". Whatever starts
            // with neither plus nor minus lands here.
            const int equals = argument.indexOf(QLatin1Char('='));
            engine.replace(argument.left(equals), argument.mid(equals + 1));
        }
    }
    return engine.result();
}

// Runs the action and waits until the view reports a finished load; false means the bound ran out.
// The success flag of the signal is not looked at, so a load that ended with an error counts as
// finished too.
bool loads(QWebView* view, const std::function<void()>& action) {
    // Attached before the action runs: a load that finishes inside the action would otherwise go
    // unseen, and the wait would last its full bound and fail.
    QSignalSpy loaded(view, &QWebView::loadFinished);
    action();
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kWaitMs);
}

// The innermost level of a word's model: a label such as "n." with its meanings. Parts go into a
// symbol through symbolWith, and symbols go into the base information through setSymbols.
QSharedPointer<DictionarySubModelPart> part(const QString& label, const QVector<QString>& meanings) {
    auto part = QSharedPointer<DictionarySubModelPart>::create();
    part->setWordAttribute(label);
    part->setMeanings(meanings);
    return part;
}

// Wraps the parts in a symbol without any transcription or sound. Callers that need those set them
// on the returned object, as everySlot does.
QSharedPointer<DictionarySubModelSymbol>
symbolWith(const QVector<QSharedPointer<DictionarySubModelPart>>& parts) {
    auto symbol = QSharedPointer<DictionarySubModelSymbol>::create();
    symbol->setParts(parts);
    return symbol;
}

// A base information with every text slot of the block holding `value`.
QSharedPointer<DictionaryModelBaseInfo> everySlot(const QString& word, const QString& value, bool chinese) {
    auto model = SampleResults::baseInfo(word);
    // For a Chinese word the value follows a note in square brackets, because the page splits such
    // a meaning into the note and a link. The hostile text then stands inside the link's click
    // handler as well as in its text.
    auto symbol = symbolWith({part(value, {chinese ? QStringLiteral("[计]") + value : value})});
    symbol->setPronounciationEn(value);
    // The address is there so that the row draws a speaker; the case using this block clicks none,
    // so nothing is fetched from it.
    symbol->setPronounciationEnUrl(QStringLiteral("http://127.0.0.1:9/en.mp3"));
    symbol->setPronounciationAm(value);
    symbol->setPronounciationCh(value);
    symbol->setPronounciationChUrl(QStringLiteral("http://127.0.0.1:9/ch.mp3"));
    model->setSymbols({symbol});
    model->setPlural({value});
    // An offered word has three text slots of its own, its name, its label and its meanings, and
    // all three get the value.
    auto offered = QSharedPointer<DictionarySubModelErrWord>::create();
    offered->setWordName(value);
    offered->setWordAttribute(value);
    offered->setMeanings({value});
    model->setErrWords({offered});
    return model;
}

// The records oldest first: the word shown last is found with last(), as hostileTexts and
// historyRecords expect.
QList<QueryHistoryItem> history() {
    return QueryHistoryDatabase::getSharedDatabase()->loadQueryHistory();
}

} // namespace

// Qt Test runs the private slots below as cases in the order they are declared, apart from
// initTestCase, init, cleanup and those ending in _data, which it calls around them. Helpers
// belong in the first private section, since a helper declared as a slot could be run as a case.
class TestResult : public QObject {
    Q_OBJECT
private:
    // Set once in initTestCase and used by the cases to build sound addresses and count requests.
    // Nothing in this class deletes it.
    StandInServer* m_server = nullptr;
    BrowserCatcher m_browser;
    // Exists from init to cleanup, so each case has its own. Code that runs outside that span must
    // not call scriptMessages, which uses the pointer unchecked.
    QScopedPointer<MessageLog> m_log;

    static QWebFrame* frameOf(QueryResultBaseInfo& page) { return page.webView()->page()->mainFrame(); }
    static QVariant js(QueryResultBaseInfo& page, const QString& script) {
        return frameOf(page)->evaluateJavaScript(script);
    }
    // Reads the text as the document holds it, with entities decoded and tags left out. Markup
    // that was escaped properly therefore comes back literally, while markup that became elements
    // goes missing from the text. The element is a handle taken by value, since running a script
    // on it is not a const operation.
    static QString content(QWebElement element) {
        return element.evaluateJavaScript(QStringLiteral("this.textContent")).toString();
    }
    // The click handler runs inside this call, so a spy on the bridge can be counted on the next
    // line without waiting.
    static void click(QWebElement element) { element.evaluateJavaScript(QStringLiteral("this.click()")); }
    static int elementCount(QueryResultBaseInfo& page) {
        // Line breaks come and go with the lengths of texts; other elements must not.
        return js(page, QStringLiteral("document.querySelectorAll('*:not(br)').length")).toInt();
    }
    // One string per match in document order, so comparing the whole list checks number, order and
    // text at once. No match gives an empty list.
    static QStringList contents(QueryResultBaseInfo& page, const QString& selector) {
        QStringList found;
        for (const QWebElement& element : frameOf(page)->findAllElements(selector))
            found.append(content(element));
        return found;
    }
    // Shows a result and waits for its document. Elements and counts must be read after it
    // returns; a handle taken before a second render belongs to the earlier document and has to be
    // looked up again.
    static bool render(QueryResultBaseInfo& page, const QString& word, const DictionaryVector& dictionaries) {
        return loads(page.webView(), [&] { page.setWordAndMeaning(word, dictionaries); });
    }
    // Keeps the messages that contain the prefix of the result page's script reports, so other
    // output written during a case does not fail it.
    QStringList scriptMessages() const {
        return m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
    }

private slots:
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        StandInFixture::newCase();
        // Several cases compare the whole history or its exact size, so records left by an earlier
        // case would break them.
        QVERIFY(QueryHistoryDatabase::getSharedDatabase()->deleteALLHistory());
        // A fresh log means that a script error of an earlier case cannot fail this one.
        m_log.reset(new MessageLog);
        m_browser.urls.clear();
    }

    // Every page of every test runs without a script error.
    void cleanup() {
        // The messages are copied out before the log is let go. QVERIFY2 leaves the function when
        // it fails, so releasing the log first makes sure that it is gone in that case too.
        const QStringList messages = scriptMessages();
        m_log.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        // A sound still playing would otherwise run on into the next case.
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    // ---- template engine

    void templates_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QString>("expected");
        // Block b is nested in block a. The engine takes the blocks out of the text and leaves a
        // mark in their place: an append puts a copy of the block before its mark, and closing the
        // block removes the mark. The rows below show the marks still open at the end as part of
        // the expected text.
        const QString ab =
            QStringLiteral("<!--block a begin-->X<!--block b begin-->Y<!--block b end-->Z<!--block a end-->");
        QTest::newRow("no block") << "plain <!--part:x--> text" << QStringList()
                                  << "plain <!--part:x--> text";
        QTest::newRow("root is the mark of a") << ab << QStringList() << "<!--block:a-->";
        // Writing [a] and [b] for the marks, the steps give X[b]Z[a], then XY[b]Z[a], XYZ[a],
        // XYZX[b]Z[a], XYZXZ[a] and at last XYZXZ. The first b has to be closed before the second
        // a is appended, or the next b would go into both copies.
        QTest::newRow("XYZXZ") << ab << QStringList{"+a", "+b", "-b", "+a", "-b", "-a"} << "XYZXZ";
        // Each copy of a brings its own mark for b. With two of them open, a single append of b
        // fills both.
        QTest::newRow("b into both copies of a")
            << ab << QStringList{"+a", "+a", "+b"} << "XY<!--block:b-->ZXY<!--block:b-->Z<!--block:a-->";
        // A value fills the slots that are in the text at that moment. The next append brings a
        // new empty slot, so filling right after each append gives 1, then 12, then 123.
        QTest::newRow("three copies in order")
            << "<!--block c begin--><!--part:n--><!--block c end-->"
            << QStringList{"+c", "=n=1", "+c", "=n=2", "+c", "=n=3"} << "123<!--block:c-->";
        // The name root brings back the text as it was right after loading. Its case does not
        // matter, as this row and the next show, whereas templateBlockNames shows that an ordinary
        // block name must match exactly when appended.
        QTest::newRow("ROOT resets") << ab << QStringList{"+a", "+ROOT"} << "<!--block:a-->";
        QTest::newRow("Root resets") << ab << QStringList{"+a", "=x=1", "+Root"} << "<!--block:a-->";
        // The slot outside the block and the ones in both copies are filled by one call, whether
        // the slot is written in capitals or not.
        QTest::newRow("slot in any case, every unfilled one")
            << "<!--PART:WORD--> <!--block c begin-->[<!--part:word-->]<!--block c end-->"
            << QStringList{"+c", "+c", "=word=v"} << "v [v][v]<!--block:c-->";
        // An inserted value is not shielded from later calls. After the first fill the text holds
        // the slot b twice, and the second fill replaces both. Untrusted text that looks like a
        // slot must therefore be escaped before it is passed in.
        QTest::newRow("value with a later slot")
            << "<!--part:a--> <!--part:b-->" << QStringList{"=a=<!--part:b-->", "=b=x"} << "x x";
        QTest::newRow("filled slots stay filled")
            << "<!--block c begin-->(<!--part:v-->)<!--block c end-->"
            << QStringList{"+c", "=v=1", "+c", "=v=2"} << "(1)(2)<!--block:c-->";
        // Closing removes the one place where copies could go, so the append that follows adds
        // nothing and the result is empty.
        QTest::newRow("closed before use") << ab << QStringList{"-a", "+a"} << "";
        // Of the two blanks, the first separates the name from the keyword and the second belongs
        // to the name. The block is called blank-a, so appending plain a changes nothing.
        QTest::newRow("blank name is kept")
            << "<!--block  a begin-->Q<!--block  a end-->" << QStringList{"+a"} << "<!--block: a-->";
        QTest::newRow("blank name by its own name")
            << "<!--block  a begin-->Q<!--block  a end-->" << QStringList{"+ a"} << "Q<!--block: a-->";
        // Whitespace inside the block travels with each copy, and the whitespace around it stays
        // where it was. The copy goes before the mark, which is why the last line break follows
        // the mark.
        QTest::newRow("whitespace kept") << "  <!--block a begin-->\n X \n<!--block a end-->\n"
                                         << QStringList{"+a"} << "  \n X \n<!--block:a-->\n";
        // The begin mark is recognised in its exact case only, so this template has no block and
        // both marks stay as plain text. The next row shows that an end mark may differ in case
        // once its begin mark was found.
        QTest::newRow("marks in other case") << "<!--BLOCK a BEGIN-->x<!--Block a End-->" << QStringList{"+a"}
                                             << "<!--BLOCK a BEGIN-->x<!--Block a End-->";
        QTest::newRow("end in other case")
            << "<!--block a begin-->x<!--BLOCK A END-->" << QStringList{"+a", "+a"} << "xx<!--block:a-->";
        QTest::newRow("line ends") << "a\r\nb" << QStringList() << "a\nb";
        // The length is given because the conversion would otherwise stop at the NUL itself, and
        // the file would never hold the characters after it.
        QTest::newRow("text stops at NUL") << QString::fromUtf8("ab\0cd", 5) << QStringList() << "ab";
        // A begin mark without its end opens no block. The text is kept as it is and the append
        // has no effect; the next row shows the same for an end that stands before its begin.
        QTest::newRow("begin without end")
            << "A<!--block a begin-->B" << QStringList{"+a"} << "A<!--block a begin-->B";
        QTest::newRow("end before begin") << "<!--block a end-->A<!--block a begin-->" << QStringList{"+a"}
                                          << "<!--block a end-->A<!--block a begin-->";
        // The two blanks leave nothing between the keywords, and an empty name makes no block, so
        // even an append with an empty name leaves the text alone.
        QTest::newRow("empty name") << "<!--block  begin-->x<!--block  end-->" << QStringList{"+"}
                                    << "<!--block  begin-->x<!--block  end-->";
        // The first begin mark pairs with the nearest end mark, not with the matching outer one.
        // The block's body is therefore 1, a begin mark as text, and 2, while 3 and the outer end
        // mark stay outside as text.
        QTest::newRow("block inside its namesake")
            << "<!--block a begin-->1<!--block a begin-->2<!--block a end-->3<!--block a end-->"
            << QStringList{"+a"} << "1<!--block a begin-->2<!--block:a-->3<!--block a end-->";
    }

    void templates() {
        QFETCH(QString, content);
        QFETCH(QStringList, operations);
        QFETCH(QString, expected);
        TemplateEngine engine;
        QVERIFY(engine.initWithTemplateFile(writeTemplate(content)));
        QCOMPARE(apply(engine, operations), expected);
    }

    // Checks the return values, which apply ignores. Appending compares names with their case, and
    // closing does not.
    void templateBlockNames() {
        TemplateEngine engine;
        QVERIFY(engine.initWithTemplateFile(writeTemplate(
            QStringLiteral("<!--block suggestionGroup begin-->s<!--block suggestionGroup end-->"))));
        QVERIFY(!engine.appendBlock(QStringLiteral("SuggestionGroup")));
        QVERIFY(!engine.appendBlock(QStringLiteral("other")));
        // Both refused appends left the text untouched, with the mark still waiting for copies.
        QCOMPARE(engine.result(), QStringLiteral("<!--block:suggestionGroup-->"));
        QVERIFY(engine.appendBlock(QStringLiteral("suggestionGroup")));
        // Closing works here although the case differs. The append after it still returns true,
        // because the block is known, but it has no mark to go to; the result therefore stays a
        // single s. A true return does not prove that text was added.
        engine.cleanBlockInserationMark(QStringLiteral("SUGGESTIONGROUP"));
        QVERIFY(engine.appendBlock(QStringLiteral("suggestionGroup")));
        QCOMPARE(engine.result(), QStringLiteral("s"));

        TemplateEngine missing;
        // A missing file still initialises, as an empty template: there is no block to append,
        // resetting to root succeeds, and the result is empty. Callers cannot tell a missing
        // template from the return value.
        QVERIFY(missing.initWithTemplateFile(QStringLiteral(":/queryresult/template/no-such.template")));
        QVERIFY(!missing.appendBlock(QStringLiteral("a")));
        QVERIFY(missing.appendBlock(QStringLiteral("root")));
        QCOMPARE(missing.result(), QString());
    }

    // ---- escaping

    // What a page script receives from a JavaScript string put into an attribute.
    void escapedScriptStrings_data() {
        QTest::addColumn<QString>("value");
        // The text itself names the row, so a failure shows which one broke. The values are read
        // as UTF-8 because the last text holds a line separator outside Latin-1.
        for (const char* hostile : kHostileTexts)
            QTest::newRow(hostile) << QString::fromUtf8(hostile);
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc");
        QTest::newRow("separators") << QStringLiteral("a\u2028b\u2029c");
        // The value ends in a backslash. Unescaped, it would take the closing quote of the script
        // string with it and the handler would not parse.
        QTest::newRow("backslashes") << QStringLiteral("\\\\x\\");
        QTest::newRow("controls") << QStringLiteral("a\x01\tb");
        // The value already looks like entities. If the ampersands were left alone, the attribute
        // would decode them and the script would receive an ampersand, a bracket and an apostrophe
        // instead.
        QTest::newRow("entities") << QStringLiteral("&amp; &lt; &#39;");
    }

    void escapedScriptStrings() {
        QFETCH(QString, value);
        QWebPage page;
        // The same escaped string goes into a double-quoted attribute with a single-quoted script
        // string and into the reverse, so it must end neither kind of quote in either layer. Both
        // values are passed in one call to arg, which fills the places in one pass; with chained
        // calls the hostile text "%1" would itself be taken for a place.
        const QString html =
            QStringLiteral("<html><body><span id='s' onclick=\"window.got = '%1'\">%2</span>"
                           "<span id='t' onclick='window.got2 = \"%1\"'></span></body></html>")
                .arg(HtmlEscape::jsStringInAttribute(value), HtmlEscape::text(value));
        // The spy is in place before the page is set, so a load that ends at once is still
        // counted.
        QSignalSpy loaded(&page, &QWebPage::loadFinished);
        page.mainFrame()->setHtml(html, QUrl());
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kWaitMs);
        // Exactly the two spans: a value that broke out of its attribute or its text would have
        // added elements or swallowed one.
        QCOMPARE(page.mainFrame()->findAllElements(QStringLiteral("body *")).count(), 2);
        page.mainFrame()
            ->findFirstElement(QStringLiteral("#s"))
            .evaluateJavaScript(QStringLiteral("this.click()"));
        page.mainFrame()
            ->findFirstElement(QStringLiteral("#t"))
            .evaluateJavaScript(QStringLiteral("this.click()"));
        // By now the value has passed through two parsers, the one for attributes and the one for
        // scripts, and must come back unchanged, including carriage returns and trailing
        // backslashes.
        QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("window.got")).toString(), value);
        QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("window.got2")).toString(), value);
        // In plain text the HTML parser turns a carriage return with a line feed into a single
        // line feed, so the expected text is adjusted. The script strings above keep the pair,
        // because there it is escaped.
        QCOMPARE(page.mainFrame()
                     ->findFirstElement(QStringLiteral("#s"))
                     .evaluateJavaScript(QStringLiteral("this.textContent"))
                     .toString(),
                 QString(value).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }

    void escapedLinks_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("http") << "http://a.test/x?q=1&r=2"
                              << "http://a.test/x?q=1&amp;r=2";
        QTest::newRow("https in capitals") << "HTTPS://a.test/"
                                           << "https://a.test/";
        // The apostrophe is legal in an address and gets an entity for the attribute's sake, while
        // the double quote and the angle brackets are percent-encoded as part of the address.
        QTest::newRow("quotes and brackets") << "http://a.test/'\"<>"
                                             << "http://a.test/&#39;%22%3C%3E";
        // From here on the rows expect an empty string: other schemes, a web address without a
        // host, a relative path and plain text are refused as a whole and not repaired.
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("no host") << "http:///x"
                                 << "";
        QTest::newRow("relative") << "/voice/a.mp3"
                                  << "";
        QTest::newRow("text") << "o'clock"
                              << "";
    }

    void escapedLinks() {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(HtmlEscape::href(url), expected);
    }

    void escapedText() {
        QCOMPARE(HtmlEscape::text(QStringLiteral("<a href='x'>\"&\"</a>")),
                 QStringLiteral("&lt;a href=&#39;x&#39;&gt;&quot;&amp;&quot;&lt;/a&gt;"));
        // Two layers on one character. The browser decodes the entity first and hands the script a
        // backslash with an apostrophe, which the script reads as a plain apostrophe. The entity
        // alone would end the script string after decoding.
        QCOMPARE(HtmlEscape::jsStringInAttribute(QStringLiteral("o'clock")), QStringLiteral("o\\&#39;clock"));
    }

    // ---- base-information page: frame, navigation and sections

    // The result page's suggestion view shows about:blank until its first page; the offline
    // view is made when first needed. A view has its page and its white sheet from the start.
    void viewsAndTheirPages() {
        QueryResultPage resultPage;
        QCOMPARE(resultPage.findChildren<QWebView*>(), QList<QWebView*>{resultPage.suggestionView()});
        QCOMPARE(resultPage.suggestionView()->url(), QUrl(QStringLiteral("about:blank")));
        MainPageWebView view;
        QCOMPARE(view.styleSheet(), QStringLiteral("background-color:#FFFFFF"));
        // Remembered to show further down that setting a document keeps this page object.
        // Replacing it would lose the link policy and the page class checked here.
        QWebPage* page = view.page();
        QVERIFY(qobject_cast<ResultWebPage*>(page));
        QCOMPARE(page->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
        view.setUrl(QUrl(QStringLiteral("about:blank")));
        view.resize(200, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Lets the events of the first page run out before the spies are attached, so that the
        // single finished load counted below is the one started by setHtml.
        QVERIFY(EventTurn::finish());
        QSignalSpy cleared(&view, &MainPageWebView::javaScriptWindowObjectCleared);
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.setHtml(QStringLiteral("<p>x</p><script>var a = 1;</script>"));
        QCOMPARE(view.page(), page);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() == 1, kWaitMs);
        QVERIFY(cleared.count() >= 1);
    }

    // Makes a script error on purpose to show that such errors reach the log. Without this case,
    // the check in cleanup could pass simply because nothing was ever reported.
    void pageCheckIsLive() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("x"), {}));
        js(page, QStringLiteral("noSuchFunction()"));
        QVERIFY(!scriptMessages().isEmpty());
        // The error was intended; left in the log, it would fail this case in cleanup.
        m_log->clear();
    }

    void entriesAndSectionsInResultOrder() {
        QueryResultBaseInfo page;
        // Seven models of which four are shown. The oxford model, the abbreviations and the model
        // with markup in its title get neither a navigation entry nor an article here, and the
        // base information stands second to show that it is not moved to the front.
        const DictionaryVector result{SampleResults::section(QStringLiteral("dictionary_name_sentences")),
                                      SampleResults::baseInfo(QStringLiteral("run")),
                                      SampleResults::section(QStringLiteral("dictionary_name_phrases")),
                                      SampleResults::foreign(text("dictionary_name_oxford")),
                                      SampleResults::section(QStringLiteral("dictionary_name_abbreviations")),
                                      SampleResults::section(QStringLiteral("dictionary_name_cetsix")),
                                      SampleResults::foreign(QStringLiteral("<b>other</b>"))};
        QVERIFY(render(page, QStringLiteral("run"), result));
        const QStringList titles{text("dictionary_name_sentences"), text("dictionary_name_base_info"),
                                 text("dictionary_name_phrases"), text("dictionary_name_cetsix")};
        QCOMPARE(contents(page, QStringLiteral("#idQuickNavList li")), titles);
        const QWebElementCollection entries =
            frameOf(page)->findAllElements(QStringLiteral("#idQuickNavList li"));
        // The entry of the base information is the marked one although it is not first, so the
        // mark follows the kind of section and not its position. An entry without the mark has an
        // empty class.
        QCOMPARE(entries.at(0).attribute(QStringLiteral("class")), QString());
        QCOMPARE(entries.at(1).attribute(QStringLiteral("class")), QStringLiteral("current"));
        const QWebElementCollection articles =
            frameOf(page)->findAllElements(QStringLiteral(".info-article"));
        QCOMPARE(articles.count(), 4);
        QVERIFY(articles.at(1).hasClass(QStringLiteral("info-base")));
        // The base information has its navigation entry and its article but no title line in an
        // article list, so the titles are the other three. The same holds for the article bodies
        // counted next.
        QCOMPARE(contents(page, QStringLiteral(".article-list li")),
                 (QStringList{titles.at(0), titles.at(2), titles.at(3)}));
        QCOMPARE(contents(page, QStringLiteral(".article")).size(), 3);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".err-line")).count(), 1);
    }

    void richPageHasAllItsParts() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral("#idQuickNavList li")).count(), 14);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".info-article")).count(), 14);
        // Only the start of the list is compared: the first three labels on the page, in the order
        // of the sample's parts.
        QCOMPARE(contents(page, QStringLiteral(".part_of_speech")).mid(0, 3),
                 (QStringList{QStringLiteral("vt."), QStringLiteral("n."), QStringLiteral("adj.")}));
        QCOMPARE(history().size(), 1);
        QCOMPARE(history().first().word, QStringLiteral("abandon"));
    }

    void pagePicturesLoad() {
        QueryResultBaseInfo page;
        page.resize(700, 420);
        page.show();
        // Pictures of earlier pages would come from the engine's cache.
        QWebSettings::clearMemoryCaches();
        QStringList loaded;
        QStringList failed;
        // Sorts each finished request by its outcome and keeps just the path, so that the paths
        // can be compared with the names of the pictures.
        connect(page.webView()->page()->networkAccessManager(), &QNetworkAccessManager::finished, this,
                [&](QNetworkReply* reply) {
                    (reply->error() == QNetworkReply::NoError ? loaded : failed).append(reply->url().path());
                });
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        // Pictures can arrive after the load was reported, so each one is awaited by itself; the
        // picture's name is the failure message.
        for (const char* picture :
             {"star_used.png", "star_unused.png", "speaker.png", "nav_icon.png", "back_home.png", "fold.png"})
            QTRY_VERIFY2_WITH_TIMEOUT(
                loaded.contains(QStringLiteral("/picture/queryresult_picture/") + QLatin1String(picture)),
                picture, kWaitMs);
        // The animated picture is requested when a speaker gets its playing look, and that needs a
        // speaker named first. It is therefore triggered here by hand.
        page.webView()->setPlayAudioName(QStringLiteral("enPronounceBtn"));
        page.webView()->setPlayStyleSheet(true);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.contains(QStringLiteral("/picture/lexorin/pronounce_play.gif")),
                                 kWaitMs);
        // Checked after the last picture has come, so that a failure among the late ones is
        // included.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char(' '))));
        // The pictures are Qt resources, reached by a colon before the path. A file that loads but
        // cannot be decoded gives a null image, which the request's outcome would not reveal.
        for (const QString& picture : loaded)
            QVERIFY(!QImage(QLatin1Char(':') + picture).isNull());
    }

    void sectionsFoldEachTheirOwn() {
        QueryResultBaseInfo page;
        // Two sections of the same kind on purpose: a fold that looked its section up by kind
        // would close both or the wrong one.
        const DictionaryVector result{SampleResults::baseInfo(QStringLiteral("run")),
                                      SampleResults::section(QStringLiteral("dictionary_name_sentences")),
                                      SampleResults::section(QStringLiteral("dictionary_name_sentences"))};
        QVERIFY(render(page, QStringLiteral("run"), result));
        const QWebElementCollection articles = frameOf(page)->findAllElements(QStringLiteral("div.article"));
        const QWebElementCollection titles =
            frameOf(page)->findAllElements(QStringLiteral(".article-list li"));
        const QWebElementCollection icons = frameOf(page)->findAllElements(QStringLiteral(".info-display"));
        QCOMPARE(articles.count(), 2);
        // Reads the inline style, which the page's script writes. It is empty until the section is
        // first folded, then "none", and "block" after unfolding, so an untouched section can be
        // told from one that was reopened.
        auto display = [](const QWebElement& element) {
            return element.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle);
        };
        auto icon = [&](int i) {
            return icons.at(i)
                .findFirst(QStringLiteral("i"))
                .styleProperty(QStringLiteral("background-image"), QWebElement::InlineStyle);
        };
        click(titles.at(1));
        QCOMPARE(display(articles.at(1)), QStringLiteral("none"));
        QCOMPARE(display(articles.at(0)), QString());
        QVERIFY(icon(1).contains(QLatin1String("unfold.png")));
        click(icons.at(1));
        QCOMPARE(display(articles.at(1)), QStringLiteral("block"));
        // The slash matters, because "unfold.png" ends in "fold.png" and a search without it would
        // accept either icon. The title and the icon both toggle, so a section closed by one can
        // be opened by the other.
        QVERIFY(icon(1).contains(QLatin1String("/fold.png")));
        click(icons.at(0));
        QCOMPARE(display(articles.at(0)), QStringLiteral("none"));
        QCOMPARE(display(articles.at(1)), QStringLiteral("block"));
    }

    void quickNavigationShowsAndHides() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        const QWebElement list = frameOf(page)->findFirstElement(QStringLiteral("#idQuickNavList"));
        QWebElement icon = frameOf(page)->findFirstElement(QStringLiteral("#idQuickNavIcon"));
        QCOMPARE(list.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        // The handler is called directly, since no real pointer is over the page. Showing also
        // raises the list above the rest of the page, which the z-index check covers.
        icon.evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        QCOMPARE(list.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("inline-block"));
        QCOMPARE(list.styleProperty(QStringLiteral("z-index"), QWebElement::InlineStyle),
                 QStringLiteral("9999"));
        icon.evaluateJavaScript(QStringLiteral("this.onmouseout()"));
        QCOMPARE(list.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
    }

    // A click on a navigation entry marks it and its section and scrolls there; the scroll
    // ends, also where the section cannot reach the top.
    void navigationScrollEnds_data() {
        QTest::addColumn<int>("entry");
        // The entries count from 0 on a page of 14 sections, so 13 is the last one. It is the case
        // where the section is too near the end to reach the top of the window.
        QTest::newRow("section reaches the top") << 3;
        QTest::newRow("last section") << 13;
        QTest::newRow("base information") << 0;
    }

    void navigationScrollEnds() {
        QFETCH(int, entry);
        QueryResultBaseInfo page;
        page.resize(700, 420);
        page.show();
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        const QWebElementCollection entries =
            frameOf(page)->findAllElements(QStringLiteral("#idQuickNavList li"));
        QWebElement article = frameOf(page)->findAllElements(QStringLiteral(".info-article")).at(entry);
        click(entries.at(entry));
        // The page's scroller holds a timer while it moves and sets it to null when done, so the
        // position is final from here on.
        QTRY_VERIFY_WITH_TIMEOUT(js(page, QStringLiteral("navScrollTimer === null")).toBool(), kWaitMs);
        // Measured against the body's top and not the window's, so the result is the place in the
        // document, whatever the scroll position is.
        const int top =
            article
                .evaluateJavaScript(QStringLiteral("Math.round(this.getBoundingClientRect().top - "
                                                   "document.body.getBoundingClientRect().top)"))
                .toInt();
        // The largest offset the page can scroll to: the height of the document less the height of
        // the window.
        const int bottom =
            js(page, QStringLiteral("document.documentElement.scrollHeight - window.innerHeight")).toInt();
        // If the page fitted into the window, each target would be offset 0 and the comparisons
        // below would pass without any scrolling.
        QVERIFY(bottom > 0);
        // With a section at 900 and a largest offset of 700, the page must come to rest at 700.
        // For a section at 300 it would stop at 300.
        QCOMPARE(js(page, QStringLiteral("window.pageYOffset")).toInt(), qMin(top, bottom));
        // A page timer set now fires after any step of the scroller still running.
        js(page, QStringLiteral(
                     "window.laterTick = false; setTimeout(function() { window.laterTick = true; }, 20);"));
        QTRY_VERIFY_WITH_TIMEOUT(js(page, QStringLiteral("window.laterTick")).toBool(), kWaitMs);
        // The same offset again after a later page timer, which shows that the scroller had
        // stopped and was not merely passing through this place.
        QCOMPARE(js(page, QStringLiteral("window.pageYOffset")).toInt(), qMin(top, bottom));
        for (int i = 0; i < entries.count(); ++i)
            QCOMPARE(entries.at(i).attribute(QStringLiteral("class")),
                     i == entry ? QStringLiteral("current") : QString());
        // The base information has no title in an article list, so for entry 0 nothing is marked
        // there. For the others it is the title that matches the clicked entry.
        const QStringList current = contents(page, QStringLiteral(".article-list li.current"));
        QCOMPARE(current.size(), entry == 0 ? 0 : 1);
        if (entry > 0)
            QCOMPARE(current.first(), content(entries.at(entry)));
    }

    void backToTop() {
        QueryResultBaseInfo page;
        page.resize(700, 420);
        page.show();
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        const QWebElement button = frameOf(page)->findFirstElement(QStringLiteral(".back-top"));
        // The computed style is read here because the button is hidden by the style sheet at
        // first. Later checks read the inline style, which the page's script writes when the page
        // scrolls.
        QCOMPARE(button.styleProperty(QStringLiteral("display"), QWebElement::ComputedStyle),
                 QStringLiteral("none"));
        js(page, QStringLiteral("window.scrollTo(0, 200)"));
        QTRY_COMPARE_WITH_TIMEOUT(button.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                                  QStringLiteral("block"), kWaitMs);
        // The jump to the top is immediate, but the button is hidden in answer to the scroll
        // event, which comes later; so the offset is compared at once and the style is awaited.
        click(button);
        QCOMPARE(js(page, QStringLiteral("window.pageYOffset")).toInt(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(button.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                                  QStringLiteral("none"), kWaitMs);
        QSignalSpy home(page.bridge(), &JavascriptBridgeBaseInfo::backToHome);
        click(frameOf(page)->findFirstElement(QStringLiteral(".back-home")));
        QCOMPARE(home.count(), 1);
    }

    // The page's bridge knows the frame it joined: the page's scripts run through it.
    void bridgeRunsThePagesScripts() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        // Replaces the page's own copy function with a marker. The bridge call that follows can
        // set it only by running a script in this very document.
        js(page, QStringLiteral("window.copyContent = function() { window.copied = 1; }"));
        page.bridge()->copyTranslateContent();
        QCOMPARE(js(page, QStringLiteral("window.copied")).toInt(), 1);
    }

    void secondRenderingIsTheSame() {
        QueryResultBaseInfo page;
        QSignalSpy recorded(&page, &QueryResultBaseInfo::signalRefreshMiniHistoryList);
        const DictionaryVector result = SampleResults::richWord(QStringLiteral("abandon"));
        QVERIFY(render(page, QStringLiteral("abandon"), result));
        const QString first = frameOf(page)->toHtml();
        // Renders the same word again from what the page kept. Comparing the complete markup would
        // reveal state carried over from the first rendering, such as counters in element names or
        // doubled sections.
        QVERIFY(loads(page.webView(), [&] { page.fontSizeChangedRefresh(); }));
        QCOMPARE(frameOf(page)->toHtml(), first);
        // The refresh records the word again: still one entry, the newest.
        QCOMPARE(recorded.count(), 2);
        QCOMPARE(history().size(), 1);
        QCOMPARE(page.webView()->zoomFactor(), 1.0);
    }

    void emptyAndBaseLessResults() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("x"), {}));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral("#idQuickNavList li")).count(), 0);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".info-article")).count(), 0);
        QVERIFY(render(page, QStringLiteral("x"),
                       {SampleResults::section(QStringLiteral("dictionary_name_slang"))}));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".info-article")).count(), 1);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral("li.current")).count(), 0);
        // Sections without a base information leave no record: a word enters the history with its
        // base information.
        QVERIFY(history().isEmpty());
        // A model under the base-information title that is no base information is passed over.
        QVERIFY(
            render(page, QStringLiteral("x"), {SampleResults::foreign(text("dictionary_name_base_info"))}));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".info-article")).count(), 0);
    }

    // ---- the base-information block

    // Every text slot shows a hostile text literally, adds no element and runs nothing;
    // clicks send the exact text.
    void hostileTexts_data() {
        QTest::addColumn<QString>("value");
        for (const char* hostile : kHostileTexts)
            QTest::newRow(hostile) << QString::fromUtf8(hostile);
    }

    void hostileTexts() {
        QFETCH(QString, value);
        QueryResultBaseInfo page;
        // A first render with harmless text gives the number of elements to compare with. Since
        // the same slots are filled in the next render, a difference can only come from the
        // hostile text.
        QVERIFY(
            render(page, QStringLiteral("x"), {everySlot(QStringLiteral("x"), QStringLiteral("x"), false)}));
        const int plainCount = elementCount(page);
        // The bridge outlives the renders that follow, so these spies count across all of them and
        // the later totals add up.
        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QSignalSpy searches(page.bridge(), &JavascriptBridgeBaseInfo::searchWordInRerir_clicked);

        QVERIFY(render(page, value, {everySlot(value, value, false)}));
        QCOMPARE(elementCount(page), plainCount);
        // The image text calls queryWord in its error handler, which the bridge reports as a
        // clicked word. No signal after the render means that the handler never existed.
        QVERIFY(words.isEmpty());
        // The head word is broken after 30 characters, a dash standing before each line break. The
        // break element adds nothing to the text, so the expected string carries the dash alone;
        // the image text, 47 characters long, gets one.
        QCOMPARE(content(frameOf(page)->findFirstElement(QStringLiteral(".word-head label"))),
                 QueryResultBaseInfo::getFixOneLineWidthString(value, QStringLiteral("-"), 30));
        QCOMPARE(contents(page, QStringLiteral(".group_pos .part_of_speech")), QStringList{value});
        QCOMPARE(contents(page, QStringLiteral("label.word_meaning")), QStringList{value + QLatin1Char(';')});
        // The British, the American and the Chinese transcription all hold the value, hence three
        // matches.
        QCOMPARE(contents(page, QStringLiteral(".pronssymbo")), (QStringList{value, value, value}));
        QCOMPARE(contents(page, QStringLiteral(".group_inf .word_meaning + span")), QStringList{value});
        QCOMPARE(contents(page, QStringLiteral(".err-item .part_of_speech")), QStringList{value});
        QCOMPARE(contents(page, QStringLiteral(".label_item")), QStringList{value + QLatin1Char(';')});
        // The history keeps the raw word, neither escaped nor broken into lines.
        QCOMPARE(history().last().word, value);

        click(frameOf(page)->findFirstElement(QStringLiteral(".rerir_search")));
        QCOMPARE(searches.count(), 1);
        QCOMPARE(searches.first().first().toString(), value);
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls.size(), 1, kWaitMs);
        // The value is compared after full decoding, so characters with a meaning of their own in
        // a query, such as the ampersand and the percent sign, must have been encoded on the way
        // out.
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded),
                 value);
        click(frameOf(page)->findFirstElement(QStringLiteral(".group_inf .word_meaning + span")));
        QCOMPARE(words.count(), 1);
        QCOMPARE(words.first().first().toString(), value);

        // A Chinese word: its English meanings are links.
        const QString chinese = QStringLiteral("词") + value;
        QVERIFY(render(page, chinese, {everySlot(chinese, value, true)}));
        // One element more than before: the meaning of a Chinese word is split into a note and a
        // link, where an English word has a single label.
        QCOMPARE(elementCount(page), plainCount + 1);
        // The last meaning of a Chinese word ends without a semicolon, so the second span is
        // exactly the value. The meanings of an English word above each end with one, even a
        // single meaning.
        QCOMPARE(contents(page, QStringLiteral(".meaning_label > .word_meaning > span")),
                 (QStringList{QStringLiteral("[计]"), value}));
        click(frameOf(page)->findAllElements(QStringLiteral(".meaning_label > .word_meaning > span")).at(1));
        QCOMPARE(words.count(), 2);
        QCOMPARE(words.last().first().toString(), value);

        // A machine translation.
        auto translation = SampleResults::baseInfo(value, DictionaryModelBaseInfo::TranslateMachine);
        // For a machine translation the translated text takes the place of the meanings and has no
        // semicolon added. The word may be hostile as well as its translation, so both get the
        // value.
        translation->setTranslateResult(value);
        QVERIFY(render(page, value, {translation}));
        QCOMPARE(content(frameOf(page)->findFirstElement(QStringLiteral(".word-head label"))), value);
        QCOMPARE(contents(page, QStringLiteral("label.word_meaning")), QStringList{value});
        QVERIFY(frameOf(page)->findAllElements(QStringLiteral("img")).count() == 0);
        // Still the two clicks made above: rendering the last two pages sent nothing through the
        // bridge.
        QCOMPARE(words.count(), 2);
    }

    // The same texts from the service, through the lookup and its parse.
    void hostileServiceAnswer() {
        DictionaryModel* lookup = DictionaryModel::getSharedModel();
        QSignalSpy online(lookup, &DictionaryModel::onlineMeaningFetched);
        lookup->fetchMeaningByWord(QStringLiteral("hostile-texts"), false, 0, 0);
        QVERIFY(online.wait(kWaitMs));
        // The signal carries the result as its second argument, which is why it is taken from
        // index 1.
        const auto result = online.first().at(1).value<DictionaryVector>();
        QueryResultBaseInfo page;
        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QVERIFY(render(page, QStringLiteral("hostile-texts"), result));
        QStringList meanings;
        for (const char* hostile : kHostileTexts)
            meanings << QString::fromUtf8(hostile) + QLatin1Char(';');
        // Meanings and offered words are both expected to show the first eight texts, complete and
        // in their order, so the parse must neither drop nor merge entries.
        QCOMPARE(contents(page, QStringLiteral(".group_pos label.word_meaning")), meanings.mid(0, 8));
        QCOMPARE(contents(page, QStringLiteral(".label_item")), meanings.mid(0, 8));
        // The page's own scripts stand outside the body, so a script, image or bold element within
        // it could only stem from the service's texts.
        QCOMPARE(js(page, QStringLiteral("document.querySelectorAll('body script, body img, body b').length"))
                     .toInt(),
                 0);
        QVERIFY(words.isEmpty());
    }

    // The sample word over the lookup: its sections in the order of the result.
    void serviceAnswerWithSections() {
        DictionaryModel* lookup = DictionaryModel::getSharedModel();
        QSignalSpy online(lookup, &DictionaryModel::onlineMeaningFetched);
        lookup->fetchMeaningByWord(QStringLiteral("abandon"), false, 0, 0);
        QVERIFY(online.wait(kWaitMs));
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), online.first().at(1).value<DictionaryVector>()));
        QStringList titles;
        // The order of this list is the expected order of the page, with the base information
        // first. The titles come from the resource, so only the order and the set of sections are
        // fixed here.
        for (const char* key :
             {"dictionary_name_base_info", "dictionary_name_sentences", "dictionary_name_cetfour",
              "dictionary_name_cetsix", "dictionary_name_stems_affixes", "dictionary_name_network",
              "dictionary_name_phrases", "dictionary_name_synonym", "dictionary_name_antonym",
              "dictionary_name_same_analysis", "dictionary_name_industry", "dictionary_name_slang",
              "dictionary_name_abbreviations", "dictionary_name_derivation"})
            titles << text(key);
        QCOMPARE(contents(page, QStringLiteral("#idQuickNavList li")), titles);
        QCOMPARE(contents(page, QStringLiteral(".err-line + .my_word > label")),
                 QStringList{QStringLiteral("abundant")});
        QCOMPARE(history().last().word, QStringLiteral("abandon"));
    }

    // The head word breaks after every 30 characters of the raw word; each piece is escaped.
    void headWordBreaks() {
        // The special characters sit right at the breaks: 28 letters and two signs make the first
        // 30, 29 letters and an apostrophe the next 30, and five characters are left over.
        // Escaping before breaking would count the entities' letters, move the breaks and could
        // cut an entity in two.
        const QString word = QString(28, QLatin1Char('a')) + QStringLiteral("<&") +
                             QString(29, QLatin1Char('b')) + QStringLiteral("'") + QStringLiteral("c>d\"e");
        QCOMPARE(word.size(), 65);
        QueryResultBaseInfo page;
        QVERIFY(render(page, word, {SampleResults::baseInfo(word)}));
        const QWebElement label = frameOf(page)->findFirstElement(QStringLiteral(".word-head label"));
        QCOMPARE(content(label),
                 word.left(30) + QLatin1Char('-') + word.mid(30, 30) + QLatin1Char('-') + word.mid(60));
        QCOMPARE(label.findAll(QStringLiteral("br")).count(), 2);
        // Two elements of any kind and two line breaks mean that the breaks are the only elements
        // inside the label.
        QCOMPARE(label.findAll(QStringLiteral("*")).count(), 2);
    }

    void fixedLineWidths_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("breaks");
        QTest::addColumn<int>("pairAt"); // where a character outside the BMP stands, or -1
        QTest::newRow("30 of 30") << 30 << 30 << QList<int>() << -1;
        // A break is set where more text follows: 31 characters get one after 30, while exactly 30
        // get none, so no line is left empty.
        QTest::newRow("31 of 30") << 31 << 30 << QList<int>{30} << -1;
        QTest::newRow("65 of 30") << 65 << 30 << QList<int>{30, 60} << -1;
        // With 400 characters there would be room for 13 breaks, the last at 390. The function
        // stops after nine, at 270, and the remaining 130 characters share the last line.
        QTest::newRow("at most nine")
            << 400 << 30 << QList<int>{30, 60, 90, 120, 150, 180, 210, 240, 270} << -1;
        QTest::newRow("empty") << 0 << 30 << QList<int>() << -1;
        // The pair fills positions 29 and 30, so a break at 30 would cut the character in half; it
        // moves to 31. The following break stays at 60, so the shift is not carried on to later
        // lines.
        QTest::newRow("surrogate pair kept whole") << 65 << 30 << QList<int>{31, 60} << 29;
    }

    void fixedLineWidths() {
        QFETCH(int, length);
        QFETCH(int, width);
        QFETCH(QList<int>, breaks);
        QFETCH(int, pairAt);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(QLatin1Char(static_cast<char>('a' + i % 26)));
        // The character is one pair of UTF-16 units and replaces two letters, so the length of the
        // text stays what the row says.
        if (pairAt >= 0)
            text.replace(pairAt, 2, QString::fromUtf8("\xf0\x9f\x98\x80"));
        QString expected = text;
        // Goes from the last break to the first, because an insertion moves everything behind it.
        // The positions still to be handled lie before it and stay valid.
        for (int i = breaks.size() - 1; i >= 0; --i)
            expected.insert(breaks.at(i), QStringLiteral("-<br/>"));
        QCOMPARE(QueryResultBaseInfo::getFixOneLineWidthString(text, QStringLiteral("-<br/>"), width),
                 expected);
    }

    void examTags_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("expected");
        const QString bar = kGreyBar;
        QTest::newRow("CET4 | CET6 ") << "apple"
                                      << "1,2"
                                      << "CET4 " + bar + " CET6 ";
        // The digits are looked for anywhere in the field, without splitting it at commas. Against
        // the row above, which shares the 1 and the tag CET6, "10" reads as a 1 for CET6 and a 0
        // for the postgraduate tag. The tags come in a fixed order and not in the order of the
        // field.
        QTest::newRow("containment") << "apple"
                                     << "10"
                                     << "CET6 " + bar + " 考研 ";
        QTest::newRow("none") << "apple"
                              << ""
                              << "";
        // Numbers without a tag are passed over and leave no separator behind.
        QTest::newRow("unknown only") << "apple"
                                      << "7,8,9"
                                      << "";
        const QString all =
            "CET4 " + bar + " CET6 " + bar + " 考研 " + bar + " IELTS " + bar + " TOEFL " + bar;
        // The tags share the line with the word. The rows fit a count of each tag's name plus
        // three characters: 28 for the word and 7, 7, 5 and 8 for four tags make 55, and the next
        // tag with 8 would pass 60, so a break goes before it.
        QTest::newRow("after 28 characters") << QString(28, QLatin1Char('w')) << "0,1,2,3,4,5"
                                             << "CET4 " + bar + " CET6 " + bar + " 考研 " + bar + " IELTS " +
                                                    bar + " <br/>TOEFL " + bar + " GRE ";
        // A word of 49 characters is broken after 30, which leaves 19 on its last line. The six
        // tags take 7, 7, 5, 8, 8 and 6, together 41, and 19 and 41 make exactly 60, which still
        // fits. One letter more in the next row gives 61 and moves the last tag to a new line.
        QTest::newRow("ends at 60") << QString(49, QLatin1Char('w')) << "0,1,2,3,4,5" << all + " GRE ";
        QTest::newRow("would end at 61")
            << QString(50, QLatin1Char('w')) << "0,1,2,3,4,5" << all + " <br/>GRE ";
    }

    void examTags() {
        QFETCH(QString, word);
        QFETCH(QString, tags);
        QFETCH(QString, expected);
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(word);
        model->setDifficulty(tags);
        QVERIFY(render(page, word, {model}));
        // The engine writes a break element back without its slash, so the expected text is
        // brought to the same form before the comparison.
        QCOMPARE(frameOf(page)->findFirstElement(QStringLiteral("label.diffculty")).toInnerXml(),
                 QString(expected).replace(QLatin1String("<br/>"), QLatin1String("<br>")));
    }

    void frequencyStars_data() {
        QTest::addColumn<int>("frequence");
        QTest::addColumn<int>("used");
        // The number of filled stars is held between 0 and 5, so a value of 7 shows five and a
        // negative one shows none.
        QTest::newRow("7") << 7 << 5;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-1") << -1 << 0;
    }

    void frequencyStars() {
        QFETCH(int, frequence);
        QFETCH(int, used);
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(QStringLiteral("apple"));
        model->setFrequence(frequence);
        // Asks for the block's markup directly, without loading a page. The used and unused stars
        // must always add up to five, which the two counts check together.
        const QString html = page.setBaseInfoPage(QStringLiteral("apple"), model);
        QCOMPARE(html.count(QStringLiteral("class=\"stars_grade_used\"")), used);
        QCOMPARE(html.count(QStringLiteral("class=\"stars_grade_unused\"")), 5 - used);
    }

    void historyRecords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("meanings");
        QTest::addColumn<QString>("recordedWord");
        QTest::addColumn<QString>("recordedMeaning");
        // The recorded meaning is the label followed by each meaning with a semicolon, all in one
        // string and without blanks between them.
        QTest::newRow("n.a;b;") << "apple"
                                << "n." << QStringList{"a", "b"} << "apple"
                                << "n.a;b;";
        QTest::newRow("Chinese word") << "跑"
                                      << "v." << QStringList{"run", "go"} << "跑"
                                      << "v.run;go;";
        QTest::newRow("trimmed") << " Apple  "
                                 << "n." << QStringList{"苹果"} << "Apple"
                                 << "n.苹果;";
        QTest::newRow("no label") << "apple"
                                  << "" << QStringList{"x"} << "apple"
                                  << "x;";
        // A line break becomes one blank, and a carriage return with its line feed counts as a
        // single break, so the pair in the meaning does not leave two blanks.
        QTest::newRow("line breaks") << "a\nb"
                                     << "n." << QStringList{"c\r\nd"} << "a b"
                                     << "n.c d;";
        // A word with a bar is not recorded at all. The empty expected word stands for that, and
        // historyRecords then expects the other word alone.
        QTest::newRow("a bar in the word") << "a|b"
                                           << "n." << QStringList{"x"} << ""
                                           << "";
        // The meanings shown, which stop at the budget of a part.
        QStringList sixtyOne;
        QString sixtyShown = QStringLiteral("n.");
        for (int i = 0; i < 61; ++i) {
            sixtyOne << QStringLiteral("m%1").arg(i);
            sixtyShown += i < 60 ? sixtyOne.last() + QLatin1Char(';') : QString();
        }
        QTest::newRow("61 meanings") << "apple"
                                     << "n." << sixtyOne << "apple" << sixtyShown;
    }

    void historyRecords() {
        QFETCH(QString, word);
        QFETCH(QString, label);
        QFETCH(QStringList, meanings);
        QFETCH(QString, recordedWord);
        QFETCH(QString, recordedMeaning);
        QueryResultBaseInfo page;
        QSignalSpy refreshed(&page, &QueryResultBaseInfo::signalRefreshMiniHistoryList);
        auto model = SampleResults::baseInfo(word);
        model->setSymbols({symbolWith({part(label, meanings.toVector())})});
        QVERIFY(render(page, word, {model}));
        // The refresh signal comes once per render in each row, also for the word with the bar,
        // which leaves no record. The signal therefore does not prove that something was stored.
        QCOMPARE(refreshed.count(), 1);
        // One intact entry per word, the word at the newest place, also when shown again.
        QVERIFY(render(page, QStringLiteral("other"), {SampleResults::baseInfo(QStringLiteral("other"))}));
        QVERIFY(render(page, word, {model}));
        // The other word was shown in between, so it must now be the older record. Its sample has
        // no meanings and is recorded with an empty text. The whole list is compared, which would
        // also reveal a second record of the tested word.
        QList<QueryHistoryItem> expected{QueryHistoryItem(QStringLiteral("other"), QString())};
        if (!recordedWord.isEmpty())
            expected.append(QueryHistoryItem(recordedWord, recordedMeaning));
        QCOMPARE(history(), expected);
    }

    void chineseWordMeanings() {
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(QStringLiteral("计算机"));
        // Three forms of a leading note: square brackets, plain round brackets and full-width
        // round ones. Each is split off from the meaning that follows it.
        model->setSymbols({symbolWith(
            {part(QStringLiteral("n."), {QStringLiteral("[计] computer"), QStringLiteral("(口) it's"),
                                         QStringLiteral("（旧）calculator")})})});
        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QVERIFY(render(page, QStringLiteral("计算机"), {model}));
        // The blank after a note stays with the meaning. A semicolon follows each meaning but the
        // last, and it is part of the shown text without being part of what a click sends, as the
        // checks below show.
        QCOMPARE(
            contents(page, QStringLiteral(".meaning_label > .word_meaning > span")),
            (QStringList{QStringLiteral("[计]"), QStringLiteral(" computer;"), QStringLiteral("(口)"),
                         QStringLiteral(" it's;"), QStringLiteral("（旧）"), QStringLiteral("calculator")}));
        // Three links among six spans: the notes have no click handler, so a click on one starts
        // no lookup.
        const QWebElementCollection links =
            frameOf(page)->findAllElements(QStringLiteral(".meaning_label > .word_meaning > span[onclick]"));
        QCOMPARE(links.count(), 3);
        for (const QWebElement& link : links)
            click(link);
        QCOMPARE(words.count(), 3);
        QCOMPARE(words.at(0).first().toString(), QStringLiteral(" computer"));
        QCOMPARE(words.at(1).first().toString(), QStringLiteral(" it's"));
        QCOMPARE(words.at(2).first().toString(), QStringLiteral("calculator"));
    }

    void longPartOfSpeech_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("unbroken") << QStringLiteral("verylongpartofspeechlabelwithoutanyblank.");
        QTest::newRow("several words") << QStringLiteral("phrasal verb, transitive and intransitive");
        QTest::newRow("usual") << QStringLiteral("interj.");
    }

    // The label keeps to its column: a long one wraps inside it and covers no meaning.
    void longPartOfSpeech() {
        QFETCH(QString, label);
        QueryResultBaseInfo page;
        page.resize(700, 500);
        page.show();
        auto model = SampleResults::baseInfo(QStringLiteral("w"));
        model->setSymbols({symbolWith({part(label, {QStringLiteral("first meaning")}),
                                       part(QStringLiteral("n."), {QStringLiteral("second meaning")})})});
        QVERIFY(render(page, QStringLiteral("w"), {model}));
        // For each label the script gives four numbers: its left and right edge, the width by
        // which its text sticks out of its box, and the left edge of the meanings beside it.
        const QVariantList boxes =
            js(page,
               QStringLiteral("var found = [];"
                              "var labels = document.querySelectorAll('.group_pos .part_of_speech');"
                              "for (var i = 0; i < labels.length; ++i) {"
                              "  var l = labels[i], m = l.nextElementSibling;"
                              "  found.push([l.getBoundingClientRect().left, l.getBoundingClientRect().right,"
                              "              l.scrollWidth - l.clientWidth, m.getBoundingClientRect().left]);"
                              "} found;"))
                .toList();
        QCOMPARE(boxes.size(), 2);
        for (const QVariant& box : boxes) {
            const QVariantList edges = box.toList();
            // The edges belong to the box and not to the text, so a label running out of its box
            // could still pass the check of the edges. A difference of 0 shows that the text is
            // wrapped inside.
            QCOMPARE(edges.at(2).toInt(), 0);
            QVERIFY2(edges.at(1).toDouble() <= edges.at(3).toDouble(),
                     qPrintable(QStringLiteral("label ends at %1, meanings start at %2")
                                    .arg(edges.at(1).toDouble())
                                    .arg(edges.at(3).toDouble())));
        }
        // Both meanings start at the same place: the column's width holds.
        QCOMPARE(boxes.at(0).toList().at(3), boxes.at(1).toList().at(3));
    }

    void translateTypes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("searchButton");
        QTest::addColumn<bool>("partner");
        QTest::addColumn<int>("records");
        // The type decides what the block contains. The last column is the number of records the
        // page adds to the history: a machine translation adds none, the others add one.
        QTest::newRow("offline entry") << 0 << false << false << 1;
        QTest::newRow("online word") << 1 << true << false << 1;
        QTest::newRow("machine translation") << 2 << true << true << 0;
        QTest::newRow("no entry") << 3 << false << false << 1;
    }

    void translateTypes() {
        QFETCH(int, type);
        QFETCH(bool, searchButton);
        QFETCH(bool, partner);
        QFETCH(int, records);
        QueryResultBaseInfo page;
        // The page showed a word with an offered word before: nothing of it stays.
        auto before = SampleResults::baseInfo(QStringLiteral("mornin"));
        auto offered = QSharedPointer<DictionarySubModelErrWord>::create();
        offered->setWordName(QStringLiteral("morning"));
        before->setErrWords({offered});
        QVERIFY(render(page, QStringLiteral("mornin"), {before}));
        auto model = SampleResults::baseInfo(QStringLiteral("good morning"), type);
        model->setTranslateResult(QStringLiteral("早上好"));
        auto symbol = symbolWith({part(QStringLiteral("n."), {QStringLiteral("早晨")})});
        symbol->setPronounciationEn(QStringLiteral("ɡʊd"));
        model->setSymbols({symbol});
        model->setPlural({QStringLiteral("good mornings")});
        QVERIFY(render(page, QStringLiteral("good morning"), {model}));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".rerir_search")).count(),
                 searchButton ? 1 : 0);
        // The button carries a number in its id, and the first one on a page has 0, also on the
        // second page shown by the same view.
        if (searchButton)
            QCOMPARE(frameOf(page)
                         ->findFirstElement(QStringLiteral(".rerir_search"))
                         .attribute(QStringLiteral("id")),
                     QStringLiteral("rerir_search0"));
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".label_from_partner")).count(),
                 partner ? 1 : 0);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".prons")).count(), partner ? 0 : 1);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".group_inf > .word_meaning")).count(),
                 partner ? 0 : 1);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".err-line")).count(), partner ? 0 : 1);
        QCOMPARE(contents(page, QStringLiteral(".err-line + .my_word > label")), QStringList());
        // One more than the row says, because the page shown before already recorded its own word.
        QCOMPARE(history().size(), records + 1);
        // The model also has a part with a meaning, a transcription and a plural. A machine
        // translation ignores these and shows its translated text alone.
        if (partner)
            QCOMPARE(contents(page, QStringLiteral("label.word_meaning")),
                     QStringList{QStringLiteral("早上好")});
    }

    void lowerCasedLookup() {
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(QStringLiteral("Apple"));
        model->setUseLowerWord(true);
        QVERIFY(render(page, QStringLiteral("Apple"), {model}));
        // The page and the word book use the lower-cased form that was found, while the history
        // keeps the word as it was asked for.
        QCOMPARE(content(frameOf(page)->findFirstElement(QStringLiteral(".word-head label"))),
                 QStringLiteral("apple"));
        QCOMPARE(history().first().word, QStringLiteral("Apple"));
        QCOMPARE(page.wordAddedToWordbook(), QStringLiteral("apple"));
        // The same page and model with the flag turned off: the form for the word book is set anew
        // with each render and does not stick from the one before.
        model->setUseLowerWord(false);
        QVERIFY(render(page, QStringLiteral("Apple"), {model}));
        QCOMPARE(page.wordAddedToWordbook(), QStringLiteral("Apple"));
    }

    void wordFormsAndKeyWords() {
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(QStringLiteral("take"));
        // Of several forms of one kind the page shows the first, so the second one here must not
        // appear.
        model->setDone({QStringLiteral("taken"), QStringLiteral("ignored")});
        model->setPlural({QStringLiteral("takes")});
        QVERIFY(render(page, QStringLiteral("take"), {model}));
        QCOMPARE(contents(page, QStringLiteral(".group_inf > .part_of_speech, .group_inf > .word_meaning, "
                                               ".group_inf > .word_meaning + span")),
                 (QStringList{QStringLiteral("变形"), text("done"), QStringLiteral("taken"), text("plural"),
                              QStringLiteral("takes")}));
        // The key words are the word itself and its plural in this case; the form "taken" is shown
        // on the page and is not among them.
        QCOMPARE(page.keyWords(), (QSet<QString>{QStringLiteral("take"), QStringLiteral("takes")}));
    }

    void errorList() {
        QueryResultBaseInfo page;
        auto model = SampleResults::baseInfo(QStringLiteral("abandun"));
        auto first = QSharedPointer<DictionarySubModelErrWord>::create();
        first->setWordName(QStringLiteral("abandon"));
        first->setWordAttribute(QStringLiteral("vt."));
        first->setMeanings({QStringLiteral("放弃"), QStringLiteral("抛弃")});
        auto second = QSharedPointer<DictionarySubModelErrWord>::create();
        second->setWordName(QStringLiteral("abundant"));
        // The second word has no label on purpose: the page must leave the label out and not show
        // an empty one, so a single label is expected below for two words.
        second->setMeanings({QStringLiteral("丰富的")});
        model->setErrWords({first, second});
        QVERIFY(render(page, QStringLiteral("abandun"),
                       {model, SampleResults::section(QStringLiteral("dictionary_name_slang"))}));
        const QWebElement base = frameOf(page)->findFirstElement(QStringLiteral(".info-base"));
        QCOMPARE(base.findAll(QStringLiteral(".err-line")).count(), 1);
        QCOMPARE(contents(page, QStringLiteral(".err-line + .my_word > label")),
                 (QStringList{QStringLiteral("abandon"), QStringLiteral("abundant")}));
        QCOMPARE(contents(page, QStringLiteral(".err-item .part_of_speech")),
                 QStringList{QStringLiteral("vt.")});
        QCOMPARE(contents(page, QStringLiteral(".label_item")),
                 (QStringList{QStringLiteral("放弃;"), QStringLiteral("抛弃;"), QStringLiteral("丰富的;")}));
        // The offered words close the block of the base information. A section that follows in the
        // result starts after the block and does not mix with them.
        QVERIFY(base.lastChild().hasClass(QStringLiteral("my_word")));
    }

    // An answer with endless lists renders their first entries instead of never finishing.
    void longListsShowTheirFirstEntries() {
        QVector<QString> meanings;
        for (int i = 0; i < 5000; ++i)
            meanings.append(QStringLiteral("m%1").arg(i));
        auto model = SampleResults::baseInfo(QStringLiteral("endless"));
        // 200 references to one part with 5000 meanings, a million entries to show if nothing
        // stopped the page, built without a million strings in memory.
        model->setSymbols({symbolWith(
            QVector<QSharedPointer<DictionarySubModelPart>>(200, part(QStringLiteral("n."), meanings)))});
        auto offered = QSharedPointer<DictionarySubModelErrWord>::create();
        offered->setWordName(QStringLiteral("endles"));
        offered->setMeanings(meanings);
        model->setErrWords(QVector<QSharedPointer<DictionarySubModelErrWord>>(200, offered));
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("endless"), {model}));
        QCOMPARE(contents(page, QStringLiteral(".group_pos .meaning_label")).size(), 20);
        // Looks into the first part alone. It stops after 60 meanings, numbered from 0, so the
        // last one shown is m59.
        const QStringList first =
            contents(page, QStringLiteral(".group_pos .meaning_label:first-child label"));
        QCOMPARE(first.size(), 60);
        QCOMPARE(first.last(), QStringLiteral("m59;"));
        QCOMPARE(contents(page, QStringLiteral(".err-line + .my_word > label")).size(), 20);
        // The limits apply at each level: 20 offered words with 60 meanings each make 1200
        // entries.
        QCOMPARE(contents(page, QStringLiteral(".label_item")).size(), 20 * 60);
    }

    // ---- the pronunciation row

    void pronunciationRow_data() {
        QTest::addColumn<QStringList>("fields"); // en, am, enUrl, amUrl, ch, chUrl, other, tts, enWav, amWav
        // Written in the short form that the script in pronunciationRow makes of the row: the
        // accent, a bracket if there is one, the transcription, then an arrow with the id of the
        // speaker. Pieces are joined by a blank, and br stands for a line break.
        QTest::addColumn<QString>("expected");
        const QString en31(31, QLatin1Char('e'));
        const QString am30(30, QLatin1Char('a'));
        QTest::newRow("both accents")
            << QStringList{"ˈæpl", "ˈæpəl", "http://s/en.mp3", "http://s/am.mp3", "", "", "", "", "", ""}
            << "英[ˈæpl>enPronounceBtn 美[ˈæpəl>amPronounceBtn";
        // The two transcriptions share a line up to 60 characters together: 31 and 30 make 61 and
        // are parted, while 30 and 30 in the next row stay side by side.
        QTest::newRow("31 + 30 breaks")
            << QStringList{en31, am30, "", "", "", "", "", "", "", ""} << "英[" + en31 + " br 美[" + am30;
        QTest::newRow("30 + 30 does not")
            << QStringList{am30, am30, "", "", "", "", "", "", "", ""} << "英[" + am30 + " 美[" + am30;
        // A sound without a transcription still gives the accent and its speaker, with no empty
        // brackets. The rows with a WAV path alone expect the same.
        QTest::newRow("American URL only")
            << QStringList{"", "", "", "http://s/am.mp3", "", "", "", "", "", ""} << "美>amPronounceBtn";
        // The Chinese transcription stands without an accent and without brackets, and gets no
        // speaker when there is no sound for it.
        QTest::newRow("Chinese without sound")
            << QStringList{"", "", "", "", "píng guǒ", "", "", "", "", ""} << "píng guǒ";
        QTest::newRow("Chinese with sound")
            << QStringList{"", "", "", "", "", "http://s/ch.mp3", "", "", "", ""} << ">chPronounceBtn";
        QTest::newRow("text-to-speech only")
            << QStringList{"", "", "", "", "", "", "", "http://s/tts.mp3", "", ""} << ">ttsPronounceBtn";
        QTest::newRow("general transcription")
            << QStringList{"", "", "", "", "", "", "gen", "http://s/tts.mp3", "", ""}
            << "[gen>ttsPronounceBtn";
        // Without an address of its own, the British transcription borrows the text-to-speech
        // sound. The speaker then belongs to the accent, and no separate text-to-speech speaker is
        // drawn.
        QTest::newRow("tts as the accents' sound")
            << QStringList{"ˈæpl", "", "", "", "", "", "", "http://s/tts.mp3", "", ""}
            << "英[ˈæpl>enPronounceBtn";
        QTest::newRow("WAV path alone")
            << QStringList{"", "", "", "", "", "", "", "", "/tmp/en.wav", ""} << "英>enPronounceBtn";
        QTest::newRow("American WAV path alone")
            << QStringList{"", "", "", "", "", "", "", "", "", "/tmp/am.wav"} << "美>amPronounceBtn";
        QTest::newRow("nothing") << QStringList{"", "", "", "", "", "", "", "", "", ""} << "";
    }

    void pronunciationRow() {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        DictionarySubModelSymbol symbol;
        symbol.setPronounciationEn(fields.at(0));
        symbol.setPronounciationAm(fields.at(1));
        symbol.setPronounciationEnUrl(fields.at(2));
        symbol.setPronounciationAmUrl(fields.at(3));
        symbol.setPronounciationCh(fields.at(4));
        symbol.setPronounciationChUrl(fields.at(5));
        symbol.setPronounciationOther(fields.at(6));
        symbol.setPronounciationTtsUrl(fields.at(7));
        // Makes the row without a page or a dictionary entry. The two WAV paths are handed in
        // beside the symbol, since they come from recordings and not from the service's answer.
        const QString html =
            QueryResultBaseInfo::getProunuceResult(&symbol, QStringLiteral("w"), fields.at(8), fields.at(9));
        QWebPage scratch;
        QSignalSpy loaded(&scratch, &QWebPage::loadFinished);
        scratch.mainFrame()->setHtml(QStringLiteral("<html><body>%1</body></html>").arg(html));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kWaitMs);
        // Walks over the direct children of the row in order, skipping text nodes, and describes
        // each element by its parts. This keeps the comparison free of style and attribute details
        // that may change without changing what is shown.
        const QString described =
            scratch.mainFrame()
                ->evaluateJavaScript(QStringLiteral(
                    "(function() { var out = [];"
                    "  for (var n = document.querySelector('.prons').firstChild; n; n = n.nextSibling) {"
                    "    if (n.nodeName === 'BR') { out.push('br'); continue; }"
                    "    if (n.nodeType !== 1) continue;"
                    "    var fl = n.querySelector('.fl'), sym = n.querySelector('.pronssymbo'),"
                    "        button = n.querySelector('button');"
                    "    out.push((fl ? fl.textContent : '') + (n.textContent.indexOf('[') >= 0 ? '[' : '')"
                    "             + (sym ? sym.textContent : '') + (button ? '>' + button.id : ''));"
                    "  }"
                    "  return out.join(' '); })()"))
                .toString();
        QCOMPARE(described, expected);
    }

    // ---- speakers, clicks and links

    // The speakers reach the player with their URLs; the test shows the playing look itself
    // (the player never does), and a second click then stops.
    void speakersReachThePlayer() {
        QueryResultBaseInfo page;
        page.resize(700, 420);
        page.show();
        // Sounds of 20 s: none ends while the test runs.
        const QString word = QStringLiteral("longabandon");
        // A voice path of its own for this case, so that the request counts below concern no other
        // case's sounds.
        const QString voices = m_server->url(QStringLiteral("/voice/speakers"));
        QVERIFY(render(page, word, SampleResults::richWord(word, voices)));
        QWebFrame* frame = frameOf(page);
        QWebElement british = frame->findFirstElement(QStringLiteral("#enPronounceBtn"));
        click(british);
        // The request reaches the server some time after the click, so it is awaited. The name of
        // the playing speaker is read once it has come.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/speakers/en/longabandon.mp3")), 1,
                                  kWaitMs);
        QCOMPARE(page.webView()->playAudioName(), QStringLiteral("enPronounceBtn"));
        page.webView()->setPlayStyleSheet(true);
        QVERIFY(british.attribute(QStringLiteral("style")).contains(QLatin1String("pronounce_play.gif")));
        click(british);
        // The second click takes the playing look away and leaves no style behind, where a first
        // click would have started the sound.
        QCOMPARE(british.attribute(QStringLiteral("style")), QString());
        QVERIFY(!page.webView()->isPlayingAudio());
        // A further download is completed before counting again. A second request caused by the
        // second click would have had its chance to arrive by then.
        QVERIFY(DownloadMarker::fetch());
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/speakers/en/longabandon.mp3")), 1);

        // Hovering plays after the bridge's delay; the playing speaker is left alone.
        const QString american = voices + QStringLiteral("/am/longabandon.mp3");
        frame->findFirstElement(QStringLiteral("#amPronounceBtn"))
            .evaluateJavaScript(QStringLiteral("this.onmouseover()"));
        // The downloaded file is stored under a name derived from its address, so its presence
        // shows that the hover led to a finished download.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(Utilities::getSharedUtilities()->getVoiceFilepathByURL(american)), kWaitMs);
        QVERIFY(DownloadMarker::fetch());
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/speakers/am/longabandon.mp3")), 1);
        QCOMPARE(page.webView()->playAudioName(), QStringLiteral("amPronounceBtn"));
        page.webView()->setPlayStyleSheet(true);
        // Hovering over a speaker that is already playing must leave it playing, whereas a click
        // on it stops it.
        page.pronounceButtonHovered(QStringLiteral("2"), QStringLiteral("amPronounceBtn"));
        QVERIFY(page.webView()->isPlayingAudio());

        // Sentence sounds named by the page: web addresses only.
        js(page, QStringLiteral("displayAudio('%1', 'enPronounceBtn')")
                     .arg(m_server->url(QStringLiteral("/voice/speakers/longs1.mp3"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/speakers/longs1.mp3")), 1,
                                  kWaitMs);
        QCOMPARE(page.webView()->playAudioName(), QStringLiteral("enPronounceBtn"));
        // A refused address must not touch the player's state, so the speaker named by the last
        // accepted call stays the current one.
        for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/voice/speakers/s2.mp3"}) {
            js(page, QStringLiteral("displayAudio('%1', 'amPronounceBtn')").arg(QLatin1String(url)));
            QCOMPARE(page.webView()->playAudioName(), QStringLiteral("enPronounceBtn"));
        }
        // The view going away ends its sound.
        AudioPlayer::getSharedPlayer()->setCurrentPlayControl(page.webView());
    }

    // An offline recording plays instead of the sound at the URL; of two, the later one.
    void offlineRecordingsPlayFirst() {
        const QString folder = TestEnvironment::makeFolder(QStringLiteral("recordings"));
        const QString later = folder + QStringLiteral("/later.wav");
        QVERIFY(SoundWriter::writeFile(later, SoundWriter::wave(20000, 8000, 1)));
        // The dictionary name and the type are both set to the text of the same key.
        auto recording = [](const char* nameKey, const QString& path) {
            auto model = QSharedPointer<DictionaryModelPronounciation>::create();
            model->setDictionaryName(text(nameKey));
            model->setType(text(nameKey));
            model->setPronounciationPath_Wav(path);
            return model;
        };
        const QString voices = m_server->url(QStringLiteral("/voice/recordings"));
        DictionaryVector result = SampleResults::richWord(QStringLiteral("longrecorded"), voices);
        // The first recording points to a file that does not exist and the second to the real one.
        // A sound therefore shows that the later entry was chosen.
        result << recording("offline_english_pron", folder + QStringLiteral("/missing.wav"))
               << recording("offline_english_pron", later);
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("longrecorded"), result));
        // Silences what earlier cases may have left playing, so that music heard by the next check
        // was started by this click.
        Mix_HaltMusic();
        click(frameOf(page)->findFirstElement(QStringLiteral("#enPronounceBtn")));
        QTRY_VERIFY_WITH_TIMEOUT(Mix_PlayingMusic() != 0, kWaitMs);
        // The American accent has no recording and falls back to its address. When its request has
        // arrived, the British speaker clicked earlier would have made its own by then, so a count
        // of 0 for it is conclusive.
        click(frameOf(page)->findFirstElement(QStringLiteral("#amPronounceBtn")));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/recordings/am/longrecorded.mp3")),
                                  1, kWaitMs);
        QCOMPARE(m_server->hitCount(QStringLiteral("/voice/recordings/en/longrecorded.mp3")), 0);
        AudioPlayer::getSharedPlayer()->setCurrentPlayControl(page.webView());
        Mix_HaltMusic();
    }

    void unknownPronunciationNumbersPlayNothing() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"),
                       SampleResults::richWord(QStringLiteral("abandon"),
                                               m_server->url(QStringLiteral("/voice/numbers")))));
        m_server->clearRequests();
        // The numbers reach the page as text and are compared as such: 3 and 5 name no sound here,
        // and 01 is not taken for 1. The valid number 4 comes last, so its download shows that the
        // earlier calls were already handled.
        page.pronounceButtonClicked(QStringLiteral("3"), QStringLiteral("enPronounceBtn"));
        page.pronounceButtonClicked(QStringLiteral("5"), QStringLiteral("enPronounceBtn"));
        page.pronounceButtonClicked(QStringLiteral("01"), QStringLiteral("enPronounceBtn"));
        page.pronounceButtonClicked(QStringLiteral("4"), QStringLiteral("ttsPronounceBtn"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/numbers/tts/abandon.mp3")), 1,
                                  kWaitMs);
        QVERIFY(DownloadMarker::fetch());
        // Counts the requests for any sound under this case's path, not just the expected one, so
        // a wrong sound for an unknown number would show as a second request.
        int voices = 0;
        for (const StandInRequest& request : m_server->requests())
            voices += request.path.startsWith(QLatin1String("/voice/numbers/")) ? 1 : 0;
        QCOMPARE(voices, 1);
    }

    void linksOpenOnlyWebPages() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        // A real click on a link in the document, so the whole way from the page to the browser is
        // tested. The number of articles afterwards shows that the page did not follow the link
        // itself.
        js(page,
           QStringLiteral("var a = document.createElement('a'); a.href = 'http://example.test/page?x=1';"
                          "document.body.appendChild(a); a.click();"));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls,
                                  QList<QUrl>{QUrl(QStringLiteral("http://example.test/page?x=1"))}, kWaitMs);
        QCOMPARE(frameOf(page)->findAllElements(QStringLiteral(".info-article")).count(), 14);
        // These addresses are sent through the view's signal directly, so the check of the scheme
        // is reached whatever the page would do with such a link.
        for (const char* url : {"file:///etc/passwd", "ftp://example.test/x", "javascript:alert(1)"})
            emit page.webView()->linkClicked(QUrl(QLatin1String(url)));
        emit page.webView()->linkClicked(QUrl(QStringLiteral("https://example.test/")));
        // Two in all: the web address clicked above and the one just sent. The three between them
        // were dropped.
        QCOMPARE(m_browser.urls.size(), 2);
        QCOMPARE(m_browser.urls.last(), QUrl(QStringLiteral("https://example.test/")));
    }

    // The search button asks the service which page to open and the browser gets it.
    void webSearchFromThePage() {
        QueryResultBaseInfo page;
        // The ampersand would split the query into two fields if it were not encoded, and the
        // apostrophe would end the handler's script string if it were not escaped.
        const QString word = QStringLiteral("AT&T o'clock");
        QVERIFY(render(page, word, {SampleResults::baseInfo(word)}));
        click(frameOf(page)->findFirstElement(QStringLiteral(".rerir_search")));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls.size(), 1, kWaitMs);
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded),
                 word);
    }

    void wordClickStartsALookup() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("take"), SampleResults::richWord(QStringLiteral("take"))));
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        click(frameOf(page)->findFirstElement(QStringLiteral(".group_inf .word_meaning + span")));
        // Counted without waiting, as the local part of the lookup is done within the click.
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().first().toString(), QStringLiteral("takeed"));
        // The lookup goes on to the service after the local answer. It is ended here so that its
        // reply does not arrive during a later case.
        DictionaryModel::getSharedModel()->abortReply();
    }

    // ---- the bridge

    void bridgeSlotsFromPageScripts() {
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        JavascriptBridgeBaseInfo* bridge = page.bridge();
        QSignalSpy pronounce(bridge, &JavascriptBridgeBaseInfo::pronounceButton_clicked);
        QSignalSpy sentence(bridge, &JavascriptBridgeBaseInfo::sentenceButton_clicked);
        QSignalSpy url(bridge, &JavascriptBridgeBaseInfo::openUrlClicked);
        QSignalSpy book(bridge, &JavascriptBridgeBaseInfo::wordBookButton_clicked);
        // Called with one argument although the slot takes two: the missing speaker arrives as an
        // empty string, so a page that names no speaker can still call it.
        js(page, QStringLiteral("qtbridge.play_audio('9')"));
        js(page, QStringLiteral("qtbridge.display_audio('x', 'y')"));
        js(page, QStringLiteral("qtbridge.click_open_url('u')"));
        js(page, QStringLiteral("qtbridge.add_to_wordbook(3, 4)"));
        QCOMPARE(pronounce.count(), 1);
        QCOMPARE(pronounce.first(), (QVariantList{QStringLiteral("9"), QString()}));
        QCOMPARE(sentence.first(), (QVariantList{QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(url.first().first().toString(), QStringLiteral("u"));
        QCOMPARE(book.first(), (QVariantList{3, 4}));
        QCOMPARE(js(page, QStringLiteral("qtbridge.getWordAndMeaningJson()")).toString(), QString());
        // The page's own speaker passes its number as text.
        click(frameOf(page)->findFirstElement(QStringLiteral("#amPronounceBtn")));
        // The number comes as text and not as a number, which matters because the receiving slot
        // compares it as text.
        QCOMPARE(pronounce.last(), (QVariantList{QStringLiteral("2"), QStringLiteral("amPronounceBtn")}));
    }

    void hoverDelay_data() {
        QTest::addColumn<QStringList>("calls"); // "in:x", "out:x", "play:x"
        QTest::addColumn<QString>("expected");  // "p:x", "s:x" or empty
        // In the expected column p stands for a pronunciation and s for a sentence. The rows 1 and
        // 4 give the first, and 0, 5, 01 and an address give the second, so whatever is not
        // exactly one of the known numbers is treated as a sentence's sound.
        QTest::newRow("in alone") << QStringList{"in:1"} << "p:1";
        // Leaving the speaker within the delay cancels the sound, and so does a click in the next
        // row, since the click plays by itself.
        QTest::newRow("in then out") << QStringList{"in:1", "out:1"} << "";
        QTest::newRow("in then play") << QStringList{"in:2", "play:2"} << "";
        QTest::newRow("five") << QStringList{"in:5"} << "s:5";
        QTest::newRow("zero") << QStringList{"in:0"} << "s:0";
        QTest::newRow("leading zero") << QStringList{"in:01"} << "s:01";
        QTest::newRow("url") << QStringList{"in:http://s/a.mp3"} << "s:http://s/a.mp3";
        QTest::newRow("empty") << QStringList{"in:"} << "";
        // There is one pending hover at a time: entering a second speaker replaces the first, and
        // only the later one is reported.
        QTest::newRow("two ins") << QStringList{"in:3", "in:4"} << "p:4";
    }

    void hoverDelay() {
        QFETCH(QStringList, calls);
        QFETCH(QString, expected);
        JavascriptBridgeBaseInfo bridge;
        QStringList emitted;
        connect(
            &bridge, &JavascriptBridgeBaseInfo::pronounceButton_hovered, this,
            [&](const QString& audio, const QString& control) { emitted << "p:" + audio + "/" + control; });
        connect(
            &bridge, &JavascriptBridgeBaseInfo::sentenceButton_hovered, this,
            [&](const QString& audio, const QString& control) { emitted << "s:" + audio + "/" + control; });
        for (const QString& call : calls) {
            // Takes everything after the first colon, so an address with colons of its own stays
            // whole.
            const QString argument = call.section(QLatin1Char(':'), 1);
            if (call.startsWith(QLatin1String("in:")))
                bridge.audioButtonHoverIn(argument, QStringLiteral("c"));
            else if (call.startsWith(QLatin1String("out:")))
                bridge.audioButtonHoverOut(argument, QStringLiteral("c"));
            else
                bridge.play_audio(argument, QStringLiteral("c"));
        }
        // Nothing may be sent during the calls themselves. The signals come from the delay, and a
        // later call can cancel them only for that reason.
        QVERIFY(emitted.isEmpty());
        QVERIFY(EventTurn::finish());
        QCOMPARE(emitted, expected.isEmpty() ? QStringList() : QStringList{expected + QStringLiteral("/c")});
    }

    void bridgeWithoutAFrame() {
        JavascriptBridgeBaseInfo bridge;
        QCOMPARE(bridge.getWebHeight(), 0);
        bridge.copyTranslateContent();
        bridge.refreshPage();
        // Joining to neither a frame nor a view is allowed and leaves the bridge as it was, still
        // answering 0.
        bridge.buildBridge(QT_BRIDGE_NAME, nullptr, nullptr);
        QCOMPARE(bridge.getWebHeight(), 0);
        QWebView view;
        QVERIFY(loads(&view, [&] {
            // The page's function returns a text here, which is no height and gives 0. A page
            // without the function is covered by the calls above, made before any page was joined.
            view.setHtml(QStringLiteral("<script>function getWebHeight() { return 'tall'; }</script>"));
        }));
        bridge.buildBridge(QT_BRIDGE_NAME, view.page()->mainFrame(), &view);
        QCOMPARE(bridge.getWebHeight(), 0);
        view.page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("function getWebHeight() { return 42; }"));
        QCOMPARE(bridge.getWebHeight(), 42);
    }

    // Joined to a view, the bridge is in the document the view shows then.
    void bridgeJoinsAViewWithAPage() {
        JavascriptBridgeBaseInfo bridge;
        MainPageWebView view;
        QVERIFY(loads(&view, [&] { view.setHtml(QStringLiteral("<p>x</p>")); }));
        bridge.buildBridge(QT_BRIDGE_NAME, &view);
        // Asked right after joining, without another load. A bridge that was added at the next
        // page change only would still be undefined here.
        const QString script = QStringLiteral("typeof %1.queryWord").arg(QT_BRIDGE_NAME);
        QCOMPARE(view.page()->mainFrame()->evaluateJavaScript(script).toString(), QStringLiteral("function"));
    }

    // No view of a result page follows a link into itself, whichever page it shows.
    void viewsFollowNoLink() {
        MainPageWebView view;
        QSignalSpy clicked(&view, &QWebView::linkClicked);
        QVERIFY(loads(&view, [&] {
            view.setHtml(QStringLiteral("<a id='l' href='https://example.test/page'>x</a>"), QUrl());
        }));
        view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('l').click()"));
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, kWaitMs);
        QCOMPARE(clicked.first().first().toUrl(), QUrl(QStringLiteral("https://example.test/page")));
        // The link is still in the document and the frame's address is still empty, so the view
        // reported the click and stayed on its page.
        QVERIFY(!view.page()->mainFrame()->findFirstElement(QStringLiteral("#l")).isNull());
        QCOMPARE(view.page()->mainFrame()->url(), QUrl());
    }

    // Page scripts see the bridge before they run, and may delete it.
    void bridgeOnEveryPage() {
        QueryResultBaseInfo page;
        QSignalSpy words(page.bridge(), &JavascriptBridgeBaseInfo::wordClicked);
        QVERIFY(loads(page.webView(), [&] {
            // The script runs while the document is being parsed, before the load is finished, so
            // the bridge has to be in place by then for the call to arrive.
            page.webView()->setHtml(QStringLiteral("<script>qtbridge.queryWord('inline')</script>"), QUrl());
        }));
        QCOMPARE(words.count(), 1);
        // Scripts can reach this slot because the bridge is a QObject handed to the page. The
        // deletion happens in the event loop, so it is awaited, and the page must not keep a
        // dangling pointer afterwards.
        js(page, QStringLiteral("qtbridge.deleteLater()"));
        QTRY_VERIFY_WITH_TIMEOUT(page.bridge() == nullptr, kWaitMs);
        QVERIFY(render(page, QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon"))));
        QVERIFY(page.bridge() != nullptr);
        // The render made a new bridge, so it needs a spy of its own; the earlier spy watched an
        // object that no longer exists.
        QSignalSpy pronounce(page.bridge(), &JavascriptBridgeBaseInfo::pronounceButton_clicked);
        click(frameOf(page)->findFirstElement(QStringLiteral("#enPronounceBtn")));
        QCOMPARE(pronounce.count(), 1);
    }

    // ---- the web view and the tab widget

    void speakerMarks() {
        MainPageWebView view;
        QVERIFY(loads(&view, [&] {
            view.setHtml(
                QStringLiteral("<html><body><span id='s1'>a</span><span id='s2'>b</span></body></html>"));
        }));
        const QWebElement first = view.page()->mainFrame()->findFirstElement(QStringLiteral("#s1"));
        view.setPlayAudioName(QStringLiteral("s1"));
        view.setPlayStyleSheet(true);
        QVERIFY(first.attribute(QStringLiteral("style")).contains(QLatin1String("pronounce_play.gif")));
        QVERIFY(view.needStopPronounce(QStringLiteral("s1")));
        // Naming another speaker takes the playing look from the one before, so two speakers never
        // look active together.
        view.setPlayAudioName(QStringLiteral("s2"));
        QCOMPARE(first.attribute(QStringLiteral("style")), QString());
        QCOMPARE(view.playAudioName(), QStringLiteral("s2"));
        // An id that is not in the document is ignored, and the speaker named before stays
        // current.
        view.setPlayAudioName(QStringLiteral("missing"));
        QCOMPARE(view.playAudioName(), QStringLiteral("s2"));
        view.setPlayStyleSheet(false);
        QVERIFY(!view.needStopPronounce(QStringLiteral("s2")));
        QVERIFY(!view.needStopPronounce(QStringLiteral("s1")));
    }

    void copyAndMenu() {
        MainPageWebView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(
            loads(&view, [&] { view.setHtml(QStringLiteral("<html><body><p>copy me</p></body></html>")); }));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QStringList entries;
        int reads = 0;
        // An open menu keeps sendEvent from returning, so the look at it is scheduled beforehand.
        // The timer fires while the menu is open, notes its entries and closes it; without the
        // closing the case would hang.
        auto readMenu = [&] {
            QTimer::singleShot(50, &view, [&] {
                ++reads;
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* action : menu->actions())
                        entries << action->text();
                    menu->close();
                }
            });
        };
        readMenu();
        QContextMenuEvent nothingSelected(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(&view, &nothingSelected);
        // Waits for the first look even though no menu is expected. A timer still pending would
        // otherwise fire during the second menu and read its entries as well.
        QTRY_COMPARE_WITH_TIMEOUT(reads, 1, kWaitMs);
        QVERIFY(entries.isEmpty());

        view.triggerPageAction(QWebPage::SelectAll);
        QVERIFY(view.selectedText().contains(QLatin1String("copy me")));
        readMenu();
        QContextMenuEvent selected(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(&view, &selected);
        QCOMPARE(entries, QStringList{text("copy")});

        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), view.selectedText());
    }

    // A result that arrives while a view's menu is open replaces the page holding the view.
    void menuOutlivedByItsView() {
        // Plain pointers without a parent: the tab deletes itself through deleteLater while the
        // menu is open and takes the view with it. Nothing may use either one after that, so the
        // view is watched through a QPointer.
        auto* tab = new QWidget;
        auto* view = new MainPageWebView(tab);
        tab->show();
        QVERIFY(
            loads(view, [&] { view->setHtml(QStringLiteral("<html><body><p>copy me</p></body></html>")); }));
        view->triggerPageAction(QWebPage::SelectAll);
        QPointer<MainPageWebView> watched = view;
        bool goneWhileOpen = false;
        QTimer::singleShot(50, this, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            // If no menu came up, the flag stays false and the check at the end fails.
            if (!menu)
                return;
            tab->deleteLater();
            // The inner timer gives the deletion time to happen inside the menu's event loop. The
            // menu pointer is captured by value, since the outer lambda has returned when this one
            // runs, while the other variables live until sendEvent comes back.
            QTimer::singleShot(50, menu, [&, menu] {
                goneWhileOpen = watched.isNull();
                menu->close();
            });
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(view, &event);
        QVERIFY(goneWhileOpen);
    }

    // Without a main window every key stays with the view.
    void keysWithoutMainWindow() {
        MainPageWebView view;
        view.show();
        QVERIFY(loads(&view, [&] {
            view.setHtml(QStringLiteral(
                "<html><body><script>document.onkeydown = function(e) {"
                " window.keys = (window.keys || '') + e.keyCode + ' '; }</script></body></html>"));
        }));
        int forwarded = 0;
        connect(&view, &MainPageWebView::lexorinKeyPress, this, [&] { ++forwarded; });
        QTest::keyClick(&view, Qt::Key_A);
        QTest::keyClick(&view, Qt::Key_7, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(forwarded, 0);
        // The codes seen by the page are A, then Shift (16) with 7 (55), then Ctrl (17) with A
        // (65). The modifier keys arrive as presses of their own, and none of the five was taken
        // away by the view.
        QCOMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.keys")),
                 QVariant(QStringLiteral("65 16 55 17 65 ")));
    }

    void dropsAreRefused() {
        MainPageWebView view;
        view.show();
        QVERIFY(loads(&view, [&] { view.setHtml(QStringLiteral("<html><body><p>stay</p></body></html>")); }));
        const QString before = view.page()->mainFrame()->toHtml();
        const QUrl url = view.url();
        // The dropped data carries both an address and a text, so neither opening the address nor
        // inserting the text may happen.
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("http://example.test/elsewhere"))});
        data.setText(QStringLiteral("dropped"));
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QSignalSpy started(&view, &QWebView::loadStarted);
        QApplication::sendEvent(&view, &drop);
        // A navigation caused by the drop could begin later, so pending events are run before the
        // checks that nothing changed.
        QVERIFY(EventTurn::finish());
        QCOMPARE(started.count(), 0);
        QCOMPARE(view.page()->mainFrame()->toHtml(), before);
        QCOMPARE(view.url(), url);
    }

    void tabMoves() {
        TabWidgetMovable tabs;
        tabs.setMovable(true);
        for (int i = 0; i < 4; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        QSignalSpy moved(&tabs, &TabWidgetMovable::tabMoved);
        // The arguments are the old and the new place, and the signal passes them on in that
        // order. The tabs then read 0, 3, 1, 2.
        tabs.tabBar()->moveTab(3, 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first(), (QVariantList{3, 1}));
        QCOMPARE(tabs.tabText(1), QStringLiteral("3"));
    }
    // A page whose sections' lists lie just past their budgets shows the budgets: the
    // records of one list, and the records over all the levels of a section.
    void sectionListsJustPastTheBudgets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("size"); // sentences, or synonym groups of so many meanings of so many words
        QTest::addColumn<int>("shown");
        QTest::newRow("60 sentences") << "sentences" << 60 << 60;
        QTest::newRow("61 sentences") << "sentences" << 61 << 60;
        // With a size of 7 there are 7 groups, each one record plus 7 meanings, each of these one
        // record plus 7 words: 7 times 57 is 399, just within the budget. A size of 8 gives 8
        // times 73, or 584, and is cut at 400 in the middle of the lists.
        QTest::newRow("399 synonym records") << "synonyms" << 7 << 399;
        QTest::newRow("584 synonym records") << "synonyms" << 8 << 400;
    }

    void sectionListsJustPastTheBudgets() {
        QFETCH(QString, kind);
        QFETCH(int, size);
        QSharedPointer<Dictionary> model;
        QString records;
        if (kind == QLatin1String("sentences")) {
            auto sentences =
                SectionModels::make<DictionaryModelSentences>(QStringLiteral("dictionary_name_sentences"));
            // The same sentence repeated as often as the row asks. Only the number matters here,
            // so the entries need not differ.
            sentences->setSentences(DictionaryModelSentences::Sentences(
                size, SectionModels::sentence(QStringLiteral("s"), QStringLiteral("句"),
                                              QStringLiteral("http://h/s.mp3"))));
            model = sentences;
            records = QStringLiteral("dl.list1");
        } else {
            const QVector<SectionModels::WordMeaning> meanings(
                size,
                SectionModels::WordMeaning(QStringLiteral("m"), QVector<QString>(size, QStringLiteral("w"))));
            auto synonyms =
                SectionModels::make<DictionaryModelSynonyms>(QStringLiteral("dictionary_name_synonym"));
            synonyms->setSynonyms(DictionaryModelSynonyms::SynonymGroups(
                size, SectionModels::synonymGroup(QString(), QStringLiteral("n."), meanings)));
            model = synonyms;
            // Matches the records of the different levels together, because the budget counts over
            // all of them. The line that holds the words is left out, as it is a container and no
            // record.
            records = QStringLiteral("dt.list_cn, dt.list:not(.cis_line), .cis");
        }
        QueryResultBaseInfo page;
        QVERIFY(render(page, QStringLiteral("w"), {model}));
        // Compares with the row's value directly, so that column needs no fetch of its own above.
        QTEST(frameOf(page)->findAllElements(records).count(), "shown");
    }

    // A base-information block made apart from a page render leaves nothing due: the next
    // page, without a word of its own, records none in the history.
    void blockMadeApartRecordsNothingLater() {
        QueryResultBaseInfo page;
        QVERIFY(
            !page.setBaseInfoPage(QStringLiteral("apple"), SampleResults::baseInfo(QStringLiteral("apple")))
                 .isEmpty());
        QVERIFY(render(page, QStringLiteral("x"),
                       {SampleResults::section(QStringLiteral("dictionary_name_slang"))}));
        // The page just rendered has no base information and so no word to record; a record here
        // could only be one left over from the block made before.
        QVERIFY(history().isEmpty());
    }
};

// The class is declared in a source file and not in a header, so the meta-object code for its
// slots has to be included after it in the same file.
LEXORIN_TEST_MAIN(TestResult)
#include "tst_result.moc"
