/*
 * Fills one example sentence from a JSON object, a text member per field. Each field passes its
 * present value in as the fallback, so a parse updates the record over what the setters or an
 * earlier parse left rather than resetting it.
 */
#include "dictionary/DictionarySubModelAuthsentence.h"

#include "foundation/JsonText.h"

bool DictionarySubModelAuthsentence::parse(const Json::Value& value) {
    m_id = JsonText::textFromJsonObj(value, "id", m_id);
    m_content = JsonText::textFromJsonObj(value, "content", m_content);
    m_link = JsonText::textFromJsonObj(value, "link", m_link);
    m_shortLink = JsonText::textFromJsonObj(value, "short_link", m_shortLink);
    m_source = JsonText::textFromJsonObj(value, "source", m_source);
    m_score = JsonText::textFromJsonObj(value, "score", m_score);
    m_status = JsonText::textFromJsonObj(value, "cache_status", m_status);
    // The audio pair is stored under other names than its members carry: the URL comes from
    // tts_mp3 and the size from tts_size.
    m_pronounciationUrl = JsonText::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = JsonText::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    m_diff = JsonText::textFromJsonObj(value, "diff", m_diff);
    m_oral = JsonText::textFromJsonObj(value, "oral", m_oral);
    m_resContent = JsonText::textFromJsonObj(value, "res_content", m_resContent);
    m_resContentCon = JsonText::textFromJsonObj(value, "res_content_con", m_resContentCon);
    m_resKey = JsonText::textFromJsonObj(value, "res_key", m_resKey);
    // True whatever the object held, so the result does not tell a caller which members were
    // found.
    return true;
}
