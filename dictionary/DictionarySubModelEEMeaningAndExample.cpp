#include "dictionary/DictionarySubModelEEMeaningAndExample.h"

#include "foundation/Utilities.h"

bool DictionarySubModelEEMeaningAndExample::parse(const Json::Value& value) {
    m_meaning = Utilities::textFromJsonObj(value, "word_mean", m_meaning);
    // One sentence per element, empty where the element has no usable text.
    QVector<QString> sentences;
    for (const Json::Value& item : Utilities::arrayFromJsonObj(value, "sentences"))
        sentences.append(Utilities::stringFromJsonObj(item, "sentence"));
    setSentences(sentences);
    return true;
}
