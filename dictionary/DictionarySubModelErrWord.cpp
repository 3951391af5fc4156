/*
 * Reads a confusable word and the meanings of one part of speech, stepping down from symbols to
 * parts to means and stopping early where a level is missing.
 */
#include "dictionary/DictionarySubModelErrWord.h"

#include "foundation/JsonText.h"

bool DictionarySubModelErrWord::parse(const Json::Value& value) {
    m_wordName = JsonText::textFromJsonObj(value, "word_name", m_wordName);
    // Only the first pronunciation block and its first part of speech are read.
    const Json::Value& symbols = JsonText::arrayFromJsonObj(value, "symbols");
    // The emptiness test must come first, as element 0 is read right after it. The word name is
    // already stored, so a word without symbols keeps its name.
    if (symbols.empty() || !symbols[0].isObject())
        return true;
    const Json::Value& parts = JsonText::arrayFromJsonObj(symbols[0], "parts");
    if (parts.empty() || !parts[0].isObject())
        return true;
    const Json::Value& part = parts[0];
    m_wordAttribute = JsonText::textFromJsonObj(part, "part", m_wordAttribute);
    if (JsonText::hasMemberOfType(part, "means", Json::arrayValue)) {
        // Cleared only once a new array is known to exist; without one the earlier meanings stay.
        m_meanings.clear();
        for (const Json::Value& meaning : part["means"]) {
            // Both element forms are accepted and others are skipped: "a", {"word_mean": "b"} and
            // 3 give the two meanings a and b.
            if (meaning.isString())
                m_meanings.append(JsonText::stringFromJson(meaning));
            else if (JsonText::hasMemberOfType(meaning, "word_mean", Json::stringValue))
                m_meanings.append(JsonText::textFromJsonObj(meaning, "word_mean"));
        }
    }
    return true;
}
