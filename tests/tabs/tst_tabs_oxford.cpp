// The Oxford tab, the tabs' bridges and the way home from them, tabs deleted while their
// pages load, and answers of endless lists.
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/JavascriptBridgeOxford.h"
#include "result/MainPageWebView.h"
#include "result/QueryOfflineInfo.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "result/QueryResultPage.h"
#include "result/ResultWebPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/HeldPage.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tabs/TabFixture.h"
#include "tools/standin/StandInServer.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <functional>

using namespace TabFixture;

// QTest::addColumn and QFETCH carry their values through the meta type system, which must know
// Cells. The macro has to stand at global scope and ahead of the data functions that use the type.
Q_DECLARE_METATYPE(Cells)

namespace {
// The pointer comes over the element, as a user's does.
void hover(MainPageWebView* view, const QWebElement& element) {
    // geometry() is relative to the element's frame, while the event takes view coordinates. The
    // two agree as long as the page is not scrolled, so the element must lie in the part first
    // visible.
    const QPoint at = element.geometry().center();
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so an event on the stack is enough. The
    // style change it causes may come later, and the caller polls for it.
    QApplication::sendEvent(view, &move);
}

QString computed(const QWebElement& element, const QString& property) {
    // The computed style is the outcome of all style sheets, the hover state included, in resolved
    // form: a colour reads as "rgb(94, 95, 95)". InlineStyle, used elsewhere in these tests, sees
    // just the element's own style attribute.
    return element.styleProperty(property, QWebElement::ComputedStyle);
}

// Reads the text through a script because textContent includes text that is not displayed, which
// toPlainText() leaves out. The element comes by value since evaluateJavaScript() is not const;
// the copy is a handle to the same node.
QString textContent(QWebElement element) {
    return element.evaluateJavaScript(QStringLiteral("this.textContent")).toString();
}

// The names of the elements inside, in document order.
QStringList elementNames(const QWebElement& element) {
    // tagName() gives HTML names in capitals, so the expected lists say "B" and "I", not "b" and
    // "i".
    QStringList names;
    for (const QWebElement& inner : element.findAll(QStringLiteral("*")))
        names.append(inner.tagName());
    return names;
}
} // namespace

// Each private slot is a case run by Qt Test, and a slot ending in _data feeds its rows to the
// slot of the same name. A case builds its own tab or page, loads it with made or sample entries,
// and then reads the resulting document. A test macro returns from its function on failure, so
// nothing after it in that function runs.
class TestTabsOxford : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    // Lives for one case: init() makes it and cleanup() destroys it, so a script error is charged
    // to the case that caused it.
    QScopedPointer<MessageLog> m_log;

    QStringList scriptMessages() const {
        // filter() keeps a message that holds the prefix anywhere, not just at its start. Other
        // log output is dropped and cannot fail a case.
        return m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
    }

private slots:
    // Runs once, before the first case. The server stays up for the whole class, and init() calls
    // newCase() ahead of each case.
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        StandInFixture::newCase();
        // cleanup() has already emptied the pointer, so the new log is made while no earlier one
        // is alive.
        m_log.reset(new MessageLog);
    }

    // Every page of every test runs without a script error.
    void cleanup() {
        // The messages are copied out before the log is destroyed, and the log is destroyed before
        // the check: a failing QVERIFY2 returns at once and would otherwise leave the log in
        // place.
        const QStringList messages = scriptMessages();
        m_log.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        // The player is shared, so a sound begun in one case would go on into the next.
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    // ---- the Oxford tab

    void oxfordOnePart() {
        QueryResultOxford tab;
        // The same scenario and idiom blocks are listed twice below. Different letters and ids on
        // the page must therefore come from a block's position, not from its content.
        const auto scenario = block(QStringLiteral("scenario_block"), {cell("Leaving"), cell("t")});
        const auto idiom =
            block(QStringLiteral("idiom_block"), {cell("abandon ship"), cell("to leave", "/")});
        // One part with two speeches and two groups, matched by position: "n." gets two scenarios
        // and two idioms, "v." a scenario and a verb phrase. The null between the two notices must
        // be passed over without losing the one behind it.
        auto part =
            oxfordPart(QStringLiteral("word"), {"n.", "v."},
                       {{scenario, scenario, idiom, idiom},
                        {scenario, block(QStringLiteral("vphrase_block"), {cell("word up"), cell("x")})}},
                       {cell("often passive", "n"), nullptr, cell("<b>sth</b>", "n")});
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("word"), oxford({part})); }));
        MainPageWebView* view = tab.webView();
        QWebFrame* frame = frameOf(view);
        QCOMPARE(contents(view, QStringLiteral("#divWord")), QStringList{"word"});
        // A single part is rendered under the plain id and has no row of numbered buttons;
        // oxfordParts() covers the form for several parts.
        QVERIFY(!frame->findFirstElement(QStringLiteral("#pronounciation")).isNull());
        QVERIFY(frame->findFirstElement(QStringLiteral(".pronounciation_button")).isNull());
        // Both typeof results are joined into one string, so a single comparison proves that the
        // two functions exist.
        QCOMPARE(
            js(view, QStringLiteral("typeof hide_all_attr_body0 + typeof hide_all_btn_style0")).toString(),
            QStringLiteral("functionfunction"));
        // The ids are built as part index, then group index, both from 0: the second button of the
        // first part ends in "_0_attr_btn_1", and the group it opens in "_0_attr_div_1".
        const QWebElement first = frame->findFirstElement(QStringLiteral("#pronounciation_div_0_attr_btn_0"));
        const QWebElement second =
            frame->findFirstElement(QStringLiteral("#pronounciation_div_0_attr_btn_1"));
        QCOMPARE(first.attribute(QStringLiteral("class")), QStringLiteral("attr_btn_first"));
        QCOMPARE(second.attribute(QStringLiteral("class")), QStringLiteral("attr_btn_other"));
        QCOMPARE(second.attribute(QStringLiteral("value")), QStringLiteral("v."));
        const QWebElement group0 =
            frame->findFirstElement(QStringLiteral("#pronounciation_div_0_attr_div_0"));
        const QWebElement group1 =
            frame->findFirstElement(QStringLiteral("#pronounciation_div_0_attr_div_1"));
        // The first group starts open and the second starts with the hidden attribute, so this
        // state holds before any script has switched anything.
        QVERIFY(!group0.hasAttribute(QStringLiteral("hidden")) &&
                group1.hasAttribute(QStringLiteral("hidden")));
        // Notices: one tooltip holding every notice text.
        QCOMPARE(frame->findAllElements(QStringLiteral(".noticeTooltips")).count(), 1);
        // Finding a b element whose text is "sth" shows two things: the last notice survived the
        // null before it, and its markup was kept as markup, not escaped into visible tags.
        QCOMPARE(frame->findFirstElement(QStringLiteral(".noticeTooltips b")).toPlainText(),
                 QStringLiteral("sth"));
        // Scenario letters and captions start again in every group.
        QCOMPARE(group0.findAll(QStringLiteral(".captionAlphabet")).at(0).toPlainText(),
                 QStringLiteral("A."));
        QCOMPARE(group0.findAll(QStringLiteral(".captionAlphabet")).at(1).toPlainText(),
                 QStringLiteral("B."));
        QCOMPARE(group1.findAll(QStringLiteral(".captionAlphabet")).at(0).toPlainText(),
                 QStringLiteral("A."));
        QCOMPARE(group0.findAll(QStringLiteral("div.definition")).count(), 2); // 释义 and 习语 once each
        QCOMPARE(group1.findAll(QStringLiteral("div.definition")).count(), 2); // 释义 and 动词短语
        // Idioms fold under their headings, each with its own id.
        const QWebElementCollection headings = group0.findAll(QStringLiteral("h4#idomClick"));
        // Every idiom heading carries the same id, so the selector must collect all matches; a
        // lookup that stops at the first would miss the second idiom.
        QCOMPARE(headings.count(), 2);
        // The foldable body is the element right after its heading. nextSibling() steps over text
        // nodes, so white space in the markup does not matter.
        const QWebElement hidden0 = headings.at(0).nextSibling();
        const QWebElement hidden1 = headings.at(1).nextSibling();
        QVERIFY(hidden0.attribute(QStringLiteral("id")) != hidden1.attribute(QStringLiteral("id")));
        // Two ids also differ when one of them is empty, so the comparison above needs this second
        // check.
        QVERIFY(!hidden0.attribute(QStringLiteral("id")).isEmpty());
        // The script folds by writing the style attribute, so the inline style is read here; the
        // tab has not been shown yet.
        QCOMPARE(hidden0.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        click(headings.at(0));
        QCOMPARE(hidden0.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("block"));
        // The class names what the next click will do, not the present state: "shut" while the
        // body is open and "open" while it is folded.
        QCOMPARE(headings.at(0).attribute(QStringLiteral("class")), QStringLiteral("idiom_switch_shut"));
        // The second idiom stays folded. With a shared body id, a click on one heading could have
        // opened the wrong body.
        QCOMPARE(hidden1.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        click(headings.at(0));
        QCOMPARE(hidden0.styleProperty(QStringLiteral("display"), QWebElement::InlineStyle),
                 QStringLiteral("none"));
        QCOMPARE(headings.at(0).attribute(QStringLiteral("class")), QStringLiteral("idiom_switch_open"));
        // The part-of-speech buttons switch the groups.
        tab.resize(700, 500);
        tab.show();
        QVERIFY(shown(group0) && !shown(group1));
        click(second);
        QVERIFY(!shown(group0) && shown(group1));
        // The choice is marked by inline colours: the button just clicked turns grey, 229 in each
        // channel, and the other one white.
        QCOMPARE(first.styleProperty(QStringLiteral("background-color"), QWebElement::InlineStyle),
                 QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(second.styleProperty(QStringLiteral("background-color"), QWebElement::InlineStyle),
                 QStringLiteral("rgb(229, 229, 229)"));
        click(first);
        QVERIFY(shown(group0) && !shown(group1));
    }

    void oxfordParts() {
        QueryResultOxford tab;
        tab.resize(700, 500);
        tab.show();
        auto noHead = oxfordPart(QString(), {}, {group(QStringLiteral("headless body"))});
        // The null part in the middle keeps its place. The headless part is thus index 2 with
        // label "3", and the buttons run from 0 to 2 without a gap.
        const auto model = oxford(
            {oxfordPart(QStringLiteral("good"), {"adj."}, {group(QStringLiteral("one"))}), nullptr, noHead});
        QVERIFY(loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("good"), model); }));
        MainPageWebView* view = tab.webView();
        QWebFrame* frame = frameOf(view);
        QCOMPARE(
            ids(view, QStringLiteral(".pronounciation_button")),
            (QStringList{"pronounciation_button_0", "pronounciation_button_1", "pronounciation_button_2"}));
        // The labels count from 1 while the ids count from 0, so button_2 reads "3".
        QStringList labels;
        for (const QWebElement& button : frame->findAllElements(QStringLiteral(".pronounciation_button")))
            labels << button.attribute(QStringLiteral("value"));
        QCOMPARE(labels, (QStringList{"1", "2", "3"}));
        // Looks into the source text of the generated function for the list of part ids. The match
        // is literal, so even a space added after a comma in that list would fail it.
        QCOMPARE(js(view, QStringLiteral("hide_all_pron_body.toString().indexOf('[\"pronounciation_div_0\","
                                         "\"pronounciation_div_1\",\"pronounciation_div_2\"]') >= 0"))
                     .toBool(),
                 true);
        const QWebElement part0 = frame->findFirstElement(QStringLiteral("#pronounciation_div_0"));
        const QWebElement part2 = frame->findFirstElement(QStringLiteral("#pronounciation_div_2"));
        QVERIFY(shown(part0) && !shown(part2));
        // One part of speech: the single line, no hiding functions.
        QCOMPARE(part0.findFirst(QStringLiteral(".singleWord")).toPlainText(), QStringLiteral("adj."));
        // With one part of speech there is nothing to switch, so the function found in
        // oxfordOnePart() must not be defined here.
        QCOMPARE(js(view, QStringLiteral("typeof hide_all_attr_body0")).toString(),
                 QStringLiteral("undefined"));
        // None of these parts was given notices, and then the tooltip is left out altogether, not
        // rendered empty.
        QVERIFY(frame->findFirstElement(QStringLiteral(".noticeTooltips")).isNull());
        // The part without a head shows its body.
        QVERIFY(part2.findFirst(QStringLiteral("#divPronounciation")).isNull());
        // An empty head and an empty list of speeches take away the heading elements alone; the
        // group's text must still be rendered.
        QCOMPARE(part2.findFirst(QStringLiteral(".normalContent")).toPlainText(),
                 QStringLiteral("headless body"));
        click(frame->findFirstElement(QStringLiteral("#pronounciation_button_2")));
        QVERIFY(!shown(part0) && shown(part2));

        // No part: the fixed elements, and the page's scripts still work.
        QVERIFY(loads(view, [&] { tab.setWordAndMeaning(QStringLiteral("x"), oxford({})); }));
        // The word heading belongs to a part and goes with it, while the way home is fixed and
        // stays. The frame pointer is reused after the reload, but the elements found earlier
        // belong to the old document and must not be.
        QVERIFY(frame->findFirstElement(QStringLiteral("#divWord")).isNull());
        QVERIFY(!frame->findFirstElement(QStringLiteral(".back-home")).isNull());
        // The string is reached only if the call before it neither is undefined nor throws. With
        // no parts the function has to cope with having nothing to hide.
        QCOMPARE(js(view, QStringLiteral("hide_all_pron_body(); 'ran'")).toString(), QStringLiteral("ran"));
        // toHtml() includes HTML comments, so a marker left behind is caught here although the
        // page would not display it.
        QVERIFY(!frame->toHtml().contains(QLatin1String("<!--part:")));
        QVERIFY(!frame->toHtml().contains(QLatin1String("<!--block:")));
        // One rendering for each of the two setWordAndMeaning() calls: neither was repeated or
        // dropped.
        QCOMPARE(tab.renderings(), 2);
    }

    // The tab looks the entry up in the sample database; a word typed with capitals too.
    void oxfordFromTheDatabase_data() {
        QTest::addColumn<QString>("word");
        // The heading expected on the page; an empty one marks a word without an entry.
        QTest::addColumn<QString>("head");
        QTest::newRow("abandon") << "abandon"
                                 << "abandon";
        // The heading is expected in the entry's own spelling, not in the one typed.
        QTest::newRow("Abandon") << "Abandon"
                                 << "abandon";
        // The apostrophe must survive both the lookup and the rendering into HTML.
        QTest::newRow("o'clock") << "o'clock"
                                 << "o'clock";
        QTest::newRow("unknown") << "nosuchword"
                                 << "";
    }

    void oxfordFromTheDatabase() {
        QFETCH(QString, word);
        QFETCH(QString, head);
        QueryResultOxford tab;
        // An unknown word starts no rendering, so there is no load to wait for. The counter and
        // the empty page are checked right after the call.
        if (head.isEmpty()) {
            tab.fecthOxfordByWord(word);
            QCOMPARE(tab.renderings(), 0);
            QVERIFY(tab.webView()->page()->mainFrame()->toPlainText().isEmpty());
            return;
        }
        QVERIFY(loads(tab.webView(), [&] { tab.fecthOxfordByWord(word); }));
        QCOMPARE(contents(tab.webView(), QStringLiteral("#divWord")), QStringList{head});
        QVERIFY(!frameOf(tab.webView())->findFirstElement(QStringLiteral(".normalBlock")).isNull());
    }

    // An online lookup of a capitalised word: its Oxford model came from the lower-cased
    // word, and the tab shows that model.
    void oxfordOfAnOnlineResult() {
        DictionaryModel* model = DictionaryModel::getSharedModel();
        // The spy must exist before the fetch, or an early answer could be missed.
        QSignalSpy online(model, &DictionaryModel::onlineMeaningFetched);
        model->fetchMeaningByWord(QStringLiteral("Abandon"), true, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(online.count(), 1, kWaitMs);
        // The dictionaries are the signal's second argument. If the variant held another type,
        // value() would give an empty vector and the search for the tab would fail below.
        const auto result = online.first().at(1).value<QVector<QSharedPointer<Dictionary>>>();
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("Abandon"), result);
        QueryResultOxford* tab = nullptr;
        // The tab is found by its type, so the case does not depend on the order of the tabs. The
        // loop ends at the first match.
        for (int i = 0; i < page.tabWidget()->count() && !tab; ++i) {
            tab = qobject_cast<QueryResultOxford*>(page.tabWidget()->widget(i));
            // Choosing the tab is what starts its rendering, so the switch is made inside loads().
            if (tab)
                QVERIFY(loads(tab->webView(), [&] { page.tabWidget()->setCurrentIndex(i); }));
        }
        // Without an Oxford tab the pointer is still null; the case must stop here, before it is
        // used.
        QVERIFY(tab);
        QCOMPARE(contents(tab->webView(), QStringLiteral("#divWord")), QStringList{"abandon"});
    }

    // The head's notices go into one tooltip: the text of every notice cell, in order and run
    // together, with only the markup the allow-list keeps.
    void oxfordNoticeText_data() {
        QTest::addColumn<Cells>("notices");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("elements");
        // The space before "(to" belongs to the first cell. Nothing is put between the second and
        // third, which gives ")often".
        QTest::newRow("in order, nothing between")
            << Cells{cell("abandon sb/sth "), cell("(to <b>sb</b>)"), cell("often passive")}
            << "abandon sb/sth (to sb)often passive" << QStringList{"B"};
        QTest::newRow("markup the allow-list drops, its text kept")
            << Cells{cell("<img src=x onerror=qtbridge.click_backToHome()>a"), cell("<i>b</i>"),
                     cell("<script>c</script>d")}
            << "abd" << QStringList{"I"};
        // A cell without text still makes the box, unlike an empty list of notices, for which
        // oxfordParts() expects none.
        QTest::newRow("an empty notice is a notice") << Cells{cell(QString())} << "" << QStringList{};
    }

    void oxfordNoticeText() {
        QFETCH(Cells, notices);
        QFETCH(QString, text);
        QFETCH(QStringList, elements);
        QueryResultOxford tab;
        const auto part =
            oxfordPart(QStringLiteral("abandon"), {"verb"}, {group(QStringLiteral("x"))}, notices);
        QVERIFY(
            loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("abandon"), oxford({part})); }));
        QWebFrame* frame = frameOf(tab.webView());
        QCOMPARE(frame->findAllElements(QStringLiteral(".noticeTooltips")).count(), 1);
        const QWebElement box = frame->findFirstElement(QStringLiteral(".noticeTooltips > span"));
        // The box is not displayed until the pointer is over it, so its text has to be read with
        // textContent().
        QCOMPARE(textContent(box), text);
        // The closing "</p>" of the notice text leaves an empty paragraph of its own.
        QStringList names = elementNames(box);
        names.removeAll(QStringLiteral("P"));
        QCOMPARE(names, elements);
    }

    // The boxes a "?" opens: the head's notices, a block's tooltip, an idiom's usage.
    void oxfordTooltipBoxes_data() {
        // Selects the box under test. The notices, type and cells build a page that holds it, and
        // the last three columns are the looks in which the boxes differ.
        QTest::addColumn<QString>("box");
        QTest::addColumn<Cells>("notices");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("padding"); // top, bottom
        QTest::addColumn<QString>("overflow");
        QTest::addColumn<QString>("marginBottom");
        QTest::newRow("notices") << ".noticeTooltips" << Cells{cell("often passive")} << "normal_block"
                                 << Cells{cell("x", "/")} << "0px"
                                 << "auto"
                                 << "0px";
        // The leading "[帮助]" cell followed by its text is what sets this block apart from the
        // plain one in the first row.
        QTest::newRow("block tooltip")
            << ".tooltips" << Cells{} << "normal_block"
            << Cells{cell("[帮助]", "n"), cell("usage", "n"), cell("x", "/")} << "0px"
            << "auto"
            << "0px";
        // The usage box alone has vertical padding, cuts off its overflow instead of scrolling,
        // and keeps a margin below its holder.
        QTest::newRow("idiom usage") << ".idiomUsageTooltips" << Cells{} << "idiom_usage_block"
                                     << Cells{cell("abandon ship"), cell("to leave a ship")} << "13px"
                                     << "hidden"
                                     << "10px";
    }

    void oxfordTooltipBoxes() {
        QFETCH(QString, box);
        QFETCH(Cells, notices);
        QFETCH(QString, type);
        QFETCH(Cells, cells);
        QFETCH(QString, padding);
        QFETCH(QString, overflow);
        QFETCH(QString, marginBottom);
        QueryResultOxford tab;
        // The "?" needs a laid-out place inside a visible view, since hover() aims at its
        // coordinates.
        tab.resize(700, 500);
        tab.show();
        const auto part = oxfordPart(QStringLiteral("abandon"), {"verb"}, {{block(type, cells)}}, notices);
        QVERIFY(
            loads(tab.webView(), [&] { tab.setWordAndMeaning(QStringLiteral("abandon"), oxford({part})); }));
        const QWebElement holder = frameOf(tab.webView())->findFirstElement(box);
        // The holder is always in the layout and contains two things: the input drawn as the "?"
        // and the span that is the box itself.
        const QWebElement text = holder.findFirst(QStringLiteral("span"));
        QCOMPARE(computed(holder, QStringLiteral("position")), QStringLiteral("absolute"));
        QCOMPARE(computed(holder, QStringLiteral("right")), QStringLiteral("25px"));
        QCOMPARE(computed(holder, QStringLiteral("margin-bottom")), marginBottom);
        // The box must be closed first; otherwise finding it open later would not prove that the
        // pointer opened it.
        QCOMPARE(computed(text, QStringLiteral("display")), QStringLiteral("none"));
        hover(tab.webView(), holder.findFirst(QStringLiteral("input")));
        QTRY_COMPARE_WITH_TIMEOUT(computed(text, QStringLiteral("display")), QStringLiteral("block"),
                                  kWaitMs);
        // The looks shared by the three boxes, with the row's padding and overflow filled in. The
        // values are written in computed form, so colours are rgb() and lengths are px.
        const QVector<QPair<QString, QString>> looks = {{"position", "absolute"},
                                                        {"right", "9px"},
                                                        {"width", "326px"},
                                                        {"height", "220px"},
                                                        {"color", "rgb(255, 255, 255)"},
                                                        {"font-family", "Arial"},
                                                        {"font-size", "14px"},
                                                        {"background-color", "rgb(94, 95, 95)"},
                                                        {"border-top", "2px solid rgb(94, 95, 95)"},
                                                        {"border-right", "2px solid rgb(94, 95, 95)"},
                                                        {"border-bottom", "2px solid rgb(94, 95, 95)"},
                                                        {"border-left", "2px solid rgb(94, 95, 95)"},
                                                        {"padding-left", "13px"},
                                                        {"padding-right", "13px"},
                                                        {"padding-top", padding},
                                                        {"padding-bottom", padding},
                                                        {"line-height", "21px"},
                                                        {"overflow-y", overflow}};
        // The property's name is compared along with its value so that a failure can tell which
        // property is wrong.
        for (const auto& look : looks)
            QCOMPARE(qMakePair(look.first, computed(text, look.first)), look);
        // Opacity is held as a float and may read as 0.949999988. Scaled by 100 and rounded it is
        // 95, which avoids comparing fractions.
        QCOMPARE(qRound(computed(text, QStringLiteral("opacity")).toDouble() * 100), 95);
    }

    // The bridge puts itself into the document a view shows, under the name it is given.
    void oxfordBridge() {
        QWebView view;
        QVERIFY(loads(&view, [&] { view.setHtml(QStringLiteral("<html><body></body></html>")); }));
        JavascriptBridgeOxford bridge;
        QSignalSpy home(&bridge, &JavascriptBridgeOxford::backToHome);
        // The document is already loaded at this point, so the bridge has to enter it directly and
        // cannot wait for the next load.
        bridge.buildBridge(QT_BRIDGE_NAME, &view);
        QWebFrame* frame = view.page()->mainFrame();
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("typeof qtbridge.click_backToHome")).toString(),
                 QStringLiteral("function"));
        frame->evaluateJavaScript(QStringLiteral("qtbridge.click_backToHome()"));
        QCOMPARE(home.count(), 1);
        // A null view must be accepted. There is nothing to compare afterwards: getting past the
        // call is the test.
        bridge.buildBridge(QStringLiteral("other"), nullptr);

        // The tab's view has its bridge before any page is rendered.
        QueryResultOxford tab;
        QCOMPARE(js(tab.webView(), QStringLiteral("typeof qtbridge.click_backToHome")).toString(),
                 QStringLiteral("function"));
    }

    // The sample entries hold one sense group for each part of speech of a head, so every
    // group has its button or line.
    void oxfordSampleGroups_data() {
        QTest::addColumn<QString>("word");
        // The length of the list is the number of parts. {1, 1} means two parts with one group
        // each, {2} one part with two groups.
        QTest::addColumn<QList<int>>("groups"); // per part
        QTest::newRow("abandon") << "abandon" << QList<int>{1, 1};
        QTest::newRow("good") << "good" << QList<int>{1, 1};
        QTest::newRow("word") << "word" << QList<int>{2};
        QTest::newRow("o'clock") << "o'clock" << QList<int>{1};
    }

    void oxfordSampleGroups() {
        QFETCH(QString, word);
        QFETCH(QList<int>, groups);
        QueryResultOxford tab;
        QVERIFY(loads(tab.webView(), [&] { tab.fecthOxfordByWord(word); }));
        QWebFrame* frame = frameOf(tab.webView());
        QList<int> shownGroups, speeches;
        for (int p = 0; p < groups.size(); ++p) {
            // A lone part has the plain id, several parts have numbered ones. The ids of the
            // groups inside carry the part's index in both cases.
            const QWebElement part =
                frame->findFirstElement(groups.size() == 1 ? QStringLiteral("#pronounciation")
                                                           : QStringLiteral("#pronounciation_div_%1").arg(p));
            QVERIFY(!part.isNull());
            const QString prefix = QStringLiteral("pronounciation_div_%1_attr_").arg(p);
            // The selector matches ids by their beginning, so it counts the groups whatever their
            // number. For part 1 the prefix is "pronounciation_div_1_attr_div_".
            shownGroups << part.findAll(QStringLiteral("[id^=%1div_]").arg(prefix)).count();
            const int buttons = part.findAll(QStringLiteral("[id^=%1btn_]").arg(prefix)).count();
            // A part with one speech has a line instead of buttons, so the line is counted when no
            // button is found. "word" gives 2 from its buttons, while each part of "abandon" gives
            // 1 from its line.
            speeches << (buttons > 0 ? buttons : part.findAll(QStringLiteral(".singleWord")).count());
        }
        // Groups and speeches are each held against the same expected list, so a group without a
        // button or line fails even when the number of groups is right.
        QCOMPARE(shownGroups, groups);
        QCOMPARE(speeches, groups);
    }

    // What the sample entries hold is on their pages, or behind the heading that opens it.
    void oxfordSampleReachable_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // shown once the element is clicked
        QTest::newRow("abandon: example") << "abandon"
                                          << "ul.normalExampleEnglish li"
                                          << "The baby had been abandoned by its mother."
                                          << "";
        QTest::newRow("abandon: translation") << "abandon"
                                              << "p.normalExampleChinese"
                                              << "这个婴儿被母亲遗弃了。"
                                              << "";
        QTest::newRow("abandon: scenario") << "abandon"
                                           << "h4.caption"
                                           << "Leaving a place"
                                           << "";
        // The usage text sits in a box that opens on hover. The element tested for being shown is
        // its holder, which is always displayed.
        QTest::newRow("abandon: idiom usage") << "abandon"
                                              << ".idiomUsageTooltips"
                                              << "abandon ship"
                                              << "";
        QTest::newRow("abandon: idiom") << "abandon"
                                        << "h4#idomClick"
                                        << "with (gay/wild) abandon"
                                        << "放任；放纵";
        QTest::newRow("abandon: phrasal verb") << "abandon"
                                               << "h4#idomClick"
                                               << "abandon yourself to sth"
                                               << "陷入，沉湎于(某种情感)";
        QTest::newRow("abandon: derivative") << "abandon"
                                             << ".normalBlock"
                                             << "abandonment"
                                             << "";
        QTest::newRow("good: example") << "good"
                                       << "ul.normalExampleEnglish li"
                                       << "a good book"
                                       << "";
        QTest::newRow("good: derivative") << "good"
                                          << ".normalBlock"
                                          << "goodness"
                                          << "";
    }

    void oxfordSampleReachable() {
        QFETCH(QString, word);
        QFETCH(QString, selector);
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QueryResultOxford tab;
        tab.resize(760, 700);
        tab.show();
        QVERIFY(loads(tab.webView(), [&] { tab.fecthOxfordByWord(word); }));
        QWebElement found;
        for (const QWebElement& element : frameOf(tab.webView())->findAllElements(selector)) {
            // Text that is still folded or hidden counts as well, so a missing entry and a hidden
            // one are told apart by the two checks below. If several elements match, the last one
            // is used.
            if (textContent(element).contains(text))
                found = element;
        }
        QVERIFY(!found.isNull());
        QVERIFY(shown(found));
        if (opened.isEmpty())
            return;
        const QWebElement body = found.nextSibling();
        QVERIFY(textContent(body).contains(opened));
        // The body must be folded before the click, or the final check would pass without the
        // heading doing anything.
        QVERIFY(!shown(body));
        click(found);
        QVERIFY(shown(body));
    }

    // ---- bridges and the way home

    void backToHome() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BOCE")));
        QSignalSpy home(&page, &QueryResultPage::backToHome);
        // Starting at tab 1 makes the running total of signals equal the index: one after tab 1,
        // two after tab 2. A click that sent two signals, or none, breaks the match at once.
        for (int i = 1; i < page.tabWidget()->count(); ++i) {
            QWidget* tab = page.tabWidget()->widget(i);
            // The tabs are of different classes, so the view is looked up among the children
            // instead of through each class's own accessor.
            MainPageWebView* view = tab->findChild<MainPageWebView*>();
            QVERIFY(loads(view, [&] { page.tabWidget()->setCurrentIndex(i); }));
            click(frameOf(view)->findFirstElement(QStringLiteral(".back-home")));
            QCOMPARE(home.count(), i);
        }
    }

    // Each tab, the offline page and the result page deleted while their views still load:
    // a view ends its load as it goes, after its owner's destructor has run.
    void deletedWhileTheirPagesLoad() {
        const QString path = QStringLiteral("/held/tab.png");
        // Starts a load that the server holds back, deletes the owner in the middle of it, and
        // reports whether the load was really held. The result is returned after the delete so
        // that the owner goes in either case. A fault in the teardown shows as a crash, not as a
        // failed comparison.
        auto whileLoading = [&](QWidget* owner) {
            const bool held = HeldPage::load(owner->findChild<MainPageWebView*>(), path);
            delete owner;
            return held;
        };
        QVERIFY(whileLoading(new QueryResultBaseInfo()));
        QVERIFY(whileLoading(new QueryResultCollins()));
        QVERIFY(whileLoading(new QueryResultOxford()));
        QVERIFY(whileLoading(new QueryResultEE()));
        auto* offline = new QueryOfflineInfo();
        // The helper finds the view among the owner's children, so the view has to exist before
        // the helper is called.
        offline->webView(); // made with the first word otherwise
        QVERIFY(whileLoading(offline));
        auto* page = new QueryResultPage();
        page->setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BOCE")));
        // Here several views load at once under one owner: the suggestion view and the one in each
        // tab. Deleting the page then takes them down together.
        QVERIFY(HeldPage::load(page->suggestionView(), path));
        for (int i = 0; i < page->tabWidget()->count(); ++i)
            QVERIFY(HeldPage::load(page->tabWidget()->widget(i)->findChild<MainPageWebView*>(), path));
        delete page;
        // The hold ends after the last delete, so no load could finish in the ordinary way while
        // its owner was still alive.
        StandInFixture::endHold(path);
    }

    // Page scripts may delete a bridge: the next document gets a new one.
    void bridgesDeletedByTheirPages() {
        QueryResultCollins collinsTab;
        QSignalSpy collinsHome(&collinsTab, &QueryResultCollins::backToHome);
        QVERIFY(loads(collinsTab.webView(),
                      [&] { collinsTab.setWordAndMeaning(QStringLiteral("run"), collins({})); }));
        // deleteLater() is a public slot of QObject, which makes it callable from a page's script.
        // The deletion itself waits for the event loop, hence the polling below.
        js(collinsTab.webView(), QStringLiteral("qtbridge.deleteLater()"));
        // bridge() turning false shows that the tab notices the deletion and does not hold on to a
        // dangling pointer.
        QTRY_VERIFY_WITH_TIMEOUT(!collinsTab.bridge(), kWaitMs);
        QVERIFY(loads(collinsTab.webView(),
                      [&] { collinsTab.setWordAndMeaning(QStringLiteral("run"), collins({})); }));
        QVERIFY(collinsTab.bridge());
        click(frameOf(collinsTab.webView())->findFirstElement(QStringLiteral(".back-home")));
        // Exactly one signal: the new bridge is connected to the tab, and connected once.
        QCOMPARE(collinsHome.count(), 1);

        QueryResultOxford oxfordTab;
        QSignalSpy oxfordHome(&oxfordTab, &QueryResultOxford::backToHome);
        QVERIFY(loads(oxfordTab.webView(),
                      [&] { oxfordTab.setWordAndMeaning(QStringLiteral("x"), oxford({})); }));
        js(oxfordTab.webView(), QStringLiteral("qtbridge.deleteLater()"));
        // The same course as for the Collins tab: delete, wait, render again, and go home through
        // the new bridge.
        QTRY_VERIFY_WITH_TIMEOUT(!oxfordTab.bridge(), kWaitMs);
        QVERIFY(loads(oxfordTab.webView(),
                      [&] { oxfordTab.setWordAndMeaning(QStringLiteral("x"), oxford({})); }));
        click(frameOf(oxfordTab.webView())->findFirstElement(QStringLiteral(".back-home")));
        QCOMPARE(oxfordHome.count(), 1);

        QueryResultEE englishTab;
        QSignalSpy englishHome(&englishTab, &QueryResultEE::backToHome);
        // A model without meanings is enough, since the home button is on the page in any case. It
        // is shared by both renderings.
        const auto empty = QSharedPointer<DictionaryModelEE>::create();
        QVERIFY(
            loads(englishTab.webView(), [&] { englishTab.setWordAndMeaning(QStringLiteral("x"), empty); }));
        js(englishTab.webView(), QStringLiteral("qtbridge.deleteLater()"));
        QTRY_VERIFY_WITH_TIMEOUT(!englishTab.bridge(), kWaitMs);
        QVERIFY(
            loads(englishTab.webView(), [&] { englishTab.setWordAndMeaning(QStringLiteral("x"), empty); }));
        click(frameOf(englishTab.webView())->findFirstElement(QStringLiteral(".back-home")));
        QCOMPARE(englishHome.count(), 1);
    }

    // In the main window the home button of a tab clears the search box and shows home.
    void backToHomeClearsTheSearchBox() {
        ShellFixture shell;
        shell.search(QStringLiteral("abandon"));
        // The service's answer would replace the tabs below while the case holds one.
        DictionaryModel::getSharedModel()->abortReply();
        shell.mainPage()->switchToQueryResultPage(QStringLiteral("abandon"),
                                                  SampleResults::tabs(QStringLiteral("BCE")));
        QCOMPARE(shell.mainPage()->currentIndex(), int(MainPage::ResultSide));
        QueryResultPage* page = shell.resultPage();
        // A QPointer, because the tabs can be replaced while loads() runs the event loop. It then
        // becomes null, and the second check after the load catches that before the tab is used.
        QPointer<QueryResultEE> tab = qobject_cast<QueryResultEE*>(page->tabWidget()->widget(2));
        QVERIFY(tab);
        QVERIFY(loads(tab->webView(), [&] { page->tabWidget()->setCurrentIndex(2); }));
        QVERIFY(tab);
        // The box must hold text beforehand, or finding it empty at the end would prove nothing.
        QVERIFY(!shell.edit()->text().isEmpty());
        click(frameOf(tab->webView())->findFirstElement(QStringLiteral(".back-home")));
        QCOMPARE(shell.edit()->text(), QString());
        QCOMPARE(shell.mainPage()->currentIndex(), int(MainPage::HomeSide));
    }

    // Endless lists render in bounded time and show a bounded page.
    void endlessLists() {
        // One sentence list, one meaning and one part are shared by pointer, so the model stays
        // small in memory. Rendered in full it would be 1000 parts of 100000 meanings of 100000
        // sentences, which is 10 to the power of 13.
        auto meaning = QSharedPointer<DictionarySubModelEEMeaningAndExample>::create();
        meaning->setMeaning(QStringLiteral("m"));
        meaning->setSentences(QVector<QString>(100000, QStringLiteral("s")));
        auto part = QSharedPointer<DictionarySubModelEEMeaning>::create();
        part->setAttribute(QStringLiteral("n."));
        part->setMeaningAndExamples(DictionarySubModelEEMeaning::MeaningAndExamples(100000, meaning));
        auto model = QSharedPointer<DictionaryModelEE>::create();
        model->setMeanings(DictionaryModelEE::Meanings(1000, part));
        QueryResultEE englishTab;
        QVERIFY(
            loads(englishTab.webView(), [&] { englishTab.setWordAndMeaning(QStringLiteral("m"), model); }));
        // The limit is on the whole page, not on one list: a cap per list alone would still let
        // the 1000 parts add up.
        QVERIFY(frameOf(englishTab.webView())->findAllElements(QStringLiteral("li")).count() <= 360);

        // The Collins model is built the same way: 1000 items of 100000 senses of 100000 examples,
        // again by repeating one shared object at each level.
        auto s = sense(QStringLiteral("d"),
                       DictionarySubModelCollinsEntry::Examples(100000, example(QStringLiteral("e"))));
        // QVector can be filled with a count and a value; toList() then turns the 1000 strings
        // into a QList for item().
        auto entry = item(QStringLiteral("x"), DictionarySubModelCollins::Entries(100000, s),
                          QVector<QString>(1000, QStringLiteral("p")).toList());
        QueryResultCollins collinsTab;
        QVERIFY(loads(collinsTab.webView(), [&] {
            collinsTab.setWordAndMeaning(QStringLiteral("e"),
                                         collins(DictionaryModelCollins::Items(1000, entry)));
        }));
        QVERIFY(frameOf(collinsTab.webView())->findAllElements(QStringLiteral("li")).count() <= 240);

        const auto normal = block(QStringLiteral("normal_block"), Cells(1000, cell("c")));
        // The speeches and the groups are equal in number, 1000 each, so every group has its own
        // speech. Each group repeats the one block of 1000 cells 10000 times, and the entry itself
        // is repeated 1000 times below.
        auto oxfordEntry = oxfordPart(
            QStringLiteral("w"), QVector<QString>(1000, QStringLiteral("n.")),
            DictionarySubModelOxfordPart::Rows(1000, DictionarySubModelOxfordPart::Row(10000, normal)));
        QueryResultOxford oxfordTab;
        QVERIFY(loads(oxfordTab.webView(), [&] {
            oxfordTab.setWordAndMeaning(QStringLiteral("w"),
                                        oxford(DictionaryModelOxford::Parts(1000, oxfordEntry)));
        }));
        // Counts blocks across all parts and groups, hidden ones included, since findAllElements()
        // does not look at visibility.
        QVERIFY(frameOf(oxfordTab.webView())->findAllElements(QStringLiteral(".normalBlock")).count() <= 400);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included here, after the class.
LEXORIN_TEST_MAIN(TestTabsOxford)
#include "tst_tabs_oxford.moc"
