#include "foundation/FileAccess.h"

#include "foundation/ReplacingFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A QByteArray holds less than 2 GiB.
constexpr qint64 kLargestRead = qint64(1) << 30;

// Non-blocking, so that a named pipe without a writer does not hold the open; for a plain
// file the flag changes nothing. -1 for anything but a plain file.
int openPlain(const QString& path, qint64& size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = status.st_size;
    return fd;
}

// Up to `size` bytes from the start; fewer when the file was cut meanwhile.
bool readWhole(int fd, qint64 size, QByteArray& out) {
    QByteArray data(static_cast<int>(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data.data() + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    data.truncate(static_cast<int>(done));
    out = data;
    return true;
}

bool readOpened(QFile& file, qint64 cap, QByteArray& out, bool* tooLarge) {
    const qint64 size = file.size();
    if (size > cap) {
        if (tooLarge)
            *tooLarge = true;
        return false;
    }
    // Sequential files report size 0: read in steps and stop at the cap.
    QByteArray data;
    data.reserve(static_cast<int>(qMax<qint64>(size, 0)));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (data.size() + n > cap) {
            if (tooLarge)
                *tooLarge = true;
            return false;
        }
        data.append(chunk, static_cast<int>(n));
    }
    out = data;
    return true;
}
} // namespace

int FileAccess::openPlainDescriptor(const QString& path, qint64& size) {
    return openPlain(path, size);
}

bool FileAccess::readBounded(const QString& path, qint64 cap, QByteArray& out, bool* tooLarge) {
    out.clear();
    if (tooLarge)
        *tooLarge = false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && readOpened(file, cap, out, tooLarge);
}

bool FileAccess::readPlainFile(const QString& path, qint64 cap, QByteArray& out) {
    out.clear();
    qint64 size = 0;
    const int fd = openPlain(path, size);
    if (fd < 0)
        return false;
    const bool read = size <= cap && size <= kLargestRead && readWhole(fd, size, out);
    ::close(fd);
    return read;
}

bool FileAccess::openPlainFile(QFile& file, const QString& path) {
    qint64 size = 0;
    const int fd = openPlain(path, size);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool FileAccess::writeAtomically(const QString& path, const QByteArray& data) {
    ReplacingFile file(path);
    return file.open() && file.write(data.constData(), data.size()) && file.commit();
}
