#include "app/Lexorin.h"
#include "app/MsgBox.h"
#include "foundation/GlobalVariables.h"
#include "foundation/JsonText.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "foundation/Utilities.h"
#include "home/DailySentenceInfo.h"
#include "home/DailySentenceModel.h"
#include "home/HomePage.h"
#include "home/HomepageBottomShadowWidget.h"
#include "home/HomepageDailysentence.h"
#include "home/QWebImageWidget.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/EventTurn.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/routes/DailySentenceRoutes.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Json::Value)
Q_DECLARE_METATYPE(QKeyEvent*)

namespace {
const QString kListPath = QStringLiteral("/index.php");
constexpr int kWaitMs = 10000;

StandInServer* server() {
    return StandInFixture::server();
}

QString day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString ordinal(int n) {
    const char* suffix = (n == 1 || n == 21 || n == 31) ? "st"
                         : (n == 2 || n == 22)          ? "nd"
                         : (n == 3 || n == 23)          ? "rd"
                                                        : "th";
    return QString::number(n) + QLatin1String(suffix);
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

// A home page shown on its own, as the dictionary page holds it; no main window is registered.
struct Home {
    Home() {
        page.resize(660, 524);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            qWarning("home page not exposed");
    }
    HomepageDailysentence* card() const { return page.dailySentence(); }
    QString text(const char* name) const { return page.findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* button(const char* name) const { return page.findChild<QPushButton*>(QLatin1String(name)); }
    QWidget* widget(const char* name) const { return page.findChild<QWidget*>(QLatin1String(name)); }
    QWebImageWidget* image() const { return page.findChild<QWebImageWidget*>(QStringLiteral("widgetImage")); }
    // Waits until the card shows the sentence of `date` with its picture.
    bool shows(const QDate& date) const {
        return QTest::qWaitFor(
            [&] {
                return card()->current().date == date && !card()->current().imageData.isEmpty() &&
                       text("labelDay") == ordinal(date.day()) &&
                       text("lblEnglish") == card()->current().content;
            },
            kWaitMs);
    }
    bool showsFallback() const {
        const QString english =
            Resource::getSharedResource()->getString(QStringLiteral("initialize_dailysentence_english"));
        return QTest::qWaitFor([&] { return text("lblEnglish") == english; }, kWaitMs);
    }
    // Runs `act` and waits for the list answer it asks for. An answer still due to an earlier
    // test is dropped by the new request, so every answer after `act` is its own.
    bool answered(const std::function<void()>& act) const {
        DailySentenceModel* model = DailySentenceModel::getSharedModel();
        QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
        QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
        act();
        return QTest::qWaitFor([&] { return fetched.size() + failed.size() > 0; }, kWaitMs);
    }
    void start() const {
        if (!answered([this] { card()->onInitDailySenetenceItem(); }))
            qWarning("no answer to the start");
    }

    HomePage page;
};

QImage localPicture(const QDate& date) {
    if (date.day() == 31)
        return QImage(QStringLiteral(":/picture/dailysentence/dailySentenceBk.jpg"));
    return QImage(QStringLiteral("%1/resources/pic/ds/%2.jpg")
                      .arg(QCoreApplication::applicationDirPath())
                      .arg(date.day()));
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
    void listAnswersThatNeverEndFail_data();
    void listAnswersThatNeverEndFail();
    void answerItems();
    void singleSentence_data();
    void singleSentence();

    // Picture widget
    void sameUrlOnce();
    void afterSetPixmapAsksAgain();
    void pictureFetches_data();
    void pictureFetches();
    void newUrlCancelsOld();
    void stalledPictureFails();
    void picturesThatNeverEndFail_data();
    void picturesThatNeverEndFail();
    void emptyUrlDoesNothing();
    void redirectWithoutTargetAsksOnce();
    void deletedWhileThePictureLoads();

    // Home page
    void keyForwarding_data();
    void keyForwarding();
    void shadowStrip();
    void mainWindowStartsTheCard();

    // Card
    void startShowsToday();
    void backElevenAndForward();
    void cacheEmptiedAtThirty();
    void newestIsYesterday();
    void newestCorrectedByLaterAnswer();
    void networkFailureFallback();
    void fallbackPictureOnDay31();
    void fiveTags();
    void noTtsHidesButton();
    void markupShowsAsText();
    void badgeHoldsItsTexts_data();
    void badgeHoldsItsTexts();
    void sentenceAndTagLinks();
    void tagNamesStayWhole();
    void pronunciation_data();
    void pronunciation();
    void failedPronunciationAsksAgain();
    void arrowsFollowTheMouse();
    void pictureFailures();
    void sharedPictureShowsAtOnce();
    void dayWithoutPicture();
    void unreadableTitleSkipped();
    void answeredDayKeepsItsPicture();
    void cardEndsShowingSomething_data();
    void cardEndsShowingSomething();
    void pictureOfDayLeftIsDropped();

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
    QTest::newRow("errno 0.9") << "errno-0.9" << true;
    QTest::newRow("errno as text") << "errno-text" << false;
    QTest::newRow("no errno") << "errno-missing" << false;
    QTest::newRow("errno 2^32") << "errno-huge" << false;
    QTest::newRow("empty list") << "empty-list" << true;
    QTest::newRow("list no array") << "list-not-array" << true;
    QTest::newRow("not json") << "not-json" << false;
    QTest::newRow("http 500") << "http-500" << false;
    QTest::newRow("dropped") << "dropped" << false;
    QTest::newRow("oversized") << "oversized" << false;
    QTest::newRow("errno -1") << "errno-minus-1" << false;
    QTest::newRow("errno -0.9") << "errno-minus-0.9" << true;
    QTest::newRow("errno -2^32") << "errno-minus-huge" << false;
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
    QVERIFY(EventTurn::finish());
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

namespace {
// The faults of an answer's size and pace, each failing within the time-out or at the cap.
void addNeverEndingAnswers() {
    QTest::addColumn<QString>("fault");
    for (const char* fault : {"endless", "over-announced", "drip", "late head"})
        QTest::newRow(fault) << QString::fromLatin1(fault);
}
} // namespace

void TestHome::listAnswersThatNeverEndFail_data() {
    addNeverEndingAnswers();
}

void TestHome::listAnswersThatNeverEndFail() {
    QFETCH(QString, fault);
    const AnswerFaults::Laid laid(server(), kListPath, AnswerFaults::named(fault));
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    model->setTransferTimeout(500);
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    model->fetchDailySentenceList(QDate(2022, 3, 3), 10);
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(fetched.size(), 0);
    QCOMPARE(failed.at(0).at(0).toDate(), QDate(2022, 3, 3));
    QTRY_VERIFY(server()->abandoned(listRequests().last()));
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

void TestHome::singleSentence_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("one sentence") << "" << true;
    QTest::newRow("none") << "empty-list" << false;
    QTest::newRow("two") << "bad-title" << false;
    QTest::newRow("errno 1") << "errno-1" << false;
    QTest::newRow("dropped") << "dropped" << false;
}

void TestHome::singleSentence() {
    QFETCH(QString, scenario);
    QFETCH(bool, succeeds);
    DailySentenceRoutes::setScenario(scenario);
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceFailed);
    model->fetchDailySentenceByDate(QDate(2023, 7, 7));
    QVERIFY(QTest::qWaitFor([&] { return fetched.size() + failed.size() > 0; }, kWaitMs));
    QCOMPARE(fetched.size(), succeeds ? 1 : 0);
    QCOMPARE(failed.size(), succeeds ? 0 : 1);
    if (succeeds) {
        QCOMPARE(fetched.at(0).at(0).toDate(), QDate(2023, 7, 7));
        QCOMPARE(DailySentenceInfo(fetched.at(0).at(1).value<Json::Value>()).date, QDate(2023, 7, 7));
    }
    QCOMPARE(listRequests().last().param("duration"), QStringLiteral("1"));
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
    QVERIFY(!widget.isFetching());
    QVERIFY(EventTurn::finish());
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/once.bmp")), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(centreColour(&widget), standInColour(QStringLiteral("/ds/pic/once.bmp")));
}

// The home page deleted while its card's picture is still on its way.
void TestHome::deletedWhileThePictureLoads() {
    const QString path = QStringLiteral("/ds/pic/held.bmp");
    server()->hold(path);
    auto* home = new HomePage();
    auto* image = home->findChild<QWebImageWidget*>(QStringLiteral("widgetImage"));
    QVERIFY(image);
    image->setImageUrl(server()->url(path));
    QTRY_COMPARE(server()->heldCount(path), 1);
    delete home;
    server()->stopHolding(path);
    QVERIFY(server()->drop(path));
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
    QTest::newRow("to data") << "/ds/redirect/data"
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
    QTest::newRow("endless") << "/ds/bad/endless"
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
    QVERIFY(EventTurn::finish());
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
    QVERIFY(EventTurn::finish());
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

// A redirect that names no target fails at once; it is not taken for one to the same place.
void TestHome::redirectWithoutTargetAsksOnce() {
    QWebImageWidget widget;
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(QStringLiteral("/ds/redirect/no-location")));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/redirect/no-location")), 1);
}

void TestHome::picturesThatNeverEndFail_data() {
    addNeverEndingAnswers();
}

void TestHome::picturesThatNeverEndFail() {
    QFETCH(QString, fault);
    const QString path = QStringLiteral("/ds/pic/never.bmp");
    const AnswerFaults::Laid laid(server(), path, AnswerFaults::named(fault));
    QWebImageWidget widget;
    widget.setTransferTimeout(500);
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(path));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(finished.size(), 0);
    QVERIFY(!widget.hasPicture());
    QVERIFY(!widget.isFetching());
    QTRY_VERIFY(server()->abandoned(server()->requestsTo(path).last()));
}

void TestHome::emptyUrlDoesNothing() {
    QWebImageWidget widget;
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(QString());
    widget.setImageUrl(QStringLiteral(""));
    QCOMPARE(failed.size(), 0);
    QVERIFY(!widget.isFetching());
    // The refusal of this address comes after any word about the empty ones.
    widget.setImageUrl(QStringLiteral("file:///etc/passwd"));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!widget.hasPicture());
    QVERIFY(server()->requests().isEmpty());
}

// ---- Home page

void TestHome::keyForwarding_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("forwarded");
    QTest::newRow("a") << int(Qt::Key_A) << int(Qt::NoModifier) << 1;
    QTest::newRow("shift a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("7") << int(Qt::Key_7) << int(Qt::NoModifier) << 1;
    QTest::newRow("ctrl a") << int(Qt::Key_A) << int(Qt::ControlModifier) << 0;
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 0;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 0;
    QTest::newRow("comma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << 0;
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 0;
}

void TestHome::keyForwarding() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, forwarded);
    HomePage page;
    QSignalSpy spy(&page, &HomePage::homePageKeyPress);
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&page, &event);
    QCOMPARE(spy.size(), forwarded);
    if (forwarded)
        QCOMPARE(spy.at(0).at(0).value<QKeyEvent*>(), &event);
}

void TestHome::shadowStrip() {
    HomepageBottomShadowWidget panel;
    panel.resize(600, 100);
    QImage image(600, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(QColor(image.pixel(300, 50)), QColor(Qt::white));
    QCOMPARE(qAlpha(image.pixel(300, 96)), 255);
    const int y = 97;
    QCOMPARE(qAlpha(image.pixel(2, y)), 0);
    QVERIFY(qAlpha(image.pixel(3, y)) > 0);
    QVERIFY(qAlpha(image.pixel(596, y)) > 0);
    QCOMPARE(qAlpha(image.pixel(597, y)), 0);
    QVERIFY(qAlpha(image.pixel(300, y)) < 255);
}

// The real window: the card asks for today inside the window's constructor, and keys
// typed on the home page reach the window's signal once.
void TestHome::mainWindowStartsTheCard() {
    ShellFixture shell;
    HomePage* home = GlobalVariables::getSharedGlobals()->m_pHomePage;
    QVERIFY(home);
    QCOMPARE(home->dailySentence()->latestDate(), QDate::currentDate());
    QSignalSpy keys(shell.window(), &Lexorin::lexorinKeyPress);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(home, &event);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.at(0).at(0).value<QKeyEvent*>(), &event);
    QTRY_VERIFY_WITH_TIMEOUT(!home->dailySentence()->current().sid.isNull(), kWaitMs);
}

// ---- Card

void TestHome::startShowsToday() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    const QList<StandInRequest> requests = listRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).param("title"), day(today));
    QCOMPARE(requests.at(0).param("duration"), QStringLiteral("10"));
    QCOMPARE(home.card()->cache().size(), 10);
    QCOMPARE(home.text("labelWeek"),
             QStringList({"Mon", "Tues", "Wed", "Thur", "Fri", "Sat", "Sun"}).at(today.dayOfWeek() - 1));
    QCOMPARE(home.text("labelMonth"), QStringList({"JAN", "FEB", "MAR", "APR", "MAY", "JUNE", "JULY", "AUG",
                                                   "SEPT", "OCT", "NOV", "DEC"})
                                          .at(today.month() - 1));
    QCOMPARE(centreColour(home.image()), standInColour("/ds/pic/" + day(today) + ".bmp"));
    QCOMPARE(home.button("btnTag1")->text(), QStringLiteral("hope"));
    QCOMPARE(home.button("btnTag2")->text(), QStringLiteral("life"));
    QVERIFY(home.button("btnTag1")->isVisible() && home.button("btnTag2")->isVisible());
    QVERIFY(!home.button("btnTag3")->isVisible() && !home.button("btnTag4")->isVisible());
    QVERIFY(home.widget("wgtBtnArea")->isVisible());
    QVERIFY(!home.button("btnRight")->isVisible());
}

void TestHome::backElevenAndForward() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    for (int i = 1; i <= 9; ++i) {
        home.card()->onBtnLeftClicked();
        QVERIFY(home.shows(today.addDays(-i)));
    }
    QCOMPARE(listRequests().size(), 1);
    home.card()->onBtnLeftClicked();
    QVERIFY(home.shows(today.addDays(-10)));
    QCOMPARE(listRequests().size(), 2);
    QCOMPARE(listRequests().at(1).param("title"), day(today.addDays(-10)));
    QCOMPARE(listRequests().at(1).param("duration"), QStringLiteral("10"));
    home.card()->onBtnLeftClicked();
    QVERIFY(home.shows(today.addDays(-11)));
    QCOMPARE(listRequests().size(), 2);
    QCOMPARE(home.card()->cache().size(), 20);
    home.card()->onBtnRightClicked();
    QVERIFY(home.shows(today.addDays(-10)));
    QCOMPARE(home.card()->dayOffset(), -10);
    QCOMPARE(listRequests().size(), 2);
}

void TestHome::cacheEmptiedAtThirty() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    for (int step = 1; step <= 30; ++step) {
        home.card()->onBtnLeftClicked();
        QVERIFY(home.shows(today.addDays(-step)));
        if (step == 29)
            QCOMPARE(home.card()->cache().size(), 30);
    }
    QCOMPARE(home.card()->cache().size(), 10);
    QVERIFY(!home.card()->cache().contains(today));
    QVERIFY(home.card()->cache().contains(today.addDays(-39)));
}

void TestHome::newestIsYesterday() {
    DailySentenceRoutes::setScenario(QStringLiteral("newest-yesterday"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today.addDays(-1)));
    QCOMPARE(home.card()->latestDate(), today.addDays(-1));
    QCOMPARE(home.card()->dayOffset(), 0);
    QVERIFY(!home.button("btnRight")->isVisible());
    home.card()->onBtnLeftClicked();
    QVERIFY(home.shows(today.addDays(-2)));
    QCOMPARE(listRequests().size(), 1);
}

void TestHome::newestCorrectedByLaterAnswer() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    QCOMPARE(home.card()->latestDate(), today);
    DailySentenceRoutes::setScenario(QStringLiteral("newest-yesterday"));
    for (int i = 1; i <= 10; ++i)
        home.card()->onBtnLeftClicked();
    // The answer for ten days back starts a day earlier: that day becomes the newest.
    QVERIFY(home.shows(today.addDays(-11)));
    QCOMPARE(home.card()->latestDate(), today.addDays(-11));
    QCOMPARE(home.card()->dayOffset(), 0);
    QVERIFY(!home.button("btnRight")->isVisible());
}

void TestHome::networkFailureFallback() {
    DailySentenceRoutes::setScenario(QStringLiteral("dropped"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.showsFallback());
    QCOMPARE(home.text("lblChinese"),
             Resource::getSharedResource()->getString("initialize_dailysentence_chinese"));
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    const QImage expected = localPicture(today);
    QVERIFY(!expected.isNull());
    QCOMPARE(home.image()->pixmap()->toImage().convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!home.button(qPrintable(QStringLiteral("btnTag%1").arg(i)))->isVisible());
    // Without a sentence, the sentence and the speaker say so and ask again.
    QVERIFY(home.answered(
        [&] { QTest::mouseClick(home.page.findChild<QLabel*>("lblEnglish"), Qt::LeftButton); }));
    QCOMPARE(listRequests().last().param("duration"), QStringLiteral("10"));
    QVERIFY(m_browser->urls.isEmpty());
    QVERIFY(home.answered([&] { home.button("btnPronunciation")->click(); }));
    QVERIFY(MsgBox::getShared());
}

void TestHome::fallbackPictureOnDay31() {
    DailySentenceRoutes::setScenario(QStringLiteral("http-500"));
    Home home;
    home.start();
    QVERIFY(home.showsFallback());
    QDate shown = QDate::currentDate();
    while (shown.day() != 31) {
        QVERIFY(home.answered([&] { home.card()->onBtnLeftClicked(); }));
        shown = shown.addDays(-1);
        QCOMPARE(home.text("labelDay"), ordinal(shown.day()));
    }
    QCOMPARE(home.card()->shownDate(), shown);
    QCOMPARE(home.image()->pixmap()->toImage().convertToFormat(QImage::Format_RGB32),
             localPicture(shown).convertToFormat(QImage::Format_RGB32));
}

void TestHome::fiveTags() {
    DailySentenceRoutes::setScenario(QStringLiteral("five-tags"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    const QStringList names = {"alpha", "bravo", "charlie", "delta"};
    for (int i = 1; i <= 4; ++i) {
        QPushButton* tag = home.button(qPrintable(QStringLiteral("btnTag%1").arg(i)));
        QCOMPARE(tag->text(), names.at(i - 1));
        QVERIFY(tag->isVisible());
    }
    QVERIFY(home.button("btnTag1")->x() > home.button("btnTag4")->x());
}

void TestHome::noTtsHidesButton() {
    DailySentenceRoutes::setScenario(QStringLiteral("no-tts"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    QVERIFY(!home.widget("wgtBtnArea")->isVisible());
}

void TestHome::markupShowsAsText() {
    DailySentenceRoutes::setScenario(QStringLiteral("markup"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    for (const char* name : {"lblEnglish", "lblChinese"})
        QCOMPARE(home.page.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    QCOMPARE(home.text("lblEnglish"), QStringLiteral("<b>Bold</b> <img src=\"http://x/y.png\">"));
    QCOMPARE(home.text("lblChinese"), QStringLiteral("<i>斜体</i>"));
}

void TestHome::badgeHoldsItsTexts_data() {
    QTest::addColumn<QDate>("date");
    QTest::newRow("13th, Thur, SEPT") << QDate(2018, 9, 13);
    QTest::newRow("23rd, Thur, SEPT") << QDate(2021, 9, 23);
    QTest::newRow("28th, Tues, JULY") << QDate(2020, 7, 28);
    QTest::newRow("1st, Mon, JUNE") << QDate(2020, 6, 1);
}

// Each label of the date badge holds its whole text in the font that is installed, and the
// badge holds its labels.
void TestHome::badgeHoldsItsTexts() {
    QFETCH(QDate, date);
    Home home;
    const QByteArray answer =
        QStringLiteral(R"({"dailysentence":[{"title":"%1","sid":"1","content":"c","note":"n"}]})")
            .arg(day(date))
            .toUtf8();
    home.card()->onFetchDailySentence(QDate::currentDate(), parsed(answer.constData()));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    home.card()->onFetchDailySentenceImage(png);
    QCOMPARE(home.text("labelDay"), ordinal(date.day()));
    QWidget* badge = home.widget("widgetDate");
    for (const char* name : {"labelDay", "labelWeek", "labelMonth"}) {
        const QLabel* label = home.page.findChild<QLabel*>(QLatin1String(name));
        QTRY_VERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                         badge->rect().contains(QRect(label->mapTo(badge, QPoint(0, 0)), label->size())),
                     name);
    }
}

void TestHome::sentenceAndTagLinks() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    QTest::mouseClick(home.page.findChild<QLabel*>("lblChinese"), Qt::LeftButton);
    home.button("btnTag1")->click();
    QCOMPARE(m_browser->urls.size(), 2);
    const QUrl sentence = m_browser->urls.at(0);
    QCOMPARE(sentence.toString(QUrl::RemoveFragment), server()->url("/views/dailysentence/daily.html"));
    QCOMPARE(sentence.fragment(QUrl::FullyDecoded), "!/detail/title/" + day(today));
    QCOMPARE(m_browser->urls.at(1).fragment(QUrl::FullyDecoded), QStringLiteral("!/list/1/3:hope/0"));
    QCOMPARE(StandInFixture::get(sentence.toString()).status, 200);
}

void TestHome::tagNamesStayWhole() {
    DailySentenceRoutes::setScenario(QStringLiteral("tag-chars"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    const QString name = QStringLiteral("a/b#c:d%25&e");
    QCOMPARE(home.button("btnTag1")->text(), QStringLiteral("a/b#c:d%25&&e"));
    home.button("btnTag1")->click();
    QCOMPARE(m_browser->urls.size(), 1);
    QCOMPARE(m_browser->urls.at(0).fragment(QUrl::FullyDecoded), "!/list/1/9/8#7:" + name + "/0");
}

// Today's voice, not yet kept, so that pronouncing it asks the stand-in.
static QString uncachedVoice(const Home& home) {
    QFile::remove(Utilities::getSharedUtilities()->getVoiceFilepathByURL(home.card()->current().tts));
    return "/voice/ds-" + day(home.card()->current().date) + ".mp3";
}

void TestHome::pronunciation_data() {
    QTest::addColumn<bool>("hover");
    QTest::newRow("click") << false;
    QTest::newRow("hover") << true;
}

void TestHome::pronunciation() {
    QFETCH(bool, hover);
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    auto* speaker = home.page.findChild<SpeakerButton*>(QStringLiteral("btnPronunciation"));
    const QString formSheet = speaker->styleSheet();
    const QString voice = uncachedVoice(home);
    if (hover) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(speaker, &enter);
    } else {
        speaker->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(server()->hitCount(voice), 1, kWaitMs);
    QCOMPARE(listRequests().size(), 1);
    // Playing shows the card's animation; back at rest the form's own sheet returns.
    speaker->setPlayStyleSheet(true);
    QTRY_VERIFY(!speaker->icon().isNull());
    speaker->setPlayStyleSheet(false);
    QVERIFY(speaker->icon().isNull());
    QCOMPARE(speaker->styleSheet(), formSheet);
    QCOMPARE(speaker->iconSize(), QSize(16, 16));
}

void TestHome::failedPronunciationAsksAgain() {
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    const QString voice = uncachedVoice(home);
    server()->setFault(voice, [](StandInResponse& response) { response.status = 404; });
    const bool asked = home.answered([&] { home.button("btnPronunciation")->click(); });
    server()->clearFault(voice);
    QVERIFY(asked);
    QCOMPARE(server()->hitCount(voice), 1);
    QCOMPARE(listRequests().size(), 2);
    QCOMPARE(listRequests().last().param("duration"), QStringLiteral("10"));
}

void TestHome::arrowsFollowTheMouse() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    QPushButton* left = home.button("btnLeft");
    QPushButton* right = home.button("btnRight");
    QWebImageWidget* picture = home.image();
    auto enter = [&](QWidget* target, const QPoint& where, QEvent::Type type) {
        QCursor::setPos(target->mapToGlobal(where));
        QTRY_COMPARE(QCursor::pos(), target->mapToGlobal(where));
        QEvent event(type);
        QApplication::sendEvent(target, &event);
    };
    enter(picture, QPoint(300, 150), QEvent::Enter);
    QVERIFY(left->isVisible());
    QVERIFY(!right->isVisible());
    home.card()->onBtnLeftClicked();
    QVERIFY(home.shows(today.addDays(-1)));
    enter(picture, QPoint(310, 150), QEvent::Enter);
    QVERIFY(left->isVisible() && right->isVisible());
    enter(picture, QPoint(300, picture->height() + 40), QEvent::Leave);
    QVERIFY(!left->isVisible() && !right->isVisible());
}

void TestHome::pictureFailures() {
    DailySentenceRoutes::setScenario(QStringLiteral("picture=/ds/bad/404"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    // The newest day's picture failed: the built-in sentence stands in.
    QVERIFY(home.showsFallback());
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    // An older day keeps its own texts, over the local picture.
    DailySentenceRoutes::setScenario(QStringLiteral("picture=/ds/bad/text"));
    home.card()->onBtnLeftClicked();
    QTRY_COMPARE_WITH_TIMEOUT(home.text("labelDay"), ordinal(today.addDays(-1).day()), kWaitMs);
    QCOMPARE(home.text("lblEnglish"), home.card()->current().content);
}

void TestHome::sharedPictureShowsAtOnce() {
    DailySentenceRoutes::setScenario(QStringLiteral("picture=/ds/pic/same.bmp"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    home.card()->onBtnLeftClicked();
    QCOMPARE(home.text("labelDay"), ordinal(today.addDays(-1).day()));
    QCOMPARE(home.text("lblEnglish"), home.card()->current().content);
    QCOMPARE(home.card()->current().date, today.addDays(-1));
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/same.bmp")), 1);
}

void TestHome::dayWithoutPicture() {
    DailySentenceRoutes::setScenario(QStringLiteral("no-picture"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QTRY_COMPARE_WITH_TIMEOUT(home.card()->current().date, today, kWaitMs);
    QCOMPARE(home.text("lblEnglish"), home.card()->current().content);
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    QCOMPARE(home.image()->pixmap()->toImage().convertToFormat(QImage::Format_RGB32),
             localPicture(today).convertToFormat(QImage::Format_RGB32));
}

void TestHome::unreadableTitleSkipped() {
    DailySentenceRoutes::setScenario(QStringLiteral("bad-title"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    QCOMPARE(home.card()->latestDate(), today);
    QCOMPARE(home.card()->cache().size(), 10);
    home.card()->onBtnLeftClicked();
    QVERIFY(home.shows(today.addDays(-1)));
}

// A day answered again keeps its record as first taken, picture bytes included.
void TestHome::answeredDayKeepsItsPicture() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    const QByteArray picture = home.card()->cache().value(today).imageData;
    QVERIFY(home.answered([&] { home.card()->refreshDailySentenceByDate(today); }));
    QCOMPARE(home.card()->cache().value(today).imageData, picture);
    QCOMPARE(home.card()->current().imageData, picture);
}

void TestHome::cardEndsShowingSomething_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("showsDay");
    QTest::newRow("items not objects") << "items-not-objects" << true;
    QTest::newRow("huge numbers") << "huge-numbers" << true;
    QTest::newRow("tags an object") << "tags-object" << true;
    QTest::newRow("not an array") << "list-not-array" << false;
    QTest::newRow("no sentences") << "empty-list" << false;
    QTest::newRow("errno as text") << "errno-text" << false;
    QTest::newRow("not json") << "not-json" << false;
    QTest::newRow("oversized") << "oversized" << false;
}

// Whatever the answer, the card ends on a day of the service or on the built-in sentence.
void TestHome::cardEndsShowingSomething() {
    QFETCH(QString, scenario);
    QFETCH(bool, showsDay);
    DailySentenceRoutes::setScenario(scenario);
    Home home;
    home.start();
    QVERIFY(showsDay ? home.shows(QDate::currentDate()) : home.showsFallback());
    QCOMPARE(home.text("labelDay"), ordinal(QDate::currentDate().day()));
}

// A picture still loading when the user steps to a day already shown with its picture
// ends without a word, and that day's picture stays.
void TestHome::pictureOfDayLeftIsDropped() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    DailySentenceRoutes::setScenario(QStringLiteral("picture=/ds/bad/stall"));
    for (int i = 1; i <= 10; ++i)
        home.card()->onBtnLeftClicked();
    QTRY_COMPARE_WITH_TIMEOUT(server()->hitCount(QStringLiteral("/ds/bad/stall")), 1, kWaitMs);
    QSignalSpy finished(home.image(), &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(home.image(), &QWebImageWidget::imageFetchFailed);
    for (int i = 1; i <= 10; ++i)
        home.card()->onBtnRightClicked();
    QVERIFY(home.shows(today));
    // The stand-in sees the stalled fetch given up only after the card dropped it.
    QTRY_VERIFY_WITH_TIMEOUT(
        server()->abandoned(server()->requestsTo(QStringLiteral("/ds/bad/stall")).last()), kWaitMs);
    QVERIFY(EventTurn::finish());
    QCOMPARE(finished.size() + failed.size(), 0);
    QCOMPARE(centreColour(home.image()), standInColour("/ds/pic/" + day(today) + ".bmp"));
    QVERIFY(home.card()->cache().value(today.addDays(-10)).imageData.isEmpty());
}

LEXORIN_TEST_MAIN(TestHome)
#include "tst_home.moc"
