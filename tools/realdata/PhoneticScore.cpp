/*
 * Loads common words with their accepted British and American transcriptions, then counts for each
 * line how often a lookup gives one of them. read() and score() both bring text to composed form
 * before it is compared, and a Line value serves as the index into the arrays of both.
 */
#include "tools/realdata/PhoneticScore.h"

#include "tools/realdata/WordListFile.h"

namespace {
QString composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}
} // namespace

bool PhoneticScore::read(const QString& path) {
    QList<QStringList> lines;
    if (!WordListFile::read(path, 3, lines, m_error))
        return false;
    for (const QStringList& fields : qAsConst(lines)) {
        Word word{fields.at(0), {}};
        // British is 0 and American 1, so the same number picks the array slot and, one further
        // on, the field after the word.
        for (int l = British; l <= American; ++l)
            word.accepted[l] = composed(fields.at(1 + l)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A word needs forms for both lines, because both shares are divided by the one count of
        // words.
        if (!word.accepted[British].isEmpty() && !word.accepted[American].isEmpty())
            m_words.append(word);
    }
    if (m_words.isEmpty())
        m_error = QStringLiteral("the word list %1 holds no word").arg(path);
    return !m_words.isEmpty();
}

void PhoneticScore::score(const std::function<QString(const QString&, Line)>& transcription) {
    for (int l = British; l <= American; ++l) {
        m_matches[l] = 0;
        m_misses[l].clear();
        for (const Word& word : m_words) {
            const QString shown = composed(transcription(word.word, Line(l)));
            // No accepted form is empty, so a word without a transcription counts as a miss and is
            // listed as "//".
            if (word.accepted[l].contains(shown))
                ++m_matches[l];
            else
                m_misses[l].append(word.word + QStringLiteral(" /") + shown + QLatin1Char('/'));
        }
    }
}

double PhoneticScore::share(Line line) const {
    return m_words.isEmpty() ? 0 : double(m_matches[line]) / double(m_words.size());
}

QString PhoneticScore::report() const {
    return QStringLiteral("Common words (%1): the British line is written as learners' dictionaries write it "
                          "for %2%, the American line for %3%")
        .arg(words())
        .arg(share(British) * 100, 0, 'f', 1)
        .arg(share(American) * 100, 0, 'f', 1);
}
