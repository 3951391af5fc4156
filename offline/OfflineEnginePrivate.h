#pragma once

#include "offline/OfflineMappedFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class OfflineBlockStore;
class OfflineDictionaryCacheThread;
class OfflineEngine;

// What lies behind the offline engine's lookups in the base dictionaries: the block files
// that the cache thread holds once it hands them over, the files a lookup holds itself
// until then, the reading of an entry out of a held block, and the giving back of the
// pages that lookups read. Used on the engine's thread only.
class OfflineEnginePrivate {
public:
    // Lookups may hold this many files themselves before the hand-over.
    static constexpr int kMaxHeldBeforeHandOver = 30000;
    // Only callers that never give the event loop a turn wait for this many read ranges.
    static constexpr int kMaxReadRanges = 65536;
    static constexpr int kReleaseDelayMs = 250;

    // `owner` runs the queued give-back of read pages; `basicFolder` is the base
    // dictionaries' folder, which the cache thread reads.
    OfflineEnginePrivate(QObject* owner, const QString& basicFolder);
    ~OfflineEnginePrivate();
    OfflineEnginePrivate(const OfflineEnginePrivate&) = delete;
    OfflineEnginePrivate& operator=(const OfflineEnginePrivate&) = delete;

    static OfflineEnginePrivate& of(OfflineEngine& engine);

    OfflineDictionaryCacheThread& cacheThread() { return *m_cacheThread; }

    // A word's place in block `block` of `folder`; -1 when it is not there.
    qint64 positionInBlock(const QString& folder, int block, const QString& word);
    // The entry of the word at `position` of a block; empty when there is none.
    QString entryOfBlock(const QString& folder, int block, qint64 position);

    // A base dictionary's block file (`kind` an OfflineBlockStore::Kind) as the cache
    // holds it, held on its first use. Before the hand-over the lookup holds it the same
    // way in a store of its own and keeps it until then (at most kMaxHeldBeforeHandOver
    // files); null for other dictionaries' files. The record's bytes stay valid until the
    // hand-over, which only the event loop runs. `path`, when given, is the file's path.
    OfflineMappedFile heldFile(const QString& folder, int block, int kind, const QString& path = QString());

    // The files as the cache holds them, by path, held now when not yet; empty before
    // the hand-over and for other paths.
    QStringList listContent(const QString& path) const;
    QByteArray offsetsContent(const QString& path) const;
    QString textContent(const QString& path) const;

    // Takes over the store of a cache thread that has finished reading, replacing the
    // one held; takeOwnCache() does it with the engine's own thread.
    void takeCache(const OfflineDictionaryCacheThread& reader);
    void takeOwnCache();

    // Gives the pages of a mapped file that a lookup read in [from, to) back to the page
    // cache: soon, but not before the lookups of the moment are done.
    void releaseAfterLookup(const OfflineMappedFile& file, qint64 from, qint64 to);
    void releaseRead();

private:
    QStringList lookupBlockWords(const QString& path);
    QString entryOfPlainText(const OfflineMappedFile& textFile, const QByteArray& bytes, qint64 start,
                             bool bounded, qint64 length);

    QObject* const m_owner;
    std::shared_ptr<OfflineBlockStore> m_store;
    std::unique_ptr<OfflineBlockStore> m_heldBeforeHandOver;
    struct ReadRange {
        OfflineMappedFile file;
        qint64 from;
        qint64 to;
    };
    std::vector<ReadRange> m_readPages;
    const QString m_basicFolderPrefix;
    bool m_handedOver = false;
    std::unique_ptr<OfflineDictionaryCacheThread> m_cacheThread;
};
