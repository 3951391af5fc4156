/*
 * Reads a sentence pair from two text keys; it is a leaf of the phrase tree, with no nested
 * records.
 */
#include "dictionary/DictionarySubModelPhraseExampleSentence.h"

#include "foundation/JsonText.h"

bool DictionarySubModelPhraseExampleSentence::parse(const Json::Value& value) {
    m_englishSentence = JsonText::textFromJsonObj(value, "lj_ly", m_englishSentence);
    m_chineseSentence = JsonText::textFromJsonObj(value, "lj_ls", m_chineseSentence);
    return true;
}
