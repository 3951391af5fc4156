/*
 * Reads a meaning from JSON and gathers the words listed with it.
 */
#include "dictionary/DictionaryWordMeaning.h"

#include "foundation/JsonText.h"

bool DictionaryWordMeaning::parse(const Json::Value& value) {
    m_meaning = JsonText::textFromJsonObj(value, "word_mean", m_meaning);
    // Appends instead of replacing: parsing two words and then three more leaves five.
    m_words += JsonText::textsFromJsonArray(JsonText::arrayFromJsonObj(value, "cis"));
    return true;
}
