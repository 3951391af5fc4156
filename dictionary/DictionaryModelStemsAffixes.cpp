/*
 * Reads the stem and affix records and sets the title; the word is not touched here, so it has to
 * come through the setter.
 */
#include "dictionary/DictionaryModelStemsAffixes.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_STEMS_AFFIXES = QStringLiteral("dictionary_name_stems_affixes");

bool DictionaryModelStemsAffixes::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_STEMS_AFFIXES));
    setStemsAffixes(JsonText::recordsFromJsonArray<DictionarySubModelStemsAffixes>(root));
    return true;
}
