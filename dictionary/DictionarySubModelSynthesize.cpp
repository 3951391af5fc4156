#include "dictionary/DictionarySubModelSynthesize.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSynthesize::parse(const Json::Value& value) {
    m_symbolId = Utilities::textFromJsonObj(value, "symbol_id", m_symbolId);
    m_wordId = Utilities::textFromJsonObj(value, "word_id", m_wordId);
    m_wordSymbol = Utilities::textFromJsonObj(value, "word_symbol", m_wordSymbol);
    m_xg = Utilities::textFromJsonObj(value, "xg", m_xg);
    setParts(Utilities::recordsFromJsonArray<DictionarySubModelSynthesizeParts>(
        Utilities::arrayFromJsonObj(value, "parts")));
    return true;
}
