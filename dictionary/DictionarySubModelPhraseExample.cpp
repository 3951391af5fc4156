#include "dictionary/DictionarySubModelPhraseExample.h"

#include "foundation/Utilities.h"

bool DictionarySubModelPhraseExample::parse(const Json::Value& value) {
    m_englishMeaning = Utilities::textFromJsonObj(value, "jx_en_mean", m_englishMeaning);
    m_chineseMeaning = Utilities::textFromJsonObj(value, "jx_cn_mean", m_chineseMeaning);
    setSentences(Utilities::recordsFromJsonArray<DictionarySubModelPhraseExampleSentence>(
        Utilities::arrayFromJsonObj(value, "lj")));
    return true;
}
