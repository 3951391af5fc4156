#include "offline/OfflineDictionaryCacheThread.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineFormat.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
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

void OfflineDictionaryCacheThread::setByteBudget(qint64 bytes) {
    OfflineBlockStore::Limits limits = OfflineBlockStore::defaultLimits();
    limits.byteBudget = bytes;
    m_store = std::make_shared<OfflineBlockStore>(limits);
}

qint64 OfflineDictionaryCacheThread::cachedFileBytes() const {
    return m_store->heldBytes();
}

void OfflineDictionaryCacheThread::cacheBaseDict(const QString& path) {
    // Folders reached through a link come after every real folder, so a folder that is
    // reachable both ways is listed under its own path, the one lookups build.
    QStringList linkedFolders;
    listFolder(path, linkedFolders);
    while (!linkedFolders.isEmpty() && !isStopRequested())
        listFolder(linkedFolders.takeFirst(), linkedFolders);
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
char entryType(int folder, const dirent& entry, bool& linked) {
    linked = entry.d_type == DT_LNK;
    if (entry.d_type == DT_DIR)
        return 'd';
    if (entry.d_type == DT_REG)
        return 'f';
    struct stat status {};
    if (entry.d_type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        linked = S_ISLNK(status.st_mode);
    }
    if (::fstatat(folder, entry.d_name, &status, 0) != 0)
        return 0;
    return S_ISDIR(status.st_mode) ? 'd' : (S_ISREG(status.st_mode) ? 'f' : 0);
}

// The block number and kind of a block file's name, as OfflineBlockStore reads a name,
// without making a string of it; -1 for any other name.
int blockFileOf(const char* name, OfflineBlockStore::Kind& kind) {
    int digits = 0;
    int block = 0;
    for (; name[digits] >= '0' && name[digits] <= '9'; ++digits) {
        if (digits == 9)
            return -1;
        block = block * 10 + (name[digits] - '0');
    }
    if (digits == 0 || (digits > 1 && name[0] == '0'))
        return -1;
    const char* const suffix = name + digits;
    if (std::strcmp(suffix, ".lix") == 0)
        kind = OfflineBlockStore::List;
    else if (std::strcmp(suffix, ".idx") == 0)
        kind = OfflineBlockStore::Offsets;
    else if (std::strcmp(suffix, ".dix") == 0)
        kind = OfflineBlockStore::Text;
    else
        return -1;
    return block;
}

bool sortedByName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

void OfflineDictionaryCacheThread::listed() {
    m_filesListed.fetch_add(1, std::memory_order_relaxed);
    if (m_fileListedHook)
        m_fileListedHook(*this);
}

// A folder is read as a stream, so that no list of its entries is ever held. Its block
// files are listed in its table by the numbers its index allows; subfolders and other
// block files by their names. Nothing is asked of an entry the stream says is a plain file.
void OfflineDictionaryCacheThread::listFolder(const QString& path, QStringList& linkedFolders) {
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
    const int entries = indexEntries(path);

    // The kinds of each block's files that are there, by block number.
    std::vector<quint8> blocks;
    QStringList folders;
    QStringList links;
    QStringList others;
    while (const dirent* entry = ::readdir(stream)) {
        // Hidden entries, "." and ".." among them, are not read.
        if (entry->d_name[0] == '.' || isStopRequested())
            continue;
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        const int block = blockFileOf(entry->d_name, kind);
        if (block >= 0 && block < entries && entry->d_type == DT_REG) {
            if (size_t(block) >= blocks.size())
                blocks.resize(size_t(block) + 1);
            blocks[size_t(block)] |= quint8(1u << kind);
            listed();
            continue;
        }
        const QString name = QFile::decodeName(entry->d_name);
        bool linked = false;
        const char type = entryType(descriptor, *entry, linked);
        if (type == 'd') {
            (linked ? links : folders).append(name);
        } else if (type == 'f' && OfflineBlockStore::kindOfName(name, kind)) {
            if (block >= 0 && block < entries) {
                if (size_t(block) >= blocks.size())
                    blocks.resize(size_t(block) + 1);
                blocks[size_t(block)] |= quint8(1u << kind);
            } else {
                others.append(name);
            }
            listed();
        }
    }
    ::closedir(stream);
    if (isStopRequested())
        return;
    m_store->reserveBlocks(path, int(blocks.size()));
    for (size_t block = 0; block < blocks.size(); ++block) {
        for (const auto kind :
             {OfflineBlockStore::List, OfflineBlockStore::Offsets, OfflineBlockStore::Text}) {
            if (blocks[block] & (1u << kind))
                m_store->list(path, int(block), QString(), kind);
        }
    }
    std::sort(others.begin(), others.end(), sortedByName);
    for (const QString& name : qAsConst(others)) {
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        OfflineBlockStore::kindOfName(name, kind);
        m_store->list(path, -1, path + QLatin1Char('/') + name, kind);
    }
    std::sort(folders.begin(), folders.end(), sortedByName);
    std::sort(links.begin(), links.end(), sortedByName);
    for (const QString& name : qAsConst(links))
        linkedFolders.append(path + QLatin1Char('/') + name);
    for (const QString& name : qAsConst(folders)) {
        if (!isStopRequested())
            listFolder(path + QLatin1Char('/') + name, linkedFolders);
    }
}

template <typename Value, typename Convert>
void OfflineDictionaryCacheThread::copyOut(int kind, QMap<QString, Value>& target, Convert convert) const {
    target.clear();
    m_store->holdAll();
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
