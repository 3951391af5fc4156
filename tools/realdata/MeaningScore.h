#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// How often the meanings shown first are the translations that learners' dictionaries give
// first, on a list of common words: lines "WORD<TAB>ACCEPTED ACCEPTED ...", "#" for comments.
class MeaningScore {
public:
    // False with errorString() when the list cannot be read or holds no word.
    bool read(const QString& path);
    QString errorString() const { return m_error; }
    // `meaningsOf` gives a word's meanings in the order they are shown.
    void score(const std::function<QStringList(const QString&)>& meaningsOf);

    int words() const { return int(m_words.size()); }
    double firstShare() const { return share(m_first); }
    double topThreeShare() const { return share(m_topThree); }
    // Words none of whose first three meanings is accepted, with what they show.
    QStringList misses() const { return m_misses; }
    QString report() const;

private:
    double share(int count) const { return m_words.isEmpty() ? 0 : double(count) / double(m_words.size()); }

    QList<QPair<QString, QStringList>> m_words;
    int m_first = 0;
    int m_topThree = 0;
    QStringList m_misses;
    QString m_error;
};
