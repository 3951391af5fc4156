#include "dictionary/DictionaryModelAuthsentence.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_AUTHSENTENCES = QStringLiteral("dictionary_name_authsentences");

bool DictionaryModelAuthsentence::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_AUTHSENTENCES));
    setSentences(Utilities::recordsFromJsonArray<DictionarySubModelAuthsentence>(root));
    return true;
}
