#pragma once

#include "dictionary/DictionaryModelAbbreviation.h"
#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelCetPastPapers.h"
#include "dictionary/DictionaryModelDerivation.h"
#include "dictionary/DictionaryModelIndustry.h"
#include "dictionary/DictionaryModelNetwork.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelSameAnalysises.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelSlang.h"
#include "dictionary/DictionaryModelStemsAffixes.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "tests/support/SampleResults.h"

#include <QPair>
#include <QStringList>

// Records of the base-information page's section kinds, made in code.
namespace SectionModels {
using Pair = QPair<QString, QString>;
using WordMeaning = QPair<QString, QVector<QString>>;

// An empty model of a section kind under the string-table title of `nameKey`.
template <class Model> QSharedPointer<Model> make(const QString& nameKey) {
    return SampleResults::section(nameKey).dynamicCast<Model>();
}

QSharedPointer<DictionarySubModelSentence> sentence(const QString& english, const QString& chinese,
                                                    const QString& sound);
// Past-paper sentences (text, source) come only from the service's answer, so they are read
// from one, with the answer's count.
void fillPapers(DictionaryModelCetPastPapers& model, const QString& word, const QVector<Pair>& sentences,
                int count = 1);
// A phrase sense with its examples (English, Chinese).
QSharedPointer<DictionarySubModelPhraseExample> phraseSense(const QString& english, const QString& chinese,
                                                            const QVector<Pair>& examples);
QSharedPointer<DictionarySubModelPhrase> phrase(const QString& text,
                                                const DictionarySubModelPhrase::Examples& senses);
QSharedPointer<DictionarySubModelSlangLists> slangSense(const QString& explanation,
                                                        const QVector<Pair>& examples);
QSharedPointer<DictionarySubModelSlang> slang(const QString& tokens, const QString& type,
                                              const DictionarySubModelSlang::Lists& senses);
// A Chinese word alone, or a part of speech with its meanings and their words.
QSharedPointer<DictionarySubModelSynonym> synonymGroup(const QString& chinese, const QString& label,
                                                       const QVector<WordMeaning>& meanings);
QSharedPointer<DictionarySubModelAntonym> antonymGroup(const QString& chinese, const QString& label,
                                                       const QVector<WordMeaning>& meanings);
QSharedPointer<DictionarySubModelSameAnalysis> discrimination(const QString& words, const QString& general,
                                                              const QVector<QString>& explanations);
// A word part with its related words (English, Chinese, formation).
QSharedPointer<DictionarySubModelStemsAffixesWordParts> wordPart(const QString& text,
                                                                 const QVector<QVector<QString>>& words);
QSharedPointer<DictionarySubModelStemsAffixes>
stemGroup(const QString& type, const QString& value, const QString& explanation,
          const DictionarySubModelStemsAffixes::WordParts& parts);
QSharedPointer<DictionarySubModelIndustry> trade(const QString& name, const QVector<QString>& meanings);
// A web-meaning group: entries of (explanation, snippet, URL, page count).
QSharedPointer<DictionarySubModelNetwork> webGroup(const QString& word, const QVector<QStringList>& entries);
QSharedPointer<DictionarySubModelAbbreviation> abbreviation(const QString& english, const QString& chinese);
QSharedPointer<DictionarySubModelDerivation> derivation(const QString& name);
} // namespace SectionModels
