#include "offline/OfflineBlockIndex.h"

#include "offline/OfflineFormat.h"
#include "offline/OfflineMappedFile.h"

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
    if (text.isEmpty() || text.count(QLatin1Char(',')) >= OfflineFormat::kMaxIndexEntries)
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
    const QString text = OfflineFormat::textFromBytes(bytes);
    return text.isEmpty() ? QStringList{QString()} : splitWordList(text);
}

namespace {
// The words of a plain list in ascending order, or false when it must be decoded as a
// text reader does.
bool plainList(const OfflineMappedFile& list, const char*& data, qint64& size) {
    if (!list.isSortedList())
        return false;
    data = list.data() + list.textStart();
    size = list.mappedSize() - list.textStart();
    return true;
}

// The end of the word that starts at `from`: the next "," or the end of the text.
qint64 wordEnd(const char* data, qint64 from, qint64 size) {
    const void* comma = std::memchr(data + from, ',', static_cast<size_t>(size - from));
    return comma ? static_cast<const char*>(comma) - data : size;
}

bool hasSurrogate(const QString& word) {
    for (const QChar c : word) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

// Byte order of a word of the list and the key: their code units' order, as both are
// text of the Basic Multilingual Plane.
bool lessThan(const char* word, qint64 size, const QByteArray& key) {
    const int order = std::memcmp(word, key.constData(), static_cast<size_t>(qMin<qint64>(size, key.size())));
    return order < 0 || (order == 0 && size < key.size());
}
} // namespace

qint64 OfflineBlockIndex::positionOfWord(const OfflineMappedFile& list, const QString& word, qint64* byte) {
    const char* data = nullptr;
    qint64 size = 0;
    if (!plainList(list, data, size))
        return positionOfWord(splitWordList(OfflineFormat::textFromBytes(list.bytes())), word);
    // A list without characters outside the plane holds no word with a surrogate.
    if (size == 0 || hasSurrogate(word))
        return -1;
    const QByteArray key = word.toUtf8();
    // The first word not less than the key, found by halving the bytes: each step
    // compares the word that holds the middle byte.
    qint64 low = 0;
    qint64 high = size + 1;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        const void* comma = memrchr(data + low, ',', static_cast<size_t>(middle - low));
        const qint64 start = comma ? static_cast<const char*>(comma) - data + 1 : low;
        const qint64 end = wordEnd(data, start, size);
        if (lessThan(data + start, end - start, key))
            low = end + 1;
        else
            high = start;
    }
    if (low > size || wordEnd(data, low, size) - low != key.size() ||
        std::memcmp(data + low, key.constData(), static_cast<size_t>(key.size())) != 0)
        return -1;
    if (byte)
        *byte = low;
    return std::count(data, data + low, ',');
}

QStringList OfflineBlockIndex::wordsOfList(const OfflineMappedFile& list, qint64 from, qint64 count,
                                           qint64& size, qint64 fromByte) {
    const char* data = nullptr;
    qint64 textSize = 0;
    if (!plainList(list, data, textSize)) {
        const QStringList words = splitWordList(OfflineFormat::textFromBytes(list.bytes()));
        size = words.size();
        return words.mid(static_cast<int>(qMin<qint64>(from, size)),
                         static_cast<int>(qMin<qint64>(count, size)));
    }
    size = textSize == 0 ? 0 : list.wordCount();
    QStringList words;
    if (from >= size)
        return words;
    qint64 start = fromByte;
    if (start < 0) {
        start = 0;
        for (qint64 i = 0; i < from; ++i)
            start = wordEnd(data, start, textSize) + 1;
    }
    for (qint64 i = from; i < size && i - from < count; ++i) {
        const qint64 end = wordEnd(data, start, textSize);
        words.append(QString::fromUtf8(data + start, static_cast<int>(end - start)));
        start = end + 1;
    }
    return words;
}
