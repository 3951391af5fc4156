#include "dictionary/DictionarySubModelCollinsUsageNote.h"

#include "foundation/Utilities.h"

bool DictionarySubModelCollinsUsageNote::parse(const Json::Value& value) {
    m_note = Utilities::textFromJsonObj(value, "note", m_note);
    m_translation = Utilities::textFromJsonObj(value, "translation", m_translation);
    return true;
}
