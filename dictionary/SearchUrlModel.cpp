#include "dictionary/SearchUrlModel.h"

#include "foundation/JsonText.h"
#include "foundation/ReplyReader.h"
#include "foundation/ServiceAnswer.h"
#include "foundation/Utilities.h"
#include "foundation/WebLink.h"
#include "foundation/config.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// Owned here, never deleted: its destructor leaves the network manager to a deleteLater that no
// event loop would run after QApplication has gone.
SearchUrlModel* SearchUrlModel::getInstance() {
    static SearchUrlModel* const shared = new SearchUrlModel();
    return shared;
}

SearchUrlModel::SearchUrlModel() : m_networkManager(new QNetworkAccessManager()) {
    connect(m_networkManager, &QNetworkAccessManager::finished, this,
            &SearchUrlModel::onfetchWordNetworkFinish);
}

SearchUrlModel::~SearchUrlModel() {
    m_networkManager->disconnect(this);
    m_networkManager->deleteLater();
}

void SearchUrlModel::fetchWordSearchUrl(QString word) {
    Utilities* utilities = Utilities::getSharedUtilities();
    const QString url =
        utilities->buildRequestForSearchUrl(QStringLiteral("baike"), QStringLiteral("queryResultSearch"),
                                            config::getShared()->uuid(), utilities->urlEncode(word));
    QNetworkReply* reply = m_networkManager->get(QNetworkRequest(QUrl(url)));
    ReplyReader::read(reply, kMaxAnswerBytes);
}

void SearchUrlModel::onfetchWordNetworkFinish(QNetworkReply* reply) {
    reply->deleteLater();
    const QString page = pageOfAnswer(reply);
    if (!page.isEmpty())
        WebLink::open(QUrl(page, QUrl::StrictMode));
}

// The page named by an answer {"status": 1, "message": {"url": "..."}}; empty for any
// failure, other status or member of another type.
QString SearchUrlModel::pageOfAnswer(QNetworkReply* reply) {
    const ServiceAnswer answer = ServiceAnswer::read(reply, &ServiceAnswer::statusIsOne);
    if (!answer.accepted())
        return QString();
    return JsonText::textFromJsonObj(JsonText::objectFromJsonObj(answer.root, "message"), "url");
}
