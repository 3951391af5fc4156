#include "dictionary/DictionarySubModelSymbol.h"

#include "foundation/Utilities.h"

namespace {
void readText(const Json::Value& value, const char* key, QString& field) {
    const Json::Value member = Utilities::jsonObjFromJsonObj(value, key);
    if (member.isString())
        field = Utilities::stringFromJson(member);
}
} // namespace

bool DictionarySubModelSymbol::parse(const Json::Value& value) {
    readText(value, "ph_en", m_pronounciationEn);
    readText(value, "ph_am", m_pronounciationAm);
    readText(value, "ph_other", m_pronounciationOther);
    readText(value, "ph_en_mp3", m_pronounciationEnUrl);
    readText(value, "ph_am_mp3", m_pronounciationAmUrl);
    readText(value, "ph_tts_mp3", m_pronounciationTtsUrl);
    readText(value, "word_symbol", m_pronounciationCh);
    readText(value, "symbol_mp3", m_pronounciationChUrl);
    QVector<QSharedPointer<DictionarySubModelPart>> parts;
    const Json::Value list = Utilities::arrayFromJsonObj(value, "parts");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        auto part = QSharedPointer<DictionarySubModelPart>::create();
        part->parse(Utilities::objectFromJsonArray(list, i));
        parts.append(part);
    }
    setParts(parts);
    return true;
}

bool DictionarySubModelSymbol::isEnPronValid() const {
    return !m_pronounciationEn.isEmpty() || !m_pronounciationEnUrl.isEmpty();
}

bool DictionarySubModelSymbol::isAmPronValid() const {
    return !m_pronounciationAm.isEmpty() || !m_pronounciationAmUrl.isEmpty();
}

bool DictionarySubModelSymbol::isOtherPronValid() const {
    return !isEnPronValid() && !isAmPronValid() &&
           (!m_pronounciationTtsUrl.isEmpty() || !m_pronounciationOther.isEmpty());
}

bool DictionarySubModelSymbol::isChPronValid() const {
    return !m_pronounciationCh.isEmpty() || !m_pronounciationChUrl.isEmpty();
}

QString DictionarySubModelSymbol::validPronounciationEnUrl() const {
    return !m_pronounciationEnUrl.isEmpty() ? m_pronounciationEnUrl : m_pronounciationTtsUrl;
}

QString DictionarySubModelSymbol::validPronounciationAmUrl() const {
    return !m_pronounciationAmUrl.isEmpty() ? m_pronounciationAmUrl : m_pronounciationTtsUrl;
}
