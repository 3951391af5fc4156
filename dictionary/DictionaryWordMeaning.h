#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// One meaning with the words that share it (synonyms) or oppose it (antonyms); both
// meaning records are built on it.
class DictionaryWordMeaning {
public:
    virtual ~DictionaryWordMeaning() = default;
    bool parse(const Json::Value& value);

    QString meaning() const { return m_meaning; }
    void setMeaning(QString v) { m_meaning = std::move(v); }
    QVector<QString> words() const { return m_words; }
    void setWords(QVector<QString> v) { m_words = std::move(v); }

private:
    QString m_meaning;
    QVector<QString> m_words;
};
