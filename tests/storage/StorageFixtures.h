#pragma once

#include <QByteArray>
#include <QString>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

struct sqlite3;

// Database files made with plain libsqlite3, independent of the wrapper under test.
namespace StorageFixtures {
using TestFiles::readFile;
using TestFiles::writeFile;

// Runs statements on a fresh connection to the file; fails the test on an error.
void execRaw(const QString& path, const char* sql);
// The CREATE text SQLite keeps for a table; empty when there is none.
QString schemaSql(const QString& path, const QString& table);
// A file of random bytes.
void writeRandomFile(const QString& path, int size);
// Table `rows` (id, text) of `count` rows on 1024-byte pages, its last page overwritten with
// junk: the first rows read, a later one fails.
void writeDamagedLaterPage(const QString& path, int count);

// A fresh data folder for one case; returns its history file's path.
QString freshDataHome(const QString& name);

// Holds an exclusive lock on a database file through a second connection while it lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path);
    ~ExclusiveLock();
    bool held() const { return m_held; }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

} // namespace StorageFixtures
