/*
 * Holds a lookup's result as two flags and two payloads that are set independently: no setter
 * updates or checks another field.
 */
#pragma once

#include "dictionary/Dictionary.h"

#include <QObject>

// The answer of one offline dictionary or pronunciation package: one model, or several.
class OfflineDictionary : public QObject {
public:
    OfflineDictionary() = default;
    ~OfflineDictionary() override = default;

    bool isVector() const { return m_isVector; }
    // Neither fills nor clears a payload, so whoever sets the flag must also set the matching
    // model.
    void setIsVector(bool v) { m_isVector = v; }
    bool isDict() const { return m_isDict; }
    void setIsDict(bool v) { m_isDict = v; }
    QSharedPointer<Dictionary> dictionary() const { return m_dictionary; }
    void setDictionary(QSharedPointer<Dictionary> v) { m_dictionary = std::move(v); }
    DictionaryVector dictionaryVector() const { return m_dictionaryVector; }
    void setDictionaryVector(DictionaryVector v) { m_dictionaryVector = std::move(v); }

private:
    bool m_isVector = false;
    bool m_isDict = false;
    // Null until setDictionary() is called; the getter's copies share ownership of one Dictionary.
    QSharedPointer<Dictionary> m_dictionary;
    DictionaryVector m_dictionaryVector;
};
