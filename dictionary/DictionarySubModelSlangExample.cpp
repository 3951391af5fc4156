#include "dictionary/DictionarySubModelSlangExample.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSlangExample::parse(const Json::Value& value) {
    m_englishexample = Utilities::textFromJsonObj(value, "en", m_englishexample);
    m_chineseexample = Utilities::textFromJsonObj(value, "zh", m_chineseexample);
    return true;
}
