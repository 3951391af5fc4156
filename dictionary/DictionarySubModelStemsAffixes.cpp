/*
 * Fills a stem or affix from JSON: three descriptive texts, then the list under "word_parts",
 * whose records in turn read their own words.
 */
#include "dictionary/DictionarySubModelStemsAffixes.h"

#include "foundation/JsonText.h"

bool DictionarySubModelStemsAffixes::parse(const Json::Value& value) {
    m_type = JsonText::textFromJsonObj(value, "type", m_type);
    m_typeValue = JsonText::textFromJsonObj(value, "type_value", m_typeValue);
    m_typeExp = JsonText::textFromJsonObj(value, "type_exp", m_typeExp);
    setWordParts(JsonText::recordsFromJsonArray<DictionarySubModelStemsAffixesWordParts>(
        JsonText::arrayFromJsonObj(value, "word_parts")));
    return true;
}
