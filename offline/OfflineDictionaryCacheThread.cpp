#include "offline/OfflineDictionaryCacheThread.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineEngine.h"

#include <QDir>
#include <QFile>

OfflineDictionaryCacheThread::OfflineDictionaryCacheThread(const QString& folder, QObject* parent)
    : QThread(parent), m_folder(folder), m_store(std::make_shared<OfflineBlockStore>()) {}

OfflineDictionaryCacheThread::~OfflineDictionaryCacheThread() {
    requestStop();
    wait();
    // wait() orders the worker's writes before the maps are freed through Qt's own
    // locks; the flag states that order where race detectors can see it.
    m_runEnded.load(std::memory_order_acquire);
}

void OfflineDictionaryCacheThread::run() {
    cacheBaseDict(m_folder);
    if (!isStopRequested()) {
        m_store->squeeze();
        m_finished.store(true, std::memory_order_release);
        emit cacheFinish();
    }
    m_runEnded.store(true, std::memory_order_release);
}

void OfflineDictionaryCacheThread::cacheBaseDict(const QString& path) {
    // Folders reached through a link come after every real folder, so a folder that is
    // reachable both ways is read under its own path, the one lookups build.
    Listing listing;
    QStringList linkedFolders;
    listFolder(path, linkedFolders, listing);
    while (!linkedFolders.isEmpty() && !isStopRequested())
        listFolder(linkedFolders.takeFirst(), linkedFolders, listing);
    if (!isStopRequested())
        readListed(listing);
}

void OfflineDictionaryCacheThread::listFolder(const QString& path, QStringList& linkedFolders,
                                              Listing& listing) {
    const QFileInfo folder(path);
    if (!folder.isDir())
        return;
    // A link back up the tree would otherwise be followed until the path grows too long.
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || m_visitedFolders.contains(canonical))
        return;
    m_visitedFolders.insert(canonical);

    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::IgnoreCase);
    // Block numbers past the number of entries are no dictionary's: such files are kept
    // by their paths, so that the table stays as small as the folder.
    int blocks = 0;
    for (const QFileInfo& entry : entries) {
        const int block = OfflineBlockStore::blockOfName(entry.fileName());
        if (block < entries.size() && entry.isFile())
            blocks = qMax(blocks, block + 1);
    }
    if (blocks > 0)
        m_store->reserveBlocks(path, blocks);
    for (const QFileInfo& entry : entries) {
        if (isStopRequested())
            return;
        if (entry.isDir()) {
            const QString child = path + QLatin1Char('/') + entry.fileName();
            if (entry.isSymLink())
                linkedFolders.append(child);
            else
                listFolder(child, linkedFolders, listing);
        } else if (entry.isFile()) {
            listFile(path, entry, blocks, listing);
        }
    }
}

// Files are read ahead only when the budget, counted by the sizes listed, will take them:
// a folder past the budget is not read for nothing.
void OfflineDictionaryCacheThread::listFile(const QString& folder, const QFileInfo& entry, int blocks,
                                            Listing& listing) const {
    OfflineBlockStore::Kind kind = OfflineBlockStore::List;
    if (!OfflineBlockStore::kindOfName(entry.fileName(), kind))
        return;
    const qint64 size = entry.size();
    const bool mapping = kind == OfflineBlockStore::Text && size > 0;
    const bool expected = size <= kMaxCachedFileSize && listing.expectedBytes + size <= m_byteBudget &&
                          !(mapping && listing.expectedMappings >= kMaxMappedFiles);
    if (expected) {
        listing.expectedBytes += size;
        listing.expectedMappings += mapping ? 1 : 0;
    }
    const int block = OfflineBlockStore::blockOfName(entry.fileName());
    listing.listed.push_back({folder, block < blocks ? block : -1, size});
    listing.files.push_back({folder + QLatin1Char('/') + entry.fileName(), kind, expected});
}

void OfflineDictionaryCacheThread::readListed(Listing& listing) {
    const size_t count = listing.files.size();
    OfflineReadAhead ahead(std::move(listing.files), OfflineReadAhead::helpersFor(count), kMaxCachedFileSize,
                           OfflineEngine::kMaxIndexEntries);
    for (size_t index = 0; index < count && !isStopRequested(); ++index)
        keepFile(ahead, index, listing.listed[index]);
    ahead.finish(*m_store);
}

// Files are kept in the listing's order, each against what the files before it hold, so
// what is kept does not depend on which thread read what first.
void OfflineDictionaryCacheThread::keepFile(OfflineReadAhead& ahead, size_t index, const Listed& listed) {
    const OfflineReadAhead::File& file = ahead.file(index);
    if (listed.size > kMaxCachedFileSize || m_cachedBytes + listed.size > m_byteBudget ||
        (file.kind == OfflineBlockStore::Text && m_mappedFiles >= kMaxMappedFiles))
        return;
    // A file that cannot be held stays out of the store, and lookups try it on disk.
    const OfflineMappedFile held = ahead.take(index, *m_store);
    if (held.isHeld())
        m_store->add(listed.folder, listed.block, file.path, file.kind, held);
    m_mappedFiles += held.isMapped() ? 1 : 0;
    m_cachedBytes += held.mappedSize();
    m_filesRead.fetch_add(1, std::memory_order_relaxed);
    if (m_fileReadHook)
        m_fileReadHook(*this);
}

OfflineMappedFile OfflineDictionaryCacheThread::holdBlockFile(OfflineBlockStore& store, const QString& folder,
                                                              const QString& name, int blocks) {
    OfflineBlockStore::Kind kind = OfflineBlockStore::List;
    if (!OfflineBlockStore::kindOfName(name, kind))
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    const OfflineMappedFile file =
        store.hold(path, kind, kMaxCachedFileSize, OfflineEngine::kMaxIndexEntries);
    if (file.isHeld()) {
        const int block = OfflineBlockStore::blockOfName(name);
        store.add(folder, block < blocks ? block : -1, path, kind, file);
    }
    return file;
}

template <typename Value, typename Convert>
void OfflineDictionaryCacheThread::copyOut(int kind, QMap<QString, Value>& target, Convert convert) const {
    target.clear();
    m_store->forEachFile([&](const QString& path, OfflineBlockStore::Kind held,
                             const OfflineMappedFile& file) {
        if (held != kind)
            return;
        target.insert(path,
                      convert(OfflineMappedFile::copySafely(file.view(QFile::encodeName(path).constData()))));
        file.release(0, file.mappedSize());
    });
}

void OfflineDictionaryCacheThread::InitIdxCache(QMap<QString, QByteArray>& target) const {
    copyOut(OfflineBlockStore::Offsets, target, [](const QByteArray& bytes) { return bytes; });
}

void OfflineDictionaryCacheThread::InitDixCache(QMap<QString, QString>& target) const {
    copyOut(OfflineBlockStore::Text, target,
            [](const QByteArray& bytes) { return OfflineEngine::textFromBytes(bytes); });
}

void OfflineDictionaryCacheThread::InitLixCache(QMap<QString, QStringList>& target) const {
    copyOut(OfflineBlockStore::List, target,
            [](const QByteArray& bytes) { return OfflineBlockIndex::wordListFromBytes(bytes); });
}
