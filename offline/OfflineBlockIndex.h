#pragma once

#include <QString>
#include <QStringList>

class OfflineMappedFile;

// The block files of a dictionary folder: which block a word belongs to, where a block's
// files lie, and a word's place in a block's word list. Shared by lookups, completions
// and the cache thread, so that all of them read a list the same way.
class OfflineBlockIndex {
public:
    // "folder/N.lix", "folder/N.idx", "folder/N.dix": built as the lookups build them,
    // never cleaned, so they match the keys of the cache thread's maps.
    static QString blockFilePath(const QString& folder, int block, const char* suffix);

    // The last block whose first headword is not greater than `word`; -1 when none.
    // `sorted` says that the index is in ascending order, so that it can be searched by
    // halves; an unsorted index is scanned and gives the same answer as for any index.
    static int blockOfWord(const QStringList& index, bool sorted, const QString& word);
    static bool isSorted(const QStringList& list);

    // A list file's text split at ","; none for an empty text or one with more entries
    // than any dictionary uses.
    static QStringList splitWordList(const QString& text);
    // A list file's bytes as its words: one empty word for an empty file.
    static QStringList wordListFromBytes(const QByteArray& bytes);
    // A list with nothing in it: none, or the one empty word of an empty file.
    static bool isEmptyList(const QStringList& words);

    // The position of `word` in a sorted block list by binary search; -1 when absent.
    static qint64 positionOfWord(const QStringList& words, const QString& word);
    // The same in a held list file, found in its bytes without splitting them; `byte`,
    // when given, is set to where the word starts there.
    static qint64 positionOfWord(const OfflineMappedFile& list, const QString& word, qint64* byte = nullptr);
    // Up to `count` words of a held list from position `from` on (which starts at
    // `fromByte` when that is known), and the number of its words in `size`, decoding
    // only those given.
    static QStringList wordsOfList(const OfflineMappedFile& list, qint64 from, qint64 count, qint64& size,
                                   qint64 fromByte = -1);
};
