#include "translation/TranslationWordApplyThread.h"

#include "foundation/ReplyReader.h"
#include "translation/TranslationRequest.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopedPointer>
#include <QTimer>

namespace {
// How often a wait looks at the stop flag.
constexpr int kStopCheckMs = 20;
} // namespace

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

void TranslationWordApplyThread::run() {
    QVector<QString> words;
    {
        QMutexLocker lock(&m_mutex);
        words = m_vecWords;
    }
    m_iCurrentIndex = 0;
    m_bAnySuccess = false;
    m_requestsPosted = 0;
    QNetworkAccessManager manager;
    bool failed = false;
    while (m_iCurrentIndex < words.size() && !m_bStop && !failed) {
        failed = translateWithRetries(manager, words.at(m_iCurrentIndex)) == Attempt::Failed;
    }
    if (!m_bStop && (failed || !m_bAnySuccess))
        emit noWordsApply();
}

TranslationWordApplyThread::Attempt
TranslationWordApplyThread::translateWithRetries(QNetworkAccessManager& manager, const QString& words) {
    for (int i = 0; i < kAttempts; ++i) {
        if (i > 0) {
            waitFor(nullptr, m_retryPauseMs);
            if (m_bStop)
                return Attempt::Stopped;
        }
        const Attempt attempt = applyForTranslationWords(manager, words);
        if (attempt != Attempt::Failed)
            return attempt;
    }
    return Attempt::Failed;
}

TranslationWordApplyThread::Attempt
TranslationWordApplyThread::applyForTranslationWords(QNetworkAccessManager& manager, const QString& words) {
    QString from, to;
    {
        QMutexLocker lock(&m_mutex);
        from = m_from;
        to = m_to;
    }
    // Deleted here, not later: the worker's thread runs no event loop after run() ends.
    const QScopedPointer<QNetworkReply> reply(TranslationRequest::post(manager, words, from, to));
    ++m_requestsPosted;
    const bool finished = waitFor(reply.data(), m_replyWaitMs);
    if (!finished)
        ReplyReader::cancel(reply.data());
    if (m_bStop)
        return Attempt::Stopped;
    if (!finished)
        return Attempt::Failed;
    const TranslationRequest::Answer answer = TranslationRequest::readAnswer(reply.data());
    if (answer.outcome != TranslationRequest::Outcome::Translated)
        return Attempt::Failed;
    emit oneWordsApplyFinished(answer.smtUse, answer.out, m_iCurrentIndex);
    ++m_iCurrentIndex;
    m_bAnySuccess = true;
    return Attempt::Translated;
}

bool TranslationWordApplyThread::waitFor(QNetworkReply* reply, int ms) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QTimer stopCheck;
    if (reply)
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&stopCheck, &QTimer::timeout, &loop, [this, &loop] {
        if (m_bStop)
            loop.quit();
    });
    limit.start(ms);
    stopCheck.start(kStopCheckMs);
    if (!m_bStop && !(reply && reply->isFinished()))
        loop.exec();
    return reply && reply->isFinished();
}
