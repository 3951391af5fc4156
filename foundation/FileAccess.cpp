#include "foundation/FileAccess.h"

#include <QFile>
#include <QSaveFile>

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
