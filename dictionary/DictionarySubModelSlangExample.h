/*
 * Holds a slang example as a pair of texts and is the lowest level of the slang tree.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One slang example, in English and Chinese.
class DictionarySubModelSlangExample {
public:
    virtual ~DictionarySubModelSlangExample() = default;
    // Overwrites both fields, so values set by hand should be set after parsing.
    virtual bool parse(const Json::Value& value);

    QString englishexample() const { return m_englishexample; }
    void setenglishExample(QString v) { m_englishexample = std::move(v); }
    QString chineseexample() const { return m_chineseexample; }
    void setchineseExample(QString v) { m_chineseexample = std::move(v); }

private:
    QString m_englishexample;
    QString m_chineseexample;
};
