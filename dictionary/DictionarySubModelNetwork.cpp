#include "dictionary/DictionarySubModelNetwork.h"

#include "foundation/Utilities.h"

bool DictionarySubModelNetwork::parse(const Json::Value& value) {
    m_word = Utilities::textFromJsonObj(value, "word", m_word);
    parseList(Utilities::arrayFromJsonObj(value, "list"));
    return true;
}

bool DictionarySubModelNetwork::parseList(const Json::Value& array) {
    setLists(Utilities::recordsFromJsonArray<DictionarySubModelNetworkLists>(array));
    return !m_lists.isEmpty();
}
