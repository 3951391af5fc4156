/*
 * Fills a synthesis entry from JSON: four texts, then the records under "parts". Those read their
 * senses, and the senses read their examples, so one call covers the whole tree.
 */
#include "dictionary/DictionarySubModelSynthesize.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSynthesize::parse(const Json::Value& value) {
    m_symbolId = JsonText::textFromJsonObj(value, "symbol_id", m_symbolId);
    m_wordId = JsonText::textFromJsonObj(value, "word_id", m_wordId);
    m_wordSymbol = JsonText::textFromJsonObj(value, "word_symbol", m_wordSymbol);
    m_xg = JsonText::textFromJsonObj(value, "xg", m_xg);
    setParts(JsonText::recordsFromJsonArray<DictionarySubModelSynthesizeParts>(
        JsonText::arrayFromJsonObj(value, "parts")));
    return true;
}
