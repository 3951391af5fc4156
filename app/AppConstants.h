#pragma once

#include <QString>

// Texts shared by several parts of the interface.

// Between a suggestion's word and its meaning, and what it becomes in the drop-down.
extern const QString ASSOCIATION_WORD_SEPARATOR;
extern const QString ASSOCIATION_WORD_GAP;
// The URL table key of the word-association service.
extern const QString URL_KEY_ASSOCIATION_WORD;
// The message box's grey "cancel" button, and its look in the export note.
extern const QString BTNNODEFAULT_STYLE;
extern const QString BTNNOEXPORTSTYLE;
// A word book's name: digits, ASCII letters, CJK ideographs (U+4E00 to U+9FFF) and "_".
extern const QString WORDBOOK_NAME_PATTERN;
