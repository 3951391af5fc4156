#pragma once

#include <QString>

// Numbered pinyin ("ni3 hao3", "lu:4", "ma5") as pinyin with tone marks ("nǐ hǎo", "lǜ",
// "ma"). "u:" becomes "ü"; a syllable without a tone number, or without a vowel to
// carry the mark, is kept as it stands (less its number).
class Pinyin {
public:
    static QString withToneMarks(const QString& numbered);
    // A word's numbered syllables as one word with tone marks ("ping2 guo3" as "píngguǒ",
    // "Xi1 an1" as "Xī'ān"): an apostrophe before a syllable that starts with a, o or e.
    static QString word(const QString& numbered);

private:
    static QString syllable(const QString& numbered);
};
