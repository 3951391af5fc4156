#pragma once

#include "offline/OfflineBlockStore.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// Lists the block files of every dictionary under one folder (the base dictionaries'
// folder), once, in the background, and announces with cacheFinish() that the store of
// them is complete. Listing reads no file but the folders' indexes: a block file is read
// and checked on its first use, and held from then on (an entry text mapped, not copied,
// so that memory holds only the pages lookups touch). Paths are formed from the folder as
// given, folder + "/" + name at every level, so they equal the paths lookups build.
//
// The worker uses only the stateless readers of OfflineFormat, never the engine, which is
// still being built when it starts. It writes nothing after it has marked the store
// complete, so the receiver of cacheFinish() may take it over. A stop request is seen
// between two files listed; a listing that was stopped never announces anything.
class OfflineDictionaryCacheThread : public QThread {
    Q_OBJECT
public:
    using Store = std::shared_ptr<OfflineBlockStore>;

    explicit OfflineDictionaryCacheThread(const QString& folder, QObject* parent = nullptr);
    // Stops a listing that is still running and waits for it.
    ~OfflineDictionaryCacheThread() override;

    // Lists `path` and every folder below it into the store. A folder reached again
    // through a symbolic link is not listed twice.
    void cacheBaseDict(const QString& path);

    // Hands the files over: the target shares the thread's store, and from then on uses
    // it on its own thread. Only after hasFinishedReading().
    void InitMappedCache(Store& target) const { target = m_store; }
    // Every file listed, held now where it was not yet, as lookups read it, copied: bytes,
    // text and word lists. Only after hasFinishedReading(), on the thread that uses the store.
    void InitIdxCache(QMap<QString, QByteArray>& target) const;
    void InitDixCache(QMap<QString, QString>& target) const;
    void InitLixCache(QMap<QString, QStringList>& target) const;

    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool isStopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // True once the store is complete; from then on the worker leaves it alone.
    bool hasFinishedReading() const { return m_finished.load(std::memory_order_acquire); }

    // Before start(): how many bytes of files the store may hold.
    void setByteBudget(qint64 bytes);
    // The bytes of the files held so far; read it after hasFinishedReading().
    qint64 cachedFileBytes() const;
    // Block files listed so far.
    int filesListed() const { return m_filesListed.load(std::memory_order_relaxed); }

signals:
    void cacheFinish();

protected:
    void run() override;

private:
    friend class TestSeams;
    // Before start(): called on the worker after each file it has listed.
    using FileListedHook = std::function<void(OfflineDictionaryCacheThread&)>;
    void setFileListedHook(FileListedHook hook) { m_fileListedHook = std::move(hook); }
    void listFolder(const QString& path, QStringList& linkedFolders);
    void listed();
    template <typename Value, typename Convert>
    void copyOut(int kind, QMap<QString, Value>& target, Convert convert) const;

    const QString m_folder;
    std::shared_ptr<OfflineBlockStore> m_store;
    QSet<QString> m_visitedFolders;
    FileListedHook m_fileListedHook;
    std::atomic<int> m_filesListed{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_runEnded{false};
};
