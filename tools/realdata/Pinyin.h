#pragma once

#include <QString>

// Numbered pinyin ("ni3 hao3", "lu:4", "ma5") as pinyin with tone marks ("nǐ hǎo", "lǜ",
// "ma"). "u:" becomes "ü"; a syllable without a tone number, or without a vowel to
// carry the mark, is kept as it stands (less its number).
class Pinyin {
public:
    static QString withToneMarks(const QString& numbered);

private:
    static QString syllable(const QString& numbered);
};
