#include "dictionary/DictionarySubModelSentence.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSentence::parse(const Json::Value& value) {
    m_id = Utilities::textFromJsonObj(value, "Network_id", m_id);
    m_english = Utilities::textFromJsonObj(value, "Network_en", m_english);
    m_chinese = Utilities::textFromJsonObj(value, "Network_cn", m_chinese);
    m_pronounciationUrl = Utilities::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = Utilities::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    return true;
}
