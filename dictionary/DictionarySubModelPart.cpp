#include "dictionary/DictionarySubModelPart.h"

#include "foundation/Utilities.h"

bool DictionarySubModelPart::parse(const Json::Value& value) {
    m_wordAttribute = Utilities::textFromJsonObj(value, "part", m_wordAttribute);
    m_meanings = Utilities::textsFromJsonArray(Utilities::jsonObjFromJsonObj(value, "means"));
    return true;
}
