/*
 * Holds a stem or affix as the root of a three-level tree: this record, its word parts, and the
 * words under each part.
 */
#pragma once

#include "dictionary/DictionarySubModelStemsAffixesWordParts.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One stem or affix with its explanation and the word parts built on it.
class DictionarySubModelStemsAffixes {
public:
    using WordParts = QVector<QSharedPointer<DictionarySubModelStemsAffixesWordParts>>;

    virtual ~DictionarySubModelStemsAffixes() = default;
    virtual bool parse(const Json::Value& value);

    QString type() const { return m_type; }
    void setType(QString v) { m_type = std::move(v); }
    QString typeValue() const { return m_typeValue; }
    void setTypeValue(QString v) { m_typeValue = std::move(v); }
    QString typeExp() const { return m_typeExp; }
    void setTypeExp(QString v) { m_typeExp = std::move(v); }
    // Shared pointers keep the word parts alive for a caller that holds the returned list, even
    // after this record is destroyed or given a new list.
    WordParts wordParts() const { return m_wordParts; }
    void setWordParts(WordParts v) { m_wordParts = std::move(v); }

private:
    QString m_type;
    QString m_typeValue;
    QString m_typeExp;
    WordParts m_wordParts;
};
