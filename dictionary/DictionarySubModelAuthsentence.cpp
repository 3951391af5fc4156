#include "dictionary/DictionarySubModelAuthsentence.h"

#include "foundation/Utilities.h"

bool DictionarySubModelAuthsentence::parse(const Json::Value& value) {
    m_id = Utilities::textFromJsonObj(value, "id", m_id);
    m_content = Utilities::textFromJsonObj(value, "content", m_content);
    m_link = Utilities::textFromJsonObj(value, "link", m_link);
    m_shortLink = Utilities::textFromJsonObj(value, "short_link", m_shortLink);
    m_source = Utilities::textFromJsonObj(value, "source", m_source);
    m_score = Utilities::textFromJsonObj(value, "score", m_score);
    m_status = Utilities::textFromJsonObj(value, "cache_status", m_status);
    m_pronounciationUrl = Utilities::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = Utilities::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    m_diff = Utilities::textFromJsonObj(value, "diff", m_diff);
    m_oral = Utilities::textFromJsonObj(value, "oral", m_oral);
    m_resContent = Utilities::textFromJsonObj(value, "res_content", m_resContent);
    m_resContentCon = Utilities::textFromJsonObj(value, "res_content_con", m_resContentCon);
    m_resKey = Utilities::textFromJsonObj(value, "res_key", m_resKey);
    return true;
}
