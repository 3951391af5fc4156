/*
 * Fills the bidirectional dictionary's entries from the root in a single replacement, after the
 * title has been fetched by its key.
 */
#include "dictionary/DictionaryModelSynthesize.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_SYNTHESIZE = QStringLiteral("dictionary_name_synthesize");

bool DictionaryModelSynthesize::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SYNTHESIZE));
    setSynthesize(JsonText::recordsFromJsonArray<DictionarySubModelSynthesize>(root));
    return true;
}
