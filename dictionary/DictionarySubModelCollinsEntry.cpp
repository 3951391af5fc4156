/*
 * Reads one sense from JSON: three texts that fall back to their present values, and a list of
 * examples that is replaced as a whole.
 */
#include "dictionary/DictionarySubModelCollinsEntry.h"

#include "foundation/JsonText.h"

bool DictionarySubModelCollinsEntry::parse(const Json::Value& value) {
    m_posp = JsonText::textFromJsonObj(value, "posp", m_posp);
    m_tran = JsonText::textFromJsonObj(value, "tran", m_tran);
    m_def = JsonText::textFromJsonObj(value, "def", m_def);
    setExample(JsonText::recordsFromJsonArray<DictionarySubModelCollinsExample>(
        JsonText::arrayFromJsonObj(value, "example")));
    return true;
}
