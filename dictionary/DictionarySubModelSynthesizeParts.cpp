/*
 * Reads a part-of-speech name from JSON, then replaces its senses with the records built from
 * "means".
 */
#include "dictionary/DictionarySubModelSynthesizeParts.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSynthesizeParts::parse(const Json::Value& value) {
    m_partName = JsonText::textFromJsonObj(value, "part_name", m_partName);
    setMeans(JsonText::recordsFromJsonArray<DictionarySubModelSynthesizeMeans>(
        JsonText::arrayFromJsonObj(value, "means")));
    return true;
}
