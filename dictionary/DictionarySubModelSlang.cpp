/*
 * Fills a slang entry from JSON: two texts, then the strings under "class" and the explanation
 * records under "list", both replacing what was held.
 */
#include "dictionary/DictionarySubModelSlang.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSlang::parse(const Json::Value& value) {
    m_tokens = JsonText::textFromJsonObj(value, "tokens", m_tokens);
    m_type = JsonText::textFromJsonObj(value, "type", m_type);
    setClasss(JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(value, "class")));
    setLists(JsonText::recordsFromJsonArray<DictionarySubModelSlangLists>(
        JsonText::arrayFromJsonObj(value, "list")));
    return true;
}
