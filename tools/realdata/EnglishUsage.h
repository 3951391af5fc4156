#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// English as it is written: the words of spelling word lists, which hold the inflected forms
// ("brothers", "fresher", "showed"), and how often each word is used in a body of English text
// (WordNet's glosses and examples, CC-CEDICT's glosses). A form made by rule is a form of the word
// only where a list holds it ("twoer" is none); among the forms of one slot the more used come first.
class EnglishUsage {
public:
    // Adds a word list, one word a line; words with capitals, apostrophes and the like are passed
    // over. False with errorString() when the file cannot be read.
    bool readWordList(const QString& path);
    QString errorString() const { return m_error; }
    // Counts the words of a text, in lower case.
    void countText(const QString& text);

    bool isWord(const QString& lowerWord) const { return m_words.contains(lowerWord); }
    int uses(const QString& lowerWord) const { return m_uses.value(lowerWord); }

private:
    QSet<QString> m_words;
    QHash<QString, int> m_uses;
    QString m_error;
};
