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

namespace {
QString wordAt(const char* data, const QVector<quint32>& starts, int i) {
    return QString::fromUtf8(data + starts[i], static_cast<int>(starts[i + 1] - 1 - starts[i]));
}

// The list's plain text, or false when it must be decoded as a text reader does:
// not plain, or cut while held.
bool plainList(const OfflineMappedFile& list, const QByteArray& bytes, const char*& data, qint64& size) {
    if (!list.isPlainText() || list.wordStarts().size() < 2 || bytes.size() != list.mappedSize())
        return false;
    data = bytes.constData() + list.textStart();
    size = bytes.size() - list.textStart();
    return true;
}
} // namespace

qint64 OfflineBlockIndex::positionOfWord(const OfflineMappedFile& list, const QString& word) {
    const QByteArray bytes = list.view();
    const char* data = nullptr;
    qint64 size = 0;
    if (!plainList(list, bytes, data, size))
        return positionOfWord(splitWordList(OfflineEngine::textFromBytes(bytes)), word);
    if (size == 0)
        return -1;
    const QVector<quint32>& starts = list.wordStarts();
    const int words = starts.size() - 1;
    int low = 0;
    int count = words;
    while (count > 0) {
        const int half = count / 2;
        if (wordAt(data, starts, low + half) < word) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return low < words && wordAt(data, starts, low) == word ? low : -1;
}

QStringList OfflineBlockIndex::wordsOfList(const OfflineMappedFile& list, qint64 from, qint64 count,
                                           qint64& size) {
    const QByteArray bytes = list.view();
    const char* data = nullptr;
    qint64 textSize = 0;
    if (!plainList(list, bytes, data, textSize)) {
        const QStringList words = splitWordList(OfflineEngine::textFromBytes(bytes));
        size = words.size();
        return words.mid(static_cast<int>(qMin<qint64>(from, size)),
                         static_cast<int>(qMin<qint64>(count, size)));
    }
    const QVector<quint32>& starts = list.wordStarts();
    size = textSize == 0 ? 0 : starts.size() - 1;
    QStringList words;
    for (qint64 i = from; i < size && i - from < count; ++i)
        words.append(wordAt(data, starts, static_cast<int>(i)));
    return words;
}
