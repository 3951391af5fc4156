#include "dictionary/DictionarySubModelCollinsExample.h"

#include "foundation/Utilities.h"

bool DictionarySubModelCollinsExample::parse(const Json::Value& value) {
    m_ex = Utilities::textFromJsonObj(value, "ex", m_ex);
    m_tran = Utilities::textFromJsonObj(value, "tran", m_tran);
    m_pronounciationUrl = Utilities::textFromJsonObj(value, "tts_mp3", m_pronounciationUrl);
    m_pronounciationSize = Utilities::textFromJsonObj(value, "tts_size", m_pronounciationSize);
    return true;
}
