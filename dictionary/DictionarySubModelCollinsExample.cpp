/*
 * Reads one example sentence from JSON, taking the recording's URL and size from tts_mp3 and
 * tts_size and keeping present values as fallbacks.
 */
#include "dictionary/DictionarySubModelCollinsExample.h"

#include "foundation/JsonText.h"

bool DictionarySubModelCollinsExample::parse(const Json::Value& value) {
    m_ex = JsonText::textFromJsonObj(value, "ex", m_ex);
    m_tran = JsonText::textFromJsonObj(value, "tran", m_tran);
    m_pronounciationUrl = JsonText::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = JsonText::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    return true;
}
