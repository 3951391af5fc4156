#pragma once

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
