/*
 * Fills the Oxford entry by two routes that meet in parseDBData: database content goes there
 * directly, while an online answer enters through parse, which decrypts the text first and reads
 * the usage counts last.
 */
#include "dictionary/DictionaryModelOxford.h"

#include "foundation/JsonText.h"
#include "foundation/OxfordCipher.h"
#include "foundation/Resource.h"

const QString DICTIONARY_NAME_OXFORD = QStringLiteral("dictionary_name_oxford");

bool DictionaryModelOxford::parseDBData(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_OXFORD));
    setParts(JsonText::recordsFromJsonArray<DictionarySubModelOxfordPart>(root));
    return true;
}

bool DictionaryModelOxford::parse(const Json::Value& root) {
    setDictionaryName(Resource::getSharedResource()->getString(DICTIONARY_NAME_OXFORD));
    // A "dict" that is missing or no string is passed over and the statistics are still read. A
    // string that is empty or does not decrypt ends the parse here, with the counts untouched.
    if (JsonText::hasMemberOfType(root, "dict", Json::stringValue) &&
        !parseEncryptedEntry(JsonText::textFromJsonObj(root, "dict")))
        return false;
    if (JsonText::hasMemberOfType(root, "statistics", Json::objectValue))
        parseStatistics(JsonText::objectFromJsonObj(root, "statistics"));
    return true;
}

bool DictionaryModelOxford::parseEncryptedEntry(const QString& dict) {
    QByteArray plaintext;
    if (dict.isEmpty() || OxfordCipher::decrypt(dict.toUtf8(), plaintext) != OxfordCipher::Decrypted)
        return false;
    // Text that is no JSON gives no parts.
    Json::Value entry;
    OxfordCipher::parseEntry(plaintext, entry);
    // The qualified name turns off virtual dispatch, so a subclass's override of parseDBData is
    // not called from here.
    return DictionaryModelOxford::parseDBData(entry);
}

void DictionaryModelOxford::parseStatistics(const Json::Value& statistics) {
    setMeaningCount(JsonText::truncatedIntFromJsonObj(statistics, "meaning"));
    setScenarioCount(JsonText::truncatedIntFromJsonObj(statistics, "scenario"));
    setSentenceCount(JsonText::truncatedIntFromJsonObj(statistics, "sentence"));
    setUsageCount(JsonText::truncatedIntFromJsonObj(statistics, "usage"));
}
