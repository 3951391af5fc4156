/*
 * Fills a synonym group from JSON: two texts, then the plain strings under "means", which replace
 * the earlier list.
 */
#include "dictionary/DictionarySubModelSameAnalysis.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSameAnalysis::parse(const Json::Value& value) {
    m_generalMeaning = JsonText::textFromJsonObj(value, "part_name", m_generalMeaning);
    m_words = JsonText::textFromJsonObj(value, "word_list", m_words);
    setMeanings(JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(value, "means")));
    return true;
}
