/*
 * Reads the phrase of one phrasal verb, with its present text as fallback.
 */
#include "dictionary/DictionarySubModelCollinsPhvb.h"

#include "foundation/JsonText.h"

bool DictionarySubModelCollinsPhvb::parse(const Json::Value& value) {
    m_phrase = JsonText::textFromJsonObj(value, "phrase", m_phrase);
    return true;
}
