#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelStemsAffixes.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_STEMS_AFFIXES;

// The word explained by its stems and affixes, the word parts built on them and the
// words related through them.
class DictionaryModelStemsAffixes : public Dictionary {
public:
    using StemsAffixes = QVector<QSharedPointer<DictionarySubModelStemsAffixes>>;

    ~DictionaryModelStemsAffixes() override = default;
    bool parse(const Json::Value& root) override;

    // Hides Dictionary::setWord: this kind keeps the word in a field of its own, and the
    // base word stays empty.
    void setWord(QString v) { m_word = std::move(v); }
    StemsAffixes stemsAffixes() const { return m_stemsAffixes; }
    void setStemsAffixes(StemsAffixes v) { m_stemsAffixes = std::move(v); }
    // No page reads this word; the getter serves tests and diagnostics.
    QString ownWord() const { return m_word; }

private:
    QString m_word;
    StemsAffixes m_stemsAffixes;
};
