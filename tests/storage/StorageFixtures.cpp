/*
 * Prepares SQLite files and data folders in the states storage tests need: filled by SQL, random,
 * damaged or locked. It uses the SQLite C API directly, and each function closes its connection
 * before returning. Only ExclusiveLock keeps one open, for as long as the object lives.
 */
#include "tests/support/TestEnvironment.h"

#include "tests/storage/StorageFixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

namespace StorageFixtures {

void execRaw(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before it is freed, and the database closed before the check, because
    // a failing QVERIFY2 returns at once.
    const QByteArray message = error ? QByteArray(error) : QByteArray();
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, message.constData());
}

// Gives a null string if the file cannot be opened or has no such entry; opening read-only keeps a
// missing file from being created.
QString schemaSql(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    QString sql;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "select sql from sqlite_master where name = ?", -1, &statement, nullptr) ==
            SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // The statement goes first, since sqlite3_close() refuses while one is open. Both calls accept
    // null, so failed steps end here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sql;
}

// The size must be at least 1, as the first byte is overwritten.
void writeRandomFile(const QString& path, int size) {
    QByteArray data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // Never by chance the start of a real database.
    data[0] = 'X';
    writeFile(path, data);
}

// Overwrites only the last page, so the file still opens and the damage shows when reading gets
// there. About three rows fit a 1024-byte page, so 100 rows give some 34 pages, well over the 16
// required below.
void writeDamagedLaterPage(const QString& path, int count) {
    QFile::remove(path);
    const QByteArray sql = "PRAGMA page_size=1024; CREATE TABLE rows(id INTEGER PRIMARY KEY, text TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                           QByteArray::number(count) +
                           ") INSERT INTO rows(id, text) SELECT i, printf('%.300c', 'r') FROM n;";
    execRaw(path, sql.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 16 * 1024);
    QVERIFY(file.seek(file.size() - 1024));
    file.write(QByteArray(1024, '\xff'));
}

QString freshDataHome(const QString& name) {
    const QString home = TestEnvironment::makeFolder(QStringLiteral("data-") + name);
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    return home + QStringLiteral("/com.marrowby.lexorin/queryhistory.txt");
}

ExclusiveLock::ExclusiveLock(const QString& path) {
    if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
        return;
    // BEGIN EXCLUSIVE takes the lock at once, not at the first write. If that fails, m_held stays
    // false and no rollback is tried.
    m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ExclusiveLock::~ExclusiveLock() {
    if (m_held)
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

} // namespace StorageFixtures
