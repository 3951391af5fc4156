#pragma once

#include <QString>
#include <json/json.h>

// The usage note of a Collins item, in English and Chinese.
class DictionarySubModelCollinsUsageNote {
public:
    virtual ~DictionarySubModelCollinsUsageNote() = default;
    virtual bool parse(const Json::Value& value);

    QString note() const { return m_note; }
    void setNote(QString v) { m_note = std::move(v); }
    QString translation() const { return m_translation; }
    void setTranslation(QString v) { m_translation = std::move(v); }

private:
    QString m_note;
    QString m_translation;
};
