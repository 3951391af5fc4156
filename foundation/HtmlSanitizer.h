#pragma once

#include <QString>

// For texts that carry markup by design (dictionary cells and notices): keeps the inline
// elements b, i, u, em, strong, sub, sup, br and span (with its class alone); drops every
// other element, attribute, comment and the content of script and style elements; stray
// "<", ">" and "&" become entities, and the kept elements are balanced within the text.
class HtmlSanitizer {
public:
    static QString allowListed(const QString& markup);
};
