#pragma once

#include <QString>

class CppSQLite3DB;

// The base of every model that owns an SQLite connection. The connection starts closed.
class Database {
public:
    Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database();

    // Opens the file (created when missing); false when already open or when the open fails.
    bool connectToDatabase(const QString& path);
    // Creates the table of table versions.
    virtual bool initDatabase();
    virtual bool upgradeDb();
    // Whether a table of that name exists, the name compared without regard to case.
    bool tableExist(const QString& name);

    CppSQLite3DB* database() const { return m_pDB; }
    int serialNumber() const { return m_nSerialNumber; }

protected:
    CppSQLite3DB* m_pDB;
    int m_nSerialNumber;
};
