#include "dictionary/DictionaryModelEE.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_EEMEAN = QStringLiteral("dictionary_name_eemean");

bool DictionaryModelEE::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_EEMEAN));
    setMeanings(Utilities::recordsFromJsonArray<DictionarySubModelEEMeaning>(root));
    return true;
}
