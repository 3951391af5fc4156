#pragma once

#include "dictionary/Dictionary.h"

#include <QString>

class DictionaryModelBaseInfo;
class DictionaryModelCollins;
class DictionaryModelEE;
class DictionarySubModelSymbol;

// Lookup results made in code, for page tests, benchmarks and screenshots.
class SampleResults {
public:
    // A dictionary word with everything the base-information page shows (phonetics and
    // sound URLs, three parts of speech, exam tags, stars, word forms, words offered in
    // its place) and one model of every further kind the page has a section for, each with
    // two records or more on every level and, on nested levels, a record without records
    // below it before one with two.
    static DictionaryVector richWord(const QString& word, const QString& voiceBaseUrl = QString());

    // A base-information model of the given translate type, named as the service names it.
    static QSharedPointer<DictionaryModelBaseInfo> baseInfo(const QString& word, int translateType = 1);
    // A model of a further kind, empty, under the string-table title of `nameKey`.
    static QSharedPointer<Dictionary> section(const QString& nameKey);
    // A model of no kind the pages know, under the given title.
    static QSharedPointer<Dictionary> foreign(const QString& title);

    // A Collins entry of two items (two senses of two and one examples, one sense of one
    // example; one phrasal verb) and an English-English entry of two parts of speech (two
    // definitions, the second without examples; one definition of one example).
    static QSharedPointer<DictionaryModelCollins> collins(const QString& word);
    static QSharedPointer<DictionaryModelEE> englishEnglish(const QString& word);

    // A result with one model per letter, in that order, for the result page's tabs:
    // B base information, O an Oxford entry of the offline database, o an Oxford model
    // without one, C Collins, E English-English (both with content), S the synthesized
    // dictionary, s bilingual sentences, X a kind no page knows.
    static DictionaryVector tabs(const QString& kinds, const QString& word = QStringLiteral("abandon"));
    // The titles of the tab kinds among those letters, in that order.
    static QStringList titles(const QString& kinds);
};
