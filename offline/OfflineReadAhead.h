#pragma once

#include "offline/OfflineBlockStore.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Reads block files ahead of a reader that takes them one by one in its own order, on a
// few helper threads, so that opening, reading and checking thousands of small files is
// not bound to one core. The reader still decides, file by file, what it keeps: a file
// it takes that no helper has read yet is read there and then, and a file read ahead but
// never taken is given back at the end. Each helper copies into its own store; finish()
// hands those copies to the reader's store.
class OfflineReadAhead {
public:
    struct File {
        QString path;
        OfflineBlockStore::Kind kind = OfflineBlockStore::List;
        // Whether the reader expects to take it; only these are read ahead.
        bool expected = false;
    };

    // File `index` of `count`, asked for when it is read (from any of the threads), so
    // that no list of every path need be held.
    using Describe = std::function<File(size_t index)>;

    OfflineReadAhead(size_t count, Describe describe, int helpers, qint64 maxSize, int maxWords);
    OfflineReadAhead(const std::vector<File>& files, int helpers, qint64 maxSize, int maxWords);
    ~OfflineReadAhead();
    OfflineReadAhead(const OfflineReadAhead&) = delete;
    OfflineReadAhead& operator=(const OfflineReadAhead&) = delete;

    // Helpers worth starting for `files` files on this machine: none for one file.
    static int helpersFor(size_t files);

    size_t size() const { return m_count; }
    File file(size_t index) const { return m_describe(index); }
    // File `index` held, read ahead or now into `store`; each file is taken at most once.
    OfflineMappedFile take(size_t index, OfflineBlockStore& store);
    // Stops the helpers and gives back what was read and not taken. The copies of what
    // was taken move to `store`, which must outlive every record taken.
    void finish(OfflineBlockStore& store);

private:
    enum State : int { Waiting, Reading, Read, Taken };
    void help(OfflineBlockStore& copies);
    OfflineMappedFile read(const File& file, OfflineBlockStore& store) const;

    const size_t m_count;
    const Describe m_describe;
    const qint64 m_maxSize;
    const int m_maxWords;
    std::unique_ptr<std::atomic<int>[]> m_states;
    std::vector<OfflineMappedFile> m_read;
    std::vector<std::unique_ptr<OfflineBlockStore>> m_copies;
    std::vector<std::thread> m_helpers;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_readOne;
};
