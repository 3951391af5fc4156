#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelOxfordPart.h"

#include <QSharedPointer>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_OXFORD;

// One word's Oxford entry: parts, each with a head and a body of typed blocks. It comes
// from the offline database; the online form carries the same entry encrypted in "dict".
class DictionaryModelOxford : public Dictionary {
public:
    using Parts = QVector<QSharedPointer<DictionarySubModelOxfordPart>>;

    ~DictionaryModelOxford() override = default;
    // An online answer's Oxford member: false for an empty "dict" or one that does not decrypt.
    bool parse(const Json::Value& root) override;
    // The decrypted entry of the database: an array of parts.
    virtual bool parseDBData(const Json::Value& root);

    Parts parts() const { return m_parts; }
    void setParts(Parts v) { m_parts = std::move(v); }
    bool isOxfordExistent() const { return m_isOxfordExistent; }
    void setIsOxfordExistent(bool v) { m_isOxfordExistent = v; }
    int meaningCount() const { return m_meaningCount; }
    void setMeaningCount(int v) { m_meaningCount = v; }
    int scenarioCount() const { return m_scenarioCount; }
    void setScenarioCount(int v) { m_scenarioCount = v; }
    int sentenceCount() const { return m_sentenceCount; }
    void setSentenceCount(int v) { m_sentenceCount = v; }
    int usageCount() const { return m_usageCount; }
    void setUsageCount(int v) { m_usageCount = v; }

private:
    bool parseEncryptedEntry(const QString& dict);
    void parseStatistics(const Json::Value& statistics);

    Parts m_parts;
    bool m_isOxfordExistent = false;
    int m_meaningCount = 0;
    int m_scenarioCount = 0;
    int m_sentenceCount = 0;
    int m_usageCount = 0;
};
