#pragma once

#include "tools/realdata/WordNetSource.h"
#include "tools/writers/DictionaryWriter.h"

// The English–English dictionary (英英词典): every WordNet lemma with its senses by part
// of speech, each sense's definition and examples.
class EnglishEnglishBuilder {
public:
    static const QString kInfo;
    static void build(const WordNetSource& wordnet, DictionaryWriter& writer, SkipCounts& skips);
};
