#pragma once

#include <QString>

// How values reach the result pages. Texts from services, dictionaries and the user go
// through one of these before they enter a template; the template engine itself puts
// values in as they are.
class HtmlEscape {
public:
    // Text shown in an element or placed in a quoted attribute: & < > " ' become entities.
    static QString text(const QString& value);
    // A JavaScript string literal's content inside a quoted HTML attribute, such as the
    // argument of onclick="f('...')": JavaScript escapes first, then the HTML entities.
    static QString jsStringInAttribute(const QString& value);
    // An http or https URL for an href or src attribute; empty for any other scheme.
    static QString href(const QString& url);
};
