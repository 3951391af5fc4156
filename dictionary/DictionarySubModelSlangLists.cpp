/*
 * Reads an explanation text from JSON, then builds its example records from the array under
 * "example".
 */
#include "dictionary/DictionarySubModelSlangLists.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSlangLists::parse(const Json::Value& value) {
    m_explanation = JsonText::textFromJsonObj(value, "explanation", m_explanation);
    setExamples(JsonText::recordsFromJsonArray<DictionarySubModelSlangExample>(
        JsonText::arrayFromJsonObj(value, "example")));
    return true;
}
