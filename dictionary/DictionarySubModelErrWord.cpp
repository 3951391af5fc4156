#include "dictionary/DictionarySubModelErrWord.h"

#include "foundation/JsonText.h"

bool DictionarySubModelErrWord::parse(const Json::Value& value) {
    m_wordName = JsonText::textFromJsonObj(value, "word_name", m_wordName);
    // Only the first pronunciation block and its first part of speech are read.
    const Json::Value symbols = JsonText::arrayFromJsonObj(value, "symbols");
    if (symbols.empty() || !symbols[0].isObject())
        return true;
    const Json::Value parts = JsonText::arrayFromJsonObj(symbols[0], "parts");
    if (parts.empty() || !parts[0].isObject())
        return true;
    const Json::Value& part = parts[0];
    m_wordAttribute = JsonText::textFromJsonObj(part, "part", m_wordAttribute);
    if (part.isMember("means") && part["means"].isArray()) {
        m_meanings.clear();
        for (const Json::Value& meaning : part["means"]) {
            if (meaning.isString())
                m_meanings.append(JsonText::stringFromJson(meaning));
            else if (meaning.isObject() && meaning["word_mean"].isString())
                m_meanings.append(JsonText::stringFromJson(meaning["word_mean"]));
        }
    }
    return true;
}
