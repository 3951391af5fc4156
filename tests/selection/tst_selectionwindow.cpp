#include "app/Lexorin.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "tests/support/SelectionCase.h"
#include "tools/standin/StandInRoutes.h"
#include "tools/standin/StandInServer.h"

#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>

// The floating window that a selection opens: where it shows and what.
class TestSelectionWindow : public SelectionCase {
    Q_OBJECT
private slots:
    // The window opens beside the cursor with the offline answer, then the online one.
    void aSelectionOpensTheWindowBesideTheCursor() {
        QCursor::setPos(400, 300);
        // The window is placed from the cursor position, so the test goes on only once the cursor
        // has really arrived.
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), QPoint(400, 300), TestEnvironment::kPatientMs);
        // The spy exists before the selection is made, so even a quick answer is counted.
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        hold(floating);
        // Nothing has come from the server yet, so what the page shows first is the offline
        // answer.
        QCOMPARE(online.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(floating->isVisible(), TestEnvironment::kPatientMs);
        QCOMPARE(textOf(floating, ".headText"), QStringLiteral("hello"));
        QVERIFY(countOf(floating, ".meaning") > 0);
        // The window stands 5 pixels left of the cursor and 18 below it: (400, 300) gives (395,
        // 318).
        QTRY_COMPARE_WITH_TIMEOUT(floating->pos(), QPoint(395, 318), TestEnvironment::kPatientMs);
        // wait() sees only signals sent after it is called, so the count is looked at first; an
        // answer that came during the checks above would otherwise be waited for in vain.
        QVERIFY(!online.isEmpty() || online.wait(kLoadMs));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(floating, ".pronssymbo"), QStringLiteral("həˈləʊ"),
                                  TestEnvironment::kPatientMs);
        QCOMPARE(textOf(floating, ".headText"), QStringLiteral("hello"));
        QCOMPARE(countOf(floating, "#enPronounceBtn") + countOf(floating, "#amPronounceBtn"), 2);
        QVERIFY(textOf(floating, "dl").contains(QStringLiteral("哈罗;")));
        // No compositor under Xvfb: a one-pixel frame instead of the shadow's 11-pixel band.
        QCOMPARE(floating->size(), QSize(332, floating->getQueryResultWindow()->height() + 37));
    }

    // What the service answers decides the page.
    void answersShowTheirPages_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese word") << "你好"
                                      << ".englishmeaning"
                                      << "hello;hi;how do you do";
        QTest::newRow("machine translation") << "how are you today"
                                             << ".sentence"
                                             << "你今天好吗";
        QTest::newRow("unknown word") << "qwertyzz"
                                      << "body > .headText"
                                      << "很抱歉，找不到该内容";
        // Quotes, a script end tag, an image tag, block marks and %1 must all reach the reader as
        // plain text, neither run nor replaced.
        QTest::newRow("hostile texts")
            << "hostile-texts"
            << ".meaning"
            << "o'clock;a\\'b;</script>;<img src=x onerror=qtbridge.queryWord('pwned')>;"
               "<!--block:tabcontent-->;<!--part:tabcontent-->;<!--ErrWord-->;%1;";
    }

    void answersShowTheirPages() {
        QFETCH(QString, selected);
        QFETCH(QString, selector);
        QFETCH(QString, shown);
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QVERIFY(select(selected));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        hold(floating);
        QVERIFY(!online.isEmpty() || online.wait(kLoadMs));
        QTRY_VERIFY_WITH_TIMEOUT(floating->isVisible(), TestEnvironment::kPatientMs);
        QStringList texts;
        // Each try starts with an empty list, so texts of a page that was still loading do not add
        // up with later ones. The texts of the matching elements are joined without a separator
        // and compared as a whole.
        QTRY_VERIFY_WITH_TIMEOUT((texts.clear(),
                                  [&] {
                                      for (const QWebElement& element :
                                           frameOf(floating)->findAllElements(selector))
                                          texts << element.toPlainText();
                                      return texts.join(QString()) == shown;
                                  }()),
                                 TestEnvironment::kPatientMs);
        // An image element would mean that a text of the answer was parsed as markup.
        QCOMPARE(countOf(floating, "img"), 0);
        // The page has one script element, whichever row is shown; another count would mean that a
        // text had opened or cut off a script.
        QCOMPARE(countOf(floating, "script"), 1);
    }

    // The same word again asks nothing; the window is placed at the new cursor.
    void theSameWordAgainIsOnlyPlacedAgain() {
        QCursor::setPos(300, 300);
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), QPoint(300, 300), TestEnvironment::kPatientMs);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        hold(floating);
        // The first request has to be counted before the word is repeated, or a late arrival could
        // be taken for a second one.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(kDictPath), 1, TestEnvironment::kPatientMs);
        QTRY_VERIFY_WITH_TIMEOUT(floating->isVisible(), TestEnvironment::kPatientMs);
        QCursor::setPos(600, 500);
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), QPoint(600, 500), TestEnvironment::kPatientMs);
        // Called directly because select() with an unchanged text is not a new selection and would
        // not get this far.
        window()->onTextSelect(QStringLiteral("hello"));
        hold(floating);
        // The window is the same object as before, moved and not built anew.
        QCOMPARE(window()->selectResultWindow(), floating.data());
        QTRY_COMPARE_WITH_TIMEOUT(floating->pos(), QPoint(595, 518), TestEnvironment::kPatientMs);
        QVERIFY(floating->isVisible());
        QCOMPARE(m_lookups, QStringList{"hello"});
        // A new word after it is the second request the stand-in sees.
        window()->onTextSelect(QStringLiteral("world"));
        // The count goes from 1 to exactly 2, which also proves that the repeated "hello" sent no
        // request of its own.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(kDictPath), 2, TestEnvironment::kPatientMs);
        // The last request is checked for its word, as the count alone does not tell which word
        // was asked for.
        QVERIFY(StandInRoutes::wordIs(QStringLiteral("world"))(m_server->requestsTo(kDictPath).last()));
    }

    void aNewSelectionsOfflineAnswerReachesTheNewWindow() {
        // Has to come before the first selection, or that one's request could still be answered.
        m_server->hold(kDictPath); // no online answer comes while the test runs
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> first = window()->selectResultWindow();
        QVERIFY(first);
        first->closeWindow();
        // The first window must be gone before the next selection, so that the second word has to
        // open a window of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!first, TestEnvironment::kPatientMs);
        QVERIFY(select(QStringLiteral("world")));
        QPointer<SelectResultWindow> second = window()->selectResultWindow();
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(second->getQueryWord(), QStringLiteral("world"));
        // With online answers held back, this heading can come only from the offline dictionary,
        // and it has to land in the second window.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(second, ".headText"), QStringLiteral("world"),
                                  TestEnvironment::kPatientMs);
        // Checked at the end, so it covers the whole time in which the heading was awaited.
        QCOMPARE(online.count(), 0);
    }
};

LEXORIN_SELECTION_TEST_MAIN(TestSelectionWindow)
#include "tst_selectionwindow.moc"
