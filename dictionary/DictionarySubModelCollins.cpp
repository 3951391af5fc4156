/*
 * Builds one Collins item from JSON by reading its own texts and handing the nested objects to the
 * parse of their record classes. The senses and phrasal verbs are replaced on each parse, while
 * the usage note changes only when an object is present.
 */
#include "dictionary/DictionarySubModelCollins.h"

#include "foundation/JsonText.h"

bool DictionarySubModelCollins::parse(const Json::Value& value) {
    m_item = JsonText::textFromJsonObj(value, "item", m_item);
    m_tran = JsonText::textFromJsonObj(value, "tran", m_tran);
    // The note comes as one object, kept as a list of one.
    if (JsonText::hasMemberOfType(value, "usage_note", Json::objectValue)) {
        auto note = QSharedPointer<DictionarySubModelCollinsUsageNote>::create();
        note->parse(JsonText::objectFromJsonObj(value, "usage_note"));
        // Replaces the whole list, so parsing twice still leaves one note, not two.
        setUsageNote({note});
    }
    setPhvb(JsonText::recordsFromJsonArray<DictionarySubModelCollinsPhvb>(
        JsonText::arrayFromJsonObj(value, "phvb")));
    setEntry(JsonText::recordsFromJsonArray<DictionarySubModelCollinsEntry>(
        JsonText::arrayFromJsonObj(value, "entry")));
    return true;
}
