/*
 * Gathers two separate tables, the spellings found in word lists and the number of times words
 * occur in running text. Both are keyed by words of a to z alone, and both grow with each call, so
 * lists and texts can be fed in any order.
 */
#include "tools/realdata/EnglishUsage.h"

#include <QFile>
#include <algorithm>

namespace {
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
constexpr int kMaxWordLength = 40;

bool isLowerLetter(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isPlainWord(const QString& line) {
    return !line.isEmpty() && line.size() <= kMaxWordLength &&
           std::all_of(line.begin(), line.end(), isLowerLetter);
}
} // namespace

bool EnglishUsage::readWordList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListBytes) {
        m_error =
            QStringLiteral("cannot read %1 (missing, or larger than %2 bytes)").arg(path).arg(kMaxListBytes);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString word = line.trimmed();
        if (isPlainWord(word))
            m_words.insert(word);
    }
    return true;
}

void EnglishUsage::countText(const QString& text) {
    int from = -1;
    // Goes one step past the end, where a null character closes a word that ends the text.
    for (int i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i).toLower() : QChar();
        if (isLowerLetter(c)) {
            from = from < 0 ? i : from;
            continue;
        }
        // "It's" counts as "it" and "s"; a run of over 40 letters is dropped whole, not cut.
        if (from >= 0 && i - from <= kMaxWordLength)
            ++m_uses[text.mid(from, i - from).toLower()];
        from = -1;
    }
}
