#include "dictionary/DictionarySubModelSynthesizeParts.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSynthesizeParts::parse(const Json::Value& value) {
    m_partName = Utilities::textFromJsonObj(value, "part_name", m_partName);
    setMeans(Utilities::recordsFromJsonArray<DictionarySubModelSynthesizeMeans>(
        Utilities::arrayFromJsonObj(value, "means")));
    return true;
}
