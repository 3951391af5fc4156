#pragma once

#include "dictionary/DictionarySubModelStemsAffixesContent.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// A word part built on a stem or affix, with the words built on it.
class DictionarySubModelStemsAffixesWordParts {
public:
    using Contents = QVector<QSharedPointer<DictionarySubModelStemsAffixesContent>>;

    virtual ~DictionarySubModelStemsAffixesWordParts() = default;
    virtual bool parse(const Json::Value& value);

    QString wordPart() const { return m_wordPart; }
    void setWordPart(QString v) { m_wordPart = std::move(v); }
    Contents stemsAffixesContent() const { return m_stemsAffixesContent; }
    void setStemsAffixesContent(Contents v) { m_stemsAffixesContent = std::move(v); }

private:
    QString m_wordPart;
    Contents m_stemsAffixesContent;
};
