#include "dictionary/DictionarySubModelSlangLists.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSlangLists::parse(const Json::Value& value) {
    m_explanation = Utilities::textFromJsonObj(value, "explanation", m_explanation);
    setExamples(Utilities::recordsFromJsonArray<DictionarySubModelSlangExample>(
        Utilities::arrayFromJsonObj(value, "example")));
    return true;
}
