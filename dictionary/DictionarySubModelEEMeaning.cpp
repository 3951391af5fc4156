/*
 * Reads one part of speech from part_name and turns the elements of means into sense records,
 * replacing the earlier ones.
 */
#include "dictionary/DictionarySubModelEEMeaning.h"

#include "foundation/JsonText.h"

bool DictionarySubModelEEMeaning::parse(const Json::Value& value) {
    m_attribute = JsonText::textFromJsonObj(value, "part_name", m_attribute);
    setMeaningAndExamples(JsonText::recordsFromJsonArray<DictionarySubModelEEMeaningAndExample>(
        JsonText::arrayFromJsonObj(value, "means")));
    return true;
}
