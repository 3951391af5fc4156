#include "dictionary/DictionarySubModelSynthesizeMeans.h"

#include "foundation/Utilities.h"

bool DictionarySubModelSynthesizeMeans::parse(const Json::Value& value) {
    m_meanId = Utilities::textFromJsonObj(value, "mean_id", m_meanId);
    m_partId = Utilities::textFromJsonObj(value, "part_id", m_partId);
    m_cyId = Utilities::textFromJsonObj(value, "cy_id", m_cyId);
    m_wordMean = Utilities::textFromJsonObj(value, "word_mean", m_wordMean);
    setExamples(Utilities::recordsFromJsonArray<DictionarySubModelSynthesizeExamples>(
        Utilities::arrayFromJsonObj(value, "ljs")));
    return true;
}
