/*
 * Reads the whole root as a single record instead of a list of them.
 */
#include "dictionary/DictionaryModelEncyclopedia.h"

#include "foundation/Resource.h"

const QString DICTIONARY_NAME_ENCYCLOPEDIA = QStringLiteral("dictionary_name_encyclopedia");

bool DictionaryModelEncyclopedia::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_ENCYCLOPEDIA));
    auto entry = QSharedPointer<DictionarySubModelEncyclopedia>::create();
    // The record's own result is not passed on: the list gets this one entry in either case.
    entry->parse(root);
    setEncyclopedia({entry});
    return true;
}
