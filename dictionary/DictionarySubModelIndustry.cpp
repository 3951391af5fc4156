#include "dictionary/DictionarySubModelIndustry.h"

#include "foundation/Utilities.h"

bool DictionarySubModelIndustry::parse(const Json::Value& value) {
    m_industryName = Utilities::textFromJsonObj(value, "word_trade", m_industryName);
    setMeanings(Utilities::textsFromJsonArray(Utilities::arrayFromJsonObj(value, "word_mean")));
    return true;
}
