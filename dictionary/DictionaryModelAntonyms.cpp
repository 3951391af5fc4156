/*
 * Names the model, then reads the array into antonym groups; success is reported even when no
 * group was found.
 */
#include "dictionary/DictionaryModelAntonyms.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_ANTONYM = QStringLiteral("dictionary_name_antonym");

bool DictionaryModelAntonyms::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_ANTONYM));
    setAntonyms(JsonText::recordsFromJsonArray<DictionarySubModelAntonym>(root));
    return true;
}
