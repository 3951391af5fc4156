/*
 * Reads one web explanation from JSON, with the meaning taken from exp.
 */
#include "dictionary/DictionarySubModelNetworkLists.h"

#include "foundation/JsonText.h"

bool DictionarySubModelNetworkLists::parse(const Json::Value& value) {
    m_id = JsonText::textFromJsonObj(value, "id", m_id);
    m_key = JsonText::textFromJsonObj(value, "key", m_key);
    m_meaning = JsonText::textFromJsonObj(value, "exp", m_meaning);
    m_url = JsonText::textFromJsonObj(value, "url", m_url);
    m_abs = JsonText::textFromJsonObj(value, "abs", m_abs);
    // The one number here: a fraction is cut off, so 3.7 is stored as 3.
    m_bas = JsonText::truncatedIntFromJsonObj(value, "bas", m_bas);
    return true;
}
