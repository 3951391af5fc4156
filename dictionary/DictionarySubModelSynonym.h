#pragma once

#include "dictionary/DictionarySubModelSynonymMeaning.h"
#include "dictionary/DictionaryWordGroup.h"

// One part of speech with the word's synonyms, by meaning.
class DictionarySubModelSynonym : public DictionaryWordGroup<DictionarySubModelSynonymMeaning> {};
