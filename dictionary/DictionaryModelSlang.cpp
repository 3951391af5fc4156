/*
 * Reads slang records from the root into a fresh list after setting the title; the return value
 * does not tell whether there were any.
 */
#include "dictionary/DictionaryModelSlang.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_SLANG = QStringLiteral("dictionary_name_slang");

bool DictionaryModelSlang::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SLANG));
    setSlang(JsonText::recordsFromJsonArray<DictionarySubModelSlang>(root));
    return true;
}
