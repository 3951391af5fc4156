#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryCetPastPapersSentence.h"

#include <QString>
#include <QVector>
#include <json/json.h>

// Sentences in which the word occurred in past papers of the College English Test, band 4
// or band 6, with how often it occurred.
class DictionaryModelCetPastPapers : public Dictionary {
public:
    ~DictionaryModelCetPastPapers() override = default;
    // Adds to what an earlier parse read: a model is parsed once.
    bool parse(const Json::Value& root) override;

    // Set before parse: band 4 or band 6, which picks the display name.
    void setCetFour(bool cetFour) { m_cetFour = cetFour; }
    QVector<DictionaryCetPastPapersSentence> getSentences() const { return m_sentences; }
    // No page reads these fields; the getters serve tests and diagnostics.
    int count() const { return m_count; }
    QString ownWord() const { return m_word; }

private:
    void parseSentences(const Json::Value& list);

    int m_count = 0;
    bool m_cetFour = false;
    QString m_word;
    QVector<DictionaryCetPastPapersSentence> m_sentences;
};
