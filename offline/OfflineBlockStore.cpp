#include "offline/OfflineBlockStore.h"

#include "foundation/FileAccess.h"
#include "offline/OfflineFormat.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Large enough that the chunks are few and come straight from the system, not from the
// heap of the thread that fills the store.
constexpr size_t kChunkSize = 1024 * 1024;
// Texts up to this size are checked in a copy rather than in their mapping.
constexpr quint32 kCheckedInCopy = 1024 * 1024;
// The copy a text was checked in is kept for the next text up to this size.
constexpr size_t kKeptScratch = 128 * 1024;

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the character at `p` when it is a valid UTF-8 character of the Basic
// Multilingual Plane that is neither a carriage return nor a byte-order mark; else 0.
int plainCharacter(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    if (c < 0x80)
        return c == '\r' ? 0 : 1;
    if (c >= 0xC2 && c <= 0xDF)
        return end - p >= 2 && continuation(p[1]) ? 2 : 0;
    if (c < 0xE0 || c > 0xEF || end - p < 3 || !continuation(p[1]) || !continuation(p[2]))
        return 0;
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
        return 0;
    // U+FEFF, and U+FFFE and U+FFFF, which decoders may treat apart.
    if ((c == 0xEF && p[1] == 0xBB && p[2] == 0xBF) || (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE))
        return 0;
    return 3;
}

// Byte order of two words of plain text, which is their code units' order.
bool lessThan(const unsigned char* a, size_t aSize, const unsigned char* b, size_t bSize) {
    const int order = std::memcmp(a, b, qMin(aSize, bSize));
    return order < 0 || (order == 0 && aSize < bSize);
}

void readAll(int fd, char* data, qint64 size, qint64& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
}
} // namespace

OfflineBlockStore::OfflineBlockStore(const Limits& limits) : m_limits(limits) {}

OfflineBlockStore::OfflineBlockStore() : OfflineBlockStore(defaultLimits()) {}

OfflineBlockStore::~OfflineBlockStore() {
    forEachFile([](const QString&, Kind, const OfflineMappedFile& file) { discard(file); });
}

OfflineBlockStore::Limits OfflineBlockStore::defaultLimits() {
    return {kMaxHeldFileSize, OfflineFormat::kMaxIndexEntries, kDefaultByteBudget, kMaxMappedFiles};
}

bool OfflineBlockStore::kindOfName(const QString& name, Kind& kind) {
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const QStringRef file = name.midRef(slash + 1);
    if (file.endsWith(QLatin1String(".idx")))
        kind = Offsets;
    else if (file.endsWith(QLatin1String(".dix")))
        kind = Text;
    else if (file.endsWith(QLatin1String(".lix")) &&
             file.left(file.indexOf(QLatin1Char('.'))) != QLatin1String("index"))
        kind = List;
    else
        return false;
    return true;
}

const char* OfflineBlockStore::suffixOf(Kind kind) {
    return kind == List ? ".lix" : (kind == Offsets ? ".idx" : ".dix");
}

int OfflineBlockStore::blockOfName(const QString& name) {
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 1 || dot > 9 || name.size() != dot + 4 || (dot > 1 && name.at(0) == QLatin1Char('0')))
        return -1;
    int block = 0;
    for (int i = 0; i < dot; ++i) {
        const ushort c = name.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        block = block * 10 + (c - '0');
    }
    return block;
}

char* OfflineBlockStore::allocate(size_t size, size_t alignment) {
    const size_t skip = (alignment - reinterpret_cast<quintptr>(m_free) % alignment) % alignment;
    if (!m_free || skip + size > m_left) {
        const size_t chunk = qMax(kChunkSize, size);
        m_chunks.emplace_back(new char[chunk]);
        m_free = m_chunks.back().get();
        m_left = chunk;
        return allocate(size, alignment);
    }
    char* place = m_free + skip;
    m_free += skip + size;
    m_left -= skip + size;
    return place;
}

OfflineMappedFile OfflineBlockStore::hold(const QString& path, Kind kind, qint64 maxSize, int maxWords) {
    qint64 size = 0;
    const int fd = FileAccess::openPlainDescriptor(path, size);
    if (fd < 0)
        return {};
    struct stat status {};
    OfflineMappedFile file;
    bool held = size <= maxSize && size < (qint64(1) << 31) && ::fstat(fd, &status) == 0;
    static const char kEmpty[1] = {0};
    file.m_data = kEmpty;
    if (held && size > 0 && kind != Text) {
        char* data = allocate(static_cast<size_t>(size), 1);
        qint64 done = 0;
        readAll(fd, data, size, done);
        // A file that shrank under the read leaves the rest of its place unused.
        file.m_data = data;
        file.m_size = static_cast<quint32>(done);
    } else if (held && size > 0) {
        // A small text is checked in a copy, so that its mapping is never touched here.
        // Touching it and giving the pages back made every other thread of the process
        // stop to flush its address cache, once for each file.
        if (size <= qint64(kCheckedInCopy)) {
            m_checked.resize(static_cast<size_t>(size));
            qint64 done = 0;
            readAll(fd, m_checked.data(), size, done);
            held = done == size;
        }
        void* data =
            held ? ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        held = data != MAP_FAILED;
        if (held) {
            file.m_data = static_cast<const char*>(data);
            file.m_size = static_cast<quint32>(size);
            file.m_flags |= OfflineMappedFile::kMapped;
        }
    }
    ::close(fd);
    if (!held)
        return {};
    file.m_flags |= OfflineMappedFile::kHeld;
    file.m_device = status.st_dev;
    file.m_inode = status.st_ino;
    file.m_isList = kind == List;
    const bool checkedInCopy = file.isMapped() && file.m_size <= kCheckedInCopy;
    if (kind != Offsets) {
        // A text cut while its mapping is checked is not plain: its reads ask for its size.
        const char* const checked = checkedInCopy ? m_checked.data() : file.m_data;
        auto check = [&] { checkText(file, checked, maxWords); };
        OfflineMappedFile::readSafely(check);
    }
    // A check of the mapping read every page: it gives them back, they stay in the page cache.
    if (!checkedInCopy)
        file.release(0, file.m_size);
    return file;
}

// Marks the text plain when it is, with its unit marks, or for a list, its number of
// words when they are in order.
void OfflineBlockStore::checkText(OfflineMappedFile& file, const char* bytes, int maxWords) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = begin + file.m_size;
    const auto* p = begin;
    if (file.m_size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    file.m_textStart = static_cast<quint8>(p - begin);
    const auto* text = p;
    const auto* word = p;
    const unsigned char* previous = nullptr;
    size_t previousSize = 0;
    qint64 words = 1;
    qint64 units = 0;
    m_scratch.clear();
    while (p < end) {
        const int length = plainCharacter(p, end);
        if (length == 0)
            return;
        if (!file.m_isList && units % OfflineMappedFile::kUnitStep == 0)
            m_scratch.push_back(static_cast<quint32>(p - text));
        if (file.m_isList && *p == ',') {
            if (words >= maxWords || (previous && lessThan(word, size_t(p - word), previous, previousSize)))
                return;
            previous = word;
            previousSize = size_t(p - word);
            word = p + 1;
            ++words;
        }
        ++units;
        p += length;
    }
    if (file.m_isList) {
        if (previous && lessThan(word, size_t(p - word), previous, previousSize))
            return;
        file.m_count = static_cast<quint32>(words);
    } else {
        if (units % OfflineMappedFile::kUnitStep == 0)
            m_scratch.push_back(static_cast<quint32>(p - text));
        auto* marks =
            reinterpret_cast<quint32*>(allocate(m_scratch.size() * sizeof(quint32), alignof(quint32)));
        std::memcpy(marks, m_scratch.data(), m_scratch.size() * sizeof(quint32));
        file.m_marks = marks;
        file.m_count = static_cast<quint32>(m_scratch.size());
    }
    file.m_flags |= OfflineMappedFile::kPlain;
}

void OfflineBlockStore::reserveBlocks(const QString& folder, int blocks) {
    if (!m_folders.contains(folder))
        m_folderOrder.append(folder);
    Folder& table = m_folders[folder];
    if (blocks > int(table.states.size())) {
        table.states.resize(static_cast<size_t>(blocks));
        table.blocks.resize(static_cast<size_t>(blocks));
    }
}

void OfflineBlockStore::list(const QString& folder, int block, const QString& path, Kind kind) {
    const auto found = m_folders.find(folder);
    if (block >= 0 && found != m_folders.end() && size_t(block) < found->states.size()) {
        quint8& state = found->states[size_t(block)];
        m_listed += (state & listedBit(kind)) ? 0 : 1;
        state |= listedBit(kind);
    } else if (!m_others.contains(path)) {
        ++m_listed;
        Other other;
        other.kind = kind;
        m_others.insert(path, other);
        m_otherOrder.append(path);
    }
}

void OfflineBlockStore::squeeze() {
    m_others.squeeze();
    m_folders.squeeze();
    m_scratch = std::vector<quint32>();
    m_checked = std::vector<char>();
}

void OfflineBlockStore::discard(const OfflineMappedFile& file) {
    if (file.isMapped())
        ::munmap(const_cast<char*>(file.m_data), file.m_size);
}

OfflineMappedFile OfflineBlockStore::use(const QString& folder, int block, Kind kind, bool listNow) {
    const auto found = m_folders.find(folder);
    if (found != m_folders.end() && block >= 0 && size_t(block) < found->states.size())
        return useInTable(*found, folder, block, kind);
    if (m_others.isEmpty() && !listNow)
        return {};
    return useByPath(folder + QLatin1Char('/') + QString::number(block) + QLatin1String(suffixOf(kind)),
                     listNow);
}

OfflineMappedFile OfflineBlockStore::use(const QString& path, bool listNow) {
    // Without tables every file is kept by its path, and the name need not be read.
    Kind kind = List;
    if (m_folders.isEmpty() || !kindOfName(path, kind))
        return useByPath(path, listNow);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int block = blockOfName(path.mid(slash + 1));
    if (block >= 0 && slash >= 0) {
        const auto found = m_folders.find(path.left(slash));
        if (found != m_folders.end() && size_t(block) < found->states.size())
            return useInTable(*found, path.left(slash), block, kind);
    }
    return useByPath(path, listNow);
}

OfflineMappedFile OfflineBlockStore::useByPath(const QString& path, bool listNow) {
    auto other = m_others.find(path);
    if (other == m_others.end()) {
        Kind kind = List;
        if (!listNow || !kindOfName(path, kind))
            return {};
        list(QString(), -1, path, kind);
        other = m_others.find(path);
    }
    return useOther(path, *other);
}

OfflineMappedFile OfflineBlockStore::useInTable(Folder& folder, const QString& name, int block, Kind kind) {
    quint8& state = folder.states[size_t(block)];
    Block*& held = folder.blocks[size_t(block)];
    if (state & triedBit(kind))
        return held ? fileOf(*held, kind) : OfflineMappedFile();
    if (!(state & listedBit(kind)))
        return {};
    state |= triedBit(kind);
    const OfflineMappedFile file = holdWithinLimits(
        name + QLatin1Char('/') + QString::number(block) + QLatin1String(suffixOf(kind)), kind);
    if (!file.isHeld())
        return file;
    if (!held)
        held = new (allocate(sizeof(Block), alignof(Block))) Block();
    setFile(*held, kind, file);
    return file;
}

OfflineMappedFile OfflineBlockStore::useOther(const QString& path, Other& other) {
    if (!other.tried) {
        other.tried = true;
        other.file = holdWithinLimits(path, other.kind);
    }
    return other.file;
}

// A file that would take the store past its limits is not read.
OfflineMappedFile OfflineBlockStore::holdWithinLimits(const QString& path, Kind kind) {
    if (kind == Text && m_mappedFiles >= m_limits.maxMappedFiles)
        return {};
    const qint64 room = qMin(m_limits.maxFileSize, m_limits.byteBudget - m_heldBytes);
    const OfflineMappedFile file =
        room >= 0 ? hold(path, kind, room, m_limits.maxWords) : OfflineMappedFile();
    // What a large text was checked in is not kept for the next one.
    if (m_checked.capacity() > kKeptScratch)
        m_checked = std::vector<char>();
    if (!file.isHeld())
        return file;
    ++m_files;
    m_mappedFiles += file.isMapped() ? 1 : 0;
    m_heldBytes += file.mappedSize();
    return file;
}

void OfflineBlockStore::holdAll() {
    for (const QString& name : qAsConst(m_folderOrder)) {
        Folder& folder = m_folders[name];
        for (size_t block = 0; block < folder.states.size(); ++block) {
            for (const Kind kind : {List, Offsets, Text})
                useInTable(folder, name, int(block), kind);
        }
    }
    for (const QString& path : qAsConst(m_otherOrder))
        useOther(path, m_others[path]);
}

OfflineMappedFile OfflineBlockStore::fileOf(const Block& block, Kind kind) {
    if (kind == Text)
        return block.text;
    const Copy& copy = block.copies[kind];
    OfflineMappedFile file;
    file.m_data = copy.data;
    file.m_size = copy.size;
    file.m_count = copy.count;
    file.m_textStart = copy.textStart;
    file.m_flags = copy.flags;
    file.m_isList = kind == List;
    return file;
}

void OfflineBlockStore::setFile(Block& block, Kind kind, const OfflineMappedFile& file) {
    if (kind == Text) {
        block.text = file;
        return;
    }
    Copy& copy = block.copies[kind];
    copy.data = file.m_data;
    copy.size = file.m_size;
    copy.count = file.m_count;
    copy.textStart = file.m_textStart;
    copy.flags = file.m_flags;
}
