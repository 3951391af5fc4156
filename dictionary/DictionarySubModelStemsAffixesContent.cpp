/*
 * Reads three texts for one word from JSON; nothing is nested below it.
 */
#include "dictionary/DictionarySubModelStemsAffixesContent.h"

#include "foundation/JsonText.h"

bool DictionarySubModelStemsAffixesContent::parse(const Json::Value& value) {
    m_valueEn = JsonText::textFromJsonObj(value, "value_en", m_valueEn);
    m_valueCn = JsonText::textFromJsonObj(value, "value_cn", m_valueCn);
    // The spelling of this key is part of the input format and must match the data exactly.
    m_wordBuile = JsonText::textFromJsonObj(value, "word_buile", m_wordBuile);
    return true;
}
