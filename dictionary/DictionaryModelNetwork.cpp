/*
 * Builds one list from two sources, with the word's own group ahead of the related phrases, and
 * reports whether either gave something.
 */
#include "dictionary/DictionaryModelNetwork.h"

#include "foundation/JsonText.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_NETWORK = QStringLiteral("dictionary_name_network");

bool DictionaryModelNetwork::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_NETWORK));
    Meanings groups;
    bool found = false;
    const Json::Value& perfect = JsonText::valueFromJsonObj(root, "PerfectNetExp");
    if (perfect.isArray()) {
        auto own = QSharedPointer<DictionarySubModelNetwork>::create();
        own->setWord(word());
        found = own->parseList(perfect);
        // The group is added even if its list yielded nothing; only the return value tells the
        // difference.
        groups.append(own);
    }
    const Json::Value& related = JsonText::arrayFromJsonObj(root, "RelatedPhrase");
    // Either source is enough: an own group without content and one related phrase still give
    // true.
    found = found || !related.empty();
    groups += JsonText::recordsFromJsonArray<DictionarySubModelNetwork>(related);
    setMeanings(groups);
    return found;
}
