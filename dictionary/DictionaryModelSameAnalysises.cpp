/*
 * Loads the synonym comparisons for a word: title from the resources, records from the root array,
 * with true returned in every case.
 */
#include "dictionary/DictionaryModelSameAnalysises.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_SAME_ANALYSIS = QStringLiteral("dictionary_name_same_analysis");

bool DictionaryModelSameAnalysises::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SAME_ANALYSIS));
    setSameAnalysises(JsonText::recordsFromJsonArray<DictionarySubModelSameAnalysis>(root));
    return true;
}
