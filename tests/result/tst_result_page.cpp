// The result page: its tabs, their order and lazy rendering, the suggestion and offline
// pages, and what many lookups leave behind.
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/QueryHistoryDatabase.h"
#include "result/MainPageWebView.h"
#include "result/QueryOfflineInfo.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultEE.h"
#include "result/QueryResultOxford.h"
#include "result/QueryResultPage.h"
#include "result/ResultWebPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QUrlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <functional>

namespace {
// A wait ends when its event comes; its bound only stops a hang, so it leaves room for a
// busy machine.
constexpr int kWaitMs = 30000;

bool loads(QWebView* view, const std::function<void()>& action) {
    QSignalSpy loaded(view, &QWebView::loadFinished);
    action();
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kWaitMs);
}
} // namespace

class TestResultPage : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    BrowserCatcher m_browser;
    QScopedPointer<MessageLog> m_log;

    static QString content(QWebElement element) {
        return element.evaluateJavaScript(QStringLiteral("this.textContent")).toString();
    }
    static void click(QWebElement element) { element.evaluateJavaScript(QStringLiteral("this.click()")); }
    static QStringList tabTitles(QueryResultPage& page) {
        QStringList titles;
        for (int i = 0; i < page.tabWidget()->count(); ++i)
            titles << page.tabWidget()->tabText(i);
        return titles;
    }
    template <class View> static View* tabView(QueryResultPage& page) {
        for (int i = 0; i < page.tabWidget()->count(); ++i) {
            if (auto* view = qobject_cast<View*>(page.tabWidget()->widget(i)))
                return view;
        }
        return nullptr;
    }
    static QueryResultBaseInfo* baseTab(QueryResultPage& page) { return tabView<QueryResultBaseInfo>(page); }
    // Web views, base-information pages, dictionary tabs and placeholders, web pages under
    // the result page, and every widget of the program.
    static QVector<int> census(QueryResultPage& page) {
        return {page.findChildren<QWebView*>().size(), page.findChildren<QueryResultBaseInfo*>().size(),
                page.findChildren<QueryResultOxford*>().size() +
                    page.findChildren<QueryResultCollins*>().size() +
                    page.findChildren<QueryResultEE*>().size(),
                page.findChildren<QWebPage*>().size(), QApplication::allWidgets().size()};
    }
    // How often a lazily rendered tab rendered; -1 for the base information.
    static int renderings(QWidget* tab) {
        if (auto* oxford = qobject_cast<QueryResultOxford*>(tab))
            return oxford->renderings();
        if (auto* collins = qobject_cast<QueryResultCollins*>(tab))
            return collins->renderings();
        if (auto* englishEnglish = qobject_cast<QueryResultEE*>(tab))
            return englishEnglish->renderings();
        return -1;
    }
    static QString pageText(MainPageWebView* view) { return view->page()->mainFrame()->toPlainText(); }
    QStringList scriptMessages() const {
        return m_log->messages().filter(QLatin1String(ResultWebPage::kScriptMessagePrefix));
    }

private slots:
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        StandInFixture::newCase();
        QVERIFY(QueryHistoryDatabase::getSharedDatabase()->deleteALLHistory());
        m_log.reset(new MessageLog);
        m_browser.urls.clear();
    }

    // Every page of every test runs without a script error.
    void cleanup() {
        const QStringList messages = scriptMessages();
        m_log.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        AudioPlayer::getSharedPlayer()->stopPronounce();
    }

    void resultPageTabs_data() {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("tabs");
        QTest::newRow("base, Collins, synthesized") << "BCS"
                                                    << "BC";
        QTest::newRow("all four in the tab order") << "ECSOB"
                                                   << "BOCE";
        QTest::newRow("Oxford without an entry") << "BoE"
                                                 << "BE";
        QTest::newRow("first model of another kind") << "CsB"
                                                     << "BC";
        QTest::newRow("no kind with a tab") << "sX"
                                            << "";
    }

    void resultPageTabs() {
        QFETCH(QString, kinds);
        QFETCH(QString, tabs);
        QueryResultPage page;
        MessageLog pageLog({QStringLiteral("lexorin.page")});
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(kinds));
        QCOMPARE(page.stackWidgetCurrentIndex(), int(QueryResultPage::TabsPage));
        QCOMPARE(tabTitles(page), SampleResults::titles(tabs));
        QCOMPARE(pageLog.messages().filter(QStringLiteral("oxford exist, create QueryResultOxford")).size(),
                 int(tabs.count(QLatin1Char('O'))));
        QCOMPARE(page.currentIndex(), tabs.isEmpty() ? -1 : 0);
        QCOMPARE(page.word(), QStringLiteral("abandon"));
        // The base information renders at once, the others when shown.
        for (int i = 0; i < page.tabWidget()->count(); ++i)
            QCOMPARE(renderings(page.tabWidget()->widget(i)), i == 0 && tabs.startsWith('B') ? -1 : 0);
        if (tabs.contains(QLatin1Char('B')))
            QTRY_VERIFY_WITH_TIMEOUT(
                !baseTab(page)->webView()->page()->mainFrame()->findFirstElement(".info-base").isNull(),
                kWaitMs);
    }

    void lazyTabRenderings() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BOCE")));
        QPointer<QueryResultBaseInfo> base = baseTab(page);
        QPointer<QueryResultOxford> oxford = tabView<QueryResultOxford>(page);
        QPointer<QueryResultCollins> collins = tabView<QueryResultCollins>(page);
        QPointer<QueryResultEE> englishEnglish = tabView<QueryResultEE>(page);
        QVERIFY(base && oxford && collins && englishEnglish);
        QVERIFY(pageText(collins->webView()).isEmpty() && pageText(oxford->webView()).isEmpty() &&
                pageText(englishEnglish->webView()).isEmpty());
        page.tabWidget()->setCurrentIndex(2);
        QCOMPARE(collins->renderings(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(pageText(collins->webView()).contains(QLatin1String("abandon")), kWaitMs);
        page.tabWidget()->setCurrentIndex(0);
        page.tabWidget()->setCurrentIndex(2);
        QCOMPARE(collins->renderings(), 2);
        page.tabWidget()->setCurrentIndex(1);
        page.tabWidget()->setCurrentIndex(3);
        QCOMPARE(oxford->renderings(), 1);
        QCOMPARE(englishEnglish->renderings(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(pageText(englishEnglish->webView()).contains(QLatin1String("abandon")),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(pageText(oxford->webView()).contains(QLatin1String("abandon")), kWaitMs);

        // A font-size refresh renders the base information again.
        QSignalSpy loaded(base->webView(), &QWebView::loadFinished);
        page.refreshResultPage(0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
        QCOMPARE(collins->renderings(), 2);

        // The next result fills the base-information view again, replaces every other view
        // and opens at its first tab.
        page.setWordAndMeaning(QStringLiteral("take"), SampleResults::tabs(QStringLiteral("BC"), "take"));
        QCOMPARE(page.currentIndex(), 0);
        QCOMPARE(tabView<QueryResultCollins>(page)->renderings(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!oxford && !collins && !englishEnglish, kWaitMs);
        QCOMPARE(baseTab(page), base.data());
    }

    void wheelOverTheTabs() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BCE")));
        page.tabWidget()->setCurrentIndex(2);
        QSignalSpy wheeled(&page, &QueryResultPage::wheelChangeIndex);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.tabWidget(), &wheel);
        QCOMPARE(wheeled.count(), 1);
        QCOMPARE(wheeled.first().first().toInt(), 2);
    }

    // Moves of the tab bar set the order of the next result's tabs; its first tab renders.
    void draggedTabOrder_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("tabs");
        QTest::newRow("Collins before base, one step") << "BC" << QStringList{"1>0"} << "BOCE"
                                                       << "COBE";
        QTest::newRow("3 to 1 swaps the two") << "BOCE" << QStringList{"3>1"} << "BOCE"
                                              << "BOEC";
        QTest::newRow("3 to 1 in single steps") << "BOCE" << QStringList{"3>2", "2>1"} << "BOCE"
                                                << "BEOC";
        QTest::newRow("there and back, three places at once") << "BOCE" << QStringList{"0>3", "3>0"} << "BOCE"
                                                              << "OECB";
        QTest::newRow("kinds without a tab keep their place") << "BE" << QStringList{"1>0"} << "BOCE"
                                                              << "EOCB";
    }

    void draggedTabOrder() {
        QFETCH(QString, first);
        QFETCH(QStringList, moves);
        QFETCH(QString, next);
        QFETCH(QString, tabs);
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(first));
        for (const QString& move : moves)
            page.tabWidget()->tabBar()->moveTab(move.section('>', 0, 0).toInt(),
                                                move.section('>', 1).toInt());
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(next));
        QCOMPARE(tabTitles(page), SampleResults::titles(tabs));
        QCOMPARE(page.currentIndex(), 0);
        if (renderings(page.tabWidget()->widget(0)) >= 0)
            QCOMPARE(renderings(page.tabWidget()->widget(0)), 1);
    }

    // A word no dictionary knows: the suggestion page, the tabs of the last result kept.
    void suggestionPage() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BC")));
        auto unknown =
            SampleResults::baseInfo(QStringLiteral("abandun"), DictionaryModelBaseInfo::TranslateNoEntry);
        const QStringList offered{"abandon", "<b>abound</b>", "", "o'clock", "abundant", "abode", "about"};
        unknown->setSuggestion(offered);
        QVERIFY(loads(page.suggestionView(),
                      [&] { page.setWordAndMeaning(QStringLiteral("abandun"), {unknown}); }));
        QCOMPARE(page.stackWidgetCurrentIndex(), int(QueryResultPage::SuggestionPage));
        QCOMPARE(tabTitles(page), SampleResults::titles(QStringLiteral("BC")));
        QCOMPARE(page.word(), QStringLiteral("abandon"));
        // Every word carries its offline meaning, also the two not shown.
        QStringList entries = offered;
        for (QString& entry : entries)
            entry += page.getBaseInfoFromOfflineDictionary(entry);
        QCOMPARE(page.suggestions(), entries);
        QVERIFY(entries.last().startsWith(QStringLiteral("about  ")));
        QWebFrame* frame = page.suggestionView()->page()->mainFrame();
        QStringList items;
        for (const QWebElement& item : frame->findAllElements(QStringLiteral(".suggestionItem")))
            items << content(item);
        QCOMPARE(items, (QStringList{"abandon", "<b>abound</b>", "o'clock", "abundant"}));

        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        QSignalSpy toSearchBox(&page, &QueryResultPage::changeQueryWordContent);
        click(frame->findAllElements(QStringLiteral(".suggestionItem")).at(1));
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().first().toString(), QStringLiteral("<b>abound</b>"));
        QCOMPARE(toSearchBox.count(), 1);
        QCOMPARE(toSearchBox.first().first().toString(), QStringLiteral("<b>abound</b>"));
        DictionaryModel::getSharedModel()->abortReply();
        // The web search is for the word not found, not for the word the tabs show.
        click(frame->findFirstElement(QStringLiteral(".btnOnline")));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.urls.size(), 1, kWaitMs);
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word")),
                 QStringLiteral("abandun"));
        QCOMPARE(page.word(), QStringLiteral("abandon"));

        // An empty result: the apology without a group of offered words.
        QVERIFY(loads(page.suggestionView(), [&] { page.setWordAndMeaning(QStringLiteral("x"), {}); }));
        QCOMPARE(page.stackWidgetCurrentIndex(), int(QueryResultPage::SuggestionPage));
        QVERIFY(frame->findFirstElement(QStringLiteral(".suggestionGroup")).isNull());
        QVERIFY(frame->toPlainText().contains(QStringLiteral("很抱歉，找不到该内容")));
        QCOMPARE(page.tabWidget()->count(), 2);
        QCOMPARE(page.suggestions(), QStringList());
    }

    // While typing: the offline answer, or the page whose button asks the service.
    void offlinePages() {
        QueryResultPage page;
        page.setWordAndMeaningFromOffline(QStringLiteral("Aband"), {});
        QCOMPARE(page.stackWidgetCurrentIndex(), int(QueryResultPage::OfflineNoResultPage));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lblOfflineNoResult"))->text(),
                 QStringLiteral("按Enter键查看完整结果"));
        m_server->clearRequests();
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        page.findChild<QPushButton*>(QStringLiteral("btnMore"))->click();
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().first().toString(), QStringLiteral("Aband"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo(QStringLiteral("/dict/index.php")).size(), 1, kWaitMs);
        QCOMPARE(
            m_server->requestsTo(QStringLiteral("/dict/index.php")).first().param(QStringLiteral("word")),
            QStringLiteral("Aband"));
        DictionaryModel::getSharedModel()->abortReply();

        page.setWordAndMeaningFromOffline(QStringLiteral("abandon"),
                                          SampleResults::tabs(QStringLiteral("B")));
        QCOMPARE(page.stackWidgetCurrentIndex(), int(QueryResultPage::OfflineResultPage));
        QVERIFY(page.findChild<QueryOfflineInfo*>()->wordAndMeaningJson().contains(
            QLatin1String("\"word_name\":\"abandon\"")));
        QCOMPARE(page.word(), QStringLiteral("abandon"));
        // Without a main window there is no result side to refresh.
        page.refreshResult();
        QCOMPARE(local.count(), 1);
    }

    // The first page made is the one the others reach; a second one asks for nothing.
    void secondResultPage() {
        GlobalVariables* globals = GlobalVariables::getSharedGlobals();
        QVERIFY(!globals->m_pQueryResultPage);
        auto* first = new QueryResultPage;
        QCOMPARE(globals->m_pQueryResultPage, first);
        QVERIFY(first->bridge());
        {
            QueryResultPage second;
            QCOMPARE(globals->m_pQueryResultPage, first);
            QVERIFY(!second.bridge());
            second.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BC")));
            second.tabWidget()->setCurrentIndex(1);
            QCOMPARE(tabView<QueryResultCollins>(second)->renderings(), 0);
            second.tabWidget()->tabBar()->moveTab(1, 0);
            QCOMPARE(second.dictionaryNameOrder(), first->dictionaryNameOrder());
            QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
            second.findChild<QPushButton*>(QStringLiteral("btnMore"))->click();
            QCOMPARE(local.count(), 0);
            delete first;
            QVERIFY(!globals->m_pQueryResultPage);
        }
        QVERIFY(!globals->m_pQueryResultPage);
        QueryResultPage third;
        QCOMPARE(globals->m_pQueryResultPage, &third);
    }

    // Page scripts may delete the suggestion page's bridge: the next page gets one.
    void suggestionBridgeDeletedByItsPage() {
        QueryResultPage page;
        QVERIFY(loads(page.suggestionView(), [&] { page.setWordAndMeaning(QStringLiteral("x"), {}); }));
        page.suggestionView()->page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("qtbridge.deleteLater()"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.bridge(), kWaitMs);
        auto unknown =
            SampleResults::baseInfo(QStringLiteral("abandun"), DictionaryModelBaseInfo::TranslateNoEntry);
        unknown->setSuggestion({QStringLiteral("abandon")});
        QVERIFY(loads(page.suggestionView(),
                      [&] { page.setWordAndMeaning(QStringLiteral("abandun"), {unknown}); }));
        QVERIFY(page.bridge());
        QSignalSpy toSearchBox(&page, &QueryResultPage::changeQueryWordContent);
        click(
            page.suggestionView()->page()->mainFrame()->findFirstElement(QStringLiteral(".suggestionItem")));
        QCOMPARE(toSearchBox.count(), 1);
        DictionaryModel::getSharedModel()->abortReply();
    }

    // The view prepared after start is the one the first word is shown in: preparing
    // leaves no second view behind, twice or after a lookup.
    void preparedViewShowsTheFirstWord() {
        const auto baseViews = [] {
            int count = 0;
            for (QWidget* widget : QApplication::allWidgets())
                count += qobject_cast<QueryResultBaseInfo*>(widget) ? 1 : 0;
            return count;
        };
        const int before = baseViews();
        QueryResultPage page;
        page.prepareEngine();
        page.prepareEngine();
        QCOMPARE(baseViews(), before + 1);
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::richWord(QStringLiteral("abandon")));
        QVERIFY(baseTab(page));
        QTRY_VERIFY_WITH_TIMEOUT(
            baseTab(page)->webView()->page()->mainFrame()->toPlainText().contains(QStringLiteral("abandon")),
            kWaitMs);
        page.prepareEngine();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(baseViews(), before + 1);
        {
            QueryResultPage unused;
            unused.prepareEngine();
            QCOMPARE(baseViews(), before + 2);
        }
        QCOMPARE(baseViews(), before + 1);
    }

    // A face the system lacks, as Arial may be, falls back on a sans-serif one, as the
    // pages are drawn, and not on the engine's serif default.
    void missingFaceFallsBackOnSansSerif() {
        MainPageWebView view;
        view.setHtml(
            QStringLiteral("<span id='missing' style='font-family: NoSuchFace'>Wavy run 12</span><br>"
                           "<span id='sans' style='font-family: sans-serif'>Wavy run 12</span><br>"
                           "<span id='serif' style='font-family: serif'>Wavy run 12</span>"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !view.page()->mainFrame()->findFirstElement(QStringLiteral("#serif")).isNull(), kWaitMs);
        const auto width = [&view](const char* id) {
            return view.page()
                ->mainFrame()
                ->findFirstElement(QLatin1Char('#') + QLatin1String(id))
                .geometry()
                .width();
        };
        QVERIFY(width("sans") != width("serif"));
        QCOMPARE(width("missing"), width("sans"));
    }

    // Every tab's view shows about:blank until its first rendering.
    void tabViewsStartBlank() {
        QueryResultBaseInfo baseInfo;
        QueryResultOxford oxford;
        QueryResultCollins collins;
        QueryResultEE englishEnglish;
        for (QueryResultTab* tab :
             std::initializer_list<QueryResultTab*>{&baseInfo, &oxford, &collins, &englishEnglish})
            QCOMPARE(tab->webView()->url(), QUrl(QStringLiteral("about:blank")));
    }

    // Every lookup replaces the tab views it showed; the old ones, with their web views and
    // bridges, are released.
    // Each lookup shows another tab; the census is compared between lookups showing the same one.
    void fiftyLookupsLeaveOneSet() {
        QueryResultPage page;
        QList<QPointer<QObject>> bridges;
        QVector<QVector<int>> first(4);
        for (int i = 0; i < 52; ++i) {
            const QString word = i % 4 == 1 ? QStringLiteral("abandon") : QStringLiteral("word%1").arg(i);
            DictionaryVector result = SampleResults::richWord(word);
            result << SampleResults::tabs(QStringLiteral("OCE"), word);
            page.setWordAndMeaning(word, result);
            page.tabWidget()->setCurrentIndex(i % 4);
            bridges << baseTab(page)->bridge() << tabView<QueryResultOxford>(page)->bridge()
                    << tabView<QueryResultCollins>(page)->bridge() << tabView<QueryResultEE>(page)->bridge();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i < 4)
                first[i] = census(page);
            else
                QCOMPARE(census(page), first.at(i % 4));
        }
        // the four tabs' views and the suggestion view; the offline view is made when first needed
        QCOMPARE(first.at(0).at(0), 5);
        QCOMPARE(first.at(0).at(1), 1);
        QCOMPARE(first.at(0).at(2), 3); // the three dictionary tabs
        // The base-information view and its bridge are reused; the tabs' of the last lookup live.
        QSet<QObject*> live;
        for (const auto& bridge : bridges) {
            if (bridge)
                live.insert(bridge.data());
        }
        QCOMPARE(live.size(), 4);
        QVERIFY(bridges.last());
    }

    // The tab widget telling the page again of the tab already up renders nothing more.
    void tabUpAgainRendersNothingMore() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BCE")));
        QPointer<QueryResultCollins> collins = tabView<QueryResultCollins>(page);
        QVERIFY(collins);
        page.tabWidget()->setCurrentIndex(1);
        QCOMPARE(collins->renderings(), 1);
        emit page.tabWidget()->currentChanged(1);
        QCOMPARE(collins->renderings(), 1);
    }

    // A tab the word before made and never showed is still empty: the next word's tab of
    // its kind is that one, and it shows the next word. A tab that was shown goes.
    void unshownTabsServeTheNextWord() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BCE")));
        QPointer<QueryResultCollins> collins = tabView<QueryResultCollins>(page);
        QPointer<QueryResultEE> englishEnglish = tabView<QueryResultEE>(page);
        QVERIFY(collins && englishEnglish);
        page.tabWidget()->setCurrentWidget(englishEnglish);
        page.setWordAndMeaning(QStringLiteral("take"), SampleResults::tabs(QStringLiteral("BCE"), "take"));
        QCOMPARE(tabView<QueryResultCollins>(page), collins.data());
        QTRY_VERIFY_WITH_TIMEOUT(!englishEnglish, kWaitMs);
        page.tabWidget()->setCurrentWidget(collins);
        QCOMPARE(collins->renderings(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(pageText(collins->webView()).contains(QLatin1String("take")), kWaitMs);
        QVERIFY(!pageText(collins->webView()).contains(QLatin1String("abandon")));
    }

    // The next result renders none of the tabs of the word before on their way out:
    // removing the tab that is up brings up another old one.
    void oldTabsAreNotRenderedOnTheirWayOut() {
        QueryResultPage page;
        page.setWordAndMeaning(QStringLiteral("abandon"), SampleResults::tabs(QStringLiteral("BOCE")));
        QPointer<QueryResultOxford> oxford = tabView<QueryResultOxford>(page);
        QPointer<QueryResultCollins> collins = tabView<QueryResultCollins>(page);
        page.tabWidget()->setCurrentIndex(3);
        page.setWordAndMeaning(QStringLiteral("take"), SampleResults::tabs(QStringLiteral("BC"), "take"));
        QVERIFY(oxford && collins);
        QCOMPARE(oxford->renderings(), 0);
        QCOMPARE(collins->renderings(), 0);
        QCOMPARE(page.currentIndex(), 0);
        QCOMPARE(tabView<QueryResultCollins>(page)->renderings(), 0);
    }
};

LEXORIN_TEST_MAIN(TestResultPage)
#include "tst_result_page.moc"
