/*
 * Adds a zero-based position to the code point of ①, giving an empty string for positions outside
 * Unicode's range.
 */
#include "result/CircledNumber.h"

namespace {
constexpr uint kFirst = 0x2460;
constexpr uint kLast = 0x10FFFF;
} // namespace

QString CircledNumber::text(int position) {
    if (position < 0 || uint(position) > kLast - kFirst)
        return QString();
    const uint code = kFirst + uint(position);
    return QString::fromUcs4(&code, 1);
}
