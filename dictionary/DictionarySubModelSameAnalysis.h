/*
 * Holds a group's shared meaning, its words and a list of explanations, filled by parse or by the
 * setters.
 */
#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// A group of near-synonyms with the explanations of how they differ.
class DictionarySubModelSameAnalysis {
public:
    virtual ~DictionarySubModelSameAnalysis() = default;
    virtual bool parse(const Json::Value& value);

    QString generalMeaning() const { return m_generalMeaning; }
    void setGeneralMeaning(QString v) { m_generalMeaning = std::move(v); }
    // The words are kept as one string, as "word_list" gives them; a caller that needs single
    // words has to split it.
    QString words() const { return m_words; }
    void setWords(QString v) { m_words = std::move(v); }
    QVector<QString> meanings() const { return m_meanings; }
    void setMeanings(QVector<QString> v) { m_meanings = std::move(v); }

private:
    QString m_generalMeaning;
    QString m_words;
    QVector<QString> m_meanings;
};
