#include "dictionary/DictionarySubModelPart.h"

#include "foundation/Utilities.h"

bool DictionarySubModelPart::parse(const Json::Value& value) {
    const Json::Value part = Utilities::jsonObjFromJsonObj(value, "part");
    if (part.isString())
        m_wordAttribute = Utilities::stringFromJson(part);
    m_meanings.clear();
    for (const Json::Value& meaning : Utilities::arrayFromJsonObj(value, "means")) {
        if (meaning.isString())
            m_meanings.append(Utilities::stringFromJson(meaning));
    }
    return true;
}
