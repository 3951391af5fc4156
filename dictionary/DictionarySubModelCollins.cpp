#include "dictionary/DictionarySubModelCollins.h"

#include "foundation/Utilities.h"

bool DictionarySubModelCollins::parse(const Json::Value& value) {
    m_item = Utilities::textFromJsonObj(value, "item", m_item);
    m_tran = Utilities::textFromJsonObj(value, "tran", m_tran);
    // The note comes as one object, kept as a list of one.
    if (Utilities::hasMemberOfType(value, "usage_note", Json::objectValue)) {
        auto note = QSharedPointer<DictionarySubModelCollinsUsageNote>::create();
        note->parse(Utilities::objectFromJsonObj(value, "usage_note"));
        setUsageNote({note});
    }
    setPhvb(Utilities::recordsFromJsonArray<DictionarySubModelCollinsPhvb>(
        Utilities::arrayFromJsonObj(value, "phvb")));
    setEntry(Utilities::recordsFromJsonArray<DictionarySubModelCollinsEntry>(
        Utilities::arrayFromJsonObj(value, "entry")));
    return true;
}
