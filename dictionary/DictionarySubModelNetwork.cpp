/*
 * Reads a phrase and its web explanations; parse hands the list to parseList and ignores its
 * result.
 */
#include "dictionary/DictionarySubModelNetwork.h"

#include "foundation/JsonText.h"

bool DictionarySubModelNetwork::parse(const Json::Value& value) {
    m_word = JsonText::textFromJsonObj(value, "word", m_word);
    parseList(JsonText::arrayFromJsonObj(value, "list"));
    return true;
}

bool DictionarySubModelNetwork::parseList(const Json::Value& array) {
    setLists(JsonText::recordsFromJsonArray<DictionarySubModelNetworkLists>(array));
    // Tested after the replacement, so an empty array drops the old explanations and gives false.
    return !m_lists.isEmpty();
}
