/*
 * Replaces the synonym groups with those read from the root and sets the localised title; true
 * does not mean that groups were found.
 */
#include "dictionary/DictionaryModelSynonyms.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_SYNONYM = QStringLiteral("dictionary_name_synonym");

bool DictionaryModelSynonyms::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SYNONYM));
    setSynonyms(JsonText::recordsFromJsonArray<DictionarySubModelSynonym>(root));
    return true;
}
