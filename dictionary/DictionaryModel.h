#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/OxfordDictionaryStatistics.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

class QNetworkAccessManager;
class QNetworkReply;
class ServiceAnswer;

// The one object through which the program looks a word up: at once from the offline
// engine, then from the online dictionary service. Results leave only by signal.
class DictionaryModel : public QObject {
    Q_OBJECT
public:
    // An answer body larger than this is refused while it arrives. The richest word, with
    // every list asked, answers in a few tens of KB; reading an answer costs about its own
    // size again in time and memory on the GUI thread, so the cap stays near what the
    // service really sends.
    static constexpr qint64 kMaxAnswerBytes = 512 * 1024;

    static DictionaryModel* getSharedModel();
    ~DictionaryModel() override;

    void fetchMeaningByWord(const QString& word, bool useLowerWord, const int& tag,
                            int desktopFloatWindowFlag);
    void fetchOnlyOfflineMeaningByWord(const QString& word, bool useLowerWord);
    QVector<QSharedPointer<Dictionary>> queryOffline(const QString& word, int desktopFloatWindowFlag);
    QSharedPointer<Dictionary> queryBaseInfoOffline(const QString& word);
    QVector<QSharedPointer<Dictionary>> queryBaseAndPronInfoOffline(const QString& word);
    void abortReply();
    bool isOxfordExistent(const Json::Value& root);
    void parse(const Json::Value& root);
    // The handling of an answer's body once it has arrived, open so that tests can hand it
    // bytes: true when it rebuilt the current result.
    bool readAnswerText(const QByteArray& body);
    const QVector<QSharedPointer<Dictionary>>& currentResult() const { return m_currentResult; }

    const OxfordDictionaryStatistics& oxfordStatistics() const { return m_oxfordStatistics; }
    // The manager the online requests go through; its children are the live replies.
    QNetworkAccessManager* networkManager() const { return m_networkManager; }

signals:
    void localMeaningFetched(const QString& word,
                             const QVector<QSharedPointer<Dictionary>>& vecParsedDictionaries,
                             const int& desktopFloatWindowFlag);
    void onlineMeaningFetched(const QString& word,
                              const QVector<QSharedPointer<Dictionary>>& vecParsedDictionaries,
                              const int& desktopFloatWindowFlag);
    void onlyLocalMeaningFetched(const QString& word,
                                 const QVector<QSharedPointer<Dictionary>>& vecParsedDictionaries);
    void fetchMeaningSentenceFailed(const QString& word, int errorCode, const QString& errorMsg);

private slots:
    void on_network_finished(QNetworkReply* reply);

private:
    // What became of one answer: shown, or failed with the service's code and text.
    struct Outcome {
        bool ok = false;
        int code = 0;
        QString text;
    };

    DictionaryModel();
    QNetworkReply* postRequest(const QString& requestWord, int desktopFloatWindowFlag);
    Outcome readAnswer(QNetworkReply* reply);
    Outcome answerOutcome(const ServiceAnswer& answer);
    QSharedPointer<Dictionary> parseBaseInfo(const Json::Value& message) const;

    QVector<QSharedPointer<Dictionary>> m_currentResult;
    QNetworkAccessManager* m_networkManager;
    QPointer<QNetworkReply> m_pendingReply;
    QString m_word;
    int m_tag = 0;
    bool m_useLowerWord = false;
    int m_desktopFloatWindowFlag = 0;
    OxfordDictionaryStatistics m_oxfordStatistics;
};
