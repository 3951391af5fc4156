#include "dictionary/DictionaryModelSameAnalysises.h"

#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_SAME_ANALYSIS = QStringLiteral("dictionary_name_same_analysis");

bool DictionaryModelSameAnalysises::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SAME_ANALYSIS));
    setSameAnalysises(Utilities::recordsFromJsonArray<DictionarySubModelSameAnalysis>(root));
    return true;
}
