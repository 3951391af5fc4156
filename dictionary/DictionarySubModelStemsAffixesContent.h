#pragma once

#include <QString>
#include <json/json.h>

// A word built on a word part: the English word, its Chinese meaning and how it is built.
class DictionarySubModelStemsAffixesContent {
public:
    virtual ~DictionarySubModelStemsAffixesContent() = default;
    virtual bool parse(const Json::Value& value);

    QString valueEn() const { return m_valueEn; }
    void setValueEn(QString v) { m_valueEn = std::move(v); }
    QString valueCn() const { return m_valueCn; }
    void setValueCn(QString v) { m_valueCn = std::move(v); }
    QString wordBuile() const { return m_wordBuile; }
    void setWordBuile(QString v) { m_wordBuile = std::move(v); }

private:
    QString m_valueEn;
    QString m_valueCn;
    QString m_wordBuile;
};
