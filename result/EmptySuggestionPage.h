#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class DictionaryModelBaseInfo;

// The page for a word no dictionary knows: an apology, up to five suggested spellings with
// their short offline meanings, and the web-search line. The dictionary result page and
// the floating window show the same page.
class EmptySuggestionPage {
public:
    static constexpr int kMaxShownSuggestions = 5;
    static constexpr int kMaxLookedUpSuggestions = 1000;

    // The suggested spellings of the answer, each followed by its short offline meaning
    // (the first kMaxLookedUpSuggestions of them).
    static QStringList getSuggestWord(const QSharedPointer<DictionaryModelBaseInfo>& base);
    // "  label  meanings;" for the last part of speech of the word's offline record, or empty.
    static QString getBaseInfoFromOfflineDictionary(const QString& word);
    // The page's HTML; false, leaving html as it was, when the template does not load.
    static bool render(const QStringList& entries, QString& html);
};
