#include "tools/realdata/Pinyin.h"

#include <QStringList>

namespace {
const QString kVowels = QStringLiteral("aeiouüAEIOUÜ");
// Each vowel with the marks of tones 1 to 4.
const char16_t* const kMarked[] = {u"aāáǎà", u"eēéěè", u"iīíǐì", u"oōóǒò", u"uūúǔù", u"üǖǘǚǜ",
                                   u"AĀÁǍÀ", u"EĒÉĚÈ", u"IĪÍǏÌ", u"OŌÓǑÒ", u"UŪÚǓÙ", u"ÜǕǗǙǛ"};

QChar marked(QChar vowel, int tone) {
    for (const char16_t* row : kMarked) {
        if (QChar(row[0]) == vowel)
            return QChar(row[tone]);
    }
    return vowel;
}

// The vowel that carries the mark: a or e, else the o of "ou", else the last vowel. The
// search ignores case letter by letter, so a position found is one of `s` itself (a text
// lower-cased whole may grow: "İ" becomes two characters).
int markPosition(const QString& s) {
    for (const QChar v : {QChar('a'), QChar('e')}) {
        const int at = s.indexOf(v, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return at;
    }
    const int ou = s.indexOf(QLatin1String("ou"), 0, Qt::CaseInsensitive);
    if (ou >= 0)
        return ou;
    for (int i = s.size() - 1; i >= 0; --i) {
        if (kVowels.contains(s.at(i)))
            return i;
    }
    return -1;
}
} // namespace

QString Pinyin::withToneMarks(const QString& numbered) {
    QStringList out;
    for (const QString& part : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(syllable(part));
    return out.join(QLatin1Char(' '));
}

QString Pinyin::word(const QString& numbered) {
    static const QString kOpen = QStringLiteral("aoeAOE");
    QString out;
    for (const QString& part : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString marked = syllable(part);
        if (!out.isEmpty() && !marked.isEmpty() && !marked.at(0).isLetter())
            out += marked + QLatin1Char(' '); // punctuation inside a phrase keeps its blank
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')) && kOpen.contains(part.at(0)))
            out += QLatin1Char('\'') + marked;
        else
            out += marked;
    }
    return out.trimmed();
}

QString Pinyin::syllable(const QString& numbered) {
    QString s = numbered;
    s.replace(QStringLiteral("u:"), QStringLiteral("ü")).replace(QStringLiteral("U:"), QStringLiteral("Ü"));
    int tone = 0;
    if (!s.isEmpty() && s.back() >= QLatin1Char('1') && s.back() <= QLatin1Char('5')) {
        tone = s.back().digitValue();
        s.chop(1);
    }
    if (tone == 0)
        return numbered.contains(QLatin1Char(':')) ? s : numbered;
    const int at = markPosition(s);
    if (tone == 5 || at < 0)
        return s;
    s[at] = marked(s.at(at), tone);
    return s;
}
