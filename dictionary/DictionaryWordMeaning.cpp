#include "dictionary/DictionaryWordMeaning.h"

#include "foundation/Utilities.h"

bool DictionaryWordMeaning::parse(const Json::Value& value) {
    m_meaning = Utilities::textFromJsonObj(value, "word_mean", m_meaning);
    m_words += Utilities::textsFromJsonArray(Utilities::arrayFromJsonObj(value, "cis"));
    return true;
}
