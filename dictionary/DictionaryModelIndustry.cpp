#include "dictionary/DictionaryModelIndustry.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_INDUSTRY = QStringLiteral("dictionary_name_industry");

bool DictionaryModelIndustry::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_INDUSTRY));
    setIndustries(Utilities::recordsFromJsonArray<DictionarySubModelIndustry>(root));
    return true;
}
