#include "dictionary/DictionarySubModelSlang.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSlang::parse(const Json::Value& value) {
    m_tokens = Utilities::textFromJsonObj(value, "tokens", m_tokens);
    m_type = Utilities::textFromJsonObj(value, "type", m_type);
    setClasss(Utilities::textsFromJsonArray(Utilities::arrayFromJsonObj(value, "class")));
    setLists(Utilities::recordsFromJsonArray<DictionarySubModelSlangLists>(
        Utilities::arrayFromJsonObj(value, "list")));
    return true;
}
