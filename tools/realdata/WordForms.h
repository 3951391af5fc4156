#pragma once

#include "tools/realdata/EnglishUsage.h"
#include "tools/realdata/WordNetSource.h"

#include <QList>
#include <QString>
#include <QStringList>

// The inflected forms of an English lemma: WordNet's irregular forms, regular inflection where
// it has none. WordNet's list is made for reading inflected words back to their lemma, so it
// holds rare and archaic forms too ("brethren", "camerae", "busses", even "crying" as a plural
// of "cry"): a plural is the form that English text uses most, with those used nearly as much,
// and a form made by rule is shown only where the word lists know it ("twoer" is none).
// Only lower-case single words are inflected.
class WordForms {
public:
    // The seven lists of a word-form line, in its order.
    enum Form { Ing, Plural, Past, Done, Third, Er, Est, FormCount };
    static const char* const kFormNames[FormCount];

    // `partsOfSpeech` as WordNetSource gives them (0 noun, 1 verb, 2 adjective).
    static QList<QStringList> forms(const WordNetSource& wordnet, const EnglishUsage& usage,
                                    const QString& lemma, const QList<int>& partsOfSpeech, bool regular);
    // The irregular plurals of WordNet's list that the word lists know, shown or not: each one,
    // looked up, leads to the lemma ("brethren", "busses"). "crying" is no plural of "cry".
    static QStringList listedPlurals(const WordNetSource& wordnet, const EnglishUsage& usage,
                                     const QString& lemma);
    // The part of speech a form belongs to (0 noun, 1 verb, 2 adjective).
    static int partOfSpeech(Form form);
    // The regular plural: "brothers", "boxes", "cities".
    static QString plural(const QString& word);

private:
    // Whether WordNet's form is the lemma's -ing form ("crying" of the noun "cry"), not a plural.
    static bool ingForm(const QString& lemma, const QString& form);
    static QStringList plurals(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& lemma,
                               bool regular);
    static void verbForms(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& lemma,
                          bool regular, QList<QStringList>& out);
    static void participlesApart(const QString& lemma, QStringList& pasts, QStringList& participles);
    static QString ing(const QString& word);
    static QString past(const QString& word);
    static QString comparative(const QString& word, const QString& ending);
};
