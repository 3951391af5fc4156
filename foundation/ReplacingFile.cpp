#include "foundation/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The mark keeps our temporary files apart from anything a user keeps beside the file.
const QString kMark = QStringLiteral(".lexorin-tmp-");
const char kRandomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLength = 6;
constexpr int kNameAttempts = 100;
// Common Linux file systems refuse longer names.
constexpr int kMaxNameBytes = 255;

QString randomPart() {
    QString part;
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(
            kRandomCharacters[QRandomGenerator::global()->bounded(int(sizeof kRandomCharacters) - 1)]);
    return part;
}

// A fresh temporary name beside `target`: the file's name, cut at a character when the marked
// name would not fit otherwise, then the mark and a random part.
QString temporaryName(const QString& target) {
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    QString name = target.mid(slash + 1);
    const int room = kMaxNameBytes - kMark.size() - kRandomLength;
    while (QFile::encodeName(name).size() > room)
        name.chop(name.size() > 1 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return target.left(slash + 1) + name + kMark + randomPart();
}

// The file a chain of symbolic links ends in, even when it does not exist yet.
QString linkedFile(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}
} // namespace

QString ReplacingFile::temporarySuffixPattern() {
    return QRegularExpression::escape(kMark) + QStringLiteral("[A-Za-z0-9]{%1}").arg(kRandomLength);
}

ReplacingFile::ReplacingFile(const QString& path) : m_target(linkedFile(path)) {}

ReplacingFile::~ReplacingFile() {
    cancel();
}

bool ReplacingFile::open() {
    if (m_fd >= 0)
        return true;
    struct stat existing {};
    const bool exists = ::stat(encoded(m_target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return failed(EISDIR);
    // A file the user made read-only is not ours to replace.
    if (exists && ::access(encoded(m_target).constData(), W_OK) != 0)
        return failed(errno);
    // Nobody else may read the new contents before they have the old file's permissions.
    if (!createTemporary(exists ? 0600 : 0666))
        return false;
    if (exists && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        return failed(errno);
    return true;
}

bool ReplacingFile::createTemporary(mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = temporaryName(m_target);
        const int fd = ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return failed(errno);
    }
    return failed(EEXIST);
}

bool ReplacingFile::write(const char* data, qint64 size) {
    if (m_fd < 0)
        return failed(EBADF);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failed(written < 0 ? errno : ENOSPC);
        data += written;
        size -= written;
    }
    return true;
}

bool ReplacingFile::commit() {
    if (!finishWriting())
        return false;
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        return failed(errno);
    m_temporary.clear();
    return true;
}

bool ReplacingFile::commitIfAbsent() {
    if (!finishWriting())
        return false;
    const QByteArray from = encoded(m_temporary);
    const QByteArray to = encoded(m_target);
    // A hard link is made only when nothing has the name yet, in one step.
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST) {
        cancel();
        return true;
    }
    // A file system without hard links: the name is checked first, then taken.
    if (!QFileInfo::exists(m_target) && ::rename(from.constData(), to.constData()) == 0) {
        m_temporary.clear();
        return true;
    }
    cancel();
    return QFileInfo::exists(m_target);
}

void ReplacingFile::cancel() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(encoded(m_temporary).constData());
    m_temporary.clear();
}

// The contents are on disk before the name points at them, so a crash after the rename
// cannot leave an empty file under the name.
bool ReplacingFile::finishWriting() {
    if (m_fd < 0)
        return failed(EBADF);
    const int fd = m_fd;
    m_fd = -1;
    if (::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    return ::close(fd) == 0 || failed(errno);
}

bool ReplacingFile::failed(int error) {
    m_error = qt_error_string(error);
    cancel();
    return false;
}
