/*
 * Fills the English-English entry in one pass: the name is looked up by its key, then the whole
 * list of meanings is replaced.
 */
#include "dictionary/DictionaryModelEE.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_EEMEAN = QStringLiteral("dictionary_name_eemean");

bool DictionaryModelEE::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_EEMEAN));
    setMeanings(JsonText::recordsFromJsonArray<DictionarySubModelEEMeaning>(root));
    return true;
}
