#include "dictionary/DictionarySubModelEncyclopedia.h"

#include "foundation/Utilities.h"

bool DictionarySubModelEncyclopedia::parse(const Json::Value& value) {
    m_image = Utilities::textFromJsonObj(value, "image", m_image);
    m_url = Utilities::textFromJsonObj(value, "url", m_url);
    m_content = Utilities::textFromJsonObj(value, "content", m_content);
    return true;
}
