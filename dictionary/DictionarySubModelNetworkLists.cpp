#include "dictionary/DictionarySubModelNetworkLists.h"

#include "foundation/Utilities.h"

bool DictionarySubModelNetworkLists::parse(const Json::Value& value) {
    m_id = Utilities::textFromJsonObj(value, "id", m_id);
    m_key = Utilities::textFromJsonObj(value, "key", m_key);
    m_meaning = Utilities::textFromJsonObj(value, "exp", m_meaning);
    m_url = Utilities::textFromJsonObj(value, "url", m_url);
    m_abs = Utilities::textFromJsonObj(value, "abs", m_abs);
    m_bas = Utilities::truncatedIntFromJsonObj(value, "bas", m_bas);
    return true;
}
