#include "dictionary/DictionarySubModelPhrase.h"

#include "foundation/Utilities.h"

bool DictionarySubModelPhrase::parse(const Json::Value& value) {
    m_phrase = Utilities::textFromJsonObj(value, "cizu_name", m_phrase);
    setExamples(Utilities::recordsFromJsonArray<DictionarySubModelPhraseExample>(
        Utilities::arrayFromJsonObj(value, "jx")));
    return true;
}
