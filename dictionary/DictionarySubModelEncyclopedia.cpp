/*
 * Reads the picture, page and text of an encyclopedia snippet from JSON, with present values as
 * fallbacks.
 */
#include "dictionary/DictionarySubModelEncyclopedia.h"

#include "foundation/JsonText.h"

bool DictionarySubModelEncyclopedia::parse(const Json::Value& value) {
    m_image = JsonText::textFromJsonObj(value, "image", m_image);
    m_url = JsonText::textFromJsonObj(value, "url", m_url);
    m_content = JsonText::textFromJsonObj(value, "content", m_content);
    return true;
}
