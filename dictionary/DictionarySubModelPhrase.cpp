/*
 * Fills one phrase record from its JSON object: the phrase text first, then the senses listed
 * under "jx".
 */
#include "dictionary/DictionarySubModelPhrase.h"

#include "foundation/JsonText.h"

bool DictionarySubModelPhrase::parse(const Json::Value& value) {
    m_phrase = JsonText::textFromJsonObj(value, "cizu_name", m_phrase);
    setExamples(JsonText::recordsFromJsonArray<DictionarySubModelPhraseExample>(
        JsonText::arrayFromJsonObj(value, "jx")));
    return true;
}
