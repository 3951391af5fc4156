#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

// New contents for a file, written beside it under a name marked as ours
// ("NAME.lexorin-tmp-XXXXXX") and renamed over it once whole and on disk, so that an
// interrupted or failed write leaves the old file as it was. The file keeps its permissions;
// a symbolic link stays, and the file it points to is replaced. A temporary file that a
// killed process leaves behind is removed at the next start (LeftoverFiles).
class ReplacingFile {
public:
    // What follows the replaced file's name in a temporary name, as a pattern.
    static QString temporarySuffixPattern();

    explicit ReplacingFile(const QString& path);
    // An uncommitted temporary file goes with the object.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    // All of `size` bytes or false: a short write (full disk, file size limit) shows here.
    bool write(const char* data, qint64 size);
    bool commit();
    // Commits only when no file has the name yet (another writer came first): an existing
    // file is never replaced nor rewritten. True when a file stands at the name afterwards.
    bool commitIfAbsent();
    void cancel();

    // The file written until the commit; others may write it too (by name) while open.
    QString temporaryPath() const { return m_temporary; }
    QString errorString() const { return m_error; }

private:
    bool createTemporary(mode_t mode);
    bool finishWriting();
    bool failed(int error);

    QString m_target;
    QString m_temporary;
    QString m_error;
    int m_fd = -1;
};
