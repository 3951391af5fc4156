#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>

class QNetworkAccessManager;
class QNetworkReply;

// Translates sentences one at a time, in order, each with the page's request. The network
// objects are made, used and deleted inside run(), on the worker's own thread.
class TranslationWordApplyThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kAttempts = 3;

    explicit TranslationWordApplyThread(QObject* parent = nullptr);
    ~TranslationWordApplyThread() override;

    // Prepares the next run; a stop asked for after this holds even before run() begins.
    void setOriginWords(const QVector<QString>& words, QString from, QString to);
    // Ends the run once the sentence in hand is done with. A run that ends without any
    // sentence translated, stopped or not, says so.
    void stopWordApplyThread();
    void setReplyWaitMs(int ms) { m_replyWaitMs = ms; }
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }
    // Requests the last run sent, whether or not they reached the service.
    int requestsPosted() const { return m_requestsPosted; }

signals:
    void oneWordsApplyFinished(QString translationFrom, QString translationWords, int index);
    void noWordsApply();

protected:
    void run() override;

private:
    // One request and the wait for its answer; true when the sentence came back translated.
    // A reply that is not answered in time is left as it is until the run ends.
    bool applyForTranslationWords(QNetworkAccessManager& manager, const QString& words);
    // True when the reply finished within the time.
    static bool waitFor(QNetworkReply* reply, int ms);

    QVector<QString> m_vecWords;
    int m_iCurrentIndex = 0;
    bool m_bAnySuccess = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_requestsPosted{0};
    QString m_from;
    QString m_to;
    QMutex m_mutex;
    int m_replyWaitMs = 3000;
    int m_retryPauseMs = 500;
};
