/*
 * Reads an example's two identifiers and two sentences from JSON.
 */
#include "dictionary/DictionarySubModelSynthesizeExamples.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSynthesizeExamples::parse(const Json::Value& value) {
    m_id = JsonText::textFromJsonObj(value, "lj_id", m_id);
    // The enclosing sense reads the same key name, "mean_id", from its own object; the two are not
    // compared here.
    m_meanId = JsonText::textFromJsonObj(value, "mean_id", m_meanId);
    m_chineseSentence = JsonText::textFromJsonObj(value, "ly", m_chineseSentence);
    m_englishSentence = JsonText::textFromJsonObj(value, "ls", m_englishSentence);
    return true;
}
