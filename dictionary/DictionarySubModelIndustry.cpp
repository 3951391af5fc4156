/*
 * Reads the trade from word_trade and its meanings from the word_mean array, replacing the earlier
 * list.
 */
#include "dictionary/DictionarySubModelIndustry.h"

#include "foundation/JsonText.h"

bool DictionarySubModelIndustry::parse(const Json::Value& value) {
    m_industryName = JsonText::textFromJsonObj(value, "word_trade", m_industryName);
    setMeanings(JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(value, "word_mean")));
    return true;
}
