/*
 * Reads both full forms from the JSON object, passing each field's present value along with its
 * key.
 */
#include "dictionary/DictionarySubModelAbbreviation.h"

#include "foundation/JsonText.h"

bool DictionarySubModelAbbreviation::parse(const Json::Value& value) {
    m_englishmeaning = JsonText::textFromJsonObj(value, "mean_en", m_englishmeaning);
    m_chinesemeaning = JsonText::textFromJsonObj(value, "mean_cn", m_chinesemeaning);
    return true;
}
