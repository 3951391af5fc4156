/*
 * Reads one text from the yuyuan_name member, with the present name as fallback.
 */
#include "dictionary/DictionarySubModelDerivation.h"

#include "foundation/JsonText.h"

bool DictionarySubModelDerivation::parse(const Json::Value& value) {
    m_name = JsonText::textFromJsonObj(value, "yuyuan_name", m_name);
    return true;
}
