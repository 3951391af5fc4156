#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <json/json.h>

class QNetworkAccessManager;
class QNetworkReply;

// Word suggestions for the text being typed: from the offline index when it knows the
// prefix, at once, else from the word-association service. Only the answer to the latest
// online request is given.
class QueryWordAssociationModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultCount = 6;
    static constexpr qint64 kMaxAnswerBytes = 256 * 1024;
    // An answer may offer more words than asked for; the drop-down shows a few of them.
    static constexpr int kMaxSuggestions = 100;

    static QueryWordAssociationModel* getSharedModel();

    // count -1 asks for the usual six suggestions.
    void fetchAssociationData(const QString& word, int type, int count);
    QString getBaseInfoFromOfflineDictionary(const QString& word);
    QStringList fetchAssociationWordList() const { return m_words; }
    QStringList associationLines() const { return m_lines; }
    QString getSign(QString c, QString m, QString client, QString timestamp);
    void parseResponse(const Json::Value& answer);

signals:
    void AssociationWordListFetched(QStringList words, QStringList lines, int type);

private slots:
    void on_network_finished(QNetworkReply* reply);

private:
    QueryWordAssociationModel();
    bool answerFromOfflineIndex(const QString& word, int count);
    void sendRequest(const QString& word, int count);
    void abortPending();
    bool readAnswer(QNetworkReply* reply, Json::Value& answer) const;
    void appendSuggestion(const Json::Value& element);
    static QString partText(const Json::Value& part);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QStringList m_lines;
    QStringList m_words;
    int m_type = 0;
};
