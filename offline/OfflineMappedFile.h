#pragma once

#include <QByteArray>
#include <QtGlobal>

// One block file as the block store holds it: a small record that owns nothing. The
// store keeps the bytes it points at (a copy for word lists and offset tables, a
// read-only mapping for entry texts) for as long as it lives, and unmaps them at its
// end. Before every read of a mapping the file's present size is asked: a file cut
// shorter while mapped has lost the bytes past its new end, and touching them would end
// the process. A file replaced by another keeps its old bytes here.
class OfflineMappedFile {
public:
    // Marks of plain text: one for every kUnitStep UTF-16 code units.
    static constexpr int kUnitStep = 512;

    bool isHeld() const { return m_flags & kHeld; }
    bool isMapped() const { return m_flags & kMapped; }
    qint64 mappedSize() const { return m_size; }
    // The bytes still there, without a copy; valid while the store lives. `path` is the
    // file's path, asked for the present size of a mapping and, when `exists` is given,
    // whether a file stands there now. A mapping's bytes may still go between that question
    // and a read: read them through readSafely() or copySafely().
    QByteArray view(const char* path, bool* exists = nullptr) const;
    // A copy of bytes that view() gave; empty when they went while they were copied.
    static QByteArray copySafely(const QByteArray& viewed);
    // Runs `read`, which reads mapped bytes and holds nothing that needs destroying; false,
    // instead of the end of the process, when bytes it reads have gone from the file.
    static bool readSafely(void (*read)(void*), void* context);
    template <typename Read> static bool readSafely(Read& read) {
        return readSafely([](void* context) { (*static_cast<Read*>(context))(); }, &read);
    }
    // The bytes of a copied file.
    const char* data() const { return m_data; }
    QByteArray bytes() const { return QByteArray::fromRawData(m_data, static_cast<int>(m_size)); }
    // Gives the mapping's pages around bytes [from, to) back to the page cache, so that
    // what a lookup read does not stay in the process's memory.
    void release(qint64 from, qint64 to) const;

    // True when the bytes are UTF-8 that a text reader would take as they are: valid,
    // without carriage returns or characters outside the Basic Multilingual Plane, and
    // without a byte-order mark other than a leading one, which textStart() skips. Such
    // text counts one UTF-16 code unit for each byte that starts a character, and its
    // bytes sort as its code units do.
    bool isPlainText() const { return m_flags & kPlain; }
    int textStart() const { return m_textStart; }
    // For plain text: the byte after textStart() at which code unit k × kUnitStep starts,
    // for every k up to the text's length in code units.
    const quint32* unitMarks() const { return m_marks; }
    int unitMarkCount() const { return m_isList ? 0 : static_cast<int>(m_count); }
    // For a plain word list: true when its words, split at ",", are in ascending order;
    // wordCount() is then their number.
    bool isSortedList() const { return m_isList && isPlainText(); }
    qint64 wordCount() const { return m_isList ? m_count : 0; }

private:
    friend class OfflineBlockStore;
    enum Flag : quint8 { kHeld = 1, kMapped = 2, kPlain = 4 };

    const char* m_data = nullptr;
    const quint32* m_marks = nullptr;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    quint32 m_size = 0;
    quint32 m_count = 0;
    quint8 m_textStart = 0;
    quint8 m_flags = 0;
    bool m_isList = false;
};
