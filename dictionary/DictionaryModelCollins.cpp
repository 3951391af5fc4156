#include "dictionary/DictionaryModelCollins.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_COLLINS = QStringLiteral("dictionary_name_collins");

bool DictionaryModelCollins::parse(const Json::Value& value) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_COLLINS));
    setCollins(Utilities::recordsFromJsonArray<DictionarySubModelCollins>(value));
    return true;
}
