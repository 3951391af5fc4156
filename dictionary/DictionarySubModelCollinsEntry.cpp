#include "dictionary/DictionarySubModelCollinsEntry.h"

#include "foundation/Utilities.h"

bool DictionarySubModelCollinsEntry::parse(const Json::Value& value) {
    m_posp = Utilities::textFromJsonObj(value, "posp", m_posp);
    m_tran = Utilities::textFromJsonObj(value, "tran", m_tran);
    m_def = Utilities::textFromJsonObj(value, "def", m_def);
    setExample(Utilities::recordsFromJsonArray<DictionarySubModelCollinsExample>(
        Utilities::arrayFromJsonObj(value, "example")));
    return true;
}
