#include "dictionary/DictionarySubModelStemsAffixesContent.h"

#include "foundation/Utilities.h"

bool DictionarySubModelStemsAffixesContent::parse(const Json::Value& value) {
    m_valueEn = Utilities::textFromJsonObj(value, "value_en", m_valueEn);
    m_valueCn = Utilities::textFromJsonObj(value, "value_cn", m_valueCn);
    m_wordBuile = Utilities::textFromJsonObj(value, "word_buile", m_wordBuile);
    return true;
}
