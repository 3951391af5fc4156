#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// A word easily confused with the one looked up, with the meanings of its first part
// of speech.
class DictionarySubModelErrWord {
public:
    bool parse(const Json::Value& value);

    const QString& wordName() const { return m_wordName; }
    void setWordName(QString v) { m_wordName = std::move(v); }
    const QVector<QString>& meanings() const { return m_meanings; }
    void setMeanings(QVector<QString> v) { m_meanings = std::move(v); }
    const QString& wordAttribute() const { return m_wordAttribute; }
    void setWordAttribute(QString v) { m_wordAttribute = std::move(v); }

private:
    QString m_wordName;
    QVector<QString> m_meanings;
    QString m_wordAttribute;
};
