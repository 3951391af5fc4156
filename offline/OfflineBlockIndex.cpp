#include "offline/OfflineBlockIndex.h"

#include "offline/OfflineEngine.h"
#include "offline/OfflineMappedFile.h"

#include <QVarLengthArray>
#include <cstring>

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

QStringList OfflineBlockIndex::wordListFromBytes(const QByteArray& bytes) {
    const QString text = OfflineEngine::textFromBytes(bytes);
    return text.isEmpty() ? QStringList{QString()} : splitWordList(text);
}

qint64 OfflineBlockIndex::positionOfWord(const OfflineMappedFile& list, const QString& word) {
    const QByteArray bytes = list.view();
    // A list cut while mapped may end inside a character: read as a text reader would.
    if (!list.isPlainText() || bytes.size() != list.mappedSize())
        return positionOfWord(splitWordList(OfflineEngine::textFromBytes(bytes)), word);
    const char* data = bytes.constData() + list.textStart();
    const qint64 size = bytes.size() - list.textStart();
    if (size == 0)
        return -1;
    QVarLengthArray<qint64, 256> starts;
    starts.append(0);
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, ',', size - (p - data)))); ++p) {
        if (starts.size() >= OfflineEngine::kMaxIndexEntries)
            return -1;
        starts.append(p - data + 1);
    }
    const auto wordAt = [&](qint64 i) {
        const qint64 end = i + 1 < starts.size() ? starts[i + 1] - 1 : size;
        return QString::fromUtf8(data + starts[i], static_cast<int>(end - starts[i]));
    };
    qint64 low = 0;
    qint64 count = starts.size();
    while (count > 0) {
        const qint64 half = count / 2;
        if (wordAt(low + half) < word) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return low < starts.size() && wordAt(low) == word ? low : -1;
}
