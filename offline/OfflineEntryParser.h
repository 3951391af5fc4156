#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelStemsAffixes.h"

#include <QSharedPointer>
#include <QString>

// Reads the raw entries of the offline dictionaries (base information, example
// sentences, English-English, phrases, word roots, synonyms and antonyms) into the
// models the online answer gives.
//
// Every reader takes the entry's text and the word looked up, always returns a model (or
// for synonyms and antonyms a list of them) and never reads past the text: a line or
// marker that is missing leaves its field empty. Each list is built once, so the time
// grows with the length of the entry and nothing else.
class OfflineEntryParser {
public:
    // The display name of a compressed part-of-speech code; an unknown code as it is.
    static QString attributeName(const QString& code);

    static QSharedPointer<DictionaryModelBaseInfo> baseInformation(const QString& raw, const QString& word);
    static QSharedPointer<DictionaryModelSentences> sentences(const QString& raw, const QString& word);
    static QSharedPointer<DictionaryModelEE> englishEnglish(const QString& raw, const QString& word);
    static QSharedPointer<DictionaryModelPhrases> phrases(const QString& raw, const QString& word);
    static QSharedPointer<DictionaryModelStemsAffixes> stemsAffixes(const QString& raw, const QString& word);
    // The synonyms model when the entry has a synonym section, then the antonyms model
    // when it has an antonym section; empty when it has neither.
    static DictionaryVector synonymsAntonyms(const QString& raw, const QString& word);
};
