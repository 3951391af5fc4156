#pragma once

#include "dictionary/DictionaryWordMeaning.h"

// One meaning of the word with its synonyms.
class DictionarySubModelSynonymMeaning : public DictionaryWordMeaning {};
