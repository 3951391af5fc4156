#include "dictionary/DictionarySubModelCollinsPhvb.h"

#include "foundation/Utilities.h"

bool DictionarySubModelCollinsPhvb::parse(const Json::Value& value) {
    m_phrase = Utilities::textFromJsonObj(value, "phrase", m_phrase);
    return true;
}
