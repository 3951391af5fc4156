/*
 * Shows one day's sentence with its picture, tags and pronunciation, and lets the user step
 * through the days. m_latestDate is the newest day, m_dayOffset the distance from it and
 * m_shownDate the day on display. A day found in m_cache is shown at once; otherwise a list is
 * requested from the shared model, and the answer fills the cache and draws the shown day.
 * Pictures load separately and are stored back into the cache under m_imageDate. When a list or
 * the newest picture fails, a local picture and stock texts take their place.
 */
#include "home/HomepageDailysentence.h"

#include "foundation/AudioPlayer.h"
#include "foundation/ElidedText.h"
#include "foundation/FileAccess.h"
#include "foundation/ImageDecode.h"
#include "foundation/JsonText.h"
#include "foundation/Resource.h"
#include "foundation/SpeakerButton.h"
#include "foundation/Utilities.h"
#include "foundation/WebLink.h"
#include "home/DailySentenceModel.h"
#include "ui_HomepageDailysentence.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {
constexpr int kCacheLimit = 30;
constexpr int kBackwardCount = 10;
constexpr int kForwardCount = 1;
constexpr int kTagButtons = 4;
constexpr qint64 kMaxLocalPictureBytes = 8 * 1024 * 1024;
const char* const kTagNameProperty = "tagName";
const QString kSitePage = QStringLiteral("/views/dailysentence/daily.html");
const QString kSiteKey = QStringLiteral("dailysentence_site");
const QString kResourcePicture = QStringLiteral(":/picture/dailysentence/dailySentenceBk.jpg");

// The days 11, 12 and 13 match none of the tests and so keep "th", as English wants: 21 gives
// "21st", 11 gives "11th".
QString ordinalDay(int day) {
    QString suffix = QStringLiteral("th");
    if (day == 1 || day == 21 || day == 31)
        suffix = QStringLiteral("st");
    else if (day == 2 || day == 22)
        suffix = QStringLiteral("nd");
    else if (day == 3 || day == 23)
        suffix = QStringLiteral("rd");
    return QString::number(day) + suffix;
}

// Numbers count from 1. QDate reports 0 for the month and weekday of an invalid date, which gives
// an empty name here instead of an index of -1.
QString nameFrom(const QStringList& names, int number) {
    return number >= 1 && number <= names.size() ? names.at(number - 1) : QString();
}

QString weekdayName(int weekday) {
    static const QStringList names = {QStringLiteral("Mon"),  QStringLiteral("Tues"), QStringLiteral("Wed"),
                                      QStringLiteral("Thur"), QStringLiteral("Fri"),  QStringLiteral("Sat"),
                                      QStringLiteral("Sun")};
    return nameFrom(names, weekday);
}

QString monthName(int month) {
    static const QStringList names = {QStringLiteral("JAN"),  QStringLiteral("FEB"), QStringLiteral("MAR"),
                                      QStringLiteral("APR"),  QStringLiteral("MAY"), QStringLiteral("JUNE"),
                                      QStringLiteral("JULY"), QStringLiteral("AUG"), QStringLiteral("SEPT"),
                                      QStringLiteral("OCT"),  QStringLiteral("NOV"), QStringLiteral("DEC")};
    return nameFrom(names, month);
}

QFont pixelFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// The pointer is never null, even for empty bytes; only the image inside it can be.
QSharedPointer<QImage> imageOf(const QByteArray& data) {
    return QSharedPointer<QImage>::create(ImageDecode::decode(data));
}
} // namespace

HomepageDailysentence::HomepageDailysentence(QWidget* parent)
    : QWidget(parent), ui(new Ui_HomepageDailysentence) {
    ui->setupUi(this);
    // The arrows are made after the form, which puts them above its widgets, and before they are
    // connected and watched below.
    makeArrows();
    connect(m_btnLeft, &QPushButton::clicked, this, &HomepageDailysentence::onBtnLeftClicked);
    connect(m_btnRight, &QPushButton::clicked, this, &HomepageDailysentence::onBtnRightClicked);
    DailySentenceModel* model = DailySentenceModel::getSharedModel();
    connect(model, &DailySentenceModel::dailySentenceListFetched, this,
            &HomepageDailysentence::onFetchDailySentence);
    connect(model, &DailySentenceModel::fetchDailySentenceListFailed, this,
            &HomepageDailysentence::onFetchDailySentenceFailed);
    connect(ui->btnPronunciation, &SpeakerButton::downloadUrlFailed, this,
            &HomepageDailysentence::onDownloadPronUrlFailed);
    enstableConnnection();
    // Without tracking, mouse moves arrive only while a button is held, and the arrows would not
    // follow a plain hover.
    ui->widgetImage->setMouseTracking(true);
    for (QObject* watched : {static_cast<QObject*>(ui->widgetImage), static_cast<QObject*>(m_btnLeft),
                             static_cast<QObject*>(m_btnRight), static_cast<QObject*>(ui->widgetDate)})
        watched->installEventFilter(this);
}

// The children outlive this body: they must not call back into a card half gone.
HomepageDailysentence::~HomepageDailysentence() {
    for (QObject* watched : {static_cast<QObject*>(ui->widgetImage), static_cast<QObject*>(m_btnLeft),
                             static_cast<QObject*>(m_btnRight), static_cast<QObject*>(ui->widgetDate)})
        watched->removeEventFilter(this);
    delete ui;
}

void HomepageDailysentence::makeArrows() {
    m_btnLeft = new QPushButton(this);
    m_btnRight = new QPushButton(this);
    // The style sheets below select by these object names; renaming one side alone loses the arrow
    // picture.
    m_btnLeft->setObjectName(QStringLiteral("btnLeft"));
    m_btnRight->setObjectName(QStringLiteral("btnRight"));
    m_btnLeft->setGeometry(0, 100, 60, 150);
    m_btnRight->setGeometry(560, 100, 60, 150);
    m_btnLeft->setStyleSheet(
        QStringLiteral("QPushButton#btnLeft{border:0px; background:transparent;background: "
                       "url(:/picture/dailysentence/left.png) no-repeat center left ;}"));
    m_btnRight->setStyleSheet(
        QStringLiteral("QPushButton#btnRight{border:0px; background:transparent;background: "
                       "url(:/picture/dailysentence/right.png) no-repeat center right ;}"));
    for (QPushButton* arrow : {m_btnLeft, m_btnRight}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->hide();
    }
}

void HomepageDailysentence::enstableConnnection() {
    auto* group = new QButtonGroup(this);
    const QList<QPushButton*> tags = {ui->btnTag1, ui->btnTag2, ui->btnTag3, ui->btnTag4};
    for (int i = 0; i < tags.size(); ++i) {
        // The ids run from 1 to 4 to match the object names btnTag1 to btnTag4, by which
        // onBtnTagClicked finds the button again.
        group->addButton(tags.at(i), i + 1);
        tags.at(i)->hide();
    }
    // The form's sheet stays the idle style; the animation shows while the sentence plays.
    ui->btnPronunciation->setIconInfo(16, QStringLiteral(":/picture/homepage/pronounce_normal.png"),
                                      QStringLiteral(":/mainpage/homepage/pronounce_hover.png"),
                                      QStringLiteral(":/mainpage/homepage/pronounce_play.gif"));
    connect(ui->lblEnglish, &ClickLabel::labelClicked, this,
            &HomepageDailysentence::onDailySentenceLableClicked);
    connect(ui->lblChinese, &ClickLabel::labelClicked, this,
            &HomepageDailysentence::onDailySentenceLableClicked);
    connect(ui->lblEnglish, &ClickLabel::enterLabel, this, &HomepageDailysentence::onEnterEnglishLabel);
    connect(ui->lblEnglish, &ClickLabel::leaveLabel, this, &HomepageDailysentence::onLeaveEnglishLabel);
    connect(ui->lblChinese, &ClickLabel::enterLabel, this, &HomepageDailysentence::onEnterChineseLabel);
    connect(ui->lblChinese, &ClickLabel::leaveLabel, this, &HomepageDailysentence::onLeaveChineseLabel);
    connect(ui->btnPronunciation, &QPushButton::clicked, this,
            &HomepageDailysentence::onBtnPronunciationClicked);
    // Hovering runs the same slot as a click, so it starts the sentence too.
    connect(ui->btnPronunciation, &SpeakerButton::hovered, this,
            &HomepageDailysentence::onBtnPronunciationClicked);
    connect(group, &QButtonGroup::idClicked, this, &HomepageDailysentence::onBtnTagClicked);
    connect(ui->widgetImage, &QWebImageWidget::imageFetchFinished, this,
            &HomepageDailysentence::onFetchDailySentenceImage);
    connect(ui->widgetImage, &QWebImageWidget::imageFetchFailed, this,
            &HomepageDailysentence::onFetchDailySentenceImageFailed);
    connect(ui->widgetImage, &QWebImageWidget::clicked, this, &HomepageDailysentence::pictureMousePressed);
}

// The starting point of the card: it sets the dates that the answers are compared with, so it has
// to run before the user steps through the days.
void HomepageDailysentence::onInitDailySenetenceItem() {
    m_latestDate = m_shownDate = QDate::currentDate();
    DailySentenceModel::getSharedModel()->fetchDailySentenceList(m_shownDate, kBackwardCount);
}

// Leaves m_shownDate alone: an answer for another day normally just adds to the cache, and the
// shown day is drawn again. It replaces a list request still under way, as the model keeps only
// the newest.
void HomepageDailysentence::refreshDailySentenceByDate(QDate date) {
    DailySentenceModel::getSharedModel()->fetchDailySentenceList(date, kForwardCount);
}

void HomepageDailysentence::refreshDailySentence() {
    refreshDailySentenceByDate(QDate::currentDate());
}

int HomepageDailysentence::getStringWidth(const QString& family, int pixelSize, const QString& text) const {
    return QFontMetrics(pixelFont(family, pixelSize)).horizontalAdvance(text);
}

int HomepageDailysentence::calcCollectedNum(int n) {
    return (n / 10 + n % 20) / 10 + n % 10;
}

void HomepageDailysentence::onFetchDailySentence(const QDate& date, const Json::Value& json) {
    // The limit is tested before the answer is added, so the cache can pass it: 29 days plus 10
    // new ones make 39, and the next answer starts from an empty cache. The day on display
    // survives in m_current, which is a copy.
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    const Json::Value list = JsonText::arrayFromJsonObj(json, "dailysentence");
    bool first = true;
    for (const Json::Value& element : list) {
        if (!element.isObject())
            continue;
        DailySentenceInfo info(element);
        // A day that cannot be read names nothing: it must not become the newest day.
        if (!info.date.isValid())
            continue;
        // The first readable day tells which day is really the newest. If the list was asked for
        // today but starts with yesterday, yesterday becomes both the newest and the shown day,
        // with offset 0 and no way to the right. Once moved, the newest day stays until
        // onOverNightRefesh.
        if (first && !m_latestResolved && info.date != date) {
            m_latestDate = m_shownDate = info.date;
            m_dayOffset = 0;
            m_btnRight->hide();
            m_latestResolved = true;
        }
        first = false;
        // A known day is not replaced, since its entry may already hold the picture bytes.
        if (!m_cache.contains(info.date))
            m_cache.insert(info.date, info);
    }
    if (m_cache.contains(m_shownDate))
        showCachedDay(m_shownDate);
    else
        proccessOfflineUi(m_shownDate);
}

// Without picture bytes the texts wait for the picture, unless no download starts.
void HomepageDailysentence::showCachedDay(const QDate& date) {
    m_current = m_cache.value(date);
    if (m_current.imageData.isEmpty()) {
        // Set before the download starts, because both picture handlers use this date to tell
        // whose picture has ended.
        m_imageDate = date;
        ui->widgetImage->setImageUrl(m_current.picture2);
        if (!ui->widgetImage->isFetching())
            showCurrentTexts();
        return;
    }
    ui->widgetImage->setPixmap(imageOf(m_current.imageData));
    showCurrentTexts();
}

void HomepageDailysentence::showCurrentTexts() {
    setDateWidgetUi(m_shownDate);
    setDailySentenceUI(m_current);
}

void HomepageDailysentence::onFetchDailySentenceImage(const QByteArray& imageData) {
    // The picture is stored under the day it was requested for, even if another day is on display
    // by now. The entry may be missing if the cache was emptied meanwhile.
    auto entry = m_cache.find(m_imageDate);
    if (entry != m_cache.end())
        entry->imageData = imageData;
    if (m_imageDate != m_shownDate)
        return;
    // m_current is a copy of the cache entry, so it needs the bytes as well.
    m_current.imageData = imageData;
    showCurrentTexts();
}

void HomepageDailysentence::onFetchDailySentenceImageFailed() {
    if (m_imageDate != m_shownDate)
        return;
    // Only the newest day falls back to the stock texts. An older day that is no longer cached
    // gets just the local picture, and its texts stay as they are.
    if (m_shownDate == m_latestDate) {
        proccessOfflineUi(m_latestDate);
        return;
    }
    const auto entry = m_cache.constFind(m_shownDate);
    if (entry == m_cache.constEnd()) {
        proccessOfflineUiImage(m_shownDate);
        return;
    }
    if (!entry->imageData.isEmpty())
        ui->widgetImage->setPixmap(imageOf(entry->imageData));
}

// A failure for the newest day shows the offline content at once. For another date the shown day
// is drawn again, from the cache if it is there.
void HomepageDailysentence::onFetchDailySentenceFailed(const QDate& date) {
    if (date == m_latestDate) {
        proccessOfflineUi(m_latestDate);
        return;
    }
    if (m_dayOffset >= 0)
        m_btnRight->hide();
    if (m_cache.contains(m_shownDate))
        showCachedDay(m_shownDate);
    else
        proccessOfflineUi(m_shownDate);
}

void HomepageDailysentence::onBtnLeftClicked() {
    if (isVisible())
        stepDay(-1);
}

void HomepageDailysentence::onBtnRightClicked() {
    if (isVisible())
        stepDay(1);
}

// A picture still loading belongs to the day being left: it is dropped.
void HomepageDailysentence::stepDay(int step) {
    // The sound also belongs to the day being left, so it stops before the date changes.
    AudioPlayer::getSharedPlayer()->stopPronounce();
    ui->widgetImage->cancelImageFetch();
    m_dayOffset += step;
    // The shown day is always counted from the newest one: from offset 0 a step of -1 shows the
    // day before it, and a step of 1 returns to offset 0.
    m_shownDate = m_latestDate.addDays(m_dayOffset);
    if (m_cache.contains(m_shownDate))
        showCachedDay(m_shownDate);
    else
        DailySentenceModel::getSharedModel()->fetchDailySentenceList(m_shownDate, step < 0 ? kBackwardCount
                                                                                           : kForwardCount);
    // At offset 0 there is no newer day to go to.
    if (step > 0 && m_dayOffset >= 0)
        m_btnRight->hide();
}

void HomepageDailysentence::setDailySentenceUI(const DailySentenceInfo& info) {
    ElidedText* elided = ElidedText::getSharedElidedText();
    ui->lblChinese->setText(
        elided->getElidedText(pixelFont(QStringLiteral("Microsoft YaHei"), 12), info.note, 570));
    ui->lblEnglish->setText(
        elided->getElidedText(pixelFont(QStringLiteral("ArialLexorin"), 14), info.content, 1130));
    // Buttons are hidden first, as the new day may have fewer tags than the last one.
    for (int i = 1; i <= kTagButtons; ++i) {
        if (auto* button = findChild<QPushButton*>(QStringLiteral("btnTag%1").arg(i)))
            button->hide();
    }
    int number = 1;
    // The map is walked in name order, so with more than four tags the first four by name are
    // shown.
    for (auto tag = info.tags.constBegin(); tag != info.tags.constEnd() && number <= kTagButtons;
         ++tag, ++number) {
        auto* button = findChild<QPushButton*>(QStringLiteral("btnTag%1").arg(number));
        if (!button)
            continue;
        // "&" would mark a shortcut; the name itself is kept for the link.
        button->setText(QString(tag.key()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        button->setProperty(kTagNameProperty, tag.key());
        button->show();
    }
    // Without a sound address there is nothing to play, so the button's area goes away.
    ui->wgtBtnArea->setVisible(!info.tts.isEmpty());
}

void HomepageDailysentence::setDateWidgetUi(const QDate& date) {
    // An invalid date leaves the three labels empty.
    ui->labelDay->setText(date.isValid() ? ordinalDay(date.day()) : QString());
    ui->labelWeek->setText(weekdayName(date.dayOfWeek()));
    ui->labelMonth->setText(monthName(date.month()));
}

void HomepageDailysentence::proccessOfflineUi(const QDate& date) {
    setDateWidgetUi(date);
    proccessOfflineUiImage(date);
    Resource* resource = Resource::getSharedResource();
    ui->lblEnglish->setText(resource->getString(QStringLiteral("initialize_dailysentence_english")));
    ui->lblChinese->setText(resource->getString(QStringLiteral("initialize_dailysentence_chinese")));
}

void HomepageDailysentence::proccessOfflineUiImage(const QDate& date) {
    QByteArray data;
    // Day 31 uses the built-in picture; other valid days use a file named after the day, so day 5
    // reads "resources/pic/ds/5.jpg" below the application folder. An invalid date has day 0,
    // reads nothing and leaves the data empty.
    if (date.day() == 31) {
        FileAccess::readBounded(kResourcePicture, kMaxLocalPictureBytes, data);
    } else if (date.isValid()) {
        const QString path = QStringLiteral("%1/resources/pic/ds/%2.jpg")
                                 .arg(Utilities::getSharedUtilities()->getApplicationPath())
                                 .arg(date.day());
        FileAccess::readPlainFile(path, kMaxLocalPictureBytes, data);
    }
    ui->widgetImage->setPixmap(imageOf(data));
    // Paints right away instead of waiting for the event loop.
    ui->widgetImage->repaint();
}

// Tells the user about the missing network, then asks again for the days up to the shown one; the
// result is always true.
bool HomepageDailysentence::offLineTipsAndRefresh() {
    emit noteAsked(
        Resource::getSharedResource()->getString(QStringLiteral("homepage_network_fail_norefresh")));
    DailySentenceModel::getSharedModel()->fetchDailySentenceList(m_shownDate, kBackwardCount);
    return true;
}

void HomepageDailysentence::onDownloadPronUrlFailed() {
    DailySentenceModel::getSharedModel()->fetchDailySentenceList(m_shownDate, kBackwardCount);
}

void HomepageDailysentence::onBtnPronunciationClicked() {
    if (!isVisible())
        return;
    SpeakerButton* speaker = ui->btnPronunciation;
    // A null sid means no sentence has been loaded, so a click asks for the list again instead of
    // playing.
    if (m_current.sid.isNull())
        offLineTipsAndRefresh();
    else
        speaker->pronounceByUrlOrOffline(m_current.tts, QString(), QString(), speaker->effectiveWinId());
}

void HomepageDailysentence::onDailySentenceLableClicked() {
    if (!isVisible())
        return;
    if (m_current.sid.isNull()) {
        offLineTipsAndRefresh();
        return;
    }
    // Null and empty differ here: null triggers a new request above, while a loaded sentence with
    // an empty sid simply opens nothing.
    if (m_current.sid.isEmpty())
        return;
    const QDate& date = m_current.date;
    // Padding keeps the date at a fixed width: month 3 and day 5 end in "-03-05".
    openSitePage(QStringLiteral("!/detail/title/") +
                 QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day()));
}

void HomepageDailysentence::onBtnTagClicked(int index) {
    if (!isVisible())
        return;
    auto* button = findChild<QPushButton*>(QStringLiteral("btnTag%1").arg(index));
    if (!button)
        return;
    // The name comes from the property, not the label, whose "&" signs were doubled and would not
    // be found among the tags.
    const QString name = button->property(kTagNameProperty).toString();
    const auto tag = m_current.tags.constFind(name);
    if (tag == m_current.tags.constEnd())
        return;
    // A tag named Life with id 7 gives "!/list/1/7:Life/0".
    openSitePage(QStringLiteral("!/list/1/") + tag.value() + QLatin1Char(':') + name + QStringLiteral("/0"));
}

// The fragment goes in decoded, so "#", "%" and the like in a name stay part of it.
void HomepageDailysentence::openSitePage(const QString& fragment) {
    QUrl url(Resource::getSharedResource()->getUrl(kSiteKey) + kSitePage);
    url.setFragment(fragment, QUrl::DecodedMode);
    WebLink::open(url);
}

// The hover and idle sheets differ only in colour; keeping the font equal in both stops the text
// from shifting under the mouse.
void HomepageDailysentence::onEnterEnglishLabel() {
    ui->lblEnglish->setStyleSheet(QStringLiteral(
        "QLabel#lblEnglish{font:14px \"Arial\"; color:#53b4ff; } QToolTip {background-color:white}"));
}

void HomepageDailysentence::onLeaveEnglishLabel() {
    ui->lblEnglish->setStyleSheet(QStringLiteral(
        "QLabel#lblEnglish{font:14px \"Arial\"; color:#424f5c; } QToolTip {background-color:white}"));
}

// The font is the one setDailySentenceUI measures with, 12 pixel Microsoft YaHei, so a change here
// has to be made there as well or the shortened text no longer fits its width.
void HomepageDailysentence::onEnterChineseLabel() {
    ui->lblChinese->setStyleSheet(QStringLiteral(
        "QLabel#lblChinese{color:#53b4ff;font:12px \"Microsoft YaHei\"; }QToolTip {background-color:white}"));
}

void HomepageDailysentence::onLeaveChineseLabel() {
    ui->lblChinese->setStyleSheet(QStringLiteral(
        "QLabel#lblChinese{color:#424f5c;font:12px \"Microsoft YaHei\"; }QToolTip {background-color:white}"));
}

void HomepageDailysentence::onOverNightRefesh(KDate, KDate) {
    // Counts on from the stored newest day, not from the clock. Resetting m_latestResolved lets
    // the answer correct this if its first readable day is a different one.
    m_latestDate = m_latestDate.addDays(1);
    m_dayOffset = 0;
    m_btnRight->hide();
    m_latestResolved = false;
    m_shownDate = m_latestDate;
    DailySentenceModel::getSharedModel()->fetchDailySentenceList(m_shownDate, kForwardCount);
}

// Asks for the cursor's real position, so the answer does not depend on which widget received the
// event.
bool HomepageDailysentence::pictureUnderCursor() const {
    return ui->widgetImage->rect().contains(ui->widgetImage->mapFromGlobal(QCursor::pos()));
}

void HomepageDailysentence::showArrows(bool show) {
    m_btnLeft->setVisible(show);
    // The right arrow needs a newer day to lead to, so it shows only while the offset is negative.
    m_btnRight->setVisible(show && m_dayOffset < 0);
}

bool HomepageDailysentence::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == ui->widgetImage) {
        if ((type == QEvent::Enter || type == QEvent::MouseMove) && pictureUnderCursor())
            showArrows(true);
        else if (type == QEvent::Leave && !pictureUnderCursor())
            showArrows(false);
    } else if (!pictureUnderCursor() && (m_btnLeft->isVisible() || m_btnRight->isVisible())) {
        // Covers leaving by way of an arrow or the date widget, where the picture itself gets no
        // leave event.
        showArrows(false);
    }
    // The events are only observed; the base class lets them go on to their widget.
    return QWidget::eventFilter(watched, event);
}
