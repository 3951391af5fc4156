/*
 * Reads the array into sentence records after setting the display name by which lookups find the
 * model; parse has no failing path of its own.
 */
#include "dictionary/DictionaryModelAuthsentence.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_AUTHSENTENCES = QStringLiteral("dictionary_name_authsentences");

bool DictionaryModelAuthsentence::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_AUTHSENTENCES));
    setSentences(JsonText::recordsFromJsonArray<DictionarySubModelAuthsentence>(root));
    return true;
}
