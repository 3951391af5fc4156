#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Reading and replacing files that came from outside or that the user keeps.
class FileAccess {
public:
    static constexpr qint64 kDefaultReadCap = 64 * 1024 * 1024;

    // Reads the whole file when it is at most `cap` bytes. A file that does not open,
    // is larger than the cap or grows past it while read gives false and an empty `out`.
    static bool readBounded(const QString& path, qint64 cap, QByteArray& out, bool* tooLarge = nullptr);
    // The same for data files that must be plain files: a named pipe, a device or a folder
    // reads as a missing file, and opening never waits for a pipe's writer.
    static bool readPlainFile(const QString& path, qint64 cap, QByteArray& out);
    // Opens `file` for reading on `path` only when that is a plain file, without waiting.
    // The descriptor form gives -1 for anything else, and the file's size in `size`.
    static int openPlainDescriptor(const QString& path, qint64& size);
    static bool openPlainFile(QFile& file, const QString& path);

    // Writes `data` beside `path` and renames it into place (ReplacingFile), so an
    // interrupted or failed write leaves the old file as it was.
    static bool writeAtomically(const QString& path, const QByteArray& data);
};
