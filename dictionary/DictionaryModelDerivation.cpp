/*
 * Sets the display name from the shared resources, then replaces the derivation list with the
 * records read from the root; the result is true whatever was found.
 */
#include "dictionary/DictionaryModelDerivation.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_DERIVATION = QStringLiteral("dictionary_name_derivation");

bool DictionaryModelDerivation::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_DERIVATION));
    setDerivation(JsonText::recordsFromJsonArray<DictionarySubModelDerivation>(root));
    return true;
}
