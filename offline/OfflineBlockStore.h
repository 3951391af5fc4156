#pragma once

#include "offline/OfflineMappedFile.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

// The block files held for lookups, each one from its first use on, in little memory
// however many there are. The store is first told which files there are; that costs a
// byte a block and reads nothing. A listed file is held when it is first asked for: a
// word list or offset table copied, an entry text mapped, and each checked then, once.
// Per folder a table indexed by block number holds the records of the blocks in use, and
// the copied bytes are packed into a few large chunks. A file whose name is no block
// number of its folder is kept by its path. The store is listed on one thread and then
// used on one thread at a time.
class OfflineBlockStore {
public:
    enum Kind { List, Offsets, Text };

    // What the store holds at most: files larger than maxFileSize and files that would
    // take the bytes held past byteBudget stay unheld; so do texts past maxMappedFiles,
    // since each mapping takes one of the process's mappings, of which the kernel allows
    // 65,530. A word list of more than maxWords words is not plain.
    struct Limits {
        qint64 maxFileSize;
        int maxWords;
        qint64 byteBudget;
        int maxMappedFiles;
    };
    static constexpr qint64 kMaxHeldFileSize = 64 * 1024 * 1024;
    static constexpr qint64 kDefaultByteBudget = 512 * 1024 * 1024;
    static constexpr int kMaxMappedFiles = 30000;
    // These limits, with the word cap of a block index.
    static Limits defaultLimits();

    explicit OfflineBlockStore(const Limits& limits);
    OfflineBlockStore();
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
    // Unmaps a record that hold() made and no store keeps.
    static void discard(const OfflineMappedFile& file);

    // Before listing blocks below `blocks` of `folder`: their table, made once at its size.
    void reserveBlocks(const QString& folder, int blocks);
    // A file that is there: under its folder's table when `block` lies within the one
    // reserved, else under its path.
    void list(const QString& folder, int block, const QString& path, Kind kind);
    // Gives back the slack of the tables.
    void squeeze();

    // The record of a listed block file, held on its first use; null when the file is not
    // listed or cannot be held. A file is tried once: one that could not be held stays
    // unheld. With `listNow`, a file not listed yet is listed first.
    OfflineMappedFile use(const QString& folder, int block, Kind kind, bool listNow = false);
    // The same by the file's path.
    OfflineMappedFile use(const QString& path, bool listNow = false);
    // Holds every listed file not tried yet, folder by folder in the order listed.
    void holdAll();

    int listedCount() const { return m_listed; }
    int fileCount() const { return m_files; }
    qint64 heldBytes() const { return m_heldBytes; }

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
    // A block's state: which of its files are listed, and which were tried.
    static quint8 listedBit(Kind kind) { return quint8(1u << kind); }
    static quint8 triedBit(Kind kind) { return quint8(8u << kind); }
    struct Folder {
        std::vector<quint8> states;
        // Made on the block's first use, in the chunks.
        std::vector<Block*> blocks;
    };
    struct Other {
        OfflineMappedFile file;
        Kind kind = List;
        bool tried = false;
    };
    static OfflineMappedFile fileOf(const Block& block, Kind kind);
    static void setFile(Block& block, Kind kind, const OfflineMappedFile& file);
    OfflineMappedFile useInTable(Folder& folder, const QString& name, int block, Kind kind);
    OfflineMappedFile useByPath(const QString& path, bool listNow);
    OfflineMappedFile useOther(const QString& path, Other& other);
    OfflineMappedFile holdWithinLimits(const QString& path, Kind kind);
    char* allocate(size_t size, size_t alignment);
    // `bytes` are the file's bytes, in its record or in a copy.
    void checkText(OfflineMappedFile& file, const char* bytes, int maxWords);

    const Limits m_limits;
    QHash<QString, Folder> m_folders;
    QHash<QString, Other> m_others;
    // The order of listing, for holdAll().
    QVector<QString> m_folderOrder;
    QVector<QString> m_otherOrder;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_free = nullptr;
    size_t m_left = 0;
    int m_listed = 0;
    int m_files = 0;
    int m_mappedFiles = 0;
    qint64 m_heldBytes = 0;
    std::vector<quint32> m_scratch;
    std::vector<char> m_checked;
};

template <typename Visit> void OfflineBlockStore::forEachFile(Visit visit) const {
    for (auto folder = m_folders.cbegin(); folder != m_folders.cend(); ++folder) {
        const std::vector<Block*>& blocks = folder.value().blocks;
        for (size_t block = 0; block < blocks.size(); ++block) {
            for (int kind = List; blocks[block] && kind <= Text; ++kind) {
                const OfflineMappedFile file = fileOf(*blocks[block], Kind(kind));
                if (file.isHeld())
                    visit(folder.key() + QLatin1Char('/') + QString::number(block) +
                              QLatin1String(suffixOf(Kind(kind))),
                          Kind(kind), file);
            }
        }
    }
    for (auto other = m_others.cbegin(); other != m_others.cend(); ++other) {
        if (other.value().file.isHeld())
            visit(other.key(), other.value().kind, other.value().file);
    }
}
