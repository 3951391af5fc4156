#pragma once

#include "tools/writers/DictionaryEntryComposer.h"

#include <QList>
#include <QString>

// The field lines of one entry of a sentence, English-English, phrase, word-root or
// synonym/antonym dictionary source, gathered until the entry is written. Each keyword
// starts a record or fills the one started last:
//
//   @grammar sentences   en <English>    cn <Chinese>    size <sound size>
//   @grammar english     part <label>    def <definition>    ex <example>
//   @grammar phrases     phrase <phrase>    sense <Chinese meaning>    en <example>
//                        cn <translation>
//   @grammar stems       group <type>    value <stem or affix>    exp <explanation>
//                        part <word part>    word <related word>    cn <its meaning>
//                        build <how it is built>
//   @grammar synonyms    synonyms | antonyms (start a section, in the order given)
//                        group <part of speech>    meaning <meaning>    words <a; b>
class GrammarFields {
public:
    enum Grammar { Base, Sentences, EnglishEnglish, Phrases, Stems, SynonymsAntonyms };
    // The grammar of a directive's name; false for a name that is none.
    static bool grammarNamed(const QString& name, Grammar& grammar);

    explicit GrammarFields(Grammar grammar = Base) : m_grammar(grammar) {}
    Grammar grammar() const { return m_grammar; }

    // False with `error` set for an unknown keyword or one whose record is missing.
    bool read(const QString& keyword, const QString& value, QString& error);
    bool isEmpty() const { return m_empty; }
    // The entry's text; empty with `error` set when a field cannot be written.
    QString compose(const QString& headword, QString& error) const;

private:
    bool readSentence(const QString& keyword, const QString& value, QString& error);
    bool readEnglish(const QString& keyword, const QString& value, QString& error);
    bool readPhrase(const QString& keyword, const QString& value, QString& error);
    bool readStem(const QString& keyword, const QString& value, QString& error);
    bool readSynonym(const QString& keyword, const QString& value, QString& error);

    Grammar m_grammar;
    bool m_empty = true;
    QList<DictionaryEntryComposer::Sentence> m_sentences;
    QList<DictionaryEntryComposer::EnglishPart> m_englishParts;
    QList<DictionaryEntryComposer::Phrase> m_phrases;
    QList<DictionaryEntryComposer::StemGroup> m_stemGroups;
    DictionaryEntryComposer::SynonymEntry m_synonyms;
    enum Section { NoSection, SynonymSection, AntonymSection } m_section = NoSection;
};
