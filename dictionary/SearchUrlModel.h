#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The web-search link of the result views: asks the site-dictionary service which page
// to open for a word and opens that page in the desktop's browser. One shared instance.
class SearchUrlModel : public QObject {
    Q_OBJECT
public:
    // An answer is a short JSON object; a longer body is refused while it arrives.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    static SearchUrlModel* getInstance();
    ~SearchUrlModel() override;

    QNetworkAccessManager* networkManager() const { return m_networkManager; }

public slots:
    void fetchWordSearchUrl(QString word);
    void onfetchWordNetworkFinish(QNetworkReply* reply);

private:
    SearchUrlModel();
    static QString pageOfAnswer(QNetworkReply* reply);

    QNetworkAccessManager* m_networkManager;
};
