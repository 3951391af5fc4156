#include "offline/OfflineDictionaryCacheThread.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineFormat.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

namespace {
// The number of entries of a folder's block index; 0 when it has none, or more than a
// dictionary can use.
int indexEntries(const QString& folder) {
    const QByteArray bytes = OfflineFormat::readBytes(folder + QLatin1String("/index.lix"));
    if (bytes.isEmpty())
        return 0;
    const int entries = bytes.count(',') + 1;
    return entries <= OfflineFormat::kMaxIndexEntries ? entries : 0;
}

// What an entry of a listed folder is, its links followed: 'd' a folder, 'f' a plain file,
// 0 anything else. `linked` tells whether the entry itself is a symbolic link.
char entryType(int folder, const dirent& entry, bool& linked, qint64& size) {
    linked = entry.d_type == DT_LNK;
    struct stat status {};
    if (entry.d_type == DT_DIR)
        return 'd';
    if (entry.d_type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        linked = S_ISLNK(status.st_mode);
    }
    if (::fstatat(folder, entry.d_name, &status, 0) != 0)
        return 0;
    size = status.st_size;
    return S_ISDIR(status.st_mode) ? 'd' : (S_ISREG(status.st_mode) ? 'f' : 0);
}

bool sortedByName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

QString OfflineDictionaryCacheThread::Listing::pathOf(const Listed& file) const {
    const QString& folder = folders[file.folder];
    if (file.name >= 0)
        return folder + QLatin1Char('/') + names[file.name];
    return folder + QLatin1Char('/') + QString::number(file.block) +
           QLatin1String(OfflineBlockStore::suffixOf(file.kind));
}

// A folder's block files are found by the names its index gives, in block order, as far
// as blocks are there; the folder is then read as a stream for its subfolders and any other
// file, so that no list of its entries is ever held.
void OfflineDictionaryCacheThread::listFolder(const QString& path, QStringList& linkedFolders,
                                              Listing& listing) {
    const QByteArray encoded = QFile::encodeName(path);
    DIR* const stream = ::opendir(encoded.constData());
    if (!stream)
        return;
    // A link back up the tree would otherwise be followed until the path grows too long.
    char* const real = ::realpath(encoded.constData(), nullptr);
    const QString canonical = real ? QFile::decodeName(real) : QString();
    ::free(real);
    if (canonical.isEmpty() || m_visitedFolders.contains(canonical)) {
        ::closedir(stream);
        return;
    }
    m_visitedFolders.insert(canonical);
    const int descriptor = ::dirfd(stream);
    const int folder = listing.folders.size();
    listing.folders.append(path);

    const int entries = indexEntries(path);
    int blocks = 0;
    for (; blocks < entries && !isStopRequested(); ++blocks) {
        bool found = false;
        for (const auto kind :
             {OfflineBlockStore::List, OfflineBlockStore::Offsets, OfflineBlockStore::Text}) {
            const QByteArray name = QByteArray::number(blocks) + OfflineBlockStore::suffixOf(kind);
            struct stat status {};
            if (::fstatat(descriptor, name.constData(), &status, 0) != 0 || !S_ISREG(status.st_mode))
                continue;
            listFile(folder, blocks, -1, kind, status.st_size, listing);
            found = true;
        }
        // Blocks past the first missing one are no dictionary's: they are kept by their paths.
        if (!found)
            break;
    }
    if (blocks > 0)
        m_store->reserveBlocks(path, blocks);

    QStringList folders;
    QStringList links;
    std::vector<std::pair<QString, qint64>> others;
    while (const dirent* entry = ::readdir(stream)) {
        // Hidden entries, "." and ".." among them, are not read.
        if (entry->d_name[0] == '.' || isStopRequested())
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        const bool blockFile = OfflineBlockStore::kindOfName(name, kind);
        const int block = blockFile ? OfflineBlockStore::blockOfName(name) : -1;
        if (blockFile && block >= 0 && block < blocks)
            continue;
        bool linked = false;
        qint64 size = 0;
        const char type = entryType(descriptor, *entry, linked, size);
        if (type == 'd') {
            (linked ? links : folders).append(name);
        } else if (type == 'f' && blockFile) {
            others.emplace_back(name, size);
        }
    }
    ::closedir(stream);
    std::sort(others.begin(), others.end(),
              [](const auto& a, const auto& b) { return sortedByName(a.first, b.first); });
    for (const auto& other : others) {
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        OfflineBlockStore::kindOfName(other.first, kind);
        listFile(folder, -1, listing.names.size(), kind, other.second, listing);
        listing.names.append(other.first);
    }
    std::sort(folders.begin(), folders.end(), sortedByName);
    std::sort(links.begin(), links.end(), sortedByName);
    for (const QString& name : qAsConst(links))
        linkedFolders.append(path + QLatin1Char('/') + name);
    for (const QString& name : qAsConst(folders)) {
        if (!isStopRequested())
            listFolder(path + QLatin1Char('/') + name, linkedFolders, listing);
    }
}

// Files are read ahead only when the budget, counted by the sizes listed, will take them:
// a folder past the budget is not read for nothing.
void OfflineDictionaryCacheThread::listFile(int folder, int block, int name, OfflineBlockStore::Kind kind,
                                            qint64 size, Listing& listing) const {
    const bool mapping = kind == OfflineBlockStore::Text && size > 0;
    const bool expected = size <= kMaxCachedFileSize && listing.expectedBytes + size <= m_byteBudget &&
                          !(mapping && listing.expectedMappings >= kMaxMappedFiles);
    if (expected) {
        listing.expectedBytes += size;
        listing.expectedMappings += mapping ? 1 : 0;
    }
    listing.listed.push_back({folder, block, name, kind, expected, size});
}

void OfflineDictionaryCacheThread::readListed(const Listing& listing) {
    const size_t count = listing.listed.size();
    OfflineReadAhead ahead(
        count,
        [&listing](size_t index) {
            const Listed& listed = listing.listed[index];
            return OfflineReadAhead::File{listing.pathOf(listed), listed.kind, listed.expected};
        },
        OfflineReadAhead::helpersFor(count), kMaxCachedFileSize, OfflineFormat::kMaxIndexEntries);
    for (size_t index = 0; index < count && !isStopRequested(); ++index)
        keepFile(ahead, index, listing);
    ahead.finish(*m_store);
}

// Files are kept in the listing's order, each against what the files before it hold, so
// what is kept does not depend on which thread read what first.
void OfflineDictionaryCacheThread::keepFile(OfflineReadAhead& ahead, size_t index, const Listing& listing) {
    const Listed& listed = listing.listed[index];
    if (listed.size > kMaxCachedFileSize || m_cachedBytes + listed.size > m_byteBudget ||
        (listed.kind == OfflineBlockStore::Text && m_mappedFiles >= kMaxMappedFiles))
        return;
    // A file that cannot be held stays out of the store, and lookups try it on disk.
    const OfflineMappedFile held = ahead.take(index, *m_store);
    if (held.isHeld())
        m_store->add(listing.folders[listed.folder], listed.block, listing.pathOf(listed), listed.kind, held);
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
        store.hold(path, kind, kMaxCachedFileSize, OfflineFormat::kMaxIndexEntries);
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
            [](const QByteArray& bytes) { return OfflineFormat::textFromBytes(bytes); });
}

void OfflineDictionaryCacheThread::InitLixCache(QMap<QString, QStringList>& target) const {
    copyOut(OfflineBlockStore::List, target,
            [](const QByteArray& bytes) { return OfflineBlockIndex::wordListFromBytes(bytes); });
}
