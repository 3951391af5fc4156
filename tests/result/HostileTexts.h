#pragma once

#include <iterator>

// Texts that break a result page when they go in unescaped: quotes that end a script
// string, markup, the template engine's own marks and format slots, a script line break.
inline constexpr const char* kHostileTexts[] = {"o'clock",
                                                "a\\'b",
                                                "</script>",
                                                "<img src=x onerror=qtbridge.queryWord('pwned')>",
                                                "<!--block:tabcontent-->",
                                                "<!--part:tabcontent-->",
                                                "<!--ErrWord-->",
                                                "%1",
                                                "\"quoted\" & <b>bold</b>",
                                                "line\u2028sep"};

// What each of them reads where a page takes a service text as markup: inline formatting
// stays, every other element, comment and script goes.
inline constexpr const char* kHostileTextsAsMarkup[] = {
    "o'clock", "a\\'b", "", "", "", "", "", "%1", "\"quoted\" & bold", "line\u2028sep"};
static_assert(std::size(kHostileTexts) == std::size(kHostileTextsAsMarkup));
