#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelCollins.h"

#include <QSharedPointer>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_COLLINS;

// One word's Collins entry: a list of items, from an online answer or the offline database.
class DictionaryModelCollins : public Dictionary {
public:
    using Items = QVector<QSharedPointer<DictionarySubModelCollins>>;

    ~DictionaryModelCollins() override = default;
    // An array of items; anything else gives none. Always true.
    bool parse(const Json::Value& value) override;

    Items Collins() const { return m_collins; }
    void setCollins(Items v) { m_collins = std::move(v); }

private:
    Items m_collins;
};
