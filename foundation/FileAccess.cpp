#include "foundation/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool FileAccess::readBounded(const QString& path, qint64 cap, QByteArray& out, bool* tooLarge) {
    out.clear();
    if (tooLarge)
        *tooLarge = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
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

bool FileAccess::writeAtomically(const QString& path, const QByteArray& data) {
    // Unbuffered, so that a short write (disk full, file size limit) is seen here: a
    // buffered QSaveFile can commit a truncated file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const char* next = data.constData();
    qint64 remaining = data.size();
    while (remaining > 0) {
        const qint64 written = file.write(next, remaining);
        if (written <= 0) {
            file.cancelWriting();
            return false;
        }
        next += written;
        remaining -= written;
    }
    return file.commit();
}

bool FileAccess::moveIntoPlaceIfAbsent(const QString& temporary, const QString& path) {
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    // A hard link is made only when nothing has the name yet, in one step.
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST) {
        ::unlink(from.constData());
        return true;
    }
    // A file system without hard links: the name is checked first, then taken.
    if (!QFileInfo::exists(path) && ::rename(from.constData(), to.constData()) == 0)
        return true;
    ::unlink(from.constData());
    return QFileInfo::exists(path);
}
