#pragma once

#include <QString>

// A sentence of a past exam paper and the paper it comes from; a plain value read
// directly by its fields.
class DictionaryCetPastPapersSentence {
public:
    QString come;
    QString sentence;
};
