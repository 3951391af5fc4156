#include "dictionary/DictionarySubModelEEMeaningAndExample.h"

#include "foundation/JsonText.h"

bool DictionarySubModelEEMeaningAndExample::parse(const Json::Value& value) {
    m_meaning = JsonText::textFromJsonObj(value, "word_mean", m_meaning);
    // One sentence per element, empty where the element has no usable text.
    QVector<QString> sentences;
    for (const Json::Value& item : JsonText::arrayFromJsonObj(value, "sentences"))
        sentences.append(JsonText::stringFromJsonObj(item, "sentence"));
    setSentences(sentences);
    return true;
}
