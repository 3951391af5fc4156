#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A list of common words with what learners' dictionaries give for them, one word a line:
// "WORD<TAB>FIELD<TAB>..." with a set number of fields, "#" for comments. Lines of another
// shape or without a word are passed over.
class WordListFile {
public:
    // The lines' fields, the word first and trimmed; false with `error` set when the file
    // cannot be read or holds no word.
    static bool read(const QString& path, int fields, QList<QStringList>& lines, QString& error);
};
