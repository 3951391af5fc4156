/*
 * Works the search box with keys and clicks, sends events through the application object and runs
 * scripts inside result pages, then checks what the user would see. Signals of the shared
 * dictionary model serve as evidence: one kind for previews, another for full lookups answered
 * offline. Typing starts a timer whose end brings a preview, while a search answers offline before
 * it returns. A case that expects no preview therefore first lets the timer and the posted events
 * run out, whereas one that expects no lookup from a refresh can check at once.
 */
#include "app/Lexorin.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryHistoryDlg.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/QueryHistoryDatabase.h"
#include "result/MainPageWebView.h"
#include "result/QueryResultBaseInfo.h"
#include "result/QueryResultCollins.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellCase.h"
#include "tools/standin/StandInServer.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <json/json.h>
#include <stdexcept>

namespace {
// An object whose handler of user events runs a given action, which may throw.
class Thrower : public QObject {
public:
    // Left empty, the event is simply accepted; that is how the throwing is switched off later.
    std::function<void()> action;
    int delivered = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the action runs, so a delivery that ends in an exception counts as well.
        ++delivered;
        if (action)
            action();
        return true;
    }
};

} // namespace

// The search box, the application object's handling of events and the result page.
class TestShellSearch : public ShellCase {
    Q_OBJECT
private:
    // The search box previews from its one timer: once the timer stands and the events
    // already posted are handled, no preview is on its way.
    bool previewsSettled() {
        // The search is limited to the bar's direct children, so a timer inside one of its child
        // widgets is not taken for the preview timer.
        QTimer* preview = bar()->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        // The order matters: the timer's last firing may post events, so these are handled after
        // it has stopped. A missing timer gives false here instead of a crash.
        return preview && QTest::qWaitFor([preview] { return !preview->isActive(); }) && EventTurn::finish();
    }

    // Waits for the online answer (or failure) of the last full lookup.
    bool waitForOnlineEnd(int timeoutMs = kAnswerMs) {
        DictionaryModel* model = DictionaryModel::getSharedModel();
        QSignalSpy answered(model, &DictionaryModel::onlineMeaningFetched);
        QSignalSpy failed(model, &DictionaryModel::fetchMeaningSentenceFailed);
        return QTest::qWaitFor([&] { return !answered.isEmpty() || !failed.isEmpty(); }, timeoutMs) &&
               !answered.isEmpty();
    }

private slots:
    // --- The search box -------------------------------------------------------------------

    void searchBox_fastTypingPreviewsTheFinalTextOnce() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        QTest::keyClicks(edit(), QStringLiteral("hello"));
        // The first wait ends as soon as one preview is there. Settling and counting again is what
        // rules out a second, for a shorter text such as "hell".
        QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, TestEnvironment::kPatientMs);
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 1);
        QCOMPARE(previews.first().first().toString(), QStringLiteral("hello"));
        QCOMPARE(mainPage()->currentIndex(), 1);
        QCOMPARE(edit()->text(), QStringLiteral("hello"));
    }

    void searchBox_blanksShowOnlyTheClearButton() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        QTest::keyClicks(edit(), QStringLiteral("   "));
        // Without this wait the zero below would prove nothing, as a preview comes some time after
        // the last key.
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 0);
        QVERIFY(button(shell(), "btnClear")->isVisible());
        QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void searchBox_clearingReturnsHome() {
        QTest::keyClicks(edit(), QStringLiteral("hello"));
        // The result side has to be up first, or the return to the home side could not be told
        // from never having left it.
        QTRY_COMPARE_WITH_TIMEOUT(mainPage()->currentIndex(), 1, TestEnvironment::kPatientMs);
        QTest::mouseClick(button(shell(), "btnClear"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(mainPage()->currentIndex(), 0);
        QVERIFY(!button(shell(), "btnClear")->isVisible());
        // Clearing resets the bar's own word too, not just the text in the edit.
        QCOMPARE(bar()->currentWord(), QString());
    }

    void searchBox_enterRightAfterTypingShowsNoPreview() {
        QSignalSpy previews(DictionaryModel::getSharedModel(), &DictionaryModel::onlyLocalMeaningFetched);
        holdNextLookup();
        shell().search(kHeldBackWord);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 1);
        QVERIFY(releaseLookup());
        // A timer left running by the search would fire during this wait, and its preview would be
        // counted and could cover the online result.
        QVERIFY(previewsSettled());
        QCOMPARE(previews.count(), 0);
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), 0);
    }

    void searchBox_enterOnAnEmptyEditDoesNothing() {
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        QTest::keyClick(edit(), Qt::Key_Return);
        // Two blanks are treated like an empty edit: the second Enter has to do nothing either.
        QTest::keyClicks(edit(), QStringLiteral("  "));
        QTest::keyClick(edit(), Qt::Key_Return);
        QVERIFY(previewsSettled());
        // Three places would show a lookup: the offline answer's signal, the history and the
        // server's hit count.
        QCOMPARE(lookups.count(), 0);
        QCOMPARE(bar()->history().size(), 0);
        QCOMPARE(m_server->hitCount(kDictPath), 0);
    }

    // The index is that of the entry shown, with -1 standing before the first one: an empty edit
    // on the home side, from where next is possible and back is not.
    void searchBox_history_data() {
        QTest::addColumn<QStringList>("steps"); // words to search; "<" back, ">" next
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        // Back is enabled even at index 0, since one more step leads to the empty start at -1.
        QTest::newRow("same word twice")
            << QStringList{"a", "a"} << QStringList{"a"} << 0 << "a" << true << false;
        // Three words put the index at 2 and two steps back at 0. The new word then drops "b" and
        // "c", which lay ahead, and is added at index 1.
        QTest::newRow("back twice, new word") << QStringList{"a", "b", "c", "<", "<", "d"}
                                              << QStringList{"a", "d"} << 1 << "d" << true << false;
        // A word is compared with the last entry, not with the one shown.
        QTest::newRow("back twice, the last word again")
            << QStringList{"a", "b", "c", "<", "<", "c"} << QStringList{"a", "b", "c"} << 0 << "c" << true
            << true;
        // After the step back "a" is shown, but the last entry is "b", so "a" counts as new: "b"
        // is dropped and a second "a" added at index 1.
        QTest::newRow("back to the shown word")
            << QStringList{"a", "b", "<", "a"} << QStringList{"a", "a"} << 1 << "a" << true << false;
        QTest::newRow("back, then next to the end")
            << QStringList{"a", "b", "<", ">"} << QStringList{"a", "b"} << 1 << "b" << true << false;
        QTest::newRow("back from the first entry")
            << QStringList{"a", "<"} << QStringList{"a"} << -1 << "" << false << true;
        // The first step disables the back button, so the second click changes nothing and the
        // index does not fall below -1.
        QTest::newRow("back below the first entry")
            << QStringList{"a", "<", "<"} << QStringList{"a"} << -1 << "" << false << true;
    }

    void searchBox_history() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, history);
        QFETCH(int, index);
        QFETCH(QString, edited);
        QFETCH(bool, back);
        QFETCH(bool, next);
        // A step counts as a word unless it is one of the two arrows. Each takes effect before the
        // next one starts, so the loop needs no waits.
        for (const QString& step : steps) {
            if (step == QLatin1String("<"))
                QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
            else if (step == QLatin1String(">"))
                QTest::mouseClick(button(shell(), "btnNext"), Qt::LeftButton);
            else
                shell().search(step);
        }
        QCOMPARE(QStringList(bar()->history().toList()), history);
        QCOMPARE(bar()->historyIndex(), index);
        QCOMPARE(edit()->text(), edited);
        QCOMPARE(button(shell(), "btnBack")->isEnabled(), back);
        QCOMPARE(button(shell(), "btnNext")->isEnabled(), next);
        // An empty edit goes with the home side, any word with the result side.
        QCOMPARE(mainPage()->currentIndex(), edited.isEmpty() ? 0 : 1);
    }

    // The last word searched again leaves the list and its place in it: next goes on from there.
    void searchBox_nextAfterTheLastWordAgain() {
        for (const char* word : {"a", "b", "c"})
            shell().search(QLatin1String(word));
        QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
        QTest::mouseClick(button(shell(), "btnBack"), Qt::LeftButton);
        // The list is a, b, c with the index at 0. Searching "c", its last entry, shows "c" but
        // leaves the index there, so the next two clicks give "b" at 1 and "c" at 2, where next is
        // disabled.
        shell().search(QStringLiteral("c"));
        QTest::mouseClick(button(shell(), "btnNext"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QStringLiteral("b"));
        QTest::mouseClick(button(shell(), "btnNext"), Qt::LeftButton);
        QCOMPARE(edit()->text(), QStringLiteral("c"));
        QVERIFY(!button(shell(), "btnNext")->isEnabled());
    }

    void searchBox_editKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("escape") << "hello" << false << int(Qt::Key_Escape) << 0 << "";
        // A plain line edit would replace the selection with a blank; here the edit ends up empty.
        // Without a selection, as in the next row, the space is added as usual.
        QTest::newRow("space over the whole text") << "hello" << true << int(Qt::Key_Space) << 0 << "";
        QTest::newRow("space at the end") << "hello" << false << int(Qt::Key_Space) << 0 << "hello ";
        // Held with Alt, the letter is not typed.
        QTest::newRow("alt and a letter")
            << "hello" << false << int(Qt::Key_A) << int(Qt::AltModifier) << "hello";
        QTest::newRow("a letter") << "hello" << false << int(Qt::Key_A) << 0 << "helloa";
    }

    void searchBox_editKeys() {
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        edit()->setFocus();
        QTest::keyClicks(edit(), text);
        if (selectAll)
            edit()->selectAll();
        QTest::keyClick(edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit()->text(), after);
        // The side is checked for an emptied edit only. In the other rows the preview of the typed
        // text may still be waiting for its timer, so the side is not settled.
        if (after.isEmpty())
            QCOMPARE(mainPage()->currentIndex(), 0);
    }

    void searchBox_arrowKeysGoToTheDropDown() {
        QSignalSpy up(edit(), &LineEdit::keyUpPress);
        QSignalSpy down(edit(), &LineEdit::keyDownPress);
        // No drop-down yet: the offline index lacks the text and the answer is on its way.
        QTest::keyClicks(edit(), QStringLiteral("xyzzy"));
        // The cursor is put in the middle, so that a jump to either end of the text would show.
        edit()->setCursorPosition(2);
        QTest::keyClick(edit(), Qt::Key_Up);
        QTest::keyClick(edit(), Qt::Key_Down);
        // Each key reaches the signal's listeners even with no drop-down open, and the edit does
        // not use it to move its own cursor.
        QCOMPARE(up.count(), 1);
        QCOMPARE(down.count(), 1);
        QCOMPARE(edit()->cursorPosition(), 2);
    }

    // --- The application object -----------------------------------------------------------

    void notify_pressesOutsideCloseTheDropDown() {
        // The drop-down needs at least one word to list, which is checked below before the clicks.
        QueryHistoryDatabase::getSharedDatabase()->insertInToDataBase(QStringLiteral("hello"),
                                                                      QStringLiteral("x"));
        QTest::mouseClick(button(shell(), "btnHistory"), Qt::LeftButton);
        QueryHistoryDlg* dropDown = bar()->historyDropDown();
        QVERIFY(dropDown && dropDown->isVisible());
        QVERIFY(!dropDown->words().isEmpty());
        // Inside the drop-down but on none of its rows: it stays, and nothing is chosen.
        QSignalSpy lookups(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        const QPoint inside(dropDown->width() / 2, dropDown->height() / 2);
        // The real cursor is moved along with the simulated press, so that code asking for the
        // global position and code reading the event agree on the place.
        QCursor::setPos(dropDown->mapToGlobal(inside));
        QTest::mousePress(dropDown, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(dropDown, Qt::LeftButton, {}, inside);
        QVERIFY(dropDown->isVisible());
        QCOMPARE(lookups.count(), 0);
        // The edit lies outside the drop-down, so this press has to close it.
        const QPoint onEdit = edit()->rect().center();
        QCursor::setPos(edit()->mapToGlobal(onEdit));
        QTest::mousePress(edit(), Qt::LeftButton, {}, onEdit);
        QTest::mouseRelease(edit(), Qt::LeftButton, {}, onEdit);
        QVERIFY(!dropDown->isVisible());
    }

    // A standard exception's text is written as a debug line; any other is swallowed.
    void notify_aThrowingHandlerLeavesTheProgramRunning_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("std::exception") << 0 << QStringList{"disk on fire", "disk on fire"};
        // Json::LogicError derives from std::exception, so its text is logged in the same way. A
        // thrown int carries no text and leaves the log empty.
        QTest::newRow("Json::LogicError") << 1 << QStringList{"wrong type", "wrong type"};
        QTest::newRow("int") << 2 << QStringList();
    }

    void notify_aThrowingHandlerLeavesTheProgramRunning() {
        QFETCH(int, kind);
        QFETCH(QStringList, logged);
        Thrower thrower;
        thrower.action = [kind] {
            if (kind == 0)
                throw std::runtime_error("disk on fire");
            if (kind == 1)
                throw Json::LogicError("wrong type");
            throw 7;
        };
        // The log has to be listening before the first event is sent.
        MessageLog log({QStringLiteral("lexorin.app")});
        QEvent sent(QEvent::User);
        // The action throws before event() can return true, so the true expected here has to come
        // from the code that catches the exception.
        QVERIFY(QCoreApplication::sendEvent(&thrower, &sent));
        // The second delivery takes the other way, through the event queue, which is why each text
        // is expected twice. A posted event is owned and deleted by Qt, so it is made on the heap,
        // unlike the one sent above.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE_WITH_TIMEOUT(thrower.delivered, 2, TestEnvironment::kPatientMs);
        QCOMPARE(log.messages(), logged);
        // With the action gone, a third delivery shows that the event loop still serves this
        // object after two exceptions, and the search below that the shell does too.
        thrower.action = nullptr;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE_WITH_TIMEOUT(thrower.delivered, 3, TestEnvironment::kPatientMs);
        shell().search(QStringLiteral("hello"));
        QCOMPARE(mainPage()->currentIndex(), 1);
    }

    // --- The result page ------------------------------------------------------------------

    // A refresh asks again for the word shown and reopens the tab that was current.
    void resultPage_refreshReopensTheSavedTab() {
        const QString word = QStringLiteral("abandon");
        mainPage()->switchToQueryResultPage(word, SampleResults::tabs(QStringLiteral("BOCE"), word));
        // The third tab, index 2, is the one made from the letter C in "BOCE". The refresh has to
        // bring back this tab and not the first.
        resultPage()->tabWidget()->setCurrentIndex(2);
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        resultPage()->refreshResult();
        // The offline answer is given inside refreshResult, so the count and the new tabs can be
        // checked without a wait.
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().first().toString(), word);
        // The sample data's offline answer has all four kinds.
        QCOMPARE(resultPage()->tabWidget()->count(), 4);
        QCOMPARE(resultPage()->tabWidget()->tabText(2), SampleResults::titles(QStringLiteral("C")).first());
        QCOMPARE(resultPage()->currentIndex(), 2);
        auto* collins = qobject_cast<QueryResultCollins*>(resultPage()->tabWidget()->widget(2));
        QVERIFY(collins);
        // Reopening the tab must not draw it again: one rendering for the whole refresh.
        QCOMPARE(collins->renderings(), 1);
    }

    // Each row breaks one of the two conditions for a refresh: in the first the home side is in
    // front, in the second the result side is up but the translation page covers it.
    void resultPage_refreshOnlyOnTheResultSide_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("side");
        QTest::newRow("home side") << int(PageDictionary) << 0;
        QTest::newRow("translation page") << int(PageTranslation) << 1;
    }

    void resultPage_refreshOnlyOnTheResultSide() {
        QFETCH(int, page);
        QFETCH(int, side);
        mainPage()->switchToQueryResultPage(QStringLiteral("abandon"),
                                            SampleResults::tabs(QStringLiteral("BC")));
        // This comes after the result has been shown, because showing it brings up the result side
        // and would undo the row's choice.
        mainPage()->setCurrentIndex(side);
        shell().window()->switchToPage(EPages(page), false);
        QSignalSpy local(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched);
        resultPage()->refreshResult();
        // A refresh that went ahead would have sent this signal before returning, as
        // resultPage_refreshReopensTheSavedTab shows, so zero can be checked at once.
        QCOMPARE(local.count(), 0);
    }

    // A word clicked in a page looks it up; its result replaces that page while the
    // page's own script is still running.
    void resultPage_wordClickReplacesThePageRunningIt() {
        DictionaryVector result = SampleResults::richWord(QStringLiteral("abandon"));
        // This gives the page a second word that can be clicked; the offline dictionaries know it,
        // so the click leads to a full result page.
        result.first().staticCast<DictionaryModelBaseInfo>()->setDone({QStringLiteral("hello")});
        mainPage()->switchToQueryResultPage(QStringLiteral("abandon"), result);
        // Tells later whether the old page is still alive, without keeping it alive.
        QPointer<QueryResultBaseInfo> clicked =
            qobject_cast<QueryResultBaseInfo*>(resultPage()->tabWidget()->widget(0));
        QVERIFY(clicked);
        QWebFrame* frame = clicked->webView()->page()->mainFrame();
        // The page loads through the event loop, so the word to click is not there straight after
        // the switch.
        QTRY_VERIFY_WITH_TIMEOUT(
            !frame->findFirstElement(QStringLiteral(".group_inf .word_meaning + span")).isNull(),
            TestEnvironment::kPatientMs);
        // One script makes the click and then sets a variable. The lookup and the switch to its
        // result run inside click(), so the second statement is reached only if the old page
        // outlives them.
        frame->findFirstElement(QStringLiteral(".group_inf .word_meaning + span"))
            .evaluateJavaScript(QStringLiteral("this.click(); window.after = 'ran on';"));
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("window.after")).toString(),
                 QStringLiteral("ran on"));
        QCOMPARE(edit()->text(), QStringLiteral("hello"));
        // The old page is still alive at this point but has already lost its place to the new one.
        QVERIFY(resultPage()->tabWidget()->widget(0) != clicked.data());
        QCOMPARE(resultPage()->word(), QStringLiteral("hello"));
        // The replaced page is deleted later, once its script has returned. Deleting it during the
        // click would pull the frame away from under the running script.
        QTRY_VERIFY_WITH_TIMEOUT(!clicked, TestEnvironment::kPatientMs);
    }

    // A word offered on the suggestion page that no dictionary knows either: the
    // suggestion page is drawn again under the script that asked for it.
    void resultPage_suggestionClickRedrawsItsOwnPage() {
        auto unknown = QSharedPointer<DictionaryModelBaseInfo>::create();
        // Marked as having no entry, the result goes to the suggestion page, which offers the word
        // set below.
        unknown->setTranslateType(DictionaryModelBaseInfo::TranslateNoEntry);
        unknown->setSuggestion({QStringLiteral("zzunknown")});
        MainPageWebView* view = resultPage()->suggestionView();
        // Made before the first result is shown, so that its load is counted.
        QSignalSpy loaded(view, &QWebView::loadFinished);
        mainPage()->switchToQueryResultPage(QStringLiteral("zzunknwn"), {unknown});
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestEnvironment::kPatientMs);
        // Emptied so that the wait after the click sees the second load and not this one.
        loaded.clear();
        view->page()
            ->mainFrame()
            ->findFirstElement(QStringLiteral(".suggestionItem"))
            .evaluateJavaScript(QStringLiteral("this.click()"));
        // The click has already put the offered word into the edit, though the page is not yet
        // loaded again.
        QCOMPARE(edit()->text(), QStringLiteral("zzunknown"));
        QCOMPARE(resultPage()->stackWidgetCurrentIndex(), int(QueryResultPage::SuggestionPage));
        // The same view is used again, so what shows the redraw is a new load. The element lookup
        // below has to wait for it, or it would still find the old page's contents.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestEnvironment::kPatientMs);
        // The new result offers no words, so the group of suggestions is gone.
        QVERIFY(view->page()->mainFrame()->findFirstElement(QStringLiteral(".suggestionGroup")).isNull());
    }
};

// As the class with Q_OBJECT is local to this .cpp, the moc output follows it.
LEXORIN_SHELL_TEST_MAIN(TestShellSearch)
#include "tst_shellsearch.moc"
