/*
 * Copies five text keys of a sentence object into the record, with no nested lists.
 */
#include "dictionary/DictionarySubModelSentence.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSentence::parse(const Json::Value& value) {
    m_id = JsonText::textFromJsonObj(value, "Network_id", m_id);
    m_english = JsonText::textFromJsonObj(value, "Network_en", m_english);
    m_chinese = JsonText::textFromJsonObj(value, "Network_cn", m_chinese);
    // The present value goes in as the third argument of the read, here as for the other texts.
    m_pronounciationUrl = JsonText::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = JsonText::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    return true;
}
