#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Writes an offline dictionary folder: info.txt, the block index index.lix, for every
// block N its headwords N.lix, its offset table N.idx and its entry text N.dix, and the
// capital-word index in capword/ with the same files.
//
// Headwords are kept in UTF-16 code-unit order and cut into blocks so that every entry
// starts within the first 65,536 bytes of its block's text (counted in UTF-16). Entries
// are stored as given, without carriage returns.
class DictionaryWriter {
public:
    // One part of speech: its compressed code ("n", "t&i" ...; empty for none) and meanings.
    struct Part {
        QString code;
        QStringList meanings;
    };
    // One pronunciation block: its phonetic symbols (British, American, other; or the
    // Chinese pronunciation) and the parts of speech read under it.
    struct Pronunciation {
        QStringList symbols;
        QList<Part> parts;
    };
    // The fields of a base-information entry.
    struct BaseEntry {
        QList<Pronunciation> pronunciations;
        // Parts of an entry without pronunciation blocks.
        QList<Part> parts;
        // Up to seven lists: -ing form, plural, past, past participle, third person,
        // comparative, superlative. An empty list leaves its field empty.
        QList<QStringList> wordForms;
        // Exam flags, one "0" or "1" per exam.
        QString examFlags;
    };

    // `info` is the text of info.txt, written as it stands.
    explicit DictionaryWriter(const QString& info);

    // The raw entry text of a headword. Refused (false, see errorString()): an empty or
    // repeated headword, one holding "," or a line break, an entry that is empty once
    // carriage returns are dropped, and text that UTF-8 cannot carry back unchanged.
    bool addEntry(const QString& headword, const QString& raw);
    bool addBaseEntry(const QString& headword, const BaseEntry& entry);
    static QString composeBaseEntry(const QString& headword, const BaseEntry& entry);

    // The capital-word index lists, under each lower-cased headword that has other
    // spellings, every spelling of it. An explicit entry replaces the one made for its
    // word; with the index switched off, no capword folder is written.
    bool addCapitalEntry(const QString& lowerWord, const QString& raw);
    void setCapitalIndexEnabled(bool enabled) { m_capitalIndex = enabled; }

    // At most this many headwords per block (at least 1).
    void setMaxBlockWords(int count) { m_maxBlockWords = qMax(1, count); }

    // Writes the folder (created when missing; files of an earlier write in it are
    // replaced but not removed).
    bool write(const QString& folder);

    QString errorString() const { return m_error; }
    int entryCount() const { return m_entries.size(); }

private:
    using Entries = QHash<QString, QString>;
    bool checkEntry(const QString& headword, const QString& raw, const Entries& entries);
    Entries capitalEntries() const;
    bool writeIndex(const QString& folder, const Entries& entries);

    QString m_info;
    Entries m_entries;
    Entries m_capitalEntries;
    bool m_capitalIndex = true;
    int m_maxBlockWords = 64;
    QString m_error;
};
