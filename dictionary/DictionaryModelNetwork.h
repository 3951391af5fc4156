#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelNetwork.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_NETWORK;

// Web meanings: the explanations found on the web for the word and for related phrases.
class DictionaryModelNetwork : public Dictionary {
public:
    using Meanings = QVector<QSharedPointer<DictionarySubModelNetwork>>;

    ~DictionaryModelNetwork() override = default;
    // Reads the word's own group under the model's word, so the word is set first.
    // False when there is nothing to show.
    bool parse(const Json::Value& root) override;

    Meanings meanings() const { return m_meanings; }
    void setMeanings(Meanings v) { m_meanings = std::move(v); }

private:
    Meanings m_meanings;
};
