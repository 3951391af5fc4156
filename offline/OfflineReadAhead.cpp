/*
 * Reads block files on helper threads before the reader asks for them. Helpers and take() claim a
 * file through its atomic state, so whichever comes first reads it, and take() waits only for a
 * file that is being read at that moment. Each helper fills a store of its own; finish() joins the
 * helpers and hands their copies to the reader's store.
 */
#include "offline/OfflineReadAhead.h"

#include <QThread>
#include <QtGlobal>
#include <system_error>

namespace {
// Past three helpers the reads wait on the file system more than on the cores.
constexpr int kMaxHelpers = 3;
} // namespace

OfflineReadAhead::OfflineReadAhead(const std::vector<File>& files, int helpers, qint64 maxSize, int maxWords)
    : OfflineReadAhead(
          files.size(), [files](size_t index) { return files[index]; }, helpers, maxSize, maxWords) {}

OfflineReadAhead::OfflineReadAhead(size_t count, Describe describe, int helpers, qint64 maxSize, int maxWords)
    : m_count(count), m_describe(std::move(describe)), m_maxSize(maxSize), m_maxWords(maxWords),
      m_states(new std::atomic<int>[count]()), m_read(count) {
    for (int helper = 0; helper < helpers; ++helper) {
        // The store is made before the thread that refers to it, and the pointer keeps its address
        // fixed while m_copies grows.
        m_copies.push_back(std::make_unique<OfflineBlockStore>());
        OfflineBlockStore& copies = *m_copies.back();
        try {
            m_helpers.emplace_back([this, &copies] { help(copies); });
        } catch (const std::system_error&) {
            // Out of threads: the reader reads what no helper does.
            m_copies.pop_back();
            break;
        }
    }
}

OfflineReadAhead::~OfflineReadAhead() {
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& helper : m_helpers)
        helper.join();
    // With the helpers joined no helper changes a state any more; what they read and nobody took
    // is discarded here.
    for (size_t index = 0; index < m_count; ++index) {
        if (m_states[index].load(std::memory_order_relaxed) == Read)
            OfflineBlockStore::discard(m_read[index]);
    }
}

int OfflineReadAhead::helpersFor(size_t files) {
    if (files < 2)
        return 0;
    // One file and one core are left to the caller: 10 files on 8 cores give 3 helpers, 2 files
    // give 1, and a single core gives none.
    const int cores = QThread::idealThreadCount();
    return int(qMin<size_t>(files - 1, size_t(qBound(0, cores - 1, kMaxHelpers))));
}

OfflineMappedFile OfflineReadAhead::take(size_t index, OfflineBlockStore& store) {
    int waiting = Waiting;
    if (m_states[index].compare_exchange_strong(waiting, Taken, std::memory_order_acq_rel))
        return read(file(index), store);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_readOne.wait(lock, [&] { return m_states[index].load(std::memory_order_acquire) != Reading; });
    // A second take() of the same index finds Taken and gets an empty record.
    if (m_states[index].exchange(Taken, std::memory_order_acq_rel) != Read)
        return {};
    return m_read[index];
}

void OfflineReadAhead::finish(OfflineBlockStore& store) {
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& helper : m_helpers)
        helper.join();
    m_helpers.clear();
    for (const std::unique_ptr<OfflineBlockStore>& copies : m_copies)
        store.adoptCopies(*copies);
}

void OfflineReadAhead::help(OfflineBlockStore& copies) {
    while (!m_stop.load(std::memory_order_relaxed)) {
        const size_t index = m_next.fetch_add(1, std::memory_order_relaxed);
        if (index >= m_count)
            return;
        const File described = file(index);
        int waiting = Waiting;
        // A file that is not expected stays Waiting, so take() reads it itself if it is asked for.
        if (!described.expected ||
            !m_states[index].compare_exchange_strong(waiting, Reading, std::memory_order_acq_rel))
            continue;
        m_read[index] = read(described, copies);
        {
            // Changing the state under the mutex keeps take() from missing the notice between its
            // test and its sleep.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_states[index].store(Read, std::memory_order_release);
        }
        m_readOne.notify_all();
    }
}

OfflineMappedFile OfflineReadAhead::read(const File& file, OfflineBlockStore& store) const {
    return store.hold(file.path, file.kind, m_maxSize, m_maxWords);
}
