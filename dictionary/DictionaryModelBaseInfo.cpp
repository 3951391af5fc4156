/*
 * Reads the "baesInfo" object into the model, member by member, and tests types so that a missing
 * or wrongly typed member is passed over. Scalars that cannot be read keep their earlier value,
 * while lists are replaced as a whole. Parse always returns true, so an empty object still yields
 * a named model with defaults.
 */
#include "dictionary/DictionaryModelBaseInfo.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_BASE_INFO = QStringLiteral("dictionary_name_base_info");

namespace {
QVector<QString> stringList(const Json::Value& array) {
    QVector<QString> texts;
    for (const Json::Value& item : array)
        texts.append(JsonText::stringFromJson(item));
    return texts;
}

// The values are those of SOURCE_LANGUAGE_TYPE and must change together with it. Case is ignored,
// so "EN-eu" gives 2; a code outside the table gives -1.
int languageCode(const QString& text) {
    static const struct {
        const char* code;
        int value;
    } codes[] = {{"en-EU", 2}, {"zh-CN", 1}, {"de-DE", 3}, {"es-ES", 4},
                 {"fr-FR", 5}, {"ja-JP", 6}, {"ko-KR", 7}};
    for (const auto& entry : codes) {
        if (text.compare(QLatin1String(entry.code), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return -1;
}
} // namespace

bool DictionaryModelBaseInfo::parse(const Json::Value& baseInfo) {
    // A "baesInfo" that is no object reads as an empty one. Members are read in place:
    // an absent one reads as null, which no type test passes.
    static const Json::Value noMembers(Json::objectValue);
    const Json::Value& v = baseInfo.isObject() ? baseInfo : noMembers;
    if (v["suggest"].isArray())
        parseSuggestion(v["suggest"]);
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_BASE_INFO));
    // The present value is passed as the default, so an unreadable member changes nothing.
    m_translateType = JsonText::intFromJsonObj(v, "translate_type", m_translateType);
    // Only the presence of the member counts, not its value; the caller may still set the flag
    // afterwards.
    m_useLowerWord = v.isMember("useLowerWord");
    if (v["frequence"].isInt())
        m_frequence = v["frequence"].asInt();
    const int language = languageCode(JsonText::textFromJsonObj(v, "translate_lang"));
    // An unknown or missing language keeps the earlier one instead of storing -1.
    if (language > 0)
        m_sourceLanguage = language;
    if (v["exchange"].isObject())
        parseExchange(v["exchange"]);
    if (v["word_tag"].isArray())
        parseDifficulty(v["word_tag"]);
    m_translateMsg = JsonText::textFromJsonObj(v, "translate_msg", m_translateMsg);
    m_translateResult = JsonText::textFromJsonObj(v, "translate_result", m_translateResult);
    if (v["symbols"].isArray())
        setSymbols(JsonText::recordsFromJsonArray<DictionarySubModelSymbol>(v["symbols"]));
    if (v["baesElse"].isArray())
        setErrWords(JsonText::recordsFromJsonArray<DictionarySubModelErrWord>(v["baesElse"]));
    return true;
}

void DictionaryModelBaseInfo::parseSuggestion(const Json::Value& list) {
    QStringList keys;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
        keys.append(JsonText::stringFromJsonObj(JsonText::objectFromJsonArray(list, i), "key"));
    setSuggestion(keys);
}

void DictionaryModelBaseInfo::parseExchange(const Json::Value& exchange) {
    // Not static, because the rows hold references to the fields of this very object.
    const struct {
        const char* key;
        QVector<QString>& field;
    } forms[] = {{"word_pl", m_plural},   {"word_past", m_past}, {"word_done", m_done}, {"word_ing", m_ing},
                 {"word_third", m_third}, {"word_er", m_er},     {"word_est", m_est},   {"word_prep", m_prep},
                 {"word_adv", m_adv},     {"word_verb", m_verb}, {"word_noun", m_noun}, {"word_adj", m_adj},
                 {"word_conn", m_conn}};
    // All thirteen forms are assigned, so a form the object lacks loses its earlier texts.
    for (const auto& form : forms)
        form.field = stringList(JsonText::arrayFromJsonObj(exchange, form.key));
}

void DictionaryModelBaseInfo::parseDifficulty(const Json::Value& tags) {
    QStringList numbers;
    for (const Json::Value& tag : tags) {
        // The test protects asInt, which throws on a value it cannot convert. Tags 3 and 5 become
        // "3,5"; with no usable tag the text is empty.
        if (JsonText::isIntLike(tag))
            numbers.append(QString::number(tag.asInt()));
    }
    m_difficulty = numbers.join(QLatin1Char(','));
}
