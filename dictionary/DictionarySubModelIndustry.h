/*
 * Holds a trade's name with the word's meanings in it, filled by parse or the setters.
 */
#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// The meanings of the word in one trade.
class DictionarySubModelIndustry {
public:
    virtual ~DictionarySubModelIndustry() = default;
    virtual bool parse(const Json::Value& value);

    QString industryName() const { return m_industryName; }
    void setIndustryName(QString v) { m_industryName = std::move(v); }
    // Returns a copy, so appending to it does not change this record; pass the new list to
    // setMeanings.
    QVector<QString> meanings() const { return m_meanings; }
    void setMeanings(QVector<QString> v) { m_meanings = std::move(v); }

private:
    QString m_industryName;
    QVector<QString> m_meanings;
};
