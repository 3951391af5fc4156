/*
 * Reads one sense of a phrase from JSON: its two meanings, then the sentences under "lj", which
 * replace the list held before.
 */
#include "dictionary/DictionarySubModelPhraseExample.h"

#include "foundation/JsonText.h"

bool DictionarySubModelPhraseExample::parse(const Json::Value& value) {
    m_englishMeaning = JsonText::textFromJsonObj(value, "jx_en_mean", m_englishMeaning);
    m_chineseMeaning = JsonText::textFromJsonObj(value, "jx_cn_mean", m_chineseMeaning);
    setSentences(JsonText::recordsFromJsonArray<DictionarySubModelPhraseExampleSentence>(
        JsonText::arrayFromJsonObj(value, "lj")));
    // Returned on every path, so the result does not report an absent key.
    return true;
}
