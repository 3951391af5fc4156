#pragma once

#include "dictionary/DictionaryWordMeaning.h"

// One meaning of the word with its antonyms.
class DictionarySubModelAntonymMeaning : public DictionaryWordMeaning {};
