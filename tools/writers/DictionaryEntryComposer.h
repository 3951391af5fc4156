#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes the raw entries of the example-sentence, English-English, phrase, word-root and
// synonym/antonym dictionaries from their fields, for DictionaryWriter::addEntry.
//
// Every entry starts with the headword's line and ends with a line feed. A field that
// its place in the entry cannot carry (a line break anywhere, a character that cuts the
// entry where it stands, a blank the reader trims away) refuses the whole entry: the
// result is then empty and `error`, when given, says why.
class DictionaryEntryComposer {
public:
    // Example sentences: "*" English, "|" Chinese, "@" the size of its sound.
    struct Sentence {
        QString english;
        QString chinese;
        QString size;
    };

    // English-English: "^" part of speech, "\" definition, "*" example.
    struct EnglishSense {
        QString definition;
        QStringList examples;
    };
    struct EnglishPart {
        QString label;
        QList<EnglishSense> senses;
    };

    // Phrases: "=" phrase, "\" Chinese meaning of a sense, "*" example and "|" its
    // translation.
    struct PhraseExample {
        QString english;
        QString chinese;
    };
    struct PhraseSense {
        QString chinese;
        QList<PhraseExample> examples;
    };
    struct Phrase {
        QString phrase;
        QList<PhraseSense> senses;
    };

    // Word roots: "$" group type, "#" stem or affix, "\" its explanation; "^" word part;
    // "@" related word, "\" its Chinese meaning, "*" how it is built.
    struct RelatedWord {
        QString english;
        QString chinese;
        QString building;
    };
    struct WordPart {
        QString part;
        QList<RelatedWord> words;
    };
    struct StemGroup {
        QString type;
        QString value;
        QString explanation;
        QList<WordPart> parts;
    };

    // Synonyms (">" section) and antonyms ("<" section): "^" part of speech, "\" meaning,
    // "&" its words separated by ";".
    struct WordMeaning {
        QString meaning;
        QStringList words;
    };
    struct WordGroup {
        QString attribute;
        QList<WordMeaning> meanings;
    };
    struct SynonymEntry {
        bool hasSynonyms = false;
        QList<WordGroup> synonyms;
        bool hasAntonyms = false;
        QList<WordGroup> antonyms;
        bool antonymsFirst = false;
    };

    static QString sentences(const QString& headword, const QList<Sentence>& sentences,
                             QString* error = nullptr);
    static QString englishEnglish(const QString& headword, const QList<EnglishPart>& parts,
                                  QString* error = nullptr);
    static QString phrases(const QString& headword, const QList<Phrase>& phrases, QString* error = nullptr);
    static QString stemsAffixes(const QString& headword, const QList<StemGroup>& groups,
                                QString* error = nullptr);
    static QString synonymsAntonyms(const QString& headword, const SynonymEntry& entry,
                                    QString* error = nullptr);
};
