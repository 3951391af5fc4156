// The completion lists of the search box: the headwords that follow a typed word in the
// plain bilingual dictionaries, read from the block lists of the lookup.
#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineEnginePrivate.h"

#include <QFileInfo>
#include <limits>

namespace {
bool isLettersOnly(const QString& word) {
    for (const QChar c : word) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')))
            return false;
    }
    return true;
}
} // namespace

QSharedPointer<QStringList> OfflineEngine::queryWordIndex(const QString& word, int count) {
    m_completionCount = count;
    QSharedPointer<QStringList> result(new QStringList());
    if (word.isEmpty() || count <= 0)
        return result;
    const QList<QSharedPointer<DictionaryInfo>> dictionaries = m_dictionaries;
    for (const QSharedPointer<DictionaryInfo>& info : dictionaries) {
        if (info->dictName() != OFFLINE_DICT_EC && info->dictName() != OFFLINE_DICT_CE)
            continue;
        QStringList spellings = queryCapitalWord(word, *info).mid(0, OfflineFormat::kMaxCompletionSpellings);
        if (spellings.isEmpty())
            spellings.append(word.toLower());
        for (const QString& spelling : spellings) {
            if (!spelling.isEmpty() && spelling.at(0) == word.at(0))
                *result = queryOfflineWordIndex(spelling, *info);
            // The first list found is the answer: the spellings and dictionaries after it
            // could change nothing, and this runs on every key the user types.
            if (!result->isEmpty())
                return result;
        }
    }
    return result;
}

QString OfflineEngine::firstEnglishHeadword() const {
    for (const QSharedPointer<DictionaryInfo>& info : m_dictionaries) {
        if (info->dictName() == OFFLINE_DICT_EC && !info->indexList().isEmpty())
            return info->indexList().first();
    }
    return QString();
}

QStringList OfflineEngine::queryOfflineWordIndex(const QString& word, DictionaryInfo& info) {
    return queryWordIndexes(word, info, false);
}

// Only the main index is read: completions list headwords as they are spelled.
QStringList OfflineEngine::queryWordIndexes(const QString& word, DictionaryInfo& info, bool) {
    const qint64 count = m_completionCount;
    const QStringList index = info.indexList();
    if (count <= 0)
        return {};
    if (!isLettersOnly(word) && index.size() > 1 &&
        QString::compare(word, index.last(), Qt::CaseSensitive) > 0)
        return {};
    // A word before the first block, or an empty index, has no block.
    const int block = OfflineBlockIndex::blockOfWord(index, info.indexSorted(), word);
    if (block < 0)
        return {};

    qint64 position = -1;
    qint64 size = 0;
    QStringList words;
    const OfflineMappedFile list = d->heldFile(info.dictionaryPath(), block, OfflineBlockStore::List);
    if (list.isHeld()) {
        qint64 byte = 0;
        position = OfflineBlockIndex::positionOfWord(list, word, &byte);
        if (position >= 0)
            words = OfflineBlockIndex::wordsOfList(list, position, count, size, byte);
    } else {
        const QStringList all =
            completionBlockWords(OfflineBlockIndex::blockFilePath(info.dictionaryPath(), block, ".lix"));
        position = OfflineBlockIndex::positionOfWord(all, word);
        size = all.size();
        words =
            all.mid(static_cast<int>(qMax<qint64>(position, 0)), static_cast<int>(qMin<qint64>(count, size)));
    }
    if (position < 0)
        return {};
    if (position + count < size)
        return words;
    const qint64 need = count - (size - position);
    return words +
           resultOtherArray(
               block + 1,
               static_cast<unsigned int>(qMin<qint64>(need, std::numeric_limits<unsigned int>::max())), info);
}

QStringList OfflineEngine::resultOtherArray(int block, unsigned int need, DictionaryInfo& info) {
    const QString path = OfflineBlockIndex::blockFilePath(info.dictionaryPath(), block, ".lix");
    if (!QFileInfo::exists(path))
        return {};
    qint64 size = 0;
    const OfflineMappedFile list = d->heldFile(info.dictionaryPath(), block, OfflineBlockStore::List);
    if (list.isHeld())
        return OfflineBlockIndex::wordsOfList(list, 0, need, size);
    const QStringList words = completionBlockWords(path);
    return words.mid(0, static_cast<int>(qMin<qint64>(need, words.size())));
}

// A block's headwords from disk; completions leave the index cache to lookups.
QStringList OfflineEngine::completionBlockWords(const QString& path) {
    return OfflineBlockIndex::splitWordList(OfflineFormat::readText(path));
}
