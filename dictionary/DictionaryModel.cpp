/*
 * Looks a word up twice: first in the offline engine, answered by signal at once, then by one
 * network request whose reply comes back through on_network_finished. The reply goes through
 * ServiceAnswer and answerOutcome to parse, which rebuilds m_currentResult from a table of answer
 * kinds plus some offline entries. The word, the lower-case choice and the window flag of the
 * running lookup are kept in members, because the finished signal carries only the reply. A new
 * lookup must therefore cancel the old reply before it overwrites the word and the flag.
 */
#include "dictionary/DictionaryModel.h"

#include "dictionary/DictionaryModelAbbreviation.h"
#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelAuthsentence.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCetPastPapers.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelDerivation.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelEncyclopedia.h"
#include "dictionary/DictionaryModelIndustry.h"
#include "dictionary/DictionaryModelNetwork.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelSameAnalysises.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelSlang.h"
#include "dictionary/DictionaryModelStemsAffixes.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "dictionary/DictionaryModelSynthesize.h"
#include "foundation/JsonText.h"
#include "foundation/LogCategories.h"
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
#include <exception>

namespace {
// In both formats %1 takes the signed address and %2 the encoded word. This shorter one is used
// for the flags that isFloatingWindowFlag accepts.
const QString kBaseInfoListFormat = QStringLiteral("%1&list=1&word=%2");
const QString kFullListFormat =
    QStringLiteral("%1&list=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,100,2002&word=%2");

// Percent-encodes the word for the query; blanks between its pieces travel as "+".
QString encodedWord(const QString& word) {
    // The split keeps empty pieces, so each blank becomes exactly one "+": "give up" gives
    // "give+up", and two blanks in a row give "++". Joining after the encoding keeps these plus
    // signs from being encoded themselves.
    QStringList pieces = word.split(QLatin1Char(' '));
    for (QString& piece : pieces)
        piece = Utilities::getSharedUtilities()->urlEncode(piece);
    return pieces.join(QLatin1Char('+'));
}

// Null models are dropped here, so readers of a result can use each entry without a null test, as
// queryBaseInfoOffline does.
void appendModel(DictionaryVector& models, const QSharedPointer<Dictionary>& model) {
    if (model)
        models.append(model);
}

// The models of offline answers, in order; answers without a model are left out.
DictionaryVector flattened(const OfflineDictionaryVector& answers) {
    DictionaryVector models;
    for (const auto& answer : answers) {
        if (!answer)
            continue;
        // An answer carries either one model or a list of them; both end up in the same flat
        // vector, in the order they came.
        if (answer->isDict()) {
            appendModel(models, answer->dictionary());
        } else if (answer->isVector()) {
            for (const auto& model : answer->dictionaryVector())
                appendModel(models, model);
        }
    }
    return models;
}

// Builds the model of one kind of the answer from its member, or nothing.
using KindBuilder = QSharedPointer<Dictionary> (*)(const Json::Value& member, const QString& word);

// One row of the table that parse walks. A new kind of answer needs only a row here and a builder
// with the KindBuilder signature.
struct AnswerKind {
    const char* member;
    Json::ValueType type; // the member is used only when it has this type
    KindBuilder build;
};

// A model is kept when its parse succeeds; a kind that cannot read its member costs
// only itself.
QSharedPointer<Dictionary> keptWhenParsed(const QSharedPointer<Dictionary>& model,
                                          const Json::Value& member) {
    // The catch sits around a single kind, so a JsonCpp type error in one member leaves the models
    // already built and the kinds still to come untouched.
    try {
        return model->parse(member) ? model : QSharedPointer<Dictionary>();
    } catch (const std::exception& error) {
        qCDebug(lcLookup) << "answer member not usable:" << error.what();
        return {};
    }
}

// The common kind: a model of its own class, given the word through its own setter.
template <class Model>
QSharedPointer<Dictionary> parsedModel(const Json::Value& member, const QString& word) {
    auto model = QSharedPointer<Model>::create();
    model->setWord(word);
    return keptWhenParsed(model, member);
}

// The CET past papers: one kind per band, told apart before the parse.
template <bool cetFour>
QSharedPointer<Dictionary> cetPastPapers(const Json::Value& member, const QString& word) {
    // The band is a template argument, not a parameter, so that both versions fit the plain
    // KindBuilder pointer. It is set before parse runs, so the model knows its band while reading.
    auto model = QSharedPointer<DictionaryModelCetPastPapers>::create();
    model->setWord(word);
    model->setCetFour(cetFour);
    return keptWhenParsed(model, member);
}

// The Oxford entry always comes from the offline database; the answer only says to look.
QSharedPointer<Dictionary> offlineOxford(const Json::Value&, const QString& word) {
    qCDebug(lcLookup, "query offline oxford instead of online json");
    return OfflineEngine::getSharedOfflineEngine()->queryOxfordOffline(word);
}

// The kinds after the base information, in the order of the result.
const AnswerKind kAnswerKinds[] = {
    {"sentence", Json::arrayValue, &parsedModel<DictionaryModelSentences>},
    {"cetFour", Json::arrayValue, &cetPastPapers<true>},
    {"cetSix", Json::arrayValue, &cetPastPapers<false>},
    {"stems_affixes", Json::arrayValue, &parsedModel<DictionaryModelStemsAffixes>},
    {"netmean", Json::objectValue, &parsedModel<DictionaryModelNetwork>},
    {"phrase", Json::arrayValue, &parsedModel<DictionaryModelPhrases>},
    {"synonym", Json::arrayValue, &parsedModel<DictionaryModelSynonyms>},
    {"antonym", Json::arrayValue, &parsedModel<DictionaryModelAntonyms>},
    {"sameAnalysis", Json::arrayValue, &parsedModel<DictionaryModelSameAnalysises>},
    {"trade_means", Json::arrayValue, &parsedModel<DictionaryModelIndustry>},
    {"oxford_stat", Json::objectValue, &offlineOxford},
    {"collins", Json::arrayValue, &parsedModel<DictionaryModelCollins>},
    {"ee_mean", Json::arrayValue, &parsedModel<DictionaryModelEE>},
    {"slang", Json::arrayValue, &parsedModel<DictionaryModelSlang>},
    {"auth_sentence", Json::arrayValue, &parsedModel<DictionaryModelAuthsentence>},
    {"abbreviation", Json::arrayValue, &parsedModel<DictionaryModelAbbreviation>},
    {"derivation", Json::arrayValue, &parsedModel<DictionaryModelDerivation>},
    {"synthesize", Json::arrayValue, &parsedModel<DictionaryModelSynthesize>},
    {"encyclopedia", Json::objectValue, &parsedModel<DictionaryModelEncyclopedia>},
};

// An answer is shown when its status is 1 and its "message", if any, is an object.
bool answerShown(const Json::Value& root) {
    const Json::Value& message = root["message"];
    return (message.isNull() || message.isObject()) && JsonText::intFromJsonObj(root, "status") == 1;
}
} // namespace

// Owned here, never deleted: its destructor deletes the network manager without aborting a pending
// reply, which must not happen after QApplication has gone.
DictionaryModel* DictionaryModel::getSharedModel() {
    // Built on the first call; C++ guarantees that this happens once, even when several threads
    // arrive together.
    static DictionaryModel* const shared = new DictionaryModel();
    return shared;
}

DictionaryModel::DictionaryModel() : m_networkManager(new QNetworkAccessManager()) {
    // Registration comes before any signal of this object can be emitted, since a queued
    // connection cannot carry a type that Qt does not know.
    registerDictionaryMetaTypes();
    connect(m_networkManager, &QNetworkAccessManager::finished, this, &DictionaryModel::on_network_finished);
}

DictionaryModel::~DictionaryModel() {
    // Disconnected first, so that a finished signal raised while the manager is torn down cannot
    // reach this half-destroyed object.
    m_networkManager->disconnect(this);
    delete m_networkManager;
}

// The order matters: the offline result goes out first, then the old reply is cancelled while
// m_word still names its word, and only then are the new values stored and the request posted.
// With useLowerWord, "Apple" is asked online as "apple", while the offline query and the signals
// keep "Apple".
void DictionaryModel::fetchMeaningByWord(const QString& word, bool useLowerWord, const int& tag,
                                         int desktopFloatWindowFlag) {
    const QString requestWord = useLowerWord ? word.toLower() : word;
    m_useLowerWord = useLowerWord;
    emit localMeaningFetched(word, queryOffline(word, desktopFloatWindowFlag), desktopFloatWindowFlag);
    // The reply of an earlier word fails now, reported under that word.
    abortReply();
    m_word = word;
    m_tag = tag;
    m_desktopFloatWindowFlag = desktopFloatWindowFlag;
    m_pendingReply = postRequest(requestWord, desktopFloatWindowFlag);
}

// Sends no request and leaves a pending one running; m_word stays as it was, so a later online
// reply is still reported under its own word.
void DictionaryModel::fetchOnlyOfflineMeaningByWord(const QString& word, bool useLowerWord) {
    m_useLowerWord = useLowerWord;
    emit onlyLocalMeaningFetched(word, queryBaseAndPronInfoOffline(word));
}

DictionaryVector DictionaryModel::queryOffline(const QString& word, int desktopFloatWindowFlag) {
    OfflineEngine* engine = OfflineEngine::getSharedOfflineEngine();
    DictionaryVector models = flattened(engine->queryOffline(word, OfflineDictAll));
    // Only the flag DesktopFlagFloatingWindow skips these two entries; flags 1, 2 and 4 still get
    // them, although their online request is the short one. Either entry may be null, which
    // appendModel leaves out.
    if (desktopFloatWindowFlag != DesktopFlagFloatingWindow) {
        qCDebug(lcLookup, "start query oxford");
        const auto oxfordAndCollins = engine->queryOxfordAndCollinsOffline(word);
        appendModel(models, oxfordAndCollins.first);
        appendModel(models, oxfordAndCollins.second);
    }
    return models;
}

QSharedPointer<Dictionary> DictionaryModel::queryBaseInfoOffline(const QString& word) {
    // Models are told apart by display name, so this must use the same resource key that
    // DictionaryModelBaseInfo::parse uses to name itself.
    const QString baseInfoName = Resource::getSharedResource()->getString(DICTIONARY_NAME_BASE_INFO);
    const DictionaryVector models =
        flattened(OfflineEngine::getSharedOfflineEngine()->queryOffline(word, OfflineDictBaseOnly));
    for (const auto& model : models) {
        if (model->dictionaryName() == baseInfoName)
            return model;
    }
    // A null pointer tells the caller that the offline answers held no base information.
    return {};
}

DictionaryVector DictionaryModel::queryBaseAndPronInfoOffline(const QString& word) {
    return flattened(
        OfflineEngine::getSharedOfflineEngine()->queryOffline(word, OfflineDictBaseAndPronounciation));
}

void DictionaryModel::abortReply() {
    // The member is cleared before the cancel, because cancelling may run on_network_finished at
    // once; that slot must not find a reply here that is already being given up. With nothing
    // pending the call does nothing.
    if (QNetworkReply* reply = m_pendingReply) {
        m_pendingReply = nullptr;
        ReplyReader::cancel(reply);
    }
}

bool DictionaryModel::isOxfordExistent(const Json::Value& root) {
    const Json::Value& stat =
        JsonText::objectFromJsonObj(JsonText::objectFromJsonObj(root, "message"), "oxford_stat");
    // A phrase that is no number, or no int, matches neither case.
    const int phrase = JsonText::truncatedIntFromJsonObj(stat, "phrase", -1);
    // A phrase of 1 is enough by itself. The statistics are not read then, and m_oxfordStatistics
    // keeps the counts of an earlier call.
    if (phrase == 1)
        return true;
    // A phrase of 0 leaves the decision to the counts, so they must be there as an object; the
    // default of -1 for an unreadable phrase also ends here with false.
    if (phrase != 0 || !stat["statistics"].isObject())
        return false;
    const Json::Value& counts = stat["statistics"];
    m_oxfordStatistics.setMeaning(JsonText::truncatedIntFromJsonObj(counts, "meaning"));
    m_oxfordStatistics.setScenario(JsonText::truncatedIntFromJsonObj(counts, "scenario"));
    m_oxfordStatistics.setSentence(JsonText::truncatedIntFromJsonObj(counts, "sentence"));
    m_oxfordStatistics.setUsage(JsonText::truncatedIntFromJsonObj(counts, "usage"));
    // One count other than zero is enough: 0 meanings, 0 scenarios, 3 sentences and 0 usages give
    // true, four zeros give false.
    return m_oxfordStatistics.meaning() != 0 || m_oxfordStatistics.scenario() != 0 ||
           m_oxfordStatistics.sentence() != 0 || m_oxfordStatistics.usage() != 0;
}

// Base information comes first, then the table's kinds in their order, then the offline
// pronunciation. The list is built in a local and assigned at the end, so an exception on the way
// leaves the previous m_currentResult whole.
void DictionaryModel::parse(const Json::Value& root) {
    // Read in place: a copy of the whole answer would cost as much as reading it.
    static const Json::Value noMessage(Json::objectValue);
    const Json::Value& message =
        JsonText::hasMemberOfType(root, "message", Json::objectValue) ? root["message"] : noMessage;
    // Matches the spelling that was sent to the service. The base information does not use it and
    // keeps the word as it was typed.
    const QString word = m_useLowerWord ? m_word.toLower() : m_word;
    DictionaryVector result;
    appendModel(result, parseBaseInfo(message));
    for (const AnswerKind& kind : kAnswerKinds) {
        const Json::Value& member = message[kind.member];
        // An absent member reads as null, which equals no type in the table, so missing kinds are
        // skipped by the same test as wrongly typed ones.
        if (member.type() == kind.type)
            appendModel(result, kind.build(member, word));
    }
    result += flattened(OfflineEngine::getSharedOfflineEngine()->queryPronounciationOffline(word));
    m_currentResult = result;
}

// Not wrapped in keptWhenParsed: an exception here reaches answerOutcome and fails the whole
// answer. A missing member is no failure, because the base information's parse accepts an empty
// object and returns true.
QSharedPointer<Dictionary> DictionaryModel::parseBaseInfo(const Json::Value& message) const {
    auto model = QSharedPointer<DictionaryModelBaseInfo>::create();
    model->setWord(m_word);
    if (!model->parse(JsonText::objectFromJsonObj(message, "baesInfo")))
        return {};
    // Set after the parse, which reads the flag from the member; no copy of the member
    // is made to add it.
    if (m_useLowerWord)
        model->setUseLowerWord(true);
    return model;
}

void DictionaryModel::on_network_finished(QNetworkReply* reply) {
    // The reply is still emitting its signal, so it may only be deleted later, from the event
    // loop; it stays readable for the rest of this slot.
    reply->deleteLater();
    // A cancelled reply can finish when a newer one is pending, and must not clear that one.
    if (reply == m_pendingReply)
        m_pendingReply = nullptr;
    const Outcome outcome = readAnswer(reply);
    // Success sends the freshly rebuilt list; failure leaves the list of the last good answer in
    // place and sends only the code and the text.
    if (outcome.ok)
        emit onlineMeaningFetched(m_word, m_currentResult, m_desktopFloatWindowFlag);
    else
        emit fetchMeaningSentenceFailed(m_word, outcome.code, outcome.text);
}

QNetworkReply* DictionaryModel::postRequest(const QString& requestWord, int desktopFloatWindowFlag) {
    Utilities* utilities = Utilities::getSharedUtilities();
    const QString signedUrl =
        utilities->buildRequestUrlForSiteDictMobile(utilities->getTimestamp(), QStringLiteral("word"),
                                                    QStringLiteral("index"), config::getShared()->uuid());
    // The window flag decides how much is asked for: flags 1, 2, 4 and 5 get the base list alone,
    // others such as 0 and 6 the full one.
    QString url = Utilities::fillFormat(isFloatingWindowFlag(desktopFloatWindowFlag) ? kBaseInfoListFormat
                                                                                     : kFullListFormat,
                                        {signedUrl, encodedWord(requestWord)});
    // The word has no blanks left after encodedWord; this turns blanks elsewhere in the address
    // into "+" before QUrl reads it.
    url.replace(QLatin1Char(' '), QLatin1Char('+'));
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Everything travels in the query, so the body of the POST is empty.
    QNetworkReply* reply = m_networkManager->post(request, QByteArray());
    // Attached right after the post, before control returns to the event loop, so the size cap
    // covers the body from its start.
    ReplyReader::read(reply, kMaxAnswerBytes);
    return reply;
}

DictionaryModel::Outcome DictionaryModel::readAnswer(QNetworkReply* reply) {
    return answerOutcome(ServiceAnswer::read(reply, &answerShown));
}

// Takes the same path as a network reply from the body onwards, including the replacement of
// m_currentResult, but drops the error code and text.
bool DictionaryModel::readAnswerText(const QByteArray& body) {
    return answerOutcome(ServiceAnswer::fromBody(body, &answerShown)).ok;
}

// Turns each kind of answer into the values the signals need. Only an accepted answer touches the
// model's state.
DictionaryModel::Outcome DictionaryModel::answerOutcome(const ServiceAnswer& answer) {
    switch (answer.outcome) {
    case ServiceAnswer::Outcome::NetworkError:
    case ServiceAnswer::Outcome::TooLarge:
        // Transport failures get -1, with the text of the reader, since there is no service code
        // to pass on.
        return {false, -1, answer.errorText};
    case ServiceAnswer::Outcome::Malformed:
        // The default Outcome: not ok, code 0 and no text. An answer that makes parse throw is
        // reported in the same way.
        return {};
    case ServiceAnswer::Outcome::Declined: {
        // A "message" that is no object has neither code nor text.
        const Json::Value& message = answer.root["message"];
        return {false, JsonText::intFromJsonObj(message, "error_code"),
                JsonText::stringFromJsonObj(message, "message")};
    }
    case ServiceAnswer::Outcome::Accepted:
        break;
    }
    try {
        parse(answer.root);
    } catch (const std::exception& error) {
        // An exception must not cross the event loop: the answer counts as unreadable.
        qCDebug(lcLookup) << "online answer not usable:" << error.what();
        return {};
    }
    return {true, 0, QString()};
}
