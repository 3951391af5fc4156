#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <json/json.h>

class QNetworkAccessManager;
class QNetworkReply;

// The client of the daily-sentence service: asks for the sentences of a number of days up
// to a date and hands the parsed answer, with the date asked, to its listeners. Only the
// newest list request is ever answered.
class DailySentenceModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kTransferTimeoutMs = 30000;
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    // Made on first use and never freed: the card that listens lives as long as the process.
    static DailySentenceModel* getSharedModel();

    void fetchDailySentenceList(const QDate& date, int count);
    void fetchDailySentenceByDate(const QDate& date);
    void likeDailySentenceBySid(const QString& sid);
    static QString dateStringFromDate(const QDate& date);

    // How long a request may go without progress before it fails; tests shorten it.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

signals:
    void dailySentenceListFetched(const QDate& date, const Json::Value& data);
    void fetchDailySentenceListFailed(const QDate& date);
    void dailySentenceFetched(const QDate& date, const Json::Value& data);
    void fetchDailySentenceFailed(const QDate& date);
    void likeOrCollectedSuccessed(const QDate& date);
    void likeOrCollectedFailed(const QDate& date);

public slots:
    void on_network_finished(QNetworkReply* reply);
    void onDailySentenceListfinished(QNetworkReply* reply);
    void onLikeOrCollectFinished(QNetworkReply* reply);

private:
    DailySentenceModel();
    QNetworkReply* post(QNetworkAccessManager* manager, const QString& url);
    static QString listUrl(const QDate& date, int count);
    // The answer of a finished reply that is still the current one of its kind: true for a
    // JSON object whose numeric "errno" truncates to 0. False for a network failure, a
    // time-out, an oversized body, a body that does not parse or any other errno. The body
    // goes to the debug output when asked.
    static bool readAnswer(QNetworkReply* reply, Json::Value& root, bool writeBody = false);
    static bool answerSucceeded(const Json::Value& root);
    static void abandon(QNetworkReply*& reply);

    QDate m_sentenceDate;
    QString m_likeSid;
    QDate m_listDate;
    QNetworkReply* m_sentenceReply = nullptr;
    QNetworkAccessManager* m_sentenceManager;
    QNetworkReply* m_listReply = nullptr;
    QNetworkAccessManager* m_listManager;
    QNetworkReply* m_likeReply = nullptr;
    QNetworkAccessManager* m_likeManager;
    int m_transferTimeoutMs = kTransferTimeoutMs;

    static DailySentenceModel* s_pModel;
};
