#pragma once

#include "tools/realdata/WordNetSource.h"

#include <QList>
#include <QString>
#include <QStringList>

// The inflected forms of an English lemma: WordNet's irregular forms first, regular
// inflection where it has none. Only lower-case single words are inflected.
class WordForms {
public:
    // The seven lists of a word-form line, in its order.
    enum Form { Ing, Plural, Past, Done, Third, Er, Est, FormCount };
    static const char* const kFormNames[FormCount];

    // `partsOfSpeech` as WordNetSource gives them (0 noun, 1 verb, 2 adjective).
    static QList<QStringList> forms(const WordNetSource& wordnet, const QString& lemma,
                                    const QList<int>& partsOfSpeech, bool regular);
    // The part of speech a form belongs to (0 noun, 1 verb, 2 adjective).
    static int partOfSpeech(Form form);
    // The regular plural: "brothers", "boxes", "cities".
    static QString plural(const QString& word);

private:
    static QString ing(const QString& word);
    static QString past(const QString& word);
    static QString comparative(const QString& word, const QString& ending);
};
