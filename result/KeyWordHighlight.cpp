/*
 * Marks words while copying markup through untouched. Both searches rely on markupEnd: wholeWords
 * tests the runs of word characters between separators, while occurrences walks up to each match
 * to learn whether it starts inside an entity or a tag.
 */
#include "result/KeyWordHighlight.h"

namespace {
constexpr int kLongestEntity = 10;
} // namespace

bool KeyWordHighlight::isEnglishWordChar(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-' || u == '_';
}

// The end of an entity or tag that starts at `at`, or `at` itself when none closes.
int KeyWordHighlight::markupEnd(const QString& text, int at) {
    if (text.at(at) == QLatin1Char('<')) {
        const int end = text.indexOf(QLatin1Char('>'), at + 1);
        return end < 0 ? at : end;
    }
    if (text.at(at) != QLatin1Char('&'))
        return at;
    // Only the next 10 characters are searched, so an "&" with no ";" that near counts as a plain
    // character. For "&amp;" at 0 the ";" is found at 3, giving end 4.
    const int end = text.midRef(at + 1, kLongestEntity).indexOf(QLatin1Char(';'));
    return end < 0 ? at : at + 1 + end;
}

QString KeyWordHighlight::wholeWords(const QString& escaped, const QSet<QString>& lowerKeys,
                                     const QString& open, const QString& close) {
    QString marked;
    marked.reserve(escaped.size() + 64);
    int start = 0;
    const auto closeRun = [&](int end) {
        const QString run = escaped.mid(start, end - start);
        if (!run.isEmpty() && lowerKeys.contains(run.toLower()))
            marked += open + run + close;
        else
            marked += run;
    };
    for (int i = 0; i < escaped.size(); ++i) {
        if (isEnglishWordChar(escaped.at(i)))
            continue;
        closeRun(i);
        const int end = markupEnd(escaped, i);
        marked += escaped.midRef(i, end - i + 1);
        i = end;
        start = end + 1;
    }
    // A word at the very end has no separator after it to close its run.
    closeRun(escaped.size());
    return marked;
}

// A match is looked for from each place outside an entity or a tag; one that starts inside
// is none.
QString KeyWordHighlight::occurrences(const QString& escaped, const QString& escapedWord,
                                      const QString& format) {
    if (escapedWord.isEmpty())
        return escaped;
    QString out;
    int copied = 0;
    int scan = 0;
    for (int at = escaped.indexOf(escapedWord); at >= 0; at = escaped.indexOf(escapedWord, at)) {
        // Steps over whole entities and tags, so scan passes a match that starts inside one.
        // Looking for "amp" in "a&amp;", the match is at 2 but scan goes 0, 1, 6, and the search
        // resumes from 6.
        while (scan < at)
            scan = markupEnd(escaped, scan) + 1;
        if (scan > at) {
            at = scan;
            continue;
        }
        out += escaped.midRef(copied, at - copied);
        out += format.arg(escapedWord);
        at += escapedWord.size();
        copied = scan = at;
    }
    return out + escaped.midRef(copied);
}
