#include "offline/OfflineMappedFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A read fault maps the pages around it that the page cache holds, within windows of
// this size: release them all.
constexpr quintptr kFaultWindow = 64 * 1024;
} // namespace

QByteArray OfflineMappedFile::view(const char* path, bool* exists) const {
    qint64 present = m_size;
    if (isMapped() || exists) {
        struct stat status {};
        const bool found = ::stat(path, &status) == 0;
        if (exists)
            *exists = found;
        if (found && status.st_dev == m_device && status.st_ino == m_inode)
            present = qMin<qint64>(present, status.st_size);
    }
    return QByteArray::fromRawData(m_data, static_cast<int>(present));
}

void OfflineMappedFile::release(qint64 from, qint64 to) const {
    if (!isMapped() || from >= to)
        return;
    const auto base = reinterpret_cast<quintptr>(m_data);
    const quintptr first = qMax(base, (base + quintptr(from)) & ~(kFaultWindow - 1));
    const quintptr end = (base + quintptr(qMin<qint64>(to, m_size)) + kFaultWindow - 1) & ~(kFaultWindow - 1);
    static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr last = qMin(end, (base + m_size + page - 1) & ~(page - 1));
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
