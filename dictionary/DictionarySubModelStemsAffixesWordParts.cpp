/*
 * Reads a word part's text, then turns the array under "stems_affixes" into the word records that
 * belong to it.
 */
#include "dictionary/DictionarySubModelStemsAffixesWordParts.h"

#include "foundation/JsonText.h"

bool DictionarySubModelStemsAffixesWordParts::parse(const Json::Value& value) {
    m_wordPart = JsonText::textFromJsonObj(value, "word_part", m_wordPart);
    setStemsAffixesContent(JsonText::recordsFromJsonArray<DictionarySubModelStemsAffixesContent>(
        JsonText::arrayFromJsonObj(value, "stems_affixes")));
    return true;
}
