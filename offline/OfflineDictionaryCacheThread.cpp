#include "offline/OfflineDictionaryCacheThread.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineEngine.h"
#include "offline/OfflineMappedFile.h"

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
    const bool idx = suffix == QLatin1String("idx");
    if (!lix && !idx && suffix != QLatin1String("dix"))
        return;
    const qint64 size = entry.size();
    if (size > kMaxCachedFileSize || m_cachedBytes + size > m_byteBudget ||
        (!lix && !idx && m_mappedFiles >= kMaxMappedFiles))
        return;
    // A file that cannot be held stays out of the map, and lookups try it on disk.
    const auto file = holdBlockFile(path);
    if (file) {
        m_files.insert(path, file);
        m_mappedFiles += file->isMapped() ? 1 : 0;
        m_cachedBytes += file->mappedSize();
    }
    m_filesRead.fetch_add(1, std::memory_order_relaxed);
    if (m_fileReadHook)
        m_fileReadHook(*this);
}

QSharedPointer<OfflineMappedFile> OfflineDictionaryCacheThread::holdBlockFile(const QString& path) {
    const bool idx = path.endsWith(QLatin1String(".idx"));
    const bool lix = path.endsWith(QLatin1String(".lix"));
    if (!idx && !lix && !path.endsWith(QLatin1String(".dix")))
        return {};
    const auto holding = lix || idx ? OfflineMappedFile::Copied : OfflineMappedFile::Mapped;
    const auto content =
        idx ? OfflineMappedFile::Binary : (lix ? OfflineMappedFile::WordList : OfflineMappedFile::Text);
    return OfflineMappedFile::hold(path, kMaxCachedFileSize, holding, content,
                                   OfflineEngine::kMaxIndexEntries);
}

template <typename Value, typename Convert>
void OfflineDictionaryCacheThread::copyOut(const char* suffix, QMap<QString, Value>& target,
                                           Convert convert) const {
    target.clear();
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (it.key().endsWith(QLatin1String(suffix)))
            target.insert(it.key(), convert(it.value()->view()));
    }
}

void OfflineDictionaryCacheThread::InitIdxCache(QMap<QString, QByteArray>& target) const {
    copyOut(".idx", target,
            [](const QByteArray& bytes) { return QByteArray(bytes.constData(), bytes.size()); });
}

void OfflineDictionaryCacheThread::InitDixCache(QMap<QString, QString>& target) const {
    copyOut(".dix", target, [](const QByteArray& bytes) { return OfflineEngine::textFromBytes(bytes); });
}

void OfflineDictionaryCacheThread::InitLixCache(QMap<QString, QStringList>& target) const {
    copyOut(".lix", target,
            [](const QByteArray& bytes) { return OfflineBlockIndex::wordListFromBytes(bytes); });
}
