#pragma once

#include <QString>

// The numbers the result pages put before meanings, senses and entries.
class CircledNumber {
public:
    // ① for 0 up to ㊿ for 49; empty past the circled characters.
    static QString circled(int position);
    // ① to ㊿, then the number in brackets: "(51)".
    static QString text(int position);
};
