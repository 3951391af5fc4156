/*
 * Fills one sense from JSON: three identifiers and the meaning text, then the examples.
 */
#include "dictionary/DictionarySubModelSynthesizeMeans.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSynthesizeMeans::parse(const Json::Value& value) {
    m_meanId = JsonText::textFromJsonObj(value, "mean_id", m_meanId);
    m_partId = JsonText::textFromJsonObj(value, "part_id", m_partId);
    m_cyId = JsonText::textFromJsonObj(value, "cy_id", m_cyId);
    m_wordMean = JsonText::textFromJsonObj(value, "word_mean", m_wordMean);
    // The new list is complete before the setter swaps it in, so old and new examples never mix.
    setExamples(JsonText::recordsFromJsonArray<DictionarySubModelSynthesizeExamples>(
        JsonText::arrayFromJsonObj(value, "ljs")));
    return true;
}
