#include "foundation/JsonText.h"
#include "home/DailySentenceInfo.h"
#include "home/DailySentenceModel.h"
#include "home/QWebImageWidget.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/routes/DailySentenceRoutes.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

Q_DECLARE_METATYPE(Json::Value)
Q_DECLARE_METATYPE(QKeyEvent*)

namespace {
const QString kListPath = QStringLiteral("/index.php");
constexpr int kWaitMs = 10000;

StandInServer* server() {
    return StandInFixture::server();
}

QList<StandInRequest> listRequests() {
    QList<StandInRequest> found;
    for (const StandInRequest& request : server()->requestsTo(kListPath)) {
        if (request.param(QStringLiteral("c")) == QLatin1String("dailysentence"))
            found.append(request);
    }
    return found;
}

QRgb centreColour(const QWebImageWidget* widget) {
    const QSharedPointer<QPixmap> pixmap = widget->pixmap();
    if (!pixmap || pixmap->isNull())
        return 0;
    const QImage image = pixmap->toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

QRgb standInColour(const QString& path) {
    return DailySentenceRoutes::pictureColour(path);
}

Json::Value parsed(const char* text) {
    Json::Value root;
    parseJsonText(QByteArray(text), root);
    return root;
}

} // namespace

class TestHome : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Client
    void listRequestUrlAndMethod();
    void listAnswers_data();
    void listAnswers();
    void newerListCancelsOlder();
    void stalledListFails();
    void answerItems();

    // Picture widget
    void sameUrlOnce();
    void afterSetPixmapAsksAgain();
    void pictureFetches_data();
    void pictureFetches();
    void newUrlCancelsOld();
    void stalledPictureFails();
    void emptyUrlDoesNothing();

private:
    std::unique_ptr<BrowserCatcher> m_browser;
};

void TestHome::initTestCase() {
    qRegisterMetaType<Json::Value>();
    qRegisterMetaType<QKeyEvent*>();
    StandInFixture::start();
    m_browser.reset(new BrowserCatcher);
}

void TestHome::init() {
    DailySentenceRoutes::setScenario(QString());
    DailySentenceModel::getSharedModel()->setTransferTimeout(DailySentenceModel::kTransferTimeoutMs);
    server()->clearRequests();
    m_browser->urls.clear();
}

// ---- Client

void TestHome::listRequestUrlAndMethod() {
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    const QDate date(2024, 3, 9);
    model->fetchDailySentenceList(date, 10);
    QVERIFY(fetched.wait(kWaitMs));
    QCOMPARE(fetched.at(0).at(0).toDate(), date);
    const auto root = fetched.at(0).at(1).value<Json::Value>();
    QCOMPARE(int(root["dailysentence"].size()), 10);
    QCOMPARE(QString::fromStdString(root["dailysentence"][0]["title"].asString()),
             QStringLiteral("2024-03-09"));
    const QList<StandInRequest> requests = listRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    QVERIFY(requests.at(0).body.isEmpty());
    QVERIFY(requests.at(0).target.startsWith(
        "/index.php?&c=dailysentence&m=getList&duration=10&title=2024-03-09&period=0&v="));
    QVERIFY(requests.at(0).target.endsWith("&client=5"));
}

void TestHome::listAnswers_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("normal") << "" << true;
    QTest::newRow("errno 1") << "errno-1" << false;
    QTest::newRow("errno 1.5") << "errno-1.5" << false;
    QTest::newRow("errno 0.4") << "errno-0.4" << true;
    QTest::newRow("errno as text") << "errno-text" << false;
    QTest::newRow("no errno") << "errno-missing" << false;
    QTest::newRow("errno 2^32") << "errno-huge" << false;
    QTest::newRow("empty list") << "empty-list" << true;
    QTest::newRow("list no array") << "list-not-array" << true;
    QTest::newRow("not json") << "not-json" << false;
    QTest::newRow("http 500") << "http-500" << false;
    QTest::newRow("dropped") << "dropped" << false;
    QTest::newRow("oversized") << "oversized" << false;
}

void TestHome::listAnswers() {
    QFETCH(QString, scenario);
    QFETCH(bool, succeeds);
    DailySentenceRoutes::setScenario(scenario);
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    const QDate date(2024, 5, 1);
    model->fetchDailySentenceList(date, 3);
    QVERIFY(QTest::qWaitFor([&] { return fetched.size() + failed.size() > 0; }, kWaitMs));
    QTest::qWait(20);
    QCOMPARE(fetched.size(), succeeds ? 1 : 0);
    QCOMPARE(failed.size(), succeeds ? 0 : 1);
    QCOMPARE((succeeds ? fetched : failed).at(0).at(0).toDate(), date);
}

void TestHome::newerListCancelsOlder() {
    DailySentenceRoutes::setScenario(QStringLiteral("stall-title=2020-01-01"));
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    model->fetchDailySentenceList(QDate(2020, 1, 1), 10);
    QTRY_COMPARE_WITH_TIMEOUT(listRequests().size(), 1, kWaitMs);
    model->fetchDailySentenceList(QDate(2020, 1, 5), 1);
    QVERIFY(fetched.wait(kWaitMs));
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(fetched.at(0).at(0).toDate(), QDate(2020, 1, 5));
    QCOMPARE(failed.size(), 0);
}

void TestHome::stalledListFails() {
    DailySentenceRoutes::setScenario(QStringLiteral("stalled"));
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    model->setTransferTimeout(300);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    model->fetchDailySentenceList(QDate(2021, 2, 2), 10);
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.at(0).at(0).toDate(), QDate(2021, 2, 2));
}

void TestHome::answerItems() {
    DailySentenceInfo info(
        parsed(R"({"title":"2024-02-29","love":1e30,"keep":-1e30,"sid":7,"content":"<b>x</b>",
        "tags":[{"tagname":"b","tagid":"2"},{"tagname":"a","tagid":"1"},{"tagname":"b","tagid":"3"},5,{"tagid":"9"}]})"));
    QCOMPARE(info.date, QDate(2024, 2, 29));
    QCOMPARE(info.love, std::numeric_limits<int>::max());
    QCOMPARE(info.keep, std::numeric_limits<int>::min());
    QCOMPARE(info.sid, QStringLiteral("7"));
    QCOMPARE(info.content, QStringLiteral("<b>x</b>"));
    QCOMPARE(info.tags.keys(), QStringList({"a", "b"}));
    QCOMPARE(info.tags.value("b"), QStringLiteral("3"));
    QVERIFY(info.tts.isNull());

    DailySentenceInfo odd(
        parsed(R"({"title":"2024-13-01","love":"5","keep":[1],"tags":{"tagname":"a"},"note":{}})"));
    QVERIFY(odd.date.isNull() || !odd.date.isValid());
    QCOMPARE(odd.love, 0);
    QCOMPARE(odd.keep, 0);
    QVERIFY(odd.tags.isEmpty());
    QVERIFY(odd.note.isNull());
    QVERIFY(DailySentenceInfo(Json::Value("text")).sid.isNull());
}

// ---- Picture widget

void TestHome::sameUrlOnce() {
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    const QString url = server()->url(QStringLiteral("/ds/pic/once.bmp"));
    widget.setImageUrl(url);
    widget.setImageUrl(url);
    QVERIFY(finished.wait(kWaitMs));
    widget.setImageUrl(url);
    QTest::qWait(50);
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/once.bmp")), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(centreColour(&widget), standInColour(QStringLiteral("/ds/pic/once.bmp")));
}

void TestHome::afterSetPixmapAsksAgain() {
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    const QString url = server()->url(QStringLiteral("/ds/pic/again.bmp"));
    widget.setImageUrl(url);
    QVERIFY(finished.wait(kWaitMs));
    auto red = QSharedPointer<QImage>::create(8, 8, QImage::Format_RGB32);
    red->fill(Qt::red);
    widget.setPixmap(red);
    QVERIFY(widget.imageUrl().isEmpty());
    QCOMPARE(centreColour(&widget), QColor(Qt::red).rgb() & 0xffffff);
    widget.setImageUrl(url);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/again.bmp")), 2);
}

void TestHome::pictureFetches_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("picture"); // the path whose picture ends up shown; empty: a failure
    for (const char* status : {"301", "302", "303", "307", "308"}) {
        QTest::addRow("%s absolute", status)
            << QStringLiteral("/ds/redirect/%1/abs/r.bmp").arg(status) << "/ds/pic/r.bmp";
        QTest::addRow("%s relative", status)
            << QStringLiteral("/ds/redirect/%1/rel/q.bmp").arg(status) << "/ds/pic/q.bmp";
    }
    QTest::newRow("ten hops") << "/ds/redirect/chain/9"
                              << "/ds/pic/chain.bmp";
    QTest::newRow("eleven hops") << "/ds/redirect/chain/10"
                                 << "";
    QTest::newRow("loop") << "/ds/redirect/loop"
                          << "";
    QTest::newRow("endless") << "/ds/redirect/endless/0"
                             << "";
    QTest::newRow("to file") << "/ds/redirect/file"
                             << "";
    QTest::newRow("no location") << "/ds/redirect/no-location"
                                 << "";
    QTest::newRow("204") << "/ds/bad/204"
                         << "";
    QTest::newRow("300") << "/ds/bad/300"
                         << "";
    QTest::newRow("404") << "/ds/bad/404"
                         << "";
    QTest::newRow("dropped") << "/ds/bad/dropped"
                             << "";
    QTest::newRow("oversized") << "/ds/bad/huge"
                               << "";
}

void TestHome::pictureFetches() {
    QFETCH(QString, path);
    QFETCH(QString, picture);
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(path));
    QVERIFY(QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, kWaitMs));
    QTest::qWait(20);
    QCOMPARE(finished.size(), picture.isEmpty() ? 0 : 1);
    QCOMPARE(failed.size(), picture.isEmpty() ? 1 : 0);
    if (picture.isEmpty()) {
        QVERIFY(!widget.hasPicture());
        QVERIFY(server()->hitCount(QStringLiteral("/ds/redirect/loop")) <= 11);
        return;
    }
    QCOMPARE(widget.imageUrl(), server()->url(picture));
    QCOMPARE(centreColour(&widget), standInColour(picture));
}

void TestHome::newUrlCancelsOld() {
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(QStringLiteral("/ds/bad/stall")));
    QTRY_COMPARE_WITH_TIMEOUT(server()->hitCount(QStringLiteral("/ds/bad/stall")), 1, kWaitMs);
    widget.setImageUrl(server()->url(QStringLiteral("/ds/pic/second.bmp")));
    QVERIFY(finished.wait(kWaitMs));
    QTest::qWait(20);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(centreColour(&widget), standInColour(QStringLiteral("/ds/pic/second.bmp")));
}

void TestHome::stalledPictureFails() {
    QWebImageWidget widget;
    widget.setTransferTimeout(300);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(QStringLiteral("/ds/bad/stall")));
    QVERIFY(failed.wait(kWaitMs));
}

void TestHome::emptyUrlDoesNothing() {
    QWebImageWidget widget;
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(QString());
    widget.setImageUrl(QStringLiteral(""));
    QTest::qWait(50);
    QCOMPARE(failed.size(), 0);
    QVERIFY(!widget.isFetching());
    widget.setImageUrl(QStringLiteral("file:///etc/passwd"));
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY(!widget.hasPicture());
    QVERIFY(server()->requests().isEmpty());
}

LEXORIN_TEST_MAIN(TestHome)
#include "tst_home.moc"
