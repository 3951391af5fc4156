#include "dictionary/DictionaryModelAntonyms.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_ANTONYM = QStringLiteral("dictionary_name_antonym");

bool DictionaryModelAntonyms::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_ANTONYM));
    setAntonyms(Utilities::recordsFromJsonArray<DictionarySubModelAntonym>(root));
    return true;
}
