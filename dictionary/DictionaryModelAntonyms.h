#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelAntonym.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_ANTONYM;

// Antonyms of the word, by part of speech and meaning.
class DictionaryModelAntonyms : public Dictionary {
public:
    using AntonymGroups = QVector<QSharedPointer<DictionarySubModelAntonym>>;

    ~DictionaryModelAntonyms() override = default;
    bool parse(const Json::Value& root) override;

    // Spelled with a capital, as the pages call it.
    AntonymGroups Antonyms() const { return m_antonyms; }
    void setAntonyms(AntonymGroups v) { m_antonyms = std::move(v); }

private:
    AntonymGroups m_antonyms;
};
