#pragma once

#include <QString>

// The numbers the result pages put before meanings, entries and groups.
class CircledNumber {
public:
    // ① for 0, ② for 1 ... and on past ⑳ through the characters that follow it (⑴ for 20).
    static QString text(int position);
};
