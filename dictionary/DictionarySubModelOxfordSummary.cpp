/*
 * Reads the head of an Oxford part from JSON; texts and the phrase mark keep their values when
 * nothing usable comes, while both lists are replaced.
 */
#include "dictionary/DictionarySubModelOxfordSummary.h"

#include "foundation/JsonText.h"

bool DictionarySubModelOxfordSummary::parse(const Json::Value& value) {
    m_content = JsonText::textFromJsonObj(value, "word", m_content);
    m_pronounciation = JsonText::textFromJsonObj(value, "phonogram", m_pronounciation);
    // One text per element, in place: a list or an object reads as an empty text.
    const Json::Value& speech = JsonText::arrayFromJsonObj(value, "speech");
    QVector<QString> attributes;
    // An index loop, because the helper takes a position: "n.", {}, "v." gives three texts, the
    // middle one empty.
    for (Json::ArrayIndex i = 0; i < speech.size(); ++i)
        attributes.append(JsonText::stringFromJsonArray(speech, i));
    setAttributes(attributes);
    setNotices(JsonText::recordsFromJsonArray<DictionarySubModelOxfordCell>(
        JsonText::arrayFromJsonObj(value, "notice")));
    double phrase = 0;
    // A number other than 1 turns the mark off; a member that is no number leaves it alone.
    if (JsonText::numberFromJsonObj(value, "phrase", phrase))
        setIsPhrase(phrase == 1.0);
    return true;
}
