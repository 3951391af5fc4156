#include "offline/OfflineEnginePrivate.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEngineIndexCache.h"
#include "offline/OfflineFormat.h"
#include "offline/OfflineUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QVarLengthArray>
#include <cstring>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// A 16-bit offset of the table; the bytes that are there when the table is short.
qint64 offsetAt(const QByteArray& table, qint64 bytePosition) {
    if (bytePosition >= table.size())
        return 0;
    return OfflineUtilities::swapIntLittleToHost(table.mid(static_cast<int>(bytePosition), 2));
}

// The entry from code unit start / 2 of the text, length / 2 code units long when bounded,
// else to the end of the text.
QString entryOfText(const QString& text, qint64 start, bool bounded, qint64 length) {
    if (bounded && start + length > 2 * static_cast<qint64>(text.size()) + 2)
        return QString();
    const qint64 from = start / 2;
    const qint64 rest = qMax<qint64>(text.size() - from, 0);
    const qint64 entryLength = bounded ? qMin(length / 2, rest) : rest;
    if (entryLength > OfflineFormat::kMaxEntryLength)
        return QString();
    return text.mid(static_cast<int>(from), static_cast<int>(entryLength));
}

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// In plain UTF-8 text (one code unit per byte that starts a character): the byte at which
// code unit `target` starts, counting on from `position`, which starts unit `units`.
// -1 when the text ends first; `units` then holds the text's length in code units.
qint64 byteOfUnit(const char* data, qint64 size, qint64 position, qint64& units, qint64 target) {
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    while (position + 8 <= size) {
        quint64 word = 0;
        std::memcpy(&word, data + position, 8);
        const qint64 starts = 8 - __builtin_popcountll(word & ~(word << 1) & kHighBits);
        if (units + starts > target)
            break;
        units += starts;
        position += 8;
    }
    for (; position < size; ++position) {
        if (continuationByte(data[position]))
            continue;
        if (units == target)
            return position;
        ++units;
    }
    return units == target ? size : -1;
}

// byteOfUnit from the nearest mark before `target` when that is further on. `read` is
// lowered to the first byte the count reads.
qint64 byteOfUnitFrom(const char* data, qint64 size, const OfflineMappedFile& text, qint64 position,
                      qint64& units, qint64 target, qint64& read) {
    const quint32* marks = text.unitMarks();
    const qint64 mark = qMin<qint64>(target / OfflineMappedFile::kUnitStep, text.unitMarkCount() - 1);
    if (mark >= 0 && mark * OfflineMappedFile::kUnitStep > units && marks[int(mark)] <= size) {
        position = marks[int(mark)];
        units = mark * OfflineMappedFile::kUnitStep;
    }
    read = qMin(read, position);
    return byteOfUnit(data, size, position, units, target);
}

// entryOfText on plain UTF-8 bytes, counted without decoding them: the entry is bytes
// [first, last), or first is -1 when there is none. The bytes read lie in [readFrom, readTo).
void locatePlainEntry(const char* data, qint64 size, const OfflineMappedFile& text, qint64 start,
                      bool bounded, qint64 length, qint64& first, qint64& last, qint64& readFrom,
                      qint64& readTo) {
    const qint64 from = start / 2;
    qint64 units = 0;
    first = -1;
    readFrom = size;
    readTo = size;
    const qint64 begin = byteOfUnitFrom(data, size, text, 0, units, from, readFrom);
    if (begin < 0)
        return;
    const qint64 target = bounded ? from + length / 2 : std::numeric_limits<qint64>::max();
    qint64 end = byteOfUnitFrom(data, size, text, begin, units, target, readFrom);
    if (end < 0) {
        // The text ends first: `units` is its length.
        if (bounded && start + length > 2 * units + 2)
            return;
        end = size;
    }
    // The count reads up to 8 bytes at a time.
    readTo = qMin(end + 8, size);
    if (units - from > OfflineFormat::kMaxEntryLength)
        return;
    first = begin;
    last = end;
}

// A held file of the given kind, by its path.
OfflineMappedFile cachedFile(OfflineBlockStore* store, const QString& path, OfflineBlockStore::Kind kind) {
    OfflineBlockStore::Kind held = OfflineBlockStore::List;
    if (!store || !OfflineBlockStore::kindOfName(path, held) || held != kind)
        return {};
    return store->use(path);
}
} // namespace

OfflineEnginePrivate::OfflineEnginePrivate(QObject* owner, const QString& basicFolder)
    : m_owner(owner), m_basicFolderPrefix(basicFolder + QLatin1Char('/')),
      m_cacheThread(new OfflineDictionaryCacheThread(basicFolder)) {}

OfflineEnginePrivate::~OfflineEnginePrivate() {
    releaseRead();
}

// --- lookup ---

// A word's place in a block: searched in the held list, else in the list
// lookupBlockWords gives.
qint64 OfflineEnginePrivate::positionInBlock(const QString& folder, int block, const QString& word) {
    const OfflineMappedFile list = heldFile(folder, block, OfflineBlockStore::List);
    if (list.isHeld())
        return OfflineBlockIndex::positionOfWord(list, word);
    return OfflineBlockIndex::positionOfWord(
        lookupBlockWords(OfflineBlockIndex::blockFilePath(folder, block, ".lix")), word);
}

// A block's headwords from the index cache, else read from disk and kept in the index
// cache. Very long lists are read each time, so the index cache stays small whatever
// the files hold.
QStringList OfflineEnginePrivate::lookupBlockWords(const QString& path) {
    OfflineEngineIndexCache* cache = OfflineEngineIndexCache::getSharedCache();
    QStringList words = cache->cachedObjectForKey(path);
    if (!words.isEmpty())
        return words;
    const QString text = OfflineFormat::readText(path);
    words = OfflineBlockIndex::splitWordList(text);
    if (!words.isEmpty() && text.size() <= OfflineFormat::kMaxIndexCachedListLength)
        cache->cacheObject(words, path);
    return words;
}

// The entry of the word at `position` of a block: its start and the next word's start
// in the offset table, counted in UTF-16 bytes of the block's text. Base dictionaries'
// files come from the held block files; the pages of a mapped text that the entry's
// reading touched are given back at once.
QString OfflineEnginePrivate::entryOfBlock(const QString& folder, int block, qint64 position) {
    const OfflineMappedFile offsetsFile = heldFile(folder, block, OfflineBlockStore::Offsets);
    const QByteArray offsets =
        offsetsFile.isHeld()
            ? offsetsFile.bytes()
            : OfflineFormat::readBytes(OfflineBlockIndex::blockFilePath(folder, block, ".idx"));
    if (offsets.isEmpty())
        return QString();
    const qint64 start = offsetAt(offsets, 2 * position);
    const bool bounded = 2 * position + 2 < offsets.size();
    const qint64 length = bounded ? offsetAt(offsets, 2 * position + 2) - start : 0;
    if (bounded && length < 1)
        return QString();

    const QString textPath = OfflineBlockIndex::blockFilePath(folder, block, ".dix");
    const OfflineMappedFile textFile = heldFile(folder, block, OfflineBlockStore::Text, textPath);
    if (!textFile.isHeld()) {
        if (!QFileInfo::exists(textPath))
            return QString();
        return entryOfText(OfflineFormat::readText(textPath), start, bounded, length);
    }
    // The file must still stand there, even though its bytes are held.
    bool exists = false;
    const QByteArray bytes = textFile.view(QFile::encodeName(textPath).constData(), &exists);
    if (!exists)
        return QString();
    // A text cut while mapped may end inside a character: read as a text reader would.
    if (!textFile.isPlainText() || bytes.size() != textFile.mappedSize()) {
        const QByteArray copied = OfflineMappedFile::copySafely(bytes);
        releaseAfterLookup(textFile, 0, bytes.size());
        return entryOfText(OfflineFormat::textFromBytes(copied), start, bounded, length);
    }
    return entryOfPlainText(textFile, bytes, start, bounded, length);
}

// The entry in a mapped plain text; none when the file lost the bytes while they were read.
QString OfflineEnginePrivate::entryOfPlainText(const OfflineMappedFile& textFile, const QByteArray& bytes,
                                               qint64 start, bool bounded, qint64 length) {
    const int skip = textFile.textStart();
    const char* const data = bytes.constData() + skip;
    const qint64 size = bytes.size() - skip;
    qint64 first = -1;
    qint64 last = 0;
    qint64 readFrom = 0;
    qint64 readTo = size;
    auto locate = [&] {
        locatePlainEntry(data, size, textFile, start, bounded, length, first, last, readFrom, readTo);
    };
    QVarLengthArray<char, 4096> entry;
    bool found = OfflineMappedFile::readSafely(locate) && first >= 0;
    if (found) {
        entry.resize(int(last - first));
        char* const to = entry.data();
        auto copy = [&] { std::memcpy(to, data + first, size_t(last - first)); };
        found = OfflineMappedFile::readSafely(copy);
    }
    releaseAfterLookup(textFile, skip + readFrom, skip + readTo);
    return found ? QString::fromUtf8(entry.constData(), entry.size()) : QString();
}

OfflineMappedFile OfflineEnginePrivate::heldFile(const QString& folder, int block, int kind,
                                                 const QString& path) {
    const auto which = OfflineBlockStore::Kind(kind);
    if (m_handedOver)
        return m_store ? m_store->use(folder, block, which) : OfflineMappedFile();
    const int basic = m_basicFolderPrefix.size() - 1;
    if (!folder.startsWith(QStringRef(&m_basicFolderPrefix, 0, basic)) ||
        (folder.size() > basic && folder.at(basic) != QLatin1Char('/')))
        return {};
    if (!m_heldBeforeHandOver)
        m_heldBeforeHandOver.reset(new OfflineBlockStore);
    const bool room = m_heldBeforeHandOver->listedCount() < kMaxHeldBeforeHandOver;
    return path.isNull() ? m_heldBeforeHandOver->use(folder, block, which, room)
                         : m_heldBeforeHandOver->use(path, room);
}

// --- the cache ---

QStringList OfflineEnginePrivate::listContent(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::List);
    return file.isHeld() ? OfflineBlockIndex::wordListFromBytes(file.bytes()) : QStringList();
}

QByteArray OfflineEnginePrivate::offsetsContent(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::Offsets);
    return file.isHeld() ? QByteArray(file.bytes().constData(), int(file.mappedSize())) : QByteArray();
}

QString OfflineEnginePrivate::textContent(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::Text);
    if (!file.isHeld())
        return QString();
    const QByteArray bytes = file.view(QFile::encodeName(path).constData());
    const QString text = OfflineFormat::textFromBytes(OfflineMappedFile::copySafely(bytes));
    file.release(0, bytes.size());
    return text;
}

void OfflineEnginePrivate::takeOwnCache() {
    if (m_cacheThread)
        takeCache(*m_cacheThread);
}

void OfflineEnginePrivate::takeCache(const OfflineDictionaryCacheThread& reader) {
    if (!reader.hasFinishedReading())
        return;
    releaseRead();
    reader.InitMappedCache(m_store);
    m_handedOver = true;
    m_heldBeforeHandOver.reset();
#ifdef __GLIBC__
    // The reading threads allocated and freed much, each in a heap of its own: give their
    // free pages back now that they are done.
    malloc_trim(0);
#endif
}

// Lookups come in bursts (a word in every dictionary, its spellings, the completions
// typed before it): the pages they read are given back once the burst is over and its
// answer has been painted, or when many are waiting.
void OfflineEnginePrivate::releaseAfterLookup(const OfflineMappedFile& file, qint64 from, qint64 to) {
    if (!file.isMapped())
        return;
    if (m_readPages.size() >= kMaxReadRanges)
        releaseRead();
    m_readPages.push_back({file, from, to});
    if (m_readPages.size() == 1)
        QTimer::singleShot(kReleaseDelayMs, m_owner, [this] { releaseRead(); });
}

void OfflineEnginePrivate::releaseRead() {
    for (const ReadRange& range : m_readPages)
        range.file.release(range.from, range.to);
    m_readPages.clear();
}
