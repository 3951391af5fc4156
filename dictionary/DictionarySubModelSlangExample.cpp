/*
 * Reads the two texts of a slang example from the keys "en" and "zh".
 */
#include "dictionary/DictionarySubModelSlangExample.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSlangExample::parse(const Json::Value& value) {
    m_englishexample = JsonText::textFromJsonObj(value, "en", m_englishexample);
    m_chineseexample = JsonText::textFromJsonObj(value, "zh", m_chineseexample);
    return true;
}
