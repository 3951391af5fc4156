/*
 * Fills a pronunciation block from JSON and answers which pronunciations it can offer. Parsing
 * stores eight texts and the parts of speech; the checks and URL choices then work on these stored
 * fields alone, so they also follow later setter calls.
 */
#include "dictionary/DictionarySubModelSymbol.h"

#include "foundation/JsonText.h"

bool DictionarySubModelSymbol::parse(const Json::Value& value) {
    // Each row ties a JSON key to a reference to its field, so the loop writes straight into the
    // record even though the table is const.
    const struct {
        const char* key;
        QString& field;
    } texts[] = {{"ph_en", m_pronounciationEn},        {"ph_am", m_pronounciationAm},
                 {"ph_other", m_pronounciationOther},  {"ph_en_mp3", m_pronounciationEnUrl},
                 {"ph_am_mp3", m_pronounciationAmUrl}, {"ph_tts_mp3", m_pronounciationTtsUrl},
                 {"word_symbol", m_pronounciationCh},  {"symbol_mp3", m_pronounciationChUrl}};
    for (const auto& text : texts)
        text.field = JsonText::textFromJsonObj(value, text.key, text.field);
    setParts(
        JsonText::recordsFromJsonArray<DictionarySubModelPart>(JsonText::arrayFromJsonObj(value, "parts")));
    return true;
}

bool DictionarySubModelSymbol::isEnPronValid() const {
    return !m_pronounciationEn.isEmpty() || !m_pronounciationEnUrl.isEmpty();
}

bool DictionarySubModelSymbol::isAmPronValid() const {
    return !m_pronounciationAm.isEmpty() || !m_pronounciationAmUrl.isEmpty();
}

bool DictionarySubModelSymbol::isOtherPronValid() const {
    // The fallback counts when neither the En nor the Am pair holds anything: with a TTS URL and
    // an "ph_en" text, this is false.
    return !isEnPronValid() && !isAmPronValid() &&
           (!m_pronounciationTtsUrl.isEmpty() || !m_pronounciationOther.isEmpty());
}

bool DictionarySubModelSymbol::isChPronValid() const {
    return !m_pronounciationCh.isEmpty() || !m_pronounciationChUrl.isEmpty();
}

QString DictionarySubModelSymbol::validPronounciationEnUrl() const {
    // Still empty when both URLs are empty, so a caller must test the result.
    return !m_pronounciationEnUrl.isEmpty() ? m_pronounciationEnUrl : m_pronounciationTtsUrl;
}

QString DictionarySubModelSymbol::validPronounciationAmUrl() const {
    return !m_pronounciationAmUrl.isEmpty() ? m_pronounciationAmUrl : m_pronounciationTtsUrl;
}
