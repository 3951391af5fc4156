#include "dictionary/DictionarySubModelOxfordSummary.h"

#include "foundation/Utilities.h"

bool DictionarySubModelOxfordSummary::parse(const Json::Value& value) {
    m_content = Utilities::textFromJsonObj(value, "word", m_content);
    m_pronounciation = Utilities::textFromJsonObj(value, "phonogram", m_pronounciation);
    // One text per element, in place: a list or an object reads as an empty text.
    const Json::Value speech = Utilities::arrayFromJsonObj(value, "speech");
    QVector<QString> attributes;
    for (Json::ArrayIndex i = 0; i < speech.size(); ++i)
        attributes.append(Utilities::stringFromJsonArray(speech, i));
    setAttributes(attributes);
    setNotices(Utilities::recordsFromJsonArray<DictionarySubModelOxfordCell>(
        Utilities::arrayFromJsonObj(value, "notice")));
    double phrase = 0;
    if (Utilities::numberFromJsonObj(value, "phrase", phrase))
        setIsPhrase(phrase == 1.0);
    return true;
}
