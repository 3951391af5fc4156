/*
 * Names the model from the resources and replaces its example sentences with those read from the
 * root, without reporting an empty result as failure.
 */
#include "dictionary/DictionaryModelSentences.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_SENTENCES = QStringLiteral("dictionary_name_sentences");

bool DictionaryModelSentences::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_SENTENCES));
    setSentences(JsonText::recordsFromJsonArray<DictionarySubModelSentence>(root));
    return true;
}
