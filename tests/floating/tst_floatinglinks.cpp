#include "dictionary/SearchUrlModel.h"
#include "foundation/AudioPlayer.h"
#include "foundation/SpeakerButton.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/EventTurn.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {
// How long an answer may take on a busy machine.
constexpr int kLoadMs = 30000;

SearchUrlModel* model() {
    return SearchUrlModel::getInstance();
}

// The network manager is the parent of the replies it creates, so an empty list means they have
// been deleted, not merely finished.
QList<QNetworkReply*> liveReplies() {
    return model()->networkManager()->findChildren<QNetworkReply*>();
}
} // namespace

// The floating window's parts that work without it: the speaker button and the link that
// searches the web for a word.
class TestFloatingLinks : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    BrowserCatcher m_browser;

    // The spy is set up before the fetch so that an early finish is still counted; wait() alone
    // would only see a later one. Waiting for the replies to go also lets the model's handler run
    // before the caller looks at the browser. A failed check here returns from this helper only,
    // and the calling test goes on.
    void search(const QString& word) {
        QSignalSpy finished(model()->networkManager(), &QNetworkAccessManager::finished);
        model()->fetchWordSearchUrl(word);
        QVERIFY(!finished.isEmpty() || finished.wait(kLoadMs));
        QTRY_VERIFY_WITH_TIMEOUT(liveReplies().isEmpty(), TestEnvironment::kPatientMs);
    }

private slots:
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        StandInFixture::newCase();
        // One catcher serves all cases, so URLs left from the previous one would upset the counts.
        m_browser.urls.clear();
    }

    // The player is shared and outlives the button, so a sound started in one case could run on
    // into the next.
    void cleanup() { AudioPlayer::getSharedPlayer()->stopPronounce(); }

    // ---- the speaker button

    void speakerButtonHover() {
        SpeakerButton button;
        QSignalSpy hovered(&button, &SpeakerButton::hovered);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // Entering and leaving within one turn of the event loop must give no signal, so hovering
        // is reported only once the pointer has stayed.
        QApplication::sendEvent(&button, &enter);
        QApplication::sendEvent(&button, &leave);
        QVERIFY(EventTurn::finish());
        QCOMPARE(hovered.count(), 0);
        QApplication::sendEvent(&button, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(hovered.count(), 1, TestEnvironment::kPatientMs);
        // A further turn shows that one stay is reported once and not repeated.
        QVERIFY(EventTurn::finish());
        QCOMPARE(hovered.count(), 1);
        QApplication::sendEvent(&button, &leave);
        QApplication::sendEvent(&button, &enter);
        QTRY_COMPARE_WITH_TIMEOUT(hovered.count(), 2, TestEnvironment::kPatientMs);
    }

    // A button with its own sheet gets it back after playing. One with an empty sheet gets a sheet
    // built from its object name, size and icons: "speaker" and 20 give
    // "QPushButton#speaker{border-left:20px; ...".
    void speakerButtonIdleStyle_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("idle");
        QTest::newRow("own sheet") << "QPushButton{color:red;}"
                                   << "QPushButton{color:red;}";
        QTest::newRow("template")
            << ""
            << "QPushButton#speaker{border-left:20px; border-image: url(:/n.png);}QPushButton#speaker:hover"
               "{border-image: url(:/h.png);}QToolTip {background-color:white;}";
    }

    void speakerButtonIdleStyle() {
        QFETCH(QString, before);
        QFETCH(QString, idle);
        SpeakerButton button;
        button.setObjectName(QStringLiteral("speaker"));
        button.setStyleSheet(before);
        button.setIconInfo(20, QStringLiteral(":/n.png"), QStringLiteral(":/h.png"),
                           QStringLiteral(":/picture/lexorin/pronounce_play.gif"));
        // Setting the icons leaves the sheet alone; the built one appears only after the change
        // from playing to idle.
        QCOMPARE(button.styleSheet(), before);
        QCOMPARE(button.iconSize(), QSize(20, 20));
        button.setPlayStyleSheet(true);
        QVERIFY(button.playingAudio());
        QTRY_VERIFY_WITH_TIMEOUT(!button.icon().isNull(), TestEnvironment::kPatientMs);
        button.setPlayStyleSheet(false);
        QVERIFY(!button.playingAudio());
        QVERIFY(button.icon().isNull());
        QCOMPARE(button.styleSheet(), idle);
    }

    // A click plays the URL; a click while it plays stops and sets the button back to idle.
    void speakerButtonPlaysAndStops() {
        SpeakerButton button;
        button.setIconInfo(20, QStringLiteral(":/n.png"), QStringLiteral(":/h.png"),
                           QStringLiteral(":/picture/lexorin/pronounce_play.gif"));
        const QString url = m_server->url(QStringLiteral("/voice/button/longspeak.mp3"));
        QVERIFY(button.pronounceByUrlOrOffline(url, QString(), QString(), 0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hitCount(QStringLiteral("/voice/button/longspeak.mp3")), 1,
                                  TestEnvironment::kPatientMs);
        // The playing state is set by hand, so the next call takes the stop path whether or not
        // sound has begun. That call also returns true, although it stops.
        button.setPlayStyleSheet(true);
        QVERIFY(button.pronounceByUrlOrOffline(url, QString(), QString(), 0));
        QVERIFY(!button.playingAudio());
        QVERIFY(button.icon().isNull());
    }

    // ---- the web-search link

    // The word travels encoded; the service names the page and the browser opens it.
    void opensTheNamedPage_data() {
        // Most rows hold characters with a meaning in URLs. Sent raw, "AT&T" would arrive as
        // word=AT plus a separate key T, and "C#" would lose everything from the hash on.
        QTest::addColumn<QString>("word");
        QTest::newRow("plain") << "apple";
        QTest::newRow("ampersand") << "AT&T";
        QTest::newRow("hash") << "C#";
        QTest::newRow("blank and plus") << "a b+c";
        QTest::newRow("percent") << "%1 100%";
        QTest::newRow("Chinese") << "苹果";
        QTest::newRow("quote") << "o'clock";
    }

    void opensTheNamedPage() {
        QFETCH(QString, word);
        search(word);
        const QList<StandInRequest> requests = m_server->requestsTo(QStringLiteral("/dict/index.php"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().param(QStringLiteral("word")), word);
        QCOMPARE(m_browser.urls.size(), 1);
        QCOMPARE(m_browser.urls.first().path(), QStringLiteral("/search/page"));
        // FullyDecoded resolves the percent codes but keeps a plus as a plus, so "a b+c" fails if
        // its blank was written as a plus.
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded),
                 word);
    }

    void opensHttps() {
        search(QStringLiteral("https-page"));
        QCOMPARE(m_browser.urls.size(), 1);
        QCOMPARE(m_browser.urls.first().scheme(), QStringLiteral("https"));
    }

    // Broken or hostile answers open nothing and leave no reply behind.
    void hostileAnswersOpenNothing_data() {
        // The rows differ only in the searched word, which is how each one gets its own kind of
        // answer.
        QTest::addColumn<QString>("word");
        for (const char* word :
             {"fault-status-text", "fault-status-0", "fault-no-message", "fault-message-text",
              "fault-url-number", "fault-url-file", "fault-url-javascript", "fault-root-array",
              "fault-not-json", "fault-huge", "fault-http-500", "fault-closed"})
            QTest::newRow(word) << QString::fromLatin1(word);
        QTest::newRow("fault-status-1.0") << QStringLiteral("fault-status-1.0");
        QTest::newRow("fault-status-1.5") << QStringLiteral("fault-status-1.5");
    }

    void hostileAnswersOpenNothing() {
        QFETCH(QString, word);
        search(word);
        // A dropped connection is asked again once by the network stack.
        QVERIFY(!m_server->requestsTo(QStringLiteral("/dict/index.php")).isEmpty());
        QCOMPARE(m_browser.urls, QList<QUrl>());
    }

    // Answers past the cap open nothing, and are let go of while they arrive.
    void answersPastTheCapOpenNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("endless") << "endless";
        QTest::newRow("200 MB announced") << "over-announced";
    }

    void answersPastTheCapOpenNothing() {
        QFETCH(QString, fault);
        const QString path = QStringLiteral("/dict/index.php");
        // The word searched here is an ordinary one, so the fault comes from the answer laid on
        // the path. The object is named to keep it alive until the test ends.
        const AnswerFaults::Laid laid(m_server, path, AnswerFaults::named(fault));
        search(QStringLiteral("apple"));
        QCOMPARE(m_browser.urls, QList<QUrl>());
        // The server may notice the closed connection later than the client, hence the retry. The
        // last request is checked because a dropped one may have been repeated.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->abandoned(m_server->requestsTo(path).last()),
                                 TestEnvironment::kPatientMs);
    }

    // The fetches overlap, so search(), which waits after each word, can't be used. Failed replies
    // also count as finished, which makes four, while only "one" and "two" open a page. Their
    // order isn't checked.
    void severalAtOnce() {
        QSignalSpy finished(model()->networkManager(), &QNetworkAccessManager::finished);
        for (const char* word : {"one", "fault-huge", "two", "fault-closed"})
            model()->fetchWordSearchUrl(QLatin1String(word));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, kLoadMs);
        QTRY_VERIFY_WITH_TIMEOUT(liveReplies().isEmpty(), TestEnvironment::kPatientMs);
        QCOMPARE(m_browser.urls.size(), 2);
    }
};

LEXORIN_TEST_MAIN(TestFloatingLinks)
#include "tst_floatinglinks.moc"
