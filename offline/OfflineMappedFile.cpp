#include "offline/OfflineMappedFile.h"

#include "foundation/FileAccess.h"

#include <QFile>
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

QSharedPointer<OfflineMappedFile> OfflineMappedFile::map(const QString& path, qint64 maxSize,
                                                         bool checkText) {
    qint64 size = 0;
    const int fd = FileAccess::openPlainDescriptor(path, size);
    if (fd < 0)
        return {};
    struct stat status {};
    QSharedPointer<OfflineMappedFile> file(new OfflineMappedFile);
    bool mapped = size <= maxSize && size < (qint64(1) << 31) && ::fstat(fd, &status) == 0;
    if (mapped && size > 0) {
        void* data = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
        mapped = data != MAP_FAILED;
        if (mapped) {
            file->m_data = static_cast<const char*>(data);
            file->m_size = size;
        }
    }
    ::close(fd);
    if (!mapped)
        return {};
    file->m_path = QFile::encodeName(path);
    file->m_device = status.st_dev;
    file->m_inode = status.st_ino;
    if (checkText)
        file->checkText();
    return file;
}

OfflineMappedFile::~OfflineMappedFile() {
    if (m_data)
        ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
}

QByteArray OfflineMappedFile::view() const {
    qint64 present = m_size;
    struct stat status {};
    if (::stat(m_path.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        present = qMin<qint64>(present, status.st_size);
    return QByteArray::fromRawData(m_data, static_cast<int>(present));
}

void OfflineMappedFile::checkText() {
    const auto* begin = reinterpret_cast<const unsigned char*>(m_data);
    const auto* end = begin + m_size;
    const auto* p = begin;
    if (m_size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    m_textStart = static_cast<int>(p - begin);
    while (p < end) {
        const int length = plainCharacter(p, end);
        if (length == 0)
            return;
        p += length;
    }
    m_plainText = true;
}
