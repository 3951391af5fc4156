#pragma once

#include <QString>

// Texts shared by several parts of the interface.

// Between a suggestion's word and its meaning, and what it becomes in the drop-down.
extern const QString ASSOCIATION_WORD_SEPARATOR;
extern const QString ASSOCIATION_WORD_GAP;
// The URL table key of the word-association service.
extern const QString URL_KEY_ASSOCIATION_WORD;
