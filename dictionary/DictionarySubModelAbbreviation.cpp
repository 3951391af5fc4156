#include "dictionary/DictionarySubModelAbbreviation.h"

#include "foundation/Utilities.h"

bool DictionarySubModelAbbreviation::parse(const Json::Value& value) {
    m_englishmeaning = Utilities::textFromJsonObj(value, "mean_en", m_englishmeaning);
    m_chinesemeaning = Utilities::textFromJsonObj(value, "mean_cn", m_chinesemeaning);
    return true;
}
