#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/LineEdit.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "result/MainPageWebView.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/StandInRoutes.h"

#include <QClipboard>
#include <QCursor>
#include <QProcess>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <memory>

namespace {
const QString kDictPath = QStringLiteral("/dict/index.php");
// Longer than any case: a floating window stays open until the case closes it.
constexpr int kStaysOpenMs = 3600 * 1000;
// How long an answer or a page load may take on a busy machine.
constexpr int kLoadMs = 30000;

QWebFrame* frameOf(SelectResultWindow* floating) {
    return floating->getQueryResultWindow()->webView()->page()->mainFrame();
}

QString textOf(SelectResultWindow* floating, const char* selector) {
    return frameOf(floating)->findFirstElement(QLatin1String(selector)).toPlainText();
}

// The mouse rests in the window: it stays open however slowly the test runs.
void hold(SelectResultWindow* floating) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(floating, &enter);
}

int countOf(SelectResultWindow* floating, const char* selector) {
    return frameOf(floating)->findAllElements(QLatin1String(selector)).count();
}
} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ShellFixture> m_shell;
    StandInServer* m_server = nullptr;
    QList<QProcess*> m_owners;
    QStringList m_lookups; // words of the floating window's lookups, in order

    Lexorin* window() { return m_shell->window(); }

    // Makes an xclip process own the PRIMARY selection with `text` and waits until this
    // program has handled the change. The floating window it opened closes only when told.
    bool select(const QString& text) {
        QSignalSpy changed(QApplication::clipboard(), &QClipboard::selectionChanged);
        auto* owner = new QProcess();
        m_owners.append(owner);
        owner->start(QStringLiteral("xclip"),
                     {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("primary")});
        if (!owner->waitForStarted(5000))
            return false;
        owner->write(text.toUtf8());
        owner->closeWriteChannel();
        if (!changed.wait(kLoadMs))
            return false;
        if (SelectResultWindow* floating = window()->selectResultWindow())
            floating->setCloseDelayMs(kStaysOpenMs);
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
        m_server = StandInFixture::start();
        connect(DictionaryModel::getSharedModel(), &DictionaryModel::localMeaningFetched, this,
                [this](const QString& word, const DictionaryVector&, int flag) {
                    if (flag == DesktopFlagFloatingWindow)
                        m_lookups.append(word);
                });
    }

    void init() {
        StandInFixture::newCase();
        config::getShared()->setSelectTextEnable(true);
        m_lookups.clear();
        m_shell = std::make_unique<ShellFixture>();
    }

    void cleanup() {
        DictionaryModel::getSharedModel()->abortReply();
        m_shell.reset();
        m_server->clearFault(kDictPath);
        m_server->stopHolding(kDictPath);
        while (m_server->drop(kDictPath)) {
        }
        for (QProcess* owner : m_owners) {
            owner->kill();
            owner->waitForFinished(5000);
            delete owner;
        }
        m_owners.clear();
    }

    void whitespaceRunsBecomeOneBlank_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("looked");
        QTest::newRow("blanks and a line break") << "a  \n b"
                                                 << "a b";
        QTest::newRow("blanks around a word") << " a "
                                              << " a ";
        QTest::newRow("tab and line breaks") << "hello\t\r\nworld\n"
                                             << "hello world ";
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << "a b";
        QTest::newRow("markup") << "<b>x</b> &amp;"
                                << "<b>x</b> &amp;";
    }

    void whitespaceRunsBecomeOneBlank() {
        QFETCH(QString, selected);
        QFETCH(QString, looked);
        QVERIFY(select(selected));
        QCOMPARE(m_lookups, QStringList{looked});
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        QCOMPARE(floating->getQueryWord(), looked);
        // No dictionary knows these: the not-found page shows, with the markup as text.
        QTRY_VERIFY(floating->isVisible());
        QCOMPARE(textOf(floating, "body > .headText"), QStringLiteral("很抱歉，找不到该内容"));
        QCOMPARE(countOf(floating, "b"), 0);
    }

    void theSameSelectionIsLookedUpOnce() {
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(QStringLiteral("hello  ")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello "}));
    }

    // Text selected in the program's own search edit is not looked up; the same word
    // selected in another program afterwards is.
    void ownSelectionsOpenNothing() {
        LineEdit* edit = m_shell->edit();
        edit->setText(QStringLiteral("hello"));
        edit->setFocus();
        QSignalSpy changed(QApplication::clipboard(), &QClipboard::selectionChanged);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("hello"));
        QTRY_VERIFY(QApplication::clipboard()->ownsSelection());
        QVERIFY(!changed.isEmpty());
        QCOMPARE(m_lookups, QStringList());
        QVERIFY(!window()->selectResultWindow());
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList{"hello"});
    }

    void switchedOffSelectionsAreOnlyRemembered() {
        m_shell.reset();
        config::getShared()->setSelectTextEnable(false);
        m_shell = std::make_unique<ShellFixture>();
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList());
        QVERIFY(!window()->selectResultWindow());
        config::getShared()->setSelectTextEnable(true);
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList());
        QVERIFY(select(QStringLiteral("world")));
        QCOMPARE(m_lookups, QStringList{"world"});
    }

    void blankSelectionsOpenNothing_data() {
        QTest::addColumn<QString>("blank");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("line breaks") << "\n\n";
    }

    void blankSelectionsOpenNothing() {
        QFETCH(QString, blank);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        floating->closeWindow();
        QTRY_VERIFY(!floating);
        QVERIFY(select(blank));
        QCOMPARE(m_lookups, QStringList{"hello"});
        QVERIFY(!window()->selectResultWindow());
        // Remembered: the word selected again is a new selection.
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello"}));
    }

    void longSelectionsAreNotLookedUp() {
        const QString longest = QString(29999, QLatin1Char('w')) + QLatin1Char(' ');
        const QString tooLong = longest + QLatin1Char('x');
        MessageLog log;
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(tooLong));
        QVERIFY(select(tooLong));
        QCOMPARE(m_lookups, QStringList{"hello"});
        for (const QString& line : log.messages())
            QVERIFY(line.size() < 1000);
        // The long selection was the last one: the word is new again. (A window showing the
        // word would only be placed again, so it is closed first.)
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        if (floating)
            floating->closeWindow();
        QTRY_VERIFY(!floating);
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello"}));
        QVERIFY(select(longest));
        QCOMPARE(m_lookups.size(), 3);
        QCOMPARE(m_lookups.last().size(), 30000);
    }

    // The window opens beside the cursor with the offline answer, then the online one.
    void aSelectionOpensTheWindowBesideTheCursor() {
        QCursor::setPos(400, 300);
        QTRY_COMPARE(QCursor::pos(), QPoint(400, 300));
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        hold(floating);
        QCOMPARE(online.count(), 0);
        QTRY_VERIFY(floating->isVisible());
        QCOMPARE(textOf(floating, ".headText"), QStringLiteral("hello"));
        QVERIFY(countOf(floating, ".meaning") > 0);
        QTRY_COMPARE(floating->pos(), QPoint(395, 318));
        QVERIFY(!online.isEmpty() || online.wait(kLoadMs));
        QTRY_COMPARE(textOf(floating, ".pronssymbo"), QStringLiteral("həˈləʊ"));
        QCOMPARE(textOf(floating, ".headText"), QStringLiteral("hello"));
        QCOMPARE(countOf(floating, "#enPronounceBtn") + countOf(floating, "#amPronounceBtn"), 2);
        QVERIFY(textOf(floating, "dl").contains(QStringLiteral("哈罗;")));
        QCOMPARE(floating->size(), QSize(352, floating->getQueryResultWindow()->height() + 57));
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
        QTRY_VERIFY(floating->isVisible());
        QStringList texts;
        QTRY_VERIFY((texts.clear(), [&] {
            for (const QWebElement& element : frameOf(floating)->findAllElements(selector))
                texts << element.toPlainText();
            return texts.join(QString()) == shown;
        }()));
        QCOMPARE(countOf(floating, "img"), 0);
        QCOMPARE(countOf(floating, "script"), 1);
    }

    // The same word again asks nothing; the window is placed at the new cursor.
    void theSameWordAgainIsOnlyPlacedAgain() {
        QCursor::setPos(300, 300);
        QTRY_COMPARE(QCursor::pos(), QPoint(300, 300));
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        hold(floating);
        QTRY_COMPARE(m_server->hitCount(kDictPath), 1);
        QTRY_VERIFY(floating->isVisible());
        QCursor::setPos(600, 500);
        QTRY_COMPARE(QCursor::pos(), QPoint(600, 500));
        window()->onTextSelect(QStringLiteral("hello"));
        hold(floating);
        QCOMPARE(window()->selectResultWindow(), floating.data());
        QTRY_COMPARE(floating->pos(), QPoint(595, 518));
        QVERIFY(floating->isVisible());
        QCOMPARE(m_lookups, QStringList{"hello"});
        // A new word after it is the second request the stand-in sees.
        window()->onTextSelect(QStringLiteral("world"));
        QTRY_COMPARE(m_server->hitCount(kDictPath), 2);
        QVERIFY(StandInRoutes::wordIs(QStringLiteral("world"))(m_server->requestsTo(kDictPath).last()));
    }

    void aNewSelectionsOfflineAnswerReachesTheNewWindow() {
        m_server->hold(kDictPath); // no online answer comes while the test runs
        QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> first = window()->selectResultWindow();
        QVERIFY(first);
        first->closeWindow();
        QTRY_VERIFY(!first);
        QVERIFY(select(QStringLiteral("world")));
        QPointer<SelectResultWindow> second = window()->selectResultWindow();
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(second->getQueryWord(), QStringLiteral("world"));
        QTRY_COMPARE(textOf(second, ".headText"), QStringLiteral("world"));
        QCOMPARE(online.count(), 0);
    }
};

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    TestSelection tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_selection.moc"
