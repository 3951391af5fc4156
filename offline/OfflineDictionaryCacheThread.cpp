#include "offline/OfflineDictionaryCacheThread.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineEngine.h"

#include <QDir>

OfflineDictionaryCacheThread::OfflineDictionaryCacheThread(const QString& folder, QObject* parent)
    : QThread(parent), m_folder(folder) {}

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
        m_finished.store(true, std::memory_order_release);
        emit cacheFinish();
    }
    m_runEnded.store(true, std::memory_order_release);
}

void OfflineDictionaryCacheThread::cacheBaseDict(const QString& path) {
    // Folders reached through a link come after every real folder, so a folder that is
    // reachable both ways is read under its own path, the one lookups build.
    QStringList linkedFolders;
    cacheFolder(path, linkedFolders);
    while (!linkedFolders.isEmpty() && !isStopRequested())
        cacheFolder(linkedFolders.takeFirst(), linkedFolders);
}

void OfflineDictionaryCacheThread::cacheFolder(const QString& path, QStringList& linkedFolders) {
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
    for (const QFileInfo& entry : entries) {
        if (isStopRequested())
            return;
        const QString child = path + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (entry.isSymLink())
                linkedFolders.append(child);
            else
                cacheFolder(child, linkedFolders);
        } else if (entry.isFile()) {
            cacheFile(child, entry);
        }
    }
}

void OfflineDictionaryCacheThread::cacheFile(const QString& path, const QFileInfo& entry) {
    const QString suffix = entry.suffix();
    const bool lix = suffix == QLatin1String("lix") && entry.baseName() != QLatin1String("index");
    if (!lix && suffix != QLatin1String("idx") && suffix != QLatin1String("dix"))
        return;
    const qint64 size = entry.size();
    if (size > kMaxCachedFileSize || m_cachedBytes + size > m_byteBudget)
        return;
    if (readFile(path, suffix, size))
        m_cachedBytes += size;
    m_filesRead.fetch_add(1, std::memory_order_relaxed);
    if (m_fileReadHook)
        m_fileReadHook(*this);
}

// A file that gives nothing although it has bytes could not be read: it stays out of
// the maps, and lookups try it on disk themselves.
bool OfflineDictionaryCacheThread::readFile(const QString& path, const QString& suffix, qint64 size) {
    if (suffix == QLatin1String("idx")) {
        const QByteArray bytes = OfflineEngine::readByteArray(path);
        if (bytes.isEmpty() && size > 0)
            return false;
        m_idxCache.insert(path, bytes);
        return true;
    }
    const QString text = OfflineEngine::stringWithContentsOfFile(path);
    if (text.isEmpty() && size > 0)
        return false;
    if (suffix == QLatin1String("dix")) {
        m_dixCache.insert(path, text);
        return true;
    }
    // An empty list file holds one empty word, which no lookup finds.
    const QStringList words =
        text.isEmpty() ? QStringList{QString()} : OfflineBlockIndex::splitWordList(text);
    if (words.isEmpty())
        return false;
    m_lixCache.insert(path, words);
    return true;
}

void OfflineDictionaryCacheThread::InitIdxCache(QMap<QString, QByteArray>& target) const {
    target = m_idxCache;
}

void OfflineDictionaryCacheThread::InitDixCache(QMap<QString, QString>& target) const {
    target = m_dixCache;
}

void OfflineDictionaryCacheThread::InitLixCache(QMap<QString, QStringList>& target) const {
    target = m_lixCache;
}
