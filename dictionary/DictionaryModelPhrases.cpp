/*
 * Looks up the localised title and swaps in the phrase records read from the root; earlier phrases
 * are dropped, not extended.
 */
#include "dictionary/DictionaryModelPhrases.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_PHRASES = QStringLiteral("dictionary_name_phrases");

bool DictionaryModelPhrases::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_PHRASES));
    setPhrases(JsonText::recordsFromJsonArray<DictionarySubModelPhrase>(root));
    return true;
}
