#pragma once

#include <QSet>
#include <QString>

// Marks words in text made ready for a page (escaped, or markup that passed the allow-list).
// Entities and tags are copied whole, so "amp" in "&amp;" or "i" in "<i>" is never marked.
class KeyWordHighlight {
public:
    // Every run of English word characters that equals one of the lower-cased keys, in any
    // letter case, between open and close.
    static QString wholeWords(const QString& escaped, const QSet<QString>& lowerKeys, const QString& open,
                              const QString& close);
    // Every occurrence of the word, in the same form as the text, as it stands, put into
    // format's %1; none starts inside an entity or a tag.
    static QString occurrences(const QString& escaped, const QString& escapedWord, const QString& format);
    // Letters, '-' and '_': what an English word of the dictionaries is made of.
    static bool isEnglishWordChar(QChar c);

private:
    static int markupEnd(const QString& text, int at);
};
