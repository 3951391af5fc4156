/*
 * Reads the trade meanings of a word from the root and stores them as a new list under the
 * localised name, always reporting success.
 */
#include "dictionary/DictionaryModelIndustry.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_INDUSTRY = QStringLiteral("dictionary_name_industry");

bool DictionaryModelIndustry::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_INDUSTRY));
    setIndustries(JsonText::recordsFromJsonArray<DictionarySubModelIndustry>(root));
    return true;
}
