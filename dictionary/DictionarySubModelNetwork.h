#pragma once

#include "dictionary/DictionarySubModelNetworkLists.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// The web explanations of one text: the word itself or a phrase related to it.
class DictionarySubModelNetwork {
public:
    using Lists = QVector<QSharedPointer<DictionarySubModelNetworkLists>>;

    virtual ~DictionarySubModelNetwork() = default;
    // A related phrase: its word and its explanations.
    virtual bool parse(const Json::Value& value);
    // The explanations from an array; true when there is at least one.
    bool parseList(const Json::Value& array);

    QString word() const { return m_word; }
    void setWord(QString v) { m_word = std::move(v); }
    Lists lists() const { return m_lists; }
    void setLists(Lists v) { m_lists = std::move(v); }

private:
    QString m_word;
    Lists m_lists;
};
