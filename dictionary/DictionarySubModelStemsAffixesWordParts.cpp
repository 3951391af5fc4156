#include "dictionary/DictionarySubModelStemsAffixesWordParts.h"

#include "foundation/Utilities.h"

bool DictionarySubModelStemsAffixesWordParts::parse(const Json::Value& value) {
    m_wordPart = Utilities::textFromJsonObj(value, "word_part", m_wordPart);
    setStemsAffixesContent(Utilities::recordsFromJsonArray<DictionarySubModelStemsAffixesContent>(
        Utilities::arrayFromJsonObj(value, "stems_affixes")));
    return true;
}
