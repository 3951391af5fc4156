/*
 * Reads one part of speech and its meanings from JSON, replacing the meanings as a whole.
 */
#include "dictionary/DictionarySubModelPart.h"

#include "foundation/JsonText.h"

bool DictionarySubModelPart::parse(const Json::Value& value) {
    m_wordAttribute = JsonText::textFromJsonObj(value, "part", m_wordAttribute);
    m_meanings = JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(value, "means"));
    return true;
}
