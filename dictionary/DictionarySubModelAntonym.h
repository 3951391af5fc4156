#pragma once

#include "dictionary/DictionarySubModelAntonymMeaning.h"
#include "dictionary/DictionaryWordGroup.h"

// One part of speech with the word's antonyms, by meaning.
class DictionarySubModelAntonym : public DictionaryWordGroup<DictionarySubModelAntonymMeaning> {};
