#pragma once

#include "offline/OfflineMappedFile.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The block files held for lookups, in little memory however many there are: per folder
// a table indexed by block number, three small records a block, and the copied bytes
// packed into a few large chunks. A file whose name is no block number is kept by its
// path. The store is filled on one thread; once filled it may be read from another, and
// it is never changed again.
class OfflineBlockStore {
public:
    enum Kind { List, Offsets, Text };

    OfflineBlockStore() = default;
    ~OfflineBlockStore();
    OfflineBlockStore(const OfflineBlockStore&) = delete;
    OfflineBlockStore& operator=(const OfflineBlockStore&) = delete;

    // The kind of a block file by its name's suffix (index.lix is none); false for others.
    static bool kindOfName(const QString& name, Kind& kind);
    static const char* suffixOf(Kind kind);
    // The block number a file name gives ("12.dix": 12); -1 for any other name.
    static int blockOfName(const QString& name);

    // Reads the file at `path`, of the given kind, into a record: null for a missing
    // file, one that is no plain file, or one larger than `maxSize`. A word list with more
    // than `maxWords` words is not plain.
    OfflineMappedFile hold(const QString& path, Kind kind, qint64 maxSize, int maxWords);
    // Before adding `blocks` blocks of `folder`: their table, made once at its size.
    void reserveBlocks(const QString& folder, int blocks);
    // Keeps a held record: under its folder's table when `block` lies within the one
    // reserved, else under its path.
    void add(const QString& folder, int block, const QString& path, Kind kind, const OfflineMappedFile& file);
    // Gives back the slack of the tables.
    void squeeze();
    // Takes over the copies `other` made, so that its records stay valid in this store.
    void adoptCopies(OfflineBlockStore& other);
    // Unmaps a record that hold() made and no store keeps.
    static void discard(const OfflineMappedFile& file);

    // The record of a block file; null when it is not held.
    OfflineMappedFile find(const QString& folder, int block, Kind kind) const;
    OfflineMappedFile find(const QString& path) const;
    int fileCount() const { return m_files; }

    // Calls visit(path, kind, record) for every held file.
    template <typename Visit> void forEachFile(Visit visit) const;

private:
    // A copied list or offset table needs less than a record.
    struct Copy {
        const char* data = nullptr;
        quint32 size = 0;
        quint32 count = 0;
        quint8 textStart = 0;
        quint8 flags = 0;
    };
    struct Block {
        Copy copies[2];
        OfflineMappedFile text;
    };
    static OfflineMappedFile fileOf(const Block& block, Kind kind);
    static void setFile(Block& block, Kind kind, const OfflineMappedFile& file);
    struct Folder {
        std::vector<Block> blocks;
    };
    OfflineMappedFile inTable(const QString& folder, int block, Kind kind) const;
    char* allocate(size_t size, size_t alignment);
    // `bytes` are the file's bytes, in its record or in a copy.
    void checkText(OfflineMappedFile& file, const char* bytes, int maxWords);

    QHash<QString, Folder> m_folders;
    QHash<QString, OfflineMappedFile> m_others;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_free = nullptr;
    size_t m_left = 0;
    int m_files = 0;
    std::vector<quint32> m_scratch;
    std::vector<char> m_checked;
};

template <typename Visit> void OfflineBlockStore::forEachFile(Visit visit) const {
    for (auto folder = m_folders.cbegin(); folder != m_folders.cend(); ++folder) {
        const std::vector<Block>& blocks = folder.value().blocks;
        for (size_t block = 0; block < blocks.size(); ++block) {
            for (int kind = List; kind <= Text; ++kind) {
                const OfflineMappedFile file = fileOf(blocks[block], Kind(kind));
                if (file.isHeld())
                    visit(folder.key() + QLatin1Char('/') + QString::number(block) +
                              QLatin1String(suffixOf(Kind(kind))),
                          Kind(kind), file);
            }
        }
    }
    for (auto other = m_others.cbegin(); other != m_others.cend(); ++other) {
        Kind kind = List;
        kindOfName(other.key(), kind);
        visit(other.key(), kind, other.value());
    }
}
