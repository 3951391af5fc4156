#pragma once

#include "offline/OfflineMappedFile.h"
#include "offline/OfflineReadAhead.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Holds the block files of every dictionary under one folder (the base dictionaries'
// folder), once, in the background, and announces with cacheFinish() that the store of
// them is complete. The entry texts are mapped, not copied: memory holds only the pages
// that lookups touch. Paths are formed from the folder as given, folder + "/" + name at
// every level, so they equal the paths lookups build.
//
// The worker uses only the stateless readers of OfflineFormat, never the engine, which is
// still being built when it starts. It writes nothing after it has marked the maps complete, so the
// receiver of cacheFinish() may share them. The folders are listed first: a folder's block
// files by the names its index gives, then whatever else it holds. The files are then read
// ahead on a few helper threads and kept one by one in the listing's order. A stop request
// is seen between two files; a read that was stopped never announces anything.
class OfflineDictionaryCacheThread : public QThread {
    Q_OBJECT
public:
    // Files larger than this, files that would take the file bytes held past the
    // budget, and texts past the count of mappings stay uncached: lookups read them from
    // disk. Each mapping takes one of the process's mappings, of which the kernel allows
    // 65,530.
    static constexpr qint64 kMaxCachedFileSize = 64 * 1024 * 1024;
    static constexpr qint64 kDefaultByteBudget = 512 * 1024 * 1024;
    static constexpr int kMaxMappedFiles = 30000;
    using Store = std::shared_ptr<const OfflineBlockStore>;

    explicit OfflineDictionaryCacheThread(const QString& folder, QObject* parent = nullptr);
    // Stops a read that is still running and waits for it.
    ~OfflineDictionaryCacheThread() override;

    // Reads `path` and every folder below it into the maps. A folder reached again
    // through a symbolic link is not read twice.
    void cacheBaseDict(const QString& path);

    // Holds the block file `name` of `folder` in `store` as the cache holds it, under its
    // block number when that is below `blocks`; null for other files and on failure.
    static OfflineMappedFile holdBlockFile(OfflineBlockStore& store, const QString& folder,
                                           const QString& name, int blocks);

    // Hands the files over: the target shares the thread's store. Only after
    // hasFinishedReading().
    void InitMappedCache(Store& target) const { target = m_store; }
    // The files' contents as lookups read them, copied: bytes, text and word lists.
    void InitIdxCache(QMap<QString, QByteArray>& target) const;
    void InitDixCache(QMap<QString, QString>& target) const;
    void InitLixCache(QMap<QString, QStringList>& target) const;

    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool isStopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // True once the maps are complete; from then on the worker leaves them alone.
    bool hasFinishedReading() const { return m_finished.load(std::memory_order_acquire); }

    // Before start(): how many bytes of files the maps may hold.
    void setByteBudget(qint64 bytes) { m_byteBudget = bytes; }
    // The bytes of the files held; read it after hasFinishedReading().
    qint64 cachedFileBytes() const { return m_cachedBytes; }
    // Files read so far, cached or not.
    int filesRead() const { return m_filesRead.load(std::memory_order_relaxed); }

    // Before start(): called on the worker after each file it has read.
    using FileReadHook = std::function<void(OfflineDictionaryCacheThread&)>;
    void setFileReadHookForTesting(FileReadHook hook) { m_fileReadHook = std::move(hook); }

signals:
    void cacheFinish();

protected:
    void run() override;

private:
    // A file the listing found, in reading order: a block file that a folder's index names,
    // by its number, or a file of another name (`name`, an index into Listing::names).
    struct Listed {
        int folder = 0;
        int block = -1;
        int name = -1;
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        bool expected = false;
        qint64 size = 0;
    };
    // The files to read, a few bytes each: their paths are built when they are read.
    struct Listing {
        QVector<QString> folders;
        QVector<QString> names;
        std::vector<Listed> listed;
        qint64 expectedBytes = 0;
        int expectedMappings = 0;
        QString pathOf(const Listed& listed) const;
    };
    void listFolder(const QString& path, QStringList& linkedFolders, Listing& listing);
    void listFile(int folder, int block, int name, OfflineBlockStore::Kind kind, qint64 size,
                  Listing& listing) const;
    void readListed(const Listing& listing);
    void keepFile(OfflineReadAhead& ahead, size_t index, const Listing& listing);
    template <typename Value, typename Convert>
    void copyOut(int kind, QMap<QString, Value>& target, Convert convert) const;

    const QString m_folder;
    std::shared_ptr<OfflineBlockStore> m_store;
    int m_mappedFiles = 0;
    QSet<QString> m_visitedFolders;
    qint64 m_byteBudget = kDefaultByteBudget;
    qint64 m_cachedBytes = 0;
    FileReadHook m_fileReadHook;
    std::atomic<int> m_filesRead{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_runEnded{false};
};
