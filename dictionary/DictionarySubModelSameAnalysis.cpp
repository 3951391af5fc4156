#include "dictionary/DictionarySubModelSameAnalysis.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSameAnalysis::parse(const Json::Value& value) {
    m_generalMeaning = Utilities::textFromJsonObj(value, "part_name", m_generalMeaning);
    m_words = Utilities::textFromJsonObj(value, "word_list", m_words);
    setMeanings(Utilities::textsFromJsonArray(Utilities::arrayFromJsonObj(value, "means")));
    return true;
}
