/*
 * Hands lookup results to the running shell and checks which view takes them, which page ends up
 * in front and what the search box then holds. Some cases call the delegate's
 * switchToQueryResultPage with a chosen flag and a ready-made result; the others search, type or
 * select text and let the shared dictionary model answer, offline first and then from the test
 * server. A late answer is staged by calling holdNextLookup before the search and releaseLookup
 * once the state in between has been checked. The search box's word, its edit and the page indexes
 * are separate state, so the cases check them one by one.
 */
#include "app/Lexorin.h"
#include "app/LexorinAppDelegate.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/QueryHistoryDatabase.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellCase.h"
#include "tests/support/TestSeams.h"
#include "tools/standin/StandInServer.h"

#include <QSignalSpy>
#include <QWebFrame>

namespace {
// A table row stores one of these as an int, and routing() casts it back to SearchWordType for the
// call.
enum Answer { Offline = SearchWordOffline, Online = SearchWordOnline };
} // namespace

// Where the lookups' results go: the dictionary page, the floating window or nowhere.
class TestShellRouting : public ShellCase {
    Q_OBJECT
private:
    // The text a window shows for its result: the result page's base tab or suggestion page,
    // or the floating window's page.
    QString shownText(bool floating) {
        // Stays null when no floating window is open or the first tab is missing or of another
        // kind. The caller then gets an empty string, so a polling check keeps trying until a page
        // exists.
        MainPageWebView* view = nullptr;
        if (floating) {
            SelectResultWindow* window = shell().window()->selectResultWindow();
            view = window ? window->getQueryResultWindow()->webView() : nullptr;
        } else if (resultPage()->stackWidgetCurrentIndex() == QueryResultPage::SuggestionPage) {
            view = resultPage()->suggestionView();
        } else if (auto* base = qobject_cast<QueryResultBaseInfo*>(resultPage()->tabWidget()->widget(0))) {
            // The cast gives null both for an empty tab widget and for a first tab that is not the
            // base one, so the order of the tabs matters here.
            view = base->webView();
        }
        // This is the frame's text at this moment. Pages load through the event loop, so a caller
        // that has just caused a result has to poll.
        return view ? view->page()->mainFrame()->toPlainText() : QString();
    }

private slots:
    // The page column is the one in front before the call, pageAfter the one after it. Flag 0 is
    // shown when the dictionary page is in front, flag 5 leaves the main window alone, and flag 6
    // is shown from either page.
    void routing_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("pageAfter");
        // These five rows end the same for both kinds of answer, which makes 10 rows here and 12
        // with the two below.
        for (int answer : {Offline, Online}) {
            const char* kind = answer == Offline ? "offline" : "online";
            QTest::addRow("flag 0, dictionary page, %s", kind) << 0 << 0 << answer << true << 0;
            QTest::addRow("flag 0, translation page, %s", kind) << 0 << 1 << answer << false << 1;
            QTest::addRow("flag 6, dictionary page, %s", kind) << 6 << 0 << answer << true << 0;
            QTest::addRow("flag 5, dictionary page, %s", kind) << 5 << 0 << answer << false << 0;
            QTest::addRow("flag 5, translation page, %s", kind) << 5 << 1 << answer << false << 1;
        }
        // From the translation page, flag 6 depends on the answer: the offline one brings page 0
        // to the front, the online one fills the result page but leaves page 1 there. The enum is
        // cast because a row takes a value only in its column's own type.
        QTest::newRow("flag 6, translation page, offline") << 6 << 1 << int(Offline) << true << 0;
        QTest::newRow("flag 6, translation page, online") << 6 << 1 << int(Online) << true << 1;
    }

    void routing() {
        QFETCH(int, flag);
        QFETCH(int, page);
        QFETCH(int, answer);
        QFETCH(bool, shown);
        QFETCH(int, pageAfter);
        const QString word = QStringLiteral("hello");
        shell().window()->switchToPage(EPages(page), false);
        // The word is the search box's current one, as when it was just asked for.
        bar()->setQueryWordContent(word, false);
        // The result is passed in ready-made and the checks follow without a wait, so the whole
        // switch has to be done when this call returns.
        shell().delegate()->switchToQueryResultPage(word, resultWithBaseInfo(word), flag,
                                                    SearchWordType(answer));
        QCOMPARE(shell().window()->currentIndex(), pageAfter);
        QCOMPARE(mainPage()->currentIndex(), shown ? 1 : 0);
        // Showing the result is what fills the edit. Setting the bar's word above does not, so the
        // edit is still empty in the rows where nothing is shown.
        QCOMPARE(edit()->text(), shown ? word : QString());
        if (shown)
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
        // Flag 5 in particular must not open a floating window when there is none.
        QVERIFY(!shell().window()->selectResultWindow());
    }

    void routing_floatingResultsNeedTheirWindow() {
        Lexorin* window = shell().window();
        window->onTextSelect(QStringLiteral("hello"));
        DictionaryModel::getSharedModel()->abortReply(); // only the results below arrive
        // A QPointer, because the end of this case waits for the window to be deleted and a plain
        // pointer would be left dangling.
        QPointer<SelectResultWindow> floating = window->selectResultWindow();
        QVERIFY(floating);
        // Without a long delay the window could close by itself during the waits below, and the
        // later results would find no window to go to.
        TestSeams::setCloseDelayMs(*floating, kStaysOpenMs);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello")); // the offline answer, inside the lookup
        // The window got its answer inside onTextSelect, but its page finishes loading from the
        // event loop, so a spy made this late still catches the first load.
        QSignalSpy results(floating->getQueryResultWindow(), &QueryResultWindow::sendResultLoadFinished);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, TestEnvironment::kPatientMs);
        // With the window open, none of these three flags may reach it: its word would change to
        // "x".
        for (int flag : {1, 2, 4})
            shell().delegate()->switchToQueryResultPage(QStringLiteral("x"), {}, flag, SearchWordOnline);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello"));
        shell().delegate()->switchToQueryResultPage(QStringLiteral("hello again"), {}, 5, SearchWordOnline);
        QCOMPARE(floating->getQueryWord(), QStringLiteral("hello again"));
        // One load belongs to the selection and one to the flag 5 result. Waiting for the second
        // also lets it end before the window is closed.
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, TestEnvironment::kPatientMs);
        floating->closeWindow();
        // The deletion may come after closeWindow has returned, so the next call is made once the
        // pointer is null and there is really no window.
        QTRY_VERIFY_WITH_TIMEOUT(!floating, TestEnvironment::kPatientMs);
        shell().delegate()->switchToQueryResultPage(QStringLiteral("hello"), {}, 5, SearchWordOnline);
        QVERIFY(!window->selectResultWindow());
        // The main window does not step in for the missing floating one: it is still on its home
        // side.
        QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void routing_previewAlwaysComesToTheFront() {
        shell().window()->switchToPage(PageTranslation, false);
        // An offline-only fetch is answered inside the call, so the checks need no wait. No search
        // was made, yet the translation page has to give way.
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(QStringLiteral("zzzz"), true);
        QCOMPARE(shell().window()->currentIndex(), int(PageDictionary));
        QCOMPARE(mainPage()->currentIndex(), 1);
        // Index 2 is where previews go; typing in routing_lateAnswers ends there too.
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 2);
        // The preview sets the bar's current word but leaves the edit as the user has it, here
        // empty.
        QCOMPARE(bar()->currentWord(), QStringLiteral("zzzz"));
        QCOMPARE(edit()->text(), QString());
    }

    void routing_searchShowsOfflineThenOnline() {
        // This has to come before the search, whose request is the one to be held back.
        holdNextLookup();
        shell().search(kHeldBackWord);
        // The offline answer arrives inside search(), so the result side is already up while the
        // online one is still held.
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 1); // no offline dictionary knows it
        QVERIFY(releaseLookup());
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
        QCOMPARE(edit()->text(), kHeldBackWord);
        // The shown word is selected as a whole, so the next letter typed replaces it.
        QCOMPARE(edit()->selectedText(), kHeldBackWord);
        // Only this word's lookups count.
        int asked = 0;
        for (const StandInRequest& request : m_server->requestsTo(kDictPath)) {
            if (request.param(QStringLiteral("word")) != kHeldBackWord)
                continue;
            ++asked;
            QVERIFY(request.param(QStringLiteral("list")).startsWith(QLatin1String("1,2,3")));
        }
        // Showing the offline page first and the online one later takes a single request to the
        // service.
        QCOMPARE(asked, 1);
    }

    // The stand-in has no entry for most words the offline dictionaries know: its answer
    // leaves a page that found the word, and replaces any other.
    void routing_noOnlineEntryKeepsAFoundOfflinePage_data() {
        // The found column says whether the offline dictionaries know the word; shown is a piece
        // of text the final page must contain, which in the last row is the message for a word not
        // found.
        QTest::addColumn<bool>("floating");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("shown");
        for (bool floating : {false, true}) {
            const char* window = floating ? "floating window" : "main window";
            QTest::addRow("%s, offline only", window) << floating << "apple" << true << "苹果树";
            QTest::addRow("%s, offline only, Chinese", window) << floating << "苹果" << true << "apple";
            QTest::addRow("%s, offline and online", window) << floating << "hello" << true << "哈罗";
            QTest::addRow("%s, neither", window) << floating << "qwertyzz" << false << "很抱歉，找不到该内容";
        }
    }

    void routing_noOnlineEntryKeepsAFoundOfflinePage() {
        QFETCH(bool, floating);
        QFETCH(QString, word);
        QFETCH(bool, found);
        QFETCH(QString, shown);
        // Made before the lookup starts, so that its answer cannot slip past the spy.
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        if (floating) {
            shell().window()->onTextSelect(word);
            // The mouse rests in the window, which so stays open however slow the answer.
            QEvent enter(QEvent::Enter);
            // sendEvent delivers before it returns, so the event may live on the stack.
            QApplication::sendEvent(shell().window()->selectResultWindow(), &enter);
        } else {
            edit()->setText(word);
            QTest::keyClick(edit(), Qt::Key_Return);
        }
        QVERIFY(online.wait(kAnswerMs));
        QCOMPARE(online.last().first().toString(), word);
        // The signal comes before the page has finished loading, hence the polling. On a timeout
        // the text actually shown is printed.
        QTRY_VERIFY2_WITH_TIMEOUT(shownText(floating).contains(shown), qPrintable(shownText(floating)),
                                  kAnswerMs);
        if (found) {
            // The online answer is in by now, so a found page wrongly replaced by the apology
            // would be caught here.
            QVERIFY(!shownText(floating).contains(QStringLiteral("很抱歉")));
            if (!floating)
                QCOMPARE(resultPage()->stackWidgetCurrentIndex(), int(QueryResultPage::TabsPage));
        } else if (!floating) {
            // The online answer's page, with the words the service offers instead.
            QVERIFY(resultPage()->suggestions().value(0).startsWith(QLatin1String("hello")));
        }
    }

    // A lookup answered offline and then by the service shows its word twice: the history
    // ends with the service's meaning, the word once. A font-size refresh shows the same
    // meaning again, which leaves the file as it is.
    void routing_historyCarriesTheLatestMeaning() {
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        // Starting from an empty history is what lets the size be compared with exactly 1 below.
        QVERIFY(history->deleteALLHistory());
        MessageLog log({QStringLiteral("lexorin.storage")});
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        edit()->setText(QStringLiteral("hello"));
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(online.wait(kAnswerMs));
        QTRY_VERIFY_WITH_TIMEOUT(shownText(false).contains(QStringLiteral("哈罗")), kAnswerMs);
        // The history is read after the events already posted have been handled, so both showings
        // of the word have had their chance to write.
        QVERIFY(EventTurn::finish());
        const QList<QueryHistoryItem> items = history->loadQueryHistory();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().word, QStringLiteral("hello"));
        QVERIFY2(items.first().meaning.contains(QStringLiteral("哈罗")), qPrintable(items.first().meaning));
        // The count so far is noted instead of expected as a fixed number: what matters is that
        // the refresh adds nothing to it.
        const int writes = log.messages().filter(QStringLiteral("history file replaced")).size();
        resultPage()->refreshResultPage(0);
        QVERIFY(EventTurn::finish());
        QCOMPARE(log.messages().filter(QStringLiteral("history file replaced")).size(), writes);
        QCOMPARE(history->loadQueryHistory(), items);
    }

    // The meanwhile column is typed into the edit as it stands, except that an empty one does
    // nothing and "clear" empties the edit.
    void routing_lateAnswers_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("user waits") << "" << true;
        QTest::newRow("user typed on") << "pat" << false;
        QTest::newRow("user cleared the edit") << "clear" << false;
    }

    void routing_lateAnswers() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, shown);
        holdNextLookup();
        shell().search(kHeldBackWord);
        QCOMPARE(bar()->currentWord(), kHeldBackWord);
        if (meanwhile == QLatin1String("clear")) {
            edit()->clear();
        } else if (!meanwhile.isEmpty()) {
            QTest::keyClicks(edit(), meanwhile);
            // The preview of the typed text has to be up before the held answer is released;
            // otherwise it could cover a page the late answer had wrongly put there.
            QTRY_COMPARE_WITH_TIMEOUT(resultPage()->stackWidgetCurrentIndex(), 2,
                                      TestEnvironment::kPatientMs);
        }
        // Typing and clearing leave different states, so the state is noted here and the late
        // answer must not alter it.
        const QString edited = edit()->text();
        const int side = mainPage()->currentIndex();
        QVERIFY(releaseLookup());
        if (shown) {
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
            QCOMPARE(edit()->text(), kHeldBackWord);
            return;
        }
        QCOMPARE(edit()->text(), edited);
        QCOMPARE(mainPage()->currentIndex(), side);
        // The stack's page is worth checking only while the result side is in front.
        if (side == 1)
            QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 2);
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it.
LEXORIN_SHELL_TEST_MAIN(TestShellRouting)
#include "tst_shellrouting.moc"
