#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Writes a pronunciation package from word/sound pairs:
//
//   "LXVP", N (the first-level record count), the N first-level records;
//   then the second-level tables, the third-level tables, the word lists, the sounds.
//
// An index record is 12 bytes: a UTF-16 code unit (0 for a position past the end of the
// word) in the low half of 4 bytes, the count of the next level's table (of the word
// list's entries at the third level) and the offset of that table or list. A word-list
// entry is the word in UTF-16LE with a terminating zero unit, the sound's length and its
// offset. Numbers are unsigned 32-bit little-endian, offsets absolute.
//
// Words are written as given, in any length, so that broken packages can be made too;
// the layout tells where each field went, for patching.
class PronounciationPackageWriter {
public:
    static constexpr int kMaxWordUnits = 79;

    // Where the fields on one word's path lie in the package.
    struct WordLayout {
        // The first-, second- and third-level record that leads to the word; a record's
        // character is at +0, its count at +4, its offset at +8.
        qint64 record[3] = {0, 0, 0};
        qint64 listAt = 0;   // the word's list
        qint64 entryAt = 0;  // the word's entry in it, which starts with the word
        qint64 lengthAt = 0; // the entry's sound length
        qint64 offsetAt = 0; // the entry's sound offset
        qint64 soundAt = 0;  // the sound data
        qint64 soundSize = 0;
    };
    struct Layout {
        qint64 countAt = 4;
        qint64 firstTableAt = 8;
        qint64 size = 0;
        // By word; a word added twice is found under its first entry.
        QMap<QString, WordLayout> words;
    };

    struct Entry {
        QString word;
        QByteArray sound;
    };

    void add(const QString& word, const QByteArray& sound);
    int size() const { return m_entries.size(); }

    QByteArray package(Layout* layout = nullptr) const;
    // Writes the package to `path`, replacing the file whole.
    bool write(const QString& path, Layout* layout = nullptr) const;

    static void patchU32(QByteArray& package, qint64 at, quint32 value);

private:
    QList<Entry> m_entries;
};
