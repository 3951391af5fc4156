#pragma once

#include "tools/realdata/SkipCounts.h"

#include <QHash>
#include <QString>

// How often Chinese words are used: jieba's word list (jieba/dict.txt of the Debian package
// python3-jieba), one "WORD COUNT TAG" line each, counted in a large body of modern text.
class ChineseWordFrequency {
public:
    // False with errorString() when the file cannot be read; malformed lines are counted.
    bool read(const QString& path, SkipCounts& skips);
    QString errorString() const { return m_error; }
    int size() const { return int(m_counts.size()); }
    // 0 for a word the list does not know.
    qint64 count(const QString& word) const { return m_counts.value(word); }

private:
    QHash<QString, qint64> m_counts;
    QString m_error;
};
