/*
 * Sends list, single-day and like requests to the sentence service and turns their replies into
 * success or failure signals. Each kind has its own network manager, so the finished signal alone
 * decides which handler runs, and its own member that points to the current reply. A handler
 * compares the ended reply with that member and clears it before it signals. List and single-day
 * answers are judged by errno, a like by status.
 */
#include "home/DailySentenceModel.h"

#include "foundation/JsonText.h"
#include "foundation/LogCategories.h"
#include "foundation/ReplyReader.h"
#include "foundation/ServiceAnswer.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "home/DailySentenceInfo.h"

#include <QDebug>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kDebugPrefix = 300;

// Success only for a numeric member that truncates to `expected`.
bool memberIs(const Json::Value& root, const char* key, int expected) {
    int value = 0;
    // The result of the read counts as well as the value: a missing member leaves value at 0,
    // which would otherwise pass for an errno of 0. A number such as 0.4 truncates to 0 and does
    // pass.
    return DailySentenceInfo::clampedIntFromJsonObj(root, key, value) && value == expected;
}

bool praised(const Json::Value& root) {
    return memberIs(root, "status", 1);
}
} // namespace

DailySentenceModel* DailySentenceModel::s_pModel = nullptr;

DailySentenceModel* DailySentenceModel::getSharedModel() {
    if (!s_pModel)
        s_pModel = new DailySentenceModel();
    return s_pModel;
}

DailySentenceModel::DailySentenceModel()
    : m_sentenceManager(new QNetworkAccessManager(this)), m_listManager(new QNetworkAccessManager(this)),
      m_likeManager(new QNetworkAccessManager(this)) {
    connect(m_sentenceManager, &QNetworkAccessManager::finished, this,
            &DailySentenceModel::on_network_finished);
    connect(m_listManager, &QNetworkAccessManager::finished, this,
            &DailySentenceModel::onDailySentenceListfinished);
    connect(m_likeManager, &QNetworkAccessManager::finished, this,
            &DailySentenceModel::onLikeOrCollectFinished);
}

// The pointer is cleared first: a handler that still sees the old reply end takes it for a
// stale one.
void DailySentenceModel::abandon(QNetworkReply*& reply) {
    QNetworkReply* old = reply;
    reply = nullptr;
    ReplyReader::drop(old);
}

QString DailySentenceModel::listUrl(const QDate& date, int count) {
    return Utilities::getSharedUtilities()->buildRequestUrlForDailySentenceList(
        date.toString(QStringLiteral("yyyy-MM-dd")), QString::number(count), config::getShared()->uuid());
}

// The parameters travel in the URL and the body is empty. The time-out is taken from the member at
// each call, so setTransferTimeout affects only requests posted after it.
QNetworkReply* DailySentenceModel::post(QNetworkAccessManager* manager, const QString& url) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = manager->post(request, QByteArray());
    ReplyReader::read(reply, kMaxAnswerBytes, m_transferTimeoutMs);
    return reply;
}

void DailySentenceModel::fetchDailySentenceList(const QDate& date, int count) {
    // The old request is given up before m_listDate changes, since the list handler reports
    // whatever date is stored there.
    abandon(m_listReply);
    const QString url = listUrl(date, count);
    qCDebug(lcPage).noquote() << url;
    m_listDate = date;
    m_listReply = post(m_listManager, url);
}

// Only a request for another date is abandoned. One for the same date runs on, but its reply no
// longer equals m_sentenceReply, so on_network_finished releases it without a signal.
void DailySentenceModel::fetchDailySentenceByDate(const QDate& date) {
    if (m_sentenceReply && date != m_sentenceDate)
        abandon(m_sentenceReply);
    m_sentenceDate = date;
    m_sentenceReply = post(m_sentenceManager, listUrl(date, 1));
}

void DailySentenceModel::likeDailySentenceBySid(const QString& sid) {
    if (m_likeReply && sid != m_likeSid)
        abandon(m_likeReply);
    Utilities* utilities = Utilities::getSharedUtilities();
    // The two-argument arg() fills both markers in one pass, so a percent sequence inside the
    // first URL is not mistaken for a marker.
    QString url = QStringLiteral("%1&id=%2")
                      .arg(utilities->buildRequestUrlForSiteDictMobile(
                               utilities->getTimestamp(), QStringLiteral("sentence"),
                               QStringLiteral("praise"), config::getShared()->uuid()),
                           sid);
    m_likeSid = sid;
    m_likeReply = post(m_likeManager, url.replace(QLatin1Char(' '), QLatin1Char('+')));
}

QString DailySentenceModel::dateStringFromDate(const QDate& date) {
    // The locale is fixed so that the month stays English on any system: the fourth of May gives
    // "May.04".
    return QLocale(QStringLiteral("en_US")).toString(date, QStringLiteral("MMM.dd"));
}

bool DailySentenceModel::readAnswer(QNetworkReply* reply, Json::Value& root, bool writeBody) {
    ServiceAnswer answer;
    ReplyReader* reader = ReplyReader::of(reply);
    QByteArray body;
    // Quoted, so that the service's control characters reach no terminal as they are.
    if (writeBody && reader && reply->error() == QNetworkReply::NoError && reader->takeBody(body)) {
        qCDebug(lcPage) << QString::fromUtf8(body);
        // The body is moved away here, so it has to be logged before this call.
        answer = ServiceAnswer::fromBody(std::move(body), &answerSucceeded);
    } else {
        answer = ServiceAnswer::read(reply, &answerSucceeded);
    }
    if (answer.outcome == ServiceAnswer::Outcome::NetworkError ||
        answer.outcome == ServiceAnswer::Outcome::TooLarge)
        qCDebug(lcPage) << "daily sentence request failed:" << answer.errorText.left(kDebugPrefix);
    // The root is overwritten on failure too; callers have to go by the return value.
    root = std::move(answer.root);
    return answer.accepted();
}

bool DailySentenceModel::answerSucceeded(const Json::Value& root) {
    return memberIs(root, "errno", 0);
}

void DailySentenceModel::onDailySentenceListfinished(QNetworkReply* reply) {
    // Deletion waits for the event loop, so the reply can still be read below, and the early
    // return releases it as well.
    reply->deleteLater();
    if (reply != m_listReply)
        return;
    // Cleared before the signal: a listener may start a new list request in its slot, and clearing
    // afterwards would lose track of that one.
    m_listReply = nullptr;
    Json::Value root;
    if (readAnswer(reply, root, true))
        emit dailySentenceListFetched(m_listDate, root);
    else
        emit fetchDailySentenceListFailed(m_listDate);
}

void DailySentenceModel::on_network_finished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != m_sentenceReply)
        return;
    m_sentenceReply = nullptr;
    Json::Value root;
    if (readAnswer(reply, root)) {
        const Json::Value& sentences = JsonText::arrayFromJsonObj(root, "dailysentence");
        // Exactly one sentence is expected, as the request asked for one; an empty list or two
        // entries end in the failure signal.
        if (sentences.size() == 1) {
            emit dailySentenceFetched(m_sentenceDate, sentences[0]);
            return;
        }
    }
    emit fetchDailySentenceFailed(m_sentenceDate);
}

// Every end but success is a failure here, the cancel included.
void DailySentenceModel::onLikeOrCollectFinished(QNetworkReply* reply) {
    reply->deleteLater();
    // The comparison has to come before the member is cleared, and a reply that is not current is
    // never read.
    const bool current = reply == m_likeReply;
    if (current)
        m_likeReply = nullptr;
    if (current && ServiceAnswer::read(reply, &praised).accepted())
        emit likeOrCollectedSuccessed(m_listDate);
    else
        emit likeOrCollectedFailed(m_listDate);
}
