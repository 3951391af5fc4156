#include "dictionary/DictionarySubModelSynthesizeExamples.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSynthesizeExamples::parse(const Json::Value& value) {
    m_id = Utilities::textFromJsonObj(value, "lj_id", m_id);
    m_meanId = Utilities::textFromJsonObj(value, "mean_id", m_meanId);
    m_chineseSentence = Utilities::textFromJsonObj(value, "ly", m_chineseSentence);
    m_englishSentence = Utilities::textFromJsonObj(value, "ls", m_englishSentence);
    return true;
}
