#pragma once

#include <QByteArray>
#include <QString>

// The names of the offline data: folders and files, and the dictionary names that the
// engine tells the dictionaries apart by.
extern const QString OFFLINE_CAPITAL_FOLDER;
extern const QString OFFLINE_INFO_FILE;
extern const QString OFFLINE_INDEX_FILE;
extern const QString OFFLINE_DICT_EC;
extern const QString OFFLINE_DICT_CE;
extern const QString OFFLINE_DICT_CE_SENTENCES;
extern const QString OFFLINE_DICT_EC_SENTENCES;
extern const QString OFFLINE_DICT_EC_FULL;
extern const QString OFFLINE_DICT_CE_FULL;
extern const QString OFFLINE_DICT_PHRASES;
extern const QString OFFLINE_DICT_EE;
extern const QString OFFLINE_DICT_WIKI;
extern const QString OFFLINE_DICT_STEMS;
extern const QString OFFLINE_DICT_TONGFAN;
extern const QString OFFLINE_DICT_CC;

// What every reader of a dictionary folder shares: the limits that keep a damaged or
// hostile folder from costing more than a real one, and how a file's bytes read as text.
class OfflineFormat {
public:
    // A file that is larger than this, or no plain file (a folder, a named pipe, a
    // device), is not read.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    // A block index with more entries than this is not read: its list would take far
    // more memory than any real dictionary needs.
    static constexpr int kMaxIndexEntries = 1 << 20;
    // Block lists read from disk that are longer than this, in characters, are not kept
    // in the index cache: it holds 99 lists, and real blocks are far shorter.
    static constexpr int kMaxIndexCachedListLength = 64 * 1024;
    // An entry longer than this, in characters, is not read: real entries are a few
    // thousand characters, and the parsers' records of a text that runs on for
    // megabytes (the last entry of a block ends only where its text ends) would take
    // far more memory and time than the file itself.
    static constexpr int kMaxEntryLength = 1 << 20;
    // A completion asks at most this many spellings of a capital entry: a word has a
    // handful, and each one asked reads its block of the word list.
    static constexpr int kMaxCompletionSpellings = 16;

    // A file's text, decoded from UTF-8 (or the Unicode form its byte-order mark names)
    // without carriage returns, and its raw bytes; empty when it cannot be read.
    static QString readText(const QString& path);
    static QByteArray readBytes(const QString& path);
    // Bytes as readText reads them.
    static QString textFromBytes(const QByteArray& bytes);
};
