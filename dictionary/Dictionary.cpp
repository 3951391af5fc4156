/*
 * The base parse always reports failure; the result types are registered by name, with
 * DictionaryVector under two spellings.
 */
#include "dictionary/Dictionary.h"

bool Dictionary::parse(const Json::Value&) {
    return false;
}

void registerDictionaryMetaTypes() {
    qRegisterMetaType<QSharedPointer<Dictionary>>("QSharedPointer<Dictionary>");
    qRegisterMetaType<DictionaryVector>("DictionaryVector");
    qRegisterMetaType<DictionaryVector>("QVector<QSharedPointer<Dictionary>>");
}
