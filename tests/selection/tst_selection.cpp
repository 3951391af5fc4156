#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <memory>

namespace {
const QString kDictPath = QStringLiteral("/dict/index.php");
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
    // program has handled the change.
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
        return changed.wait(5000);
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
        config::getShared()->setSelectTextEnable(true);
        m_lookups.clear();
        m_shell = std::make_unique<ShellFixture>();
    }

    void cleanup() {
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
        SelectResultWindow* floating = window()->selectResultWindow();
        QVERIFY(floating);
        QCOMPARE(floating->shownWord(), looked);
        auto* text = floating->findChild<QLabel*>();
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QVERIFY(text->text().startsWith(looked));
    }

    void theSameSelectionIsLookedUpOnce() {
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(QStringLiteral("hello  ")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello "}));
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
        // The long selection was the last one: the word is new again.
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello"}));
        QVERIFY(select(longest));
        QCOMPARE(m_lookups.size(), 3);
        QCOMPARE(m_lookups.last().size(), 30000);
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
        SelectResultWindow* second = window()->selectResultWindow();
        QVERIFY(second);
        QCOMPARE(second->shownCount(), 1);
        QCOMPARE(second->shownWord(), QStringLiteral("world"));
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
