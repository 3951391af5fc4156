/*
 * Turns the answer's array into abbreviation records under their display name; parse returns true
 * whatever the array holds, so even an empty list counts.
 */
#include "dictionary/DictionaryModelAbbreviation.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_ABBREVIATIONS = QStringLiteral("dictionary_name_abbreviations");

bool DictionaryModelAbbreviation::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_ABBREVIATIONS));
    setMeaning(JsonText::recordsFromJsonArray<DictionarySubModelAbbreviation>(root));
    return true;
}
