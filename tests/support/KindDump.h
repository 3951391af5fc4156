#pragma once

#include "dictionary/DictionaryModelAbbreviation.h"
#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelAuthsentence.h"
#include "dictionary/DictionaryModelCetPastPapers.h"
#include "dictionary/DictionaryModelDerivation.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelEncyclopedia.h"
#include "dictionary/DictionaryModelIndustry.h"
#include "dictionary/DictionaryModelNetwork.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelSameAnalysises.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelSlang.h"
#include "dictionary/DictionaryModelStemsAffixes.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "dictionary/DictionaryModelSynthesize.h"

#include <QString>

// Every field a model of the further kinds holds, spelled out on one line: records as
// {a|b}, record lists as [..], text lists as (a,b).
class KindDump {
public:
    // A model found by its name, as "name:fields"; only the name for a kind not listed
    // here (the base information among them).
    static QString dump(const Dictionary& model);

    static QString sentences(const DictionaryModelSentences& m);
    static QString cetPastPapers(const DictionaryModelCetPastPapers& m);
    // The base word and the model's own word first: "base=.. own=.. [groups]".
    static QString stemsAffixes(const DictionaryModelStemsAffixes& m);
    static QString synonyms(const DictionaryModelSynonyms& m);
    static QString antonyms(const DictionaryModelAntonyms& m);
    static QString phrases(const DictionaryModelPhrases& m);
    static QString sameAnalysises(const DictionaryModelSameAnalysises& m);
    static QString industry(const DictionaryModelIndustry& m);
    static QString abbreviation(const DictionaryModelAbbreviation& m);
    static QString derivation(const DictionaryModelDerivation& m);
    static QString slang(const DictionaryModelSlang& m);
    static QString network(const DictionaryModelNetwork& m);
    static QString englishEnglish(const DictionaryModelEE& m);
    static QString authsentence(const DictionaryModelAuthsentence& m);
    static QString synthesize(const DictionaryModelSynthesize& m);
    static QString encyclopedia(const DictionaryModelEncyclopedia& m);
};
