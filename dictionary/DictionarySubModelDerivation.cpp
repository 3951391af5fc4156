#include "dictionary/DictionarySubModelDerivation.h"

#include "foundation/Utilities.h"

bool DictionarySubModelDerivation::parse(const Json::Value& value) {
    m_name = Utilities::textFromJsonObj(value, "yuyuan_name", m_name);
    return true;
}
