#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <sys/types.h>

// A dictionary file held for lookups: the entry texts mapped read-only, so that a cache
// of thousands of them holds only the pages that lookups touch and the kernel may drop
// them again; the small word lists and offset tables copied, since a mapping takes at
// least a page of memory. The descriptor
// is closed once the file is held. Before every read of a mapping the file's present
// size is asked: a file cut shorter while mapped has lost the bytes past its new end,
// and touching them would end the process. A file replaced by another keeps its old
// bytes here.
class OfflineMappedFile {
public:
    enum Holding { Copied, Mapped };

    // Null for a missing file, one that is no plain file, or one larger than `maxSize`.
    // Text is examined once for isPlainText() and the marks.
    enum Content { Binary, Text, WordList };
    static QSharedPointer<OfflineMappedFile> hold(const QString& path, qint64 maxSize, Holding holding,
                                                  Content content, int maxWords = 0);
    ~OfflineMappedFile();
    OfflineMappedFile(const OfflineMappedFile&) = delete;
    OfflineMappedFile& operator=(const OfflineMappedFile&) = delete;

    qint64 mappedSize() const { return m_size; }
    bool isMapped() const { return m_copy.isNull() && m_size > 0; }
    // The bytes still there, without a copy; valid while this object lives. `exists`
    // tells whether a file stands at the path now.
    QByteArray view(bool* exists = nullptr) const;
    // True when the bytes are UTF-8 that a text reader would take as they are: valid,
    // without carriage returns or characters outside the Basic Multilingual Plane, and
    // without a byte-order mark other than a leading one, which textStart() skips. Such
    // text counts one UTF-16 code unit for each byte that starts a character.
    bool isPlainText() const { return m_plainText; }
    int textStart() const { return m_textStart; }
    // For plain text, the byte after textStart() at which code unit k × kUnitStep starts,
    // for every k up to the text's length in code units, so that a reader counts units
    // from the nearest mark instead of from the start.
    static constexpr int kUnitStep = 256;
    const QVector<quint32>& unitMarks() const { return m_unitMarks; }
    // For plain text held as a word list: where each word separated by "," starts after
    // textStart(), then the text's size + 1. A list with more words than `maxWords` is
    // not plain.
    const QVector<quint32>& wordStarts() const { return m_wordStarts; }

private:
    OfflineMappedFile() = default;
    bool copyFrom(int fd, qint64 size);
    bool mapFrom(int fd, qint64 size);
    void checkText(Content content, int maxWords);

    QByteArray m_path;
    QByteArray m_copy;
    const char* m_data = nullptr;
    qint64 m_size = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_plainText = false;
    int m_textStart = 0;
    QVector<quint32> m_unitMarks;
    QVector<quint32> m_wordStarts;
};
