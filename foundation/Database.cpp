/*
 * Wraps a CppSQLite3DB so that failures reach callers as false instead of exceptions.
 * connectToDatabase must succeed before initDatabase or tableExist can.
 */
#include "foundation/Database.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/LogCategories.h"
#include "foundation/SqlQuery.h"

#include <atomic>

namespace {
// Atomic, so objects built on different threads still get different numbers, starting at 0.
std::atomic<int> nextSerialNumber{0};
}

Database::Database() : m_pDB(new CppSQLite3DB()), m_nSerialNumber(nextSerialNumber++) {}

Database::~Database() {
    try {
        m_pDB->close();
    } catch (const CppSQLite3Exception&) {
    }
    delete m_pDB;
}

bool Database::connectToDatabase(const QString& path) {
    // An open connection is kept and the call returns false, so false does not always mean that
    // opening failed.
    if (m_pDB->isOpen())
        return false;
    try {
        m_pDB->open(path.toUtf8().constData());
        qCDebug(lcStorage) << "open database success";
        return true;
    } catch (const CppSQLite3Exception&) {
        qCDebug(lcStorage) << "open database failed";
        return false;
    }
}

bool Database::initDatabase() {
    try {
        // IF NOT EXISTS lets this run on a database that already has the table, leaving its rows
        // alone.
        m_pDB->execDML(
            "CREATE TABLE IF NOT EXISTS metadata  (entry VARCHAR(100) PRIMARY KEY, value VARCHAR(256))");
        return true;
    } catch (const CppSQLite3Exception& e) {
        qCWarning(lcStorage).noquote() << QStringLiteral("init database failed errorCode:%1 errorMessage:%2")
                                              .arg(e.errorCode())
                                              .arg(QString::fromUtf8(e.errorMessage()));
        return false;
    }
}

bool Database::upgradeDb() {
    return false;
}

bool Database::tableExist(const QString& name) {
    // NOCASE makes "Metadata" find "metadata", unlike CppSQLite3DB::tableExists.
    const QString sql = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name=") +
                        SqlQuery::quoted(name) + QStringLiteral(" COLLATE NOCASE");
    try {
        return m_pDB->execScalar(sql.toUtf8().constData(), 0) >= 1;
    } catch (const CppSQLite3Exception&) {
        // A failed query, or a closed database, looks the same as a missing table.
        return false;
    }
}
