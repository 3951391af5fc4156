/*
 * Finds suggestions for a typed word and keeps them as two parallel lists, words and display
 * lines, where entry i of one belongs to entry i of the other. A request clears both lists and
 * asks the offline index first; a hit is emitted before the call returns. Otherwise an HTTP
 * request goes out, and its reply is checked, parsed into the same lists and emitted by the same
 * signal. A new online request takes the place of the one before it.
 */
#include "app/QueryWordAssociationModel.h"

#include "app/AppConstants.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionarySubModelPart.h"
#include "dictionary/DictionarySubModelSymbol.h"
#include "foundation/JsonText.h"
#include "foundation/KeptUrl.h"
#include "foundation/ReplyReader.h"
#include "foundation/Resource.h"
#include "foundation/ServiceAnswer.h"
#include "foundation/Utilities.h"
#include "foundation/config.h"
#include "offline/OfflineEngine.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// Owned here, never deleted: the search box connects to it, and a reply may still be pending
// when QApplication is gone.
QueryWordAssociationModel* QueryWordAssociationModel::getSharedModel() {
    static QueryWordAssociationModel* const shared = new QueryWordAssociationModel();
    return shared;
}

QueryWordAssociationModel::QueryWordAssociationModel() : m_manager(new QNetworkAccessManager(this)) {
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &QueryWordAssociationModel::on_network_finished);
}

// The type is stored before the offline lookup because a hit emits it from inside this call, so a
// listener has to be connected beforehand. An empty word leaves both lists empty and emits
// nothing. A count of -1 becomes 6; other counts go through unchanged.
void QueryWordAssociationModel::fetchAssociationData(const QString& word, int type, int count) {
    const int wanted = count == -1 ? kDefaultCount : count;
    m_type = type;
    m_lines.clear();
    m_words.clear();
    if (word.isEmpty() || answerFromOfflineIndex(word, wanted))
        return;
    sendRequest(word, wanted);
}

bool QueryWordAssociationModel::answerFromOfflineIndex(const QString& word, int count) {
    const QSharedPointer<QStringList> found =
        OfflineEngine::getSharedOfflineEngine()->queryWordIndex(word, count);
    if (!found || found->isEmpty())
        return false;
    m_words = *found;
    for (const QString& suggestion : qAsConst(m_words))
        m_lines.append(suggestion + ASSOCIATION_WORD_SEPARATOR +
                       getBaseInfoFromOfflineDictionary(suggestion));
    emit AssociationWordListFetched(m_words, m_lines, m_type);
    return true;
}

void QueryWordAssociationModel::sendRequest(const QString& word, int count) {
    abortPending();
    static KeptUrl association(URL_KEY_ASSOCIATION_WORD);
    const QString base = association.value();
    Utilities* utilities = Utilities::getSharedUtilities();
    const QString signedUrl = utilities->buildRequestUrlForSiteDictMobile(
        utilities->getTimestamp(), QStringLiteral("word"), QStringLiteral("getsuggest"),
        config::getShared()->uuid());
    const int query = signedUrl.indexOf(QLatin1Char('?'));
    // mid(query) keeps the question mark, so a signed address ending in "?a=1" adds
    // "?a=1&nums=6&word=..." to the base. The word is encoded so that a character such as & in it
    // cannot split the query.
    const QString url = base + (query < 0 ? QString() : signedUrl.mid(query)) +
                        QStringLiteral("&nums=%1").arg(count) + QStringLiteral("&word=") +
                        utilities->urlEncode(word) + QStringLiteral("&is_need_mean=1");
    m_reply = m_manager->get(QNetworkRequest(QUrl(url)));
    ReplyReader::read(m_reply, kMaxAnswerBytes);
}

void QueryWordAssociationModel::abortPending() {
    if (QNetworkReply* pending = m_reply) {
        // Forgotten before the drop: should dropping it raise finished at once,
        // on_network_finished no longer recognises it and only schedules its deletion.
        m_reply = nullptr;
        ReplyReader::drop(pending);
    }
}

// Replies replaced before they were dropped may end here too; only the pending one is read.
void QueryWordAssociationModel::on_network_finished(QNetworkReply* reply) {
    // Scheduled first so that the early returns below free the reply too; it stays readable until
    // control is back in the event loop.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    Json::Value answer;
    if (!readAnswer(reply, answer))
        return;
    parseResponse(answer);
    emit AssociationWordListFetched(m_words, m_lines, m_type);
}

bool QueryWordAssociationModel::readAnswer(QNetworkReply* reply, Json::Value& answer) const {
    ServiceAnswer read = ServiceAnswer::read(reply, &ServiceAnswer::statusIsOne);
    answer = std::move(read.root);
    return read.accepted();
}

// An element that is no object, or whose key is no text, is left out: it has no word to
// show or look up. Meanings of another shape read as none.
void QueryWordAssociationModel::parseResponse(const Json::Value& answer) {
    // Cleared before the shape is checked, so an unusable answer leaves no earlier suggestions
    // behind; on_network_finished then emits two empty lists.
    m_lines.clear();
    m_words.clear();
    if (!answer.isObject())
        return;
    const Json::Value message = JsonText::valueFromJsonObj(answer, "message");
    if (!message.isArray() && !message.isObject())
        return;
    for (const Json::Value& element : message) {
        // The limit counts suggestions kept, not elements read: with 3 unusable elements up front,
        // reading can go on to the 103rd.
        if (m_words.size() >= kMaxSuggestions)
            break;
        appendSuggestion(element);
    }
}

void QueryWordAssociationModel::appendSuggestion(const Json::Value& element) {
    if (!element.isObject() || !JsonText::hasMemberOfType(element, "key", Json::stringValue))
        return;
    const QString word = JsonText::textFromJsonObj(element, "key");
    if (word.trimmed().isEmpty())
        return;
    // Without a means array the line is the bare word with no separator. Given key "run" and one
    // part "v." with "go" and "move", it is "run", the separator and "v.go,move"; further parts
    // follow directly.
    QString line = word;
    if (JsonText::hasMemberOfType(element, "means", Json::arrayValue)) {
        line += ASSOCIATION_WORD_SEPARATOR;
        for (const Json::Value& part : JsonText::arrayFromJsonObj(element, "means"))
            line += partText(part);
    }
    m_words.append(word);
    m_lines.append(line);
}

// "adj.A,B": the label and the part's meanings; meanings that are no text are skipped.
QString QueryWordAssociationModel::partText(const Json::Value& part) {
    const QVector<QString> meanings = JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(part, "means"));
    return JsonText::textFromJsonObj(part, "part") + QStringList(meanings.toList()).join(QLatin1Char(','));
}

// "n.A;B;v.C;": every part of speech and its meanings, each meaning ended by ";".
QString QueryWordAssociationModel::getBaseInfoFromOfflineDictionary(const QString& word) {
    // A null result and one of another type both end as null after the cast. Only the first symbol
    // is used; without one the text is empty and the suggestion's line ends at its separator.
    const auto base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(
        DictionaryModel::getSharedModel()->queryBaseInfoOffline(word));
    if (!base || base->symbols().isEmpty() || !base->symbols().first())
        return QString();
    QString meaning;
    for (const auto& part : base->symbols().first()->parts()) {
        if (!part)
            continue;
        meaning += part->wordAttribute();
        for (const QString& text : part->meanings())
            meaning += text + QLatin1Char(';');
    }
    return meaning;
}

QString QueryWordAssociationModel::getSign(QString c, QString m, QString client, QString timestamp) {
    const QString joined =
        Utilities::fillFormat(QStringLiteral("%1%2%3%4%5"), {c, m, SIGNATURE_SALT, client, timestamp});
    return QString::fromLatin1(Utilities::md5(joined).mid(5, 16));
}
