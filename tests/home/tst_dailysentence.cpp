#include "app/MsgBox.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "foundation/Utilities.h"
#include "home/DailySentenceModel.h"
#include "home/HomePage.h"
#include "home/HomepageDailysentence.h"
#include "home/QWebImageWidget.h"
#include "tests/home/HomeTest.h"
#include "tests/support/BrowserCatcher.h"
#include "tests/support/EventTurn.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/standin/routes/DailySentenceRoutes.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <memory>

using namespace HomeTest;

namespace {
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

// The daily-sentence card of the home page against the stand-in; under Xvfb, for the arrows
// that follow the real cursor.
class TestDailySentence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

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
    void badgeKeepsItsSizes_data();
    void badgeKeepsItsSizes();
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

void TestDailySentence::initTestCase() {
    StandInFixture::start();
    m_browser.reset(new BrowserCatcher);
}

void TestDailySentence::init() {
    startCase();
    m_browser->urls.clear();
}

void TestDailySentence::startShowsToday() {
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

void TestDailySentence::backElevenAndForward() {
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

void TestDailySentence::cacheEmptiedAtThirty() {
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

void TestDailySentence::newestIsYesterday() {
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

void TestDailySentence::newestCorrectedByLaterAnswer() {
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

void TestDailySentence::networkFailureFallback() {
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

void TestDailySentence::fallbackPictureOnDay31() {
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

void TestDailySentence::fiveTags() {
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

void TestDailySentence::noTtsHidesButton() {
    DailySentenceRoutes::setScenario(QStringLiteral("no-tts"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    QVERIFY(!home.widget("wgtBtnArea")->isVisible());
}

void TestDailySentence::markupShowsAsText() {
    DailySentenceRoutes::setScenario(QStringLiteral("markup"));
    Home home;
    home.start();
    QVERIFY(home.shows(QDate::currentDate()));
    for (const char* name : {"lblEnglish", "lblChinese"})
        QCOMPARE(home.page.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    QCOMPARE(home.text("lblEnglish"), QStringLiteral("<b>Bold</b> <img src=\"http://x/y.png\">"));
    QCOMPARE(home.text("lblChinese"), QStringLiteral("<i>斜体</i>"));
}

void TestDailySentence::badgeKeepsItsSizes_data() {
    QTest::addColumn<QDate>("date");
    QTest::newRow("13th, Thur, SEPT") << QDate(2018, 9, 13);
    QTest::newRow("23rd, Thur, SEPT") << QDate(2021, 9, 23);
    QTest::newRow("28th, Tues, JULY") << QDate(2020, 7, 28);
    QTest::newRow("1st, Mon, JUNE") << QDate(2020, 6, 1);
}

// The date badge keeps the form's sizes whatever its texts.
void TestDailySentence::badgeKeepsItsSizes() {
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
    QCoreApplication::sendPostedEvents();
    QCOMPARE(home.widget("labelDay")->size(), QSize(25, 16));
    QCOMPARE(home.widget("labelWeek")->size(), QSize(26, 16));
    QCOMPARE(home.widget("labelMonth")->minimumWidth(), 67);
    QCOMPARE(home.widget("widgetDate")->geometry(), QRect(0, 48, 116, 40));
}

void TestDailySentence::sentenceAndTagLinks() {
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

void TestDailySentence::tagNamesStayWhole() {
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

void TestDailySentence::pronunciation_data() {
    QTest::addColumn<bool>("hover");
    QTest::newRow("click") << false;
    QTest::newRow("hover") << true;
}

void TestDailySentence::pronunciation() {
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
    QTRY_VERIFY_WITH_TIMEOUT(!speaker->icon().isNull(), kWaitMs);
    speaker->setPlayStyleSheet(false);
    QVERIFY(speaker->icon().isNull());
    QCOMPARE(speaker->styleSheet(), formSheet);
    QCOMPARE(speaker->iconSize(), QSize(16, 16));
}

void TestDailySentence::failedPronunciationAsksAgain() {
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

void TestDailySentence::arrowsFollowTheMouse() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    QPushButton* left = home.button("btnLeft");
    QPushButton* right = home.button("btnRight");
    QWebImageWidget* picture = home.image();
    auto enter = [&](QWidget* target, const QPoint& where, QEvent::Type type) {
        QCursor::setPos(target->mapToGlobal(where));
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), target->mapToGlobal(where), kWaitMs);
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

// A picture that cannot be had: for the newest day the built-in sentence stands in; for an
// older day the card changes nothing.
void TestDailySentence::pictureFailures() {
    DailySentenceRoutes::setScenario(QStringLiteral("picture=/ds/bad/404"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.showsFallback());
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    QSignalSpy failed(home.image(), &QWebImageWidget::imageFetchFailed);
    home.card()->onBtnLeftClicked();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kWaitMs);
    QVERIFY(EventTurn::finish());
    QCOMPARE(home.card()->shownDate(), today.addDays(-1));
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    QCOMPARE(home.text("lblEnglish"),
             Resource::getSharedResource()->getString(QStringLiteral("initialize_dailysentence_english")));
    // The widget itself lets go of the picture it could not fetch.
    QVERIFY(!home.image()->hasPicture());
}

void TestDailySentence::sharedPictureShowsAtOnce() {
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

// A day without a picture asks for none: its texts show at once over what the picture
// area held.
void TestDailySentence::dayWithoutPicture() {
    DailySentenceRoutes::setScenario(QStringLiteral("no-picture"));
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QTRY_COMPARE_WITH_TIMEOUT(home.card()->current().date, today, kWaitMs);
    QCOMPARE(home.text("lblEnglish"), home.card()->current().content);
    QCOMPARE(home.text("labelDay"), ordinal(today.day()));
    QVERIFY(!home.image()->hasPicture());
    QVERIFY(!home.image()->isFetching());
}

void TestDailySentence::unreadableTitleSkipped() {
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
void TestDailySentence::answeredDayKeepsItsPicture() {
    Home home;
    const QDate today = QDate::currentDate();
    home.start();
    QVERIFY(home.shows(today));
    const QByteArray picture = home.card()->cache().value(today).imageData;
    QVERIFY(home.answered([&] { home.card()->refreshDailySentenceByDate(today); }));
    QCOMPARE(home.card()->cache().value(today).imageData, picture);
    QCOMPARE(home.card()->current().imageData, picture);
}

void TestDailySentence::cardEndsShowingSomething_data() {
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
void TestDailySentence::cardEndsShowingSomething() {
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
void TestDailySentence::pictureOfDayLeftIsDropped() {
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

LEXORIN_TEST_MAIN(TestDailySentence)
#include "tst_dailysentence.moc"
