#include "dictionary/DictionaryModelOxford.h"

#include "foundation/OxfordCipher.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"

const QString DICTIONARY_NAME_OXFORD = QStringLiteral("dictionary_name_oxford");

bool DictionaryModelOxford::parseDBData(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_OXFORD));
    setParts(Utilities::recordsFromJsonArray<DictionarySubModelOxfordPart>(root));
    return true;
}

bool DictionaryModelOxford::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_OXFORD));
    if (Utilities::hasMemberOfType(root, "dict", Json::stringValue) &&
        !parseEncryptedEntry(Utilities::textFromJsonObj(root, "dict")))
        return false;
    if (Utilities::hasMemberOfType(root, "statistics", Json::objectValue))
        parseStatistics(Utilities::objectFromJsonObj(root, "statistics"));
    return true;
}

bool DictionaryModelOxford::parseEncryptedEntry(const QString& dict) {
    QByteArray plaintext;
    if (dict.isEmpty() || OxfordCipher::decrypt(dict.toUtf8(), plaintext) != OxfordCipher::Decrypted)
        return false;
    // Text that is no JSON gives no parts.
    Json::Value entry;
    OxfordCipher::parseEntry(plaintext, entry);
    return DictionaryModelOxford::parseDBData(entry);
}

void DictionaryModelOxford::parseStatistics(const Json::Value& statistics) {
    setMeaningCount(Utilities::truncatedIntFromJsonObj(statistics, "meaning"));
    setScenarioCount(Utilities::truncatedIntFromJsonObj(statistics, "scenario"));
    setSentenceCount(Utilities::truncatedIntFromJsonObj(statistics, "sentence"));
    setUsageCount(Utilities::truncatedIntFromJsonObj(statistics, "usage"));
}
