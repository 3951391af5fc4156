#pragma once

#include "offline/OfflineDictionary.h"
#include "offline/OfflineDictionaryPronounciationInfo.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

// Keys of the reader's result maps.
extern const QString PRONOUNCIATION_FILE_WORD_LIST_OFFSET;
extern const QString PRONOUNCIATION_FILE_WORD_COUNT;
extern const QString PRONOUNCIATION_FILE_PRONOUNCIATION_LENGTH;
extern const QString PRONOUNCIATION_FILE_PRONOUNCIATION_OFFSET;

// Reads pronunciation packages: "LXVP", the number N of first-level records, then
// three levels of 12-byte index records (a UTF-16 code unit of the word, or 0 past its
// end; a count; an offset) that lead to word lists whose entries name each word's AMR
// sound. All numbers are 32-bit little-endian, all offsets absolute.
//
// A search reads only what lies on its path and ends as "not found" at the first short
// read, failed seek or implausible field, so a damaged package misses words, never loops
// and never makes the program allocate more than the file holds.
class OfflinePronounciationReader {
public:
    static constexpr int kIndexLevel = 3;
    // A pronunciation is a few kilobytes; a larger sound is taken for damage.
    static constexpr qint64 kMaxSoundSize = 256 * 1024;
    static constexpr int kMaxWordUnits = 80;

    // The package at `path` under `name`, which must be one of the two voices, when the
    // file opens and begins with the magic; null otherwise.
    static QSharedPointer<OfflineDictionaryPronounciationInfo> installPronounciationFrom(const QString& path,
                                                                                         const QString& name);

    // The word's record from one package, its sound converted to WAV; null when the
    // package does not hold the word exactly as given.
    static QSharedPointer<OfflineDictionary>
    queryPronounciationOffline(const QString& word,
                               const QSharedPointer<OfflineDictionaryPronounciationInfo>& package);

    // One level of the index search from the current position: where the word's list
    // begins and how many entries it has, or an empty map.
    static QMap<QString, unsigned int>
    queryWordListOffset(const QString& word,
                        const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                        unsigned int count, unsigned int level, unsigned int depth);
    // The word-list search from the current position: where the word's sound begins and
    // how long it is, or an empty map.
    static QMap<QString, unsigned int>
    queryPronounciationOffset(const QString& word,
                              const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                              unsigned int count);
    // One zero-terminated UTF-16LE word of a list, at most kMaxWordUnits units long.
    static QString
    readToEndOfStringFromDict(const QSharedPointer<OfflineDictionaryPronounciationInfo>& package);
};
