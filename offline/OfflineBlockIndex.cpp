#include "offline/OfflineBlockIndex.h"

#include "offline/OfflineEngine.h"

#include <algorithm>

QString OfflineBlockIndex::blockFilePath(const QString& folder, int block, const char* suffix) {
    return folder + QLatin1Char('/') + QString::number(block) + QLatin1String(suffix);
}

int OfflineBlockIndex::blockOfWord(const QStringList& index, bool sorted, const QString& word) {
    if (sorted)
        return static_cast<int>(std::upper_bound(index.cbegin(), index.cend(), word) - index.cbegin()) - 1;
    int i = 0;
    while (i < index.size() && QString::compare(index.at(i), word, Qt::CaseSensitive) <= 0)
        ++i;
    return i - 1;
}

bool OfflineBlockIndex::isSorted(const QStringList& list) {
    return std::is_sorted(list.cbegin(), list.cend());
}

QStringList OfflineBlockIndex::splitWordList(const QString& text) {
    if (text.isEmpty() || text.count(QLatin1Char(',')) >= OfflineEngine::kMaxIndexEntries)
        return {};
    return text.split(QLatin1Char(','));
}

bool OfflineBlockIndex::isEmptyList(const QStringList& words) {
    return words.isEmpty() || (words.size() == 1 && words.first().isEmpty());
}

qint64 OfflineBlockIndex::positionOfWord(const QStringList& words, const QString& word) {
    const auto found = std::lower_bound(words.cbegin(), words.cend(), word);
    if (found == words.cend() || *found != word)
        return -1;
    return found - words.cbegin();
}
