#include "dictionary/DictionarySubModelPhraseExampleSentence.h"

#include "foundation/Utilities.h"

bool DictionarySubModelPhraseExampleSentence::parse(const Json::Value& value) {
    m_englishSentence = Utilities::textFromJsonObj(value, "lj_ly", m_englishSentence);
    m_chineseSentence = Utilities::textFromJsonObj(value, "lj_ls", m_chineseSentence);
    return true;
}
