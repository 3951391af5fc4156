#pragma once

#include <QString>
#include <json/json.h>

// One phrasal verb of a Collins item.
class DictionarySubModelCollinsPhvb {
public:
    virtual ~DictionarySubModelCollinsPhvb() = default;
    virtual bool parse(const Json::Value& value);

    QString phrase() const { return m_phrase; }
    void setPhrase(QString v) { m_phrase = std::move(v); }

private:
    QString m_phrase;
};
