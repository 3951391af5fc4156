#include "offline/OfflineMappedFile.h"

#include "foundation/FileAccess.h"

#include <QFile>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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
} // namespace

QSharedPointer<OfflineMappedFile> OfflineMappedFile::hold(const QString& path, qint64 maxSize,
                                                          Holding holding, Content content, int maxWords) {
    qint64 size = 0;
    const int fd = FileAccess::openPlainDescriptor(path, size);
    if (fd < 0)
        return {};
    struct stat status {};
    QSharedPointer<OfflineMappedFile> file(new OfflineMappedFile);
    bool held = size <= maxSize && size < (qint64(1) << 31) && ::fstat(fd, &status) == 0;
    if (held && size > 0 && holding == Copied)
        held = file->copyFrom(fd, size);
    else if (held && size > 0)
        held = file->mapFrom(fd, size);
    ::close(fd);
    if (!held)
        return {};
    file->m_path = QFile::encodeName(path);
    file->m_device = status.st_dev;
    file->m_inode = status.st_ino;
    if (content != Binary)
        file->checkText(content, maxWords);
    // The check read every page: the mapping gives them back, they stay in the page cache.
    if (file->isMapped())
        ::madvise(const_cast<char*>(file->m_data), static_cast<size_t>(file->m_size), MADV_DONTNEED);
    return file;
}

bool OfflineMappedFile::copyFrom(int fd, qint64 size) {
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(static_cast<int>(done));
    m_copy = bytes.isEmpty() ? QByteArray("") : bytes;
    m_data = m_copy.constData();
    m_size = m_copy.size();
    return true;
}

bool OfflineMappedFile::mapFrom(int fd, qint64 size) {
    void* data = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED)
        return false;
    m_data = static_cast<const char*>(data);
    m_size = size;
    return true;
}

OfflineMappedFile::~OfflineMappedFile() {
    if (isMapped())
        ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
}

QByteArray OfflineMappedFile::view(bool* exists) const {
    qint64 present = m_size;
    if (isMapped() || exists) {
        struct stat status {};
        const bool found = ::stat(m_path.constData(), &status) == 0;
        if (exists)
            *exists = found;
        if (found && status.st_dev == m_device && status.st_ino == m_inode)
            present = qMin<qint64>(present, status.st_size);
    }
    if (!isMapped())
        return m_copy;
    return QByteArray::fromRawData(m_data, static_cast<int>(present));
}

void OfflineMappedFile::checkText(Content content, int maxWords) {
    const auto* begin = reinterpret_cast<const unsigned char*>(m_data);
    const auto* end = begin + m_size;
    const auto* p = begin;
    if (m_size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    m_textStart = static_cast<int>(p - begin);
    const auto* text = p;
    QVector<quint32> marks;
    QVector<quint32> words;
    if (content == WordList)
        words.append(0);
    qint64 units = 0;
    while (p < end) {
        const int length = plainCharacter(p, end);
        if (length == 0)
            return;
        if (units % kUnitStep == 0)
            marks.append(static_cast<quint32>(p - text));
        if (content == WordList && *p == ',') {
            if (words.size() >= maxWords)
                return;
            words.append(static_cast<quint32>(p - text + 1));
        }
        ++units;
        p += length;
    }
    if (units % kUnitStep == 0)
        marks.append(static_cast<quint32>(p - text));
    if (content == WordList)
        words.append(static_cast<quint32>(p - text + 1));
    m_unitMarks = marks;
    m_wordStarts = words;
    m_plainText = true;
}
