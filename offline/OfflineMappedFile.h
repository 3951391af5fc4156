#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <sys/types.h>

// A dictionary file mapped read-only, so that a cache of thousands of block files holds
// only the pages that lookups touch, and the kernel may drop them again. The descriptor
// is closed once the file is mapped. Before every read the file's present size is
// asked: a file cut shorter while mapped has lost the bytes past its new end, and
// touching them would end the process. A file replaced by another keeps its old bytes
// here.
class OfflineMappedFile {
public:
    // Null for a missing file, one that is no plain file, or one larger than `maxSize`.
    // `checkText` examines the bytes once for isPlainText().
    static QSharedPointer<OfflineMappedFile> map(const QString& path, qint64 maxSize, bool checkText);
    ~OfflineMappedFile();
    OfflineMappedFile(const OfflineMappedFile&) = delete;
    OfflineMappedFile& operator=(const OfflineMappedFile&) = delete;

    qint64 mappedSize() const { return m_size; }
    // The bytes still there, without a copy; valid while this object lives.
    QByteArray view() const;
    // True when the bytes are UTF-8 that a text reader would take as they are: valid,
    // without carriage returns or characters outside the Basic Multilingual Plane, and
    // without a byte-order mark other than a leading one, which textStart() skips. Such
    // text counts one UTF-16 code unit for each byte that starts a character.
    bool isPlainText() const { return m_plainText; }
    int textStart() const { return m_textStart; }

private:
    OfflineMappedFile() = default;
    void checkText();

    QByteArray m_path;
    const char* m_data = nullptr;
    qint64 m_size = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_plainText = false;
    int m_textStart = 0;
};
