#include "dictionary/DictionarySubModelStemsAffixes.h"

#include "foundation/Utilities.h"

bool DictionarySubModelStemsAffixes::parse(const Json::Value& value) {
    m_type = Utilities::textFromJsonObj(value, "type", m_type);
    m_typeValue = Utilities::textFromJsonObj(value, "type_value", m_typeValue);
    m_typeExp = Utilities::textFromJsonObj(value, "type_exp", m_typeExp);
    setWordParts(Utilities::recordsFromJsonArray<DictionarySubModelStemsAffixesWordParts>(
        Utilities::arrayFromJsonObj(value, "word_parts")));
    return true;
}
