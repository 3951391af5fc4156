/*
 * Loads common words with their accepted meanings, then measures how often a lookup shows an
 * accepted one first or among its first three. read() fills the words that score() walks, and the
 * counts score() leaves are what the shares and report() are worked out from.
 */
#include "tools/realdata/MeaningScore.h"

#include "tools/realdata/WordListFile.h"

#include <algorithm>

bool MeaningScore::read(const QString& path) {
    QList<QStringList> lines;
    if (!WordListFile::read(path, 2, lines, m_error))
        return false;
    for (const QStringList& fields : qAsConst(lines)) {
        const QStringList accepted = fields.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A word without accepted meanings is left out, so it does not lower the shares.
        if (!accepted.isEmpty())
            m_words.append({fields.at(0), accepted});
    }
    if (m_words.isEmpty())
        m_error = QStringLiteral("the word list %1 holds no word").arg(path);
    return !m_words.isEmpty();
}

void MeaningScore::score(const std::function<QStringList(const QString&)>& meaningsOf) {
    // Counts start afresh here, whereas read() adds to the words it already holds.
    m_first = m_topThree = 0;
    m_misses.clear();
    for (const auto& entry : m_words) {
        const QString& word = entry.first;
        const QStringList& accepted = entry.second;
        const QStringList shown = meaningsOf(word).mid(0, 3);
        // The match is exact, and as the accepted meanings were split at blanks, a meaning of
        // several words cannot match.
        const auto isAccepted = [&accepted](const QString& meaning) { return accepted.contains(meaning); };
        m_first += !shown.isEmpty() && isAccepted(shown.first()) ? 1 : 0;
        if (std::any_of(shown.begin(), shown.end(), isAccepted))
            ++m_topThree;
        else
            m_misses.append(word + QStringLiteral(" (") + shown.join(QStringLiteral("; ")) +
                            QLatin1Char(')'));
    }
}

QString MeaningScore::report() const {
    return QStringLiteral(
               "Common words (%1): the first meaning is a standard translation for %2%, one of the "
               "first three for %3%")
        .arg(words())
        .arg(firstShare() * 100, 0, 'f', 1)
        .arg(topThreeShare() * 100, 0, 'f', 1);
}
