#include "translation/TranslationWordApplyThread.h"

#include "translation/TranslationRequest.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

TranslationWordApplyThread::TranslationWordApplyThread(QObject* parent) : QThread(parent) {}

TranslationWordApplyThread::~TranslationWordApplyThread() {
    stopWordApplyThread();
    wait();
}

void TranslationWordApplyThread::setOriginWords(const QVector<QString>& words, QString from, QString to) {
    QMutexLocker lock(&m_mutex);
    m_vecWords = words;
    m_from = std::move(from);
    m_to = std::move(to);
    m_bStop = false;
}

void TranslationWordApplyThread::stopWordApplyThread() {
    m_bStop = true;
}

// A sentence is tried kAttempts times, a pause apart; one that fails them all ends the run,
// so that no network does not keep it asking. The stop is looked at between attempts only.
void TranslationWordApplyThread::run() {
    QVector<QString> words;
    {
        QMutexLocker lock(&m_mutex);
        words = m_vecWords;
    }
    m_iCurrentIndex = 0;
    m_bAnySuccess = false;
    m_requestsPosted = 0;
    // Owns the replies given up on, until the run ends.
    QNetworkAccessManager manager;
    int failures = 0;
    while (m_iCurrentIndex < words.size() && !m_bStop && failures < kAttempts) {
        if (failures > 0) {
            QThread::msleep(static_cast<unsigned long>(m_retryPauseMs));
            if (m_bStop)
                break;
        }
        if (applyForTranslationWords(manager, words.at(m_iCurrentIndex)))
            failures = 0;
        else
            ++failures;
    }
    if (failures == kAttempts || !m_bAnySuccess)
        emit noWordsApply();
}

bool TranslationWordApplyThread::applyForTranslationWords(QNetworkAccessManager& manager,
                                                          const QString& words) {
    QString from, to;
    {
        QMutexLocker lock(&m_mutex);
        from = m_from;
        to = m_to;
    }
    QNetworkReply* reply = TranslationRequest::post(manager, words, from, to);
    ++m_requestsPosted;
    if (!waitFor(reply, m_replyWaitMs))
        return false;
    // Deleted here, not later: the worker's thread runs no event loop after run() ends.
    const TranslationRequest::Answer answer = TranslationRequest::readAnswer(reply);
    delete reply;
    if (answer.outcome != TranslationRequest::Outcome::Translated)
        return false;
    emit oneWordsApplyFinished(answer.smtUse, answer.out, m_iCurrentIndex);
    ++m_iCurrentIndex;
    m_bAnySuccess = true;
    return true;
}

bool TranslationWordApplyThread::waitFor(QNetworkReply* reply, int ms) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(ms);
    if (!reply->isFinished())
        loop.exec();
    return reply->isFinished();
}
