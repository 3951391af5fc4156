#include "app/Lexorin.h"
#include "foundation/GlobalVariables.h"
#include "home/DailySentenceInfo.h"
#include "home/DailySentenceModel.h"
#include "home/HomePage.h"
#include "home/HomepageBottomShadowWidget.h"
#include "home/HomepageDailysentence.h"
#include "home/QWebImageWidget.h"
#include "tests/home/HomeTest.h"
#include "tests/support/AnswerFaults.h"
#include "tests/support/EventTurn.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/routes/DailySentenceRoutes.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>
#include <limits>

// Lets a key event pointer travel inside a QVariant, which is how a signal spy stores arguments
// and how the key cases read them back with value<QKeyEvent*>().
Q_DECLARE_METATYPE(QKeyEvent*)

using namespace HomeTest;

// The daily sentence's client, the web picture widget and the home page around the card.
class TestHome : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the cases through these private slots: initTestCase runs once, init before
    // each case and each data row, and a slot ending in _data fills the table for the slot of the
    // same name without the ending. A case that is defined but not declared here does not compile.
    void initTestCase();
    void init();

    // Client
    void listRequestUrlAndMethod();
    void listAnswers_data();
    void listAnswers();
    void newerListCancelsOlder_data();
    void newerListCancelsOlder();
    void stalledListFails();
    void listAnswersThatNeverEndFail_data();
    void listAnswersThatNeverEndFail();
    void answerItems();
    void clampedCounts_data();
    void clampedCounts();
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
};

// The types are registered before the first spy is made, since a spy cannot record an argument
// whose type the meta-object system does not know. The server is started once and shared by the
// whole run.
void TestHome::initTestCase() {
    qRegisterMetaType<Json::Value>();
    qRegisterMetaType<QKeyEvent*>();
    StandInFixture::start();
}

// Runs before each data row too, not just once per case. The exact request counts checked below,
// such as one request for one fetch, hold only if a case begins with none recorded.
void TestHome::init() {
    startCase();
}

// ---- Client

void TestHome::listRequestUrlAndMethod() {
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    const QDate date(2024, 3, 9);
    // Created before the fetch so that the address line, written while the request is made, is
    // captured.
    const MessageLog log({QStringLiteral("lexorin.page")});
    model->fetchDailySentenceList(date, 10);
    QVERIFY(fetched.wait(kWaitMs));
    // The address asked and the answer go to the debug output as they are.
    const QString asked = server()->url(
        QStringLiteral("/index.php?&c=dailysentence&m=getList&duration=10&title=2024-03-09&period=0&v="));
    // Compared by prefix because the value after the last "v=" is left open here; the parameters
    // before it must match in order and spelling.
    const QStringList lines = log.messages();
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [&](const QString& line) { return line.startsWith(asked); }));
    QVERIFY(log.contains(QStringLiteral("errno")));
    // The success signal carries the asked date first and the whole JSON root second. A duration
    // of 10 must bring ten sentences, and the first of them is the one for the asked date.
    QCOMPARE(fetched.at(0).at(0).toDate(), date);
    const auto root = fetched.at(0).at(1).value<Json::Value>();
    QCOMPARE(int(root["dailysentence"].size()), 10);
    QCOMPARE(QString::fromStdString(root["dailysentence"][0]["title"].asString()),
             QStringLiteral("2024-03-09"));
    const QList<StandInRequest> requests = listRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    // It is a POST, yet all its parameters travel in the query string and the body stays empty.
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
    // Waits for either signal, so a wrong outcome shows up in the counts below at once instead of
    // as a time-out.
    QVERIFY(QTest::qWaitFor([&] { return fetched.size() + failed.size() > 0; }, kWaitMs));
    // Gives a second or contradicting signal the chance to arrive before the counts are compared;
    // each request must end in exactly one signal.
    QVERIFY(EventTurn::finish());
    QCOMPARE(fetched.size(), succeeds ? 1 : 0);
    QCOMPARE(failed.size(), succeeds ? 0 : 1);
    // Both signals have the asked date as their first argument, which lets one comparison serve
    // success and failure.
    QCOMPARE((succeeds ? fetched : failed).at(0).at(0).toDate(), date);
}

namespace {
// The model's newest list request for `date` that is still under way.
QNetworkReply* listReplyFor(DailySentenceModel* model, const QDate& date) {
    // Relies on the replies being children of the model. Children are listed in the order they
    // were added, so the last match overwrites earlier ones and the newest wins. Null comes back
    // when no unfinished request asks for that date.
    QNetworkReply* found = nullptr;
    for (QNetworkReply* reply : model->findChildren<QNetworkReply*>()) {
        if (!reply->isFinished() &&
            QUrlQuery(reply->url()).queryItemValue(QStringLiteral("title")) == day(date))
            found = reply;
    }
    return found;
}
} // namespace

void TestHome::newerListCancelsOlder_data() {
    QTest::addColumn<bool>("olderEnded");
    QTest::newRow("older unanswered") << false;
    // The older answer is in whole and its end is on its way to the model: the model still
    // sees it end, after it was replaced.
    QTest::newRow("older ended, end not yet handled") << true;
}

void TestHome::newerListCancelsOlder() {
    QFETCH(bool, olderEnded);
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    const QDate older(2020, 1, 1);
    const QDate newer(2020, 1, 5);
    if (olderEnded) {
        model->fetchDailySentenceList(older, 10);
        // Fetched before the event loop runs again, while the reply cannot have finished yet.
        QNetworkReply* reply = listReplyFor(model, older);
        QVERIFY(reply);
        // Emitted right before the reply's end reaches the model.
        connect(reply, &QNetworkReply::readChannelFinished, model,
                [model, newer] { model->fetchDailySentenceList(newer, 1); });
    } else {
        // Holds back the answer for the older date only, so the newer request is answered normally
        // under the same scenario.
        DailySentenceRoutes::setScenario(QStringLiteral("stall-title=2020-01-01"));
        model->fetchDailySentenceList(older, 10);
        // The older request must have reached the server before it is replaced; otherwise the case
        // would not show the cancelling of a request already under way.
        QTRY_COMPARE_WITH_TIMEOUT(listRequests().size(), 1, kWaitMs);
        model->fetchDailySentenceList(newer, 1);
    }
    QVERIFY(fetched.wait(kWaitMs));
    QVERIFY(EventTurn::finish());
    // A replaced request ends silently: neither its cancelling nor its late end may be reported as
    // a failure.
    QCOMPARE(failed.size(), 0);
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(fetched.at(0).at(0).toDate(), newer);
    const auto root = fetched.at(0).at(1).value<Json::Value>();
    // The two requests ask for different lengths, 10 and 1, so a single sentence shows that the
    // newer answer was delivered and not the older one under the newer date.
    QCOMPARE(int(root["dailysentence"].size()), 1);
    QCOMPARE(QString::fromStdString(root["dailysentence"][0]["title"].asString()), day(newer));
}

void TestHome::stalledListFails() {
    DailySentenceRoutes::setScenario(QStringLiteral("stalled"));
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    // Set before the fetch so that it applies to this request, and kept below kWaitMs, or the wait
    // would give up before the failure is reported.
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

// The short time-out only for the faults that meet it: the others fail at the cap, and a
// busy machine could reach a short time-out first.
int transferTimeoutFor(const QString& fault, int otherwise) {
    // The caller passes its client's regular time-out as the second argument, so a fault that ends
    // at the size cap runs under the normal setting.
    return AnswerFaults::failsByTimeOut(fault) ? 500 : otherwise;
}

// The client let go of each request that reached the stand-in. One given up by its time-out
// before it was through may never have reached it.
void checkLetGo(const QString& fault, const QList<StandInRequest>& asked) {
    QVERIFY(!asked.isEmpty() || AnswerFaults::failsByTimeOut(fault));
    for (const StandInRequest& request : asked)
        QTRY_VERIFY_WITH_TIMEOUT(server()->abandoned(request), kWaitMs);
}
} // namespace

void TestHome::listAnswersThatNeverEndFail_data() {
    addNeverEndingAnswers();
}

void TestHome::listAnswersThatNeverEndFail() {
    QFETCH(QString, fault);
    // Laid on the path before the request is made, so the very first answer is already the faulty
    // one.
    const AnswerFaults::Laid laid(server(), kListPath, AnswerFaults::named(fault));
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    model->setTransferTimeout(transferTimeoutFor(fault, DailySentenceModel::kTransferTimeoutMs));
    QSignalSpy fetched(model, &DailySentenceModel::dailySentenceListFetched);
    QSignalSpy failed(model, &DailySentenceModel::fetchDailySentenceListFailed);
    model->fetchDailySentenceList(QDate(2022, 3, 3), 10);
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(fetched.size(), 0);
    QCOMPARE(failed.at(0).at(0).toDate(), QDate(2022, 3, 3));
    checkLetGo(fault, listRequests());
}

void TestHome::answerItems() {
    // Traces one item with awkward values. The counts of 1e30 and -1e30 are clamped to the ends of
    // the int range, and the number 7 becomes the text "7". The tags are keyed by name: "b" comes
    // twice and the later id 3 replaces 2, while the bare 5 and the nameless object share the
    // empty key, which ends up with 9. The keys are compared in sorted order, not in the order of
    // the document.
    DailySentenceInfo info(
        parsed(R"({"title":"2024-02-29","love":1e30,"keep":-1e30,"sid":7,"content":"<b>x</b>",
        "tags":[{"tagname":"b","tagid":"2"},{"tagname":"a","tagid":"1"},{"tagname":"b","tagid":"3"},5,{"tagid":"9"}]})"));
    QCOMPARE(info.date, QDate(2024, 2, 29));
    QCOMPARE(info.love, std::numeric_limits<int>::max());
    QCOMPARE(info.keep, std::numeric_limits<int>::min());
    QCOMPARE(info.sid, QStringLiteral("7"));
    QCOMPARE(info.content, QStringLiteral("<b>x</b>"));
    // An element that is no object, or has no name, is a tag without a name.
    QCOMPARE(info.tags.keys(), QStringList({"", "a", "b"}));
    QCOMPARE(info.tags.value("b"), QStringLiteral("3"));
    QCOMPARE(info.tags.value(""), QStringLiteral("9"));
    // A field that is absent gives a null string, which is stricter than an empty one.
    QVERIFY(info.tts.isNull());

    // Here the fields are present but of the wrong kind. Month 13 gives no valid date, the text
    // "5" is not converted to a number, and an object in place of the tag array or the note text
    // is read as nothing. Even a root that is no object must yield an empty item.
    DailySentenceInfo odd(
        parsed(R"({"title":"2024-13-01","love":"5","keep":[1],"tags":{"tagname":"a"},"note":{}})"));
    QVERIFY(odd.date.isNull() || !odd.date.isValid());
    QCOMPARE(odd.love, 0);
    QCOMPARE(odd.keep, 0);
    QVERIFY(odd.tags.isEmpty());
    QVERIFY(odd.note.isNull());
    QVERIFY(DailySentenceInfo(Json::Value("text")).sid.isNull());
}

// Numbers that no answer text can carry, but a document built in code can: each is read as
// an int without the undefined cast of a value outside the int's range.
void TestHome::clampedCounts_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("count");
    // NaN has no nearest int, so it counts as not read and gives 0; the infinities do count as
    // read and land on the ends of the range.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true
                              << std::numeric_limits<int>::max();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << true
                                    << std::numeric_limits<int>::min();
}

void TestHome::clampedCounts() {
    QFETCH(double, number);
    QFETCH(bool, read);
    QFETCH(int, count);
    Json::Value item(Json::objectValue);
    item["love"] = number;
    // Starts at -1 so that the 0 expected for NaN proves the function wrote the value even though
    // it returned false.
    int value = -1;
    QCOMPARE(DailySentenceInfo::clampedIntFromJsonObj(item, "love", value), read);
    QCOMPARE(value, count);
    QCOMPARE(DailySentenceInfo(item).love, count);
}

// Unlike the list request, this one needs exactly one sentence: the empty list that passes as a
// list fails here, and so does an answer with two.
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
    // The fetch by date goes over the same list address with a duration of 1, which holds in the
    // failing rows as well.
    QCOMPARE(listRequests().last().param("duration"), QStringLiteral("1"));
}

// ---- Picture widget

void TestHome::sameUrlOnce() {
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    const QString url = server()->url(QStringLiteral("/ds/pic/once.bmp"));
    widget.setImageUrl(url);
    // The first repeat comes while the picture is still loading, the later one after it has been
    // shown. Neither may ask again, so the server counts one hit and the signal comes once.
    widget.setImageUrl(url);
    QVERIFY(finished.wait(kWaitMs));
    widget.setImageUrl(url);
    QVERIFY(!widget.isFetching());
    QVERIFY(EventTurn::finish());
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/once.bmp")), 1);
    QCOMPARE(finished.size(), 1);
    // The colour expected follows from the path, so it also tells which picture the widget is
    // showing.
    QCOMPARE(centreColour(&widget), standInColour(QStringLiteral("/ds/pic/once.bmp")));
}

// The home page deleted while its card's picture is still on its way.
void TestHome::deletedWhileThePictureLoads() {
    const QString path = QStringLiteral("/ds/pic/held.bmp");
    // Held before the address is set, so the answer cannot arrive before the page is deleted.
    server()->hold(path);
    auto* home = new HomePage();
    auto* image = home->findChild<QWebImageWidget*>(QStringLiteral("widgetImage"));
    QVERIFY(image);
    image->setImageUrl(server()->url(path));
    // Makes sure the request is waiting at the server when the page goes; deleting earlier could
    // end it before it was ever sent.
    QTRY_COMPARE_WITH_TIMEOUT(server()->heldCount(path), 1, kWaitMs);
    delete home;
    // The held request is dealt with only after the deletion, so the end of the connection falls
    // in the time when the widget no longer exists.
    server()->stopHolding(path);
    QVERIFY(server()->drop(path));
}

// Setting a picture directly clears the remembered address. The same address is then no longer a
// repeat, and the server must see a second request.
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
    // rgb() includes the alpha byte, so red is 0xffff0000; the mask leaves 0xff0000, the form in
    // which centreColour reports a colour.
    QCOMPARE(centreColour(&widget), QColor(Qt::red).rgb() & 0xffffff);
    widget.setImageUrl(url);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(server()->hitCount(QStringLiteral("/ds/pic/again.bmp")), 2);
}

// Three outcomes are told apart: a picture is shown, a failure is reported, or the fetch ends
// without a signal. In the last two the picture column is empty and the fails column decides
// between them.
void TestHome::pictureFetches_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("picture"); // the path whose picture ends up shown; empty: none
    QTest::addColumn<bool>("fails");      // without a picture: reported, or else not a word
    for (const char* status : {"301", "302"}) {
        QTest::addRow("%s absolute", status)
            << QStringLiteral("/ds/redirect/%1/abs/r.bmp").arg(status) << "/ds/pic/r.bmp" << false;
        QTest::addRow("%s relative", status)
            << QStringLiteral("/ds/redirect/%1/rel/q.bmp").arg(status) << "/ds/pic/q.bmp" << false;
    }
    // Only 301 and 302 are followed. These redirect statuses end the fetch quietly, even though
    // they name the same target as the absolute rows above.
    for (const char* status : {"303", "307", "308"})
        QTest::addRow("%s", status) << QStringLiteral("/ds/redirect/%1/abs/r.bmp").arg(status) << "" << false;
    // The limit lies between these two rows: ten redirects still reach the picture, the eleventh
    // is refused. The loop and the endless chain fail by the same limit.
    QTest::newRow("ten hops") << "/ds/redirect/chain/9"
                              << "/ds/pic/chain.bmp" << false;
    QTest::newRow("eleven hops") << "/ds/redirect/chain/10"
                                 << "" << true;
    QTest::newRow("loop") << "/ds/redirect/loop"
                          << "" << true;
    QTest::newRow("endless chain") << "/ds/redirect/endless/0"
                                   << "" << true;
    // A redirect may not lead to a local file or to data inside the address itself; both are
    // reported as failures.
    QTest::newRow("to file") << "/ds/redirect/file"
                             << "" << true;
    QTest::newRow("to data") << "/ds/redirect/data"
                             << "" << true;
    QTest::newRow("no location") << "/ds/redirect/no-location"
                                 << "" << true;
    // An answer that is neither a picture, a followed redirect nor an error such as 404 ends
    // without any signal.
    QTest::newRow("204") << "/ds/bad/204"
                         << "" << false;
    QTest::newRow("300") << "/ds/bad/300"
                         << "" << false;
    QTest::newRow("404") << "/ds/bad/404"
                         << "" << true;
    QTest::newRow("dropped") << "/ds/bad/dropped"
                             << "" << true;
    QTest::newRow("oversized") << "/ds/bad/huge"
                               << "" << true;
    QTest::newRow("endless body") << "/ds/bad/endless"
                                  << "" << true;
}

void TestHome::pictureFetches() {
    QFETCH(QString, path);
    QFETCH(QString, picture);
    QFETCH(bool, fails);
    QWebImageWidget widget;
    // The red picture is a marker: still red afterwards means the widget was left alone, no
    // picture at all means a failure cleared it.
    auto red = QSharedPointer<QImage>::create(8, 8, QImage::Format_RGB32);
    red->fill(Qt::red);
    widget.setPixmap(red);
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(path));
    // Waits on the fetching state and not on a signal, because some rows end without either
    // signal.
    QVERIFY(QTest::qWaitFor([&] { return !widget.isFetching(); }, kWaitMs));
    QVERIFY(EventTurn::finish());
    QCOMPARE(finished.size(), picture.isEmpty() ? 0 : 1);
    QCOMPARE(failed.size(), fails ? 1 : 0);
    if (!picture.isEmpty()) {
        // After redirects the widget holds the address of the last hop, not the one it was given.
        QCOMPARE(widget.imageUrl(), server()->url(picture));
        QCOMPARE(centreColour(&widget), standInColour(picture));
    } else if (fails) {
        // A failure also removes the picture that was shown before the fetch.
        QVERIFY(!widget.hasPicture());
        // A hop that was not followed never became the widget's address.
        QVERIFY2(widget.imageUrl().startsWith(server()->url(QStringLiteral("/ds/"))),
                 qPrintable(widget.imageUrl().left(60)));
        // Eleven is the first request plus ten followed redirects, all of which hit the same path
        // in the loop row. In the other rows this path is not asked for.
        QVERIFY(server()->hitCount(QStringLiteral("/ds/redirect/loop")) <= 11);
    } else {
        // Any other status leaves everything as it was.
        QCOMPARE(widget.imageUrl(), server()->url(path));
        QCOMPARE(centreColour(&widget), QColor(Qt::red).rgb() & 0xffffff);
    }
}

void TestHome::newUrlCancelsOld() {
    QWebImageWidget widget;
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(QStringLiteral("/ds/bad/stall")));
    // The stalled request must be under way before the second address replaces it; the replaced
    // one may then report neither success nor failure.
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
    // Has to come before the address so that it is in force when the request starts.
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
    // Taken as a redirect to its own address, this would be asked again until the limit, giving
    // eleven hits instead of one.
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
    // Faults that end at the size cap keep the widget's regular time-out, so the cap and not the
    // clock is what ends them.
    widget.setTransferTimeout(transferTimeoutFor(fault, QWebImageWidget::kTransferTimeoutMs));
    QSignalSpy finished(&widget, &QWebImageWidget::imageFetchFinished);
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    widget.setImageUrl(server()->url(path));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(finished.size(), 0);
    QVERIFY(!widget.hasPicture());
    QVERIFY(!widget.isFetching());
    checkLetGo(fault, server()->requestsTo(path));
}

void TestHome::emptyUrlDoesNothing() {
    QWebImageWidget widget;
    QSignalSpy failed(&widget, &QWebImageWidget::imageFetchFailed);
    // Both the null and the empty string are tried, since Qt tells them apart; neither may start a
    // fetch or report a failure.
    widget.setImageUrl(QString());
    widget.setImageUrl(QStringLiteral(""));
    QCOMPARE(failed.size(), 0);
    QVERIFY(!widget.isFetching());
    // The refusal of this address comes after any word about the empty ones.
    widget.setImageUrl(QStringLiteral("file:///etc/passwd"));
    QVERIFY(failed.wait(kWaitMs));
    // Exactly one failure, the one for the file address, and the server has seen no request from
    // any of the three calls.
    QCOMPARE(failed.size(), 1);
    QVERIFY(!widget.hasPicture());
    QVERIFY(server()->requests().isEmpty());
}

// ---- Home page

void TestHome::keyForwarding_data() {
    QTest::addColumn<int>("key");
    // Key and modifiers are held as plain ints, which the table can store without further
    // registration; the modifiers are turned back into flags when the event is built.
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
    // Delivered synchronously, so the spy can be read straight away. It records just the pointer,
    // which stays valid because the event lives on this stack until the case ends.
    QApplication::sendEvent(&page, &event);
    QCOMPARE(spy.size(), forwarded);
    if (forwarded)
        QCOMPARE(spy.at(0).at(0).value<QKeyEvent*>(), &event);
}

void TestHome::shadowStrip() {
    HomepageBottomShadowWidget panel;
    panel.resize(600, 100);
    // Transparent to begin with, so an alpha of 0 later means that nothing was painted there.
    // Rendering the children alone leaves out the default window background, which would otherwise
    // fill those pixels.
    QImage image(600, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(QColor(image.pixel(300, 50)), QColor(Qt::white));
    // Row 96 is the last opaque one; the shadow takes the bottom three rows, 97 to 99, of the 100.
    QCOMPARE(qAlpha(image.pixel(300, 96)), 255);
    const int y = 97;
    // The shadow is set in by three pixels on each side: at a width of 600 it runs from x = 3 to x
    // = 596, so 2 and 597 stay empty.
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
    // Checked before the event loop is run here, so the date must have been set while the window
    // was being built.
    QCOMPARE(home->dailySentence()->latestDate(), QDate::currentDate());
    QSignalSpy keys(shell.window(), &Lexorin::lexorinKeyPress);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(home, &event);
    QCOMPARE(keys.size(), 1);
    // The window passes on the very event it was sent, not a copy, so a receiver must not keep the
    // pointer after the signal returns.
    QCOMPARE(keys.at(0).at(0).value<QKeyEvent*>(), &event);
    // The sid stays null until a sentence has been taken over, so this waits for the answer to the
    // request made at start-up.
    QTRY_VERIFY_WITH_TIMEOUT(!home->dailySentence()->current().sid.isNull(), kWaitMs);
}

// Supplies the program's entry point. The include after it brings in the generated meta-object
// code, needed because the Q_OBJECT class is declared in this source and not in a header.
LEXORIN_TEST_MAIN(TestHome)
#include "tst_home.moc"
