#pragma once

#include <QString>

// eSpeak NG's IPA in the notation of learners' dictionaries: the British line as the Daniel Jones
// and Gimson tradition writes RP (/ˈwɔːtə/, /ˈhæpi/, /fɑːst/), the American line with its r
// written and its flap as the t or d it stands for (/ˈwɔːtər/, /ˈsɪti/). Every symbol that is
// written otherwise, or kept as eSpeak writes it, is a row of one table (kRows) with its reason.
// The text is eSpeak's own, its stress marks right before the stressed vowel; IpaStress moves
// them to the start of the syllable afterwards.
class IpaNotation {
public:
    enum Line { British = 1, American = 2 };
    // Where a row applies, besides its line.
    enum Where {
        Anywhere,
        Stressed,        // right after a stress mark
        WeakEnd,         // unstressed, after a consonant, at the end of the word or before a vowel
        UnstressedFirst, // unstressed, before a vowel
        BeforeR,         // before ɹ
        NotBeforeR,      // not before ɹ
        Short,           // neither long, nor the start of a diphthong, nor nasal
        SpeltWithDOnly,  // the word is spelt with a d and no t
        OneSyllable,     // in a single word of one syllable
        AfterPrimary,    // after a primary stress mark in the same word
    };
    struct Row {
        int lines;
        const char* espeak;
        const char* written;
        Where where;
        const char* reason;
    };

    // The line whose notation an eSpeak NG voice's IPA is written in.
    static Line lineOf(const QString& voice);
    // `espeak`, eSpeak NG's IPA of `word`, as the line writes it.
    static QString written(const QString& espeak, Line line, const QString& word);

private:
    // Whether `row`, whose eSpeak symbols are `symbols`, applies at `at`.
    static bool applies(const Row& row, const QString& symbols, const QString& espeak, int at,
                        const QString& word);
};
