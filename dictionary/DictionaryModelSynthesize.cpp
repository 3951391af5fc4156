#include "dictionary/DictionaryModelSynthesize.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_SYNTHESIZE = QStringLiteral("dictionary_name_synthesize");

bool DictionaryModelSynthesize::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SYNTHESIZE));
    setSynthesize(Utilities::recordsFromJsonArray<DictionarySubModelSynthesize>(root));
    return true;
}
