/*
 * Looks words up in a voice package by moving through its open file. installPronounciationFrom()
 * checks a file and wraps its handle in a package; queryPronounciationOffline() then finds the
 * word's list through the index, its entry in that list and the sound the entry points at. These
 * steps share the position of the package's file handle: each search reads on from where the seek
 * before it left off, so their order matters and two queries on one package must not overlap. A
 * step that fails gives an empty map or a null pointer, which ends the query.
 */
#include "offline/OfflinePronounciationReader.h"

#include "dictionary/DictionaryModelPronounciation.h"

#include <QFileInfo>
#include <QtEndian>

const QString PRONOUNCIATION_FILE_WORD_LIST_OFFSET = QStringLiteral("kPronounciationFileWordListOffset");
const QString PRONOUNCIATION_FILE_WORD_COUNT = QStringLiteral("kPronounciationFileWordCount");
const QString PRONOUNCIATION_FILE_PRONOUNCIATION_LENGTH =
    QStringLiteral("kPronounciationFilePronounciationLength");
const QString PRONOUNCIATION_FILE_PRONOUNCIATION_OFFSET =
    QStringLiteral("kPronounciationFilePronounciationOffset");

namespace {
const QByteArray kMagic = QByteArrayLiteral("LXVP");
constexpr qint64 kCountOffset = 4;
constexpr qint64 kFirstTableOffset = 8;
constexpr int kRecordSize = 12;

using Package = QSharedPointer<OfflineDictionaryPronounciationInfo>;

bool readU32(FileHandle& file, quint32& value) {
    const QByteArray bytes = file.readDataOfLength(4);
    if (bytes.size() != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes.constData());
    return true;
}

struct IndexRecord {
    quint16 character = 0;
    quint32 count = 0;
    quint32 offset = 0;
};

bool readRecord(FileHandle& file, IndexRecord& record) {
    const QByteArray bytes = file.readDataOfLength(kRecordSize);
    if (bytes.size() != kRecordSize)
        return false;
    // Only the low 16 bits of the first number are kept, since it is compared with one UTF-16 code
    // unit.
    record.character = static_cast<quint16>(qFromLittleEndian<quint32>(bytes.constData()));
    record.count = qFromLittleEndian<quint32>(bytes.constData() + 4);
    record.offset = qFromLittleEndian<quint32>(bytes.constData() + 8);
    return true;
}

bool isVoiceName(const QString& name) {
    return name == OFFLINE_VOICE_BRITISH || name == OFFLINE_VOICE_AMERICAN;
}

// The sound data when they lie wholly in the file and are no larger than a
// pronunciation can be.
bool readSound(FileHandle& file, quint32 offset, quint32 length, QByteArray& sound) {
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32
    // bits and pass for a place inside the file.
    if (length > OfflinePronounciationReader::kMaxSoundSize || qint64(offset) + length > file.fileSize() ||
        !file.seekToFileOffset(offset))
        return false;
    sound = file.readDataOfLength(length);
    return sound.size() == qint64(length);
}
} // namespace

QSharedPointer<OfflineDictionaryPronounciationInfo>
OfflinePronounciationReader::installPronounciationFrom(const QString& path, const QString& name) {
    if (!isVoiceName(name) || !QFileInfo::exists(path))
        return {};
    auto file = QSharedPointer<FileHandle>::create();
    if (!file->openFile(path) || file->readDataOfLength(kMagic.size()) != kMagic)
        return {};
    auto package = QSharedPointer<OfflineDictionaryPronounciationInfo>::create();
    package->setDictName(name);
    package->setIndexLevel(kIndexLevel);
    package->setVersionCode(1);
    package->setFileHandle(file);
    return package;
}

QSharedPointer<OfflineDictionary>
OfflinePronounciationReader::queryPronounciationOffline(const QString& word, const Package& package) {
    FileHandle* file = package ? package->fileHandle().data() : nullptr;
    quint32 count = 0;
    if (!file || !file->seekToFileOffset(kCountOffset) || !readU32(*file, count) ||
        !file->seekToFileOffset(kFirstTableOffset))
        return {};
    const auto list =
        queryWordListOffset(word, package, count, static_cast<unsigned int>(package->indexLevel()), 0);
    // value() gives 0 for a missing key, so an empty map has to be caught first; otherwise the
    // magic would be read as a word list.
    if (list.isEmpty() || !file->seekToFileOffset(list.value(PRONOUNCIATION_FILE_WORD_LIST_OFFSET)))
        return {};
    const auto entry = queryPronounciationOffset(word, package, list.value(PRONOUNCIATION_FILE_WORD_COUNT));
    QByteArray sound;
    if (entry.isEmpty() || !readSound(*file, entry.value(PRONOUNCIATION_FILE_PRONOUNCIATION_OFFSET),
                                      entry.value(PRONOUNCIATION_FILE_PRONOUNCIATION_LENGTH), sound))
        return {};
    auto model = QSharedPointer<DictionaryModelPronounciation>::create();
    model->setDictionaryName(package->dictName());
    model->setWord(word);
    model->setPronounciation(sound);
    model->setType(package->dictName());
    // The conversion takes no argument and works on the sound the model holds, so it has to come
    // after setPronounciation().
    model->conventAmrVoiceToWavVoice();
    auto result = QSharedPointer<OfflineDictionary>::create();
    result->setIsDict(true);
    result->setDictionary(model);
    return result;
}

QMap<QString, unsigned int>
OfflinePronounciationReader::queryWordListOffset(const QString& word, const Package& package,
                                                 unsigned int count, unsigned int level, unsigned int depth) {
    FileHandle* file = package ? package->fileHandle().data() : nullptr;
    if (!file || level == 0)
        return {};
    // Each level is keyed by one more code unit: with three levels "apple" goes through a, p, p
    // and "go" through g, o, 0. Words that begin with the same three units share a list, which is
    // why the list search still compares whole words.
    const quint16 wanted = depth < static_cast<unsigned int>(word.size()) ? word.at(int(depth)).unicode() : 0;
    IndexRecord record;
    for (quint32 i = 0; i < count && readRecord(*file, record); ++i) {
        if (record.character != wanted)
            continue;
        // At the last level the record's count is the number of words in the list; above it, the
        // number of records in the next table.
        if (level == 1)
            return {{PRONOUNCIATION_FILE_WORD_LIST_OFFSET, record.offset},
                    {PRONOUNCIATION_FILE_WORD_COUNT, record.count}};
        // Each step goes one level down, so a record that points back cannot loop.
        if (!file->seekToFileOffset(record.offset))
            return {};
        return queryWordListOffset(word, package, record.count, level - 1, depth + 1);
    }
    return {};
}

QMap<QString, unsigned int> OfflinePronounciationReader::queryPronounciationOffset(const QString& word,
                                                                                   const Package& package,
                                                                                   unsigned int count) {
    FileHandle* file = package ? package->fileHandle().data() : nullptr;
    if (!file)
        return {};
    // Entries differ in length, so the list can only be walked in order: the two numbers after
    // each word are read even when it does not match, to reach the next one. At the end of the
    // file the word comes back empty, but the short number ends the search before the comparison.
    for (quint32 i = 0; i < count; ++i) {
        const QString entryWord = readToEndOfStringFromDict(package);
        quint32 length = 0, offset = 0;
        if (!readU32(*file, length) || !readU32(*file, offset))
            return {};
        if (entryWord == word)
            return {{PRONOUNCIATION_FILE_PRONOUNCIATION_OFFSET, offset},
                    {PRONOUNCIATION_FILE_PRONOUNCIATION_LENGTH, length}};
    }
    return {};
}

QString OfflinePronounciationReader::readToEndOfStringFromDict(const Package& package) {
    FileHandle* file = package ? package->fileHandle().data() : nullptr;
    QString word;
    if (!file)
        return word;
    // The zero counts among the units read, so the longest word taken together with its terminator
    // has 79 units. The limit keeps a list without zeros from being read on as one endless word.
    for (int i = 0; i < kMaxWordUnits; ++i) {
        const QByteArray unit = file->readDataOfLength(2);
        if (unit.size() != 2)
            break;
        const quint16 code = qFromLittleEndian<quint16>(unit.constData());
        if (code == 0)
            break;
        word.append(QChar(code));
    }
    return word;
}
