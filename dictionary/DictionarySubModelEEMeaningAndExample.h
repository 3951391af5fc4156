/*
 * Holds one definition with its example sentences as plain texts.
 */
#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// One sense of an English-English entry: its definition and example sentences.
class DictionarySubModelEEMeaningAndExample {
public:
    virtual ~DictionarySubModelEEMeaningAndExample() = default;
    virtual bool parse(const Json::Value& value);

    QString meaning() const { return m_meaning; }
    void setMeaning(QString v) { m_meaning = std::move(v); }
    QVector<QString> sentences() const { return m_sentences; }
    // Replaces the whole list; parse goes through here too, so sentences from an earlier parse do
    // not pile up.
    void setSentences(QVector<QString> v) { m_sentences = std::move(v); }

private:
    QString m_meaning;
    QVector<QString> m_sentences;
};
