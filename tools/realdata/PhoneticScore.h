#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How often the British and the American line write a common word as learners' dictionaries do:
// lines "WORD<TAB>BRITISH<TAB>AMERICAN", each transcription one or more accepted forms parted by
// blanks (where dictionaries differ, /ˈæpl/ and /ˈæpəl/), "#" for comments. A line matches when
// it is one of its accepted forms exactly, both read in Unicode's composed form (NFC).
class PhoneticScore {
public:
    enum Line { British, American };

    // False with errorString() when the list cannot be read or holds no word.
    bool read(const QString& path);
    QString errorString() const { return m_error; }
    // `transcription` gives a word's transcription in a line, empty where there is none.
    void score(const std::function<QString(const QString&, Line)>& transcription);

    int words() const { return int(m_words.size()); }
    double share(Line line) const;
    // Words whose line is written otherwise, with what it shows.
    QStringList misses(Line line) const { return m_misses[line]; }
    QString report() const;

private:
    struct Word {
        QString word;
        QStringList accepted[2];
    };
    QList<Word> m_words;
    int m_matches[2] = {0, 0};
    QStringList m_misses[2];
    QString m_error;
};
