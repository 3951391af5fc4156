#include "dictionary/SearchUrlModel.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {
SearchUrlModel* model() {
    return SearchUrlModel::getInstance();
}

QList<QNetworkReply*> liveReplies() {
    return model()->networkManager()->findChildren<QNetworkReply*>();
}
} // namespace

class TestFloating : public QObject {
    Q_OBJECT
private:
    StandInServer* m_server = nullptr;
    BrowserCatcher m_browser;

    // Asks for the word's page and waits until its answer has been handled and released.
    void search(const QString& word) {
        QSignalSpy finished(model()->networkManager(), &QNetworkAccessManager::finished);
        model()->fetchWordSearchUrl(word);
        QVERIFY(finished.wait(10000) || !finished.isEmpty());
        QTRY_VERIFY(liveReplies().isEmpty());
    }

private slots:
    void initTestCase() { m_server = StandInFixture::start(); }

    void init() {
        m_browser.urls.clear();
        m_server->clearRequests();
    }

    // The word travels encoded; the service names the page and the browser opens it.
    void opensTheNamedPage_data() {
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
        QTest::addColumn<QString>("word");
        for (const char* word :
             {"fault-status-text", "fault-status-0", "fault-no-message", "fault-message-text",
              "fault-url-number", "fault-url-file", "fault-url-javascript", "fault-root-array",
              "fault-not-json", "fault-huge", "fault-http-500", "fault-closed"})
            QTest::newRow(word) << QString::fromLatin1(word);
    }

    void hostileAnswersOpenNothing() {
        QFETCH(QString, word);
        search(word);
        // A dropped connection is asked again once by the network stack.
        QVERIFY(!m_server->requestsTo(QStringLiteral("/dict/index.php")).isEmpty());
        QCOMPARE(m_browser.urls, QList<QUrl>());
    }

    void severalAtOnce() {
        QSignalSpy finished(model()->networkManager(), &QNetworkAccessManager::finished);
        for (const char* word : {"one", "fault-huge", "two", "fault-closed"})
            model()->fetchWordSearchUrl(QLatin1String(word));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, 10000);
        QTRY_VERIFY(liveReplies().isEmpty());
        QCOMPARE(m_browser.urls.size(), 2);
    }
};

LEXORIN_TEST_MAIN(TestFloating)
#include "tst_floating.moc"
