/*
 * Reads the two texts of a usage note from JSON, each with its present value as fallback.
 */
#include "dictionary/DictionarySubModelCollinsUsageNote.h"

#include "foundation/JsonText.h"

bool DictionarySubModelCollinsUsageNote::parse(const Json::Value& value) {
    m_note = JsonText::textFromJsonObj(value, "note", m_note);
    m_translation = JsonText::textFromJsonObj(value, "translation", m_translation);
    return true;
}
