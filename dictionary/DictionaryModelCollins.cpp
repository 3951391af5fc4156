/*
 * Turns a JSON array into Collins items and replaces the model's list with them, so a second parse
 * does not add to the first.
 */
#include "dictionary/DictionaryModelCollins.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_COLLINS = QStringLiteral("dictionary_name_collins");

bool DictionaryModelCollins::parse(const Json::Value& value) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_COLLINS));
    setCollins(JsonText::recordsFromJsonArray<DictionarySubModelCollins>(value));
    return true;
}
