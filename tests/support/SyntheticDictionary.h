#pragma once

#include <QString>
#include <QStringList>

// Large generated dictionaries for the writer's round trip and the lookup benchmark:
// English–Chinese or Chinese–English headwords with base-information entries of
// realistic length. The same seed gives the same words, and an entry depends on its
// headword alone, so a reader's answer can be checked without keeping the entries.
class SyntheticDictionary {
public:
    enum Kind { EnglishChinese, ChineseEnglish };

    // `count` distinct headwords. English ones include capitalised spellings, some
    // beside their lower-case twin, and a few with a hyphen, a space or digits.
    static QStringList headwords(Kind kind, int count, quint32 seed);
    static QString entryFor(Kind kind, const QString& headword);
    // Writes the headwords with their entries into `folder`; false on a writer error.
    static bool write(Kind kind, const QStringList& headwords, const QString& folder, int blockWords = 128);
};
