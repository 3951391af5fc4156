#include "dictionary/DictionarySubModelEEMeaning.h"

#include "foundation/Utilities.h"

bool DictionarySubModelEEMeaning::parse(const Json::Value& value) {
    m_attribute = Utilities::textFromJsonObj(value, "part_name", m_attribute);
    setMeaningAndExamples(Utilities::recordsFromJsonArray<DictionarySubModelEEMeaningAndExample>(
        Utilities::arrayFromJsonObj(value, "means")));
    return true;
}
