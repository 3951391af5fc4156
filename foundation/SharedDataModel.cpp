/*
 * Builds and runs SQL for the process-wide database: an entry and value store in the metadata
 * table, and helpers that query, count, create, rename and drop tables. Selects go through
 * selectValueFromTableWhere(), which joins the statement from its parts and leaves the caller's
 * SqlQuery ready for hasRow() and the value getters. Inserts, updates, drops and renames each use
 * a SqlQuery of their own, while deletes and table creation run on m_pDB and turn its exceptions
 * into false.
 */
#include "foundation/SharedDataModel.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/SqlQuery.h"
#include "foundation/Utilities.h"

#include <QSharedPointer>

namespace {
const QString kMetadata = QStringLiteral("metadata");
}

// Owned here; dies at exit, after QApplication, closing the database.
SharedDataModel* SharedDataModel::getSharedModel() {
    // C++ initialises this once, even if two threads make the first call together.
    static const QSharedPointer<SharedDataModel> shared(new SharedDataModel);
    return shared.data();
}

SharedDataModel::~SharedDataModel() = default;

QString SharedDataModel::localStoragePath() const {
    return Utilities::getSharedUtilities()->getDataDir() + QStringLiteral("/Lexorin.db");
}

// The entry becomes part of the statement text instead of a bound value, so it has to be quoted
// here.
QString SharedDataModel::entryCondition(const QString& entry) {
    return QStringLiteral("entry=") + SqlQuery::quoted(entry);
}

// With columns "name", table "t", where "id>1", orderBy "name", descending set, first 10 and
// second 5, the statement is: select name from t where id>1 order by name DESC limit 10, 5.
bool SharedDataModel::selectValueFromTableWhere(const QString& columns, const QString& table,
                                                const QString& where, SqlQuery& query, const QString& orderBy,
                                                bool descending, int first, int second) {
    QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    // Set descending only together with orderBy: the word is appended whether or not there is an
    // order clause.
    if (descending)
        sql += QStringLiteral(" DESC");
    // SQLite takes the first number as the rows to skip and the second as the rows to return, so
    // 10, 5 gives rows 11 to 15. With either at 0 no limit is added.
    if (first != 0 && second != 0)
        sql += QStringLiteral(" limit %1, %2").arg(first).arg(second);
    return query.prepare(sql) && query.exec();
}

bool SharedDataModel::setVersion(const QString& entry, const QString& value) {
    // An empty value is not stored, yet counts as success: the entry keeps what it had.
    if (value.isEmpty())
        return true;
    bool exists = false;
    {
        // The inner block ends this query before the update or insert below starts its own.
        SqlQuery query;
        // A select that fails counts as no entry, so the insert is tried next.
        exists =
            selectValueFromTableWhere(QStringLiteral("value"), kMetadata, entryCondition(entry), query) &&
            query.hasRow();
    }
    return exists ? updateVersion(entry, value) : writeVersion(entry, value);
}

// Inserts without looking for an existing row; setVersion() makes that choice.
bool SharedDataModel::writeVersion(const QString& entry, const QString& value) {
    SqlQuery query;
    if (!query.prepare(QStringLiteral("INSERT INTO metadata(entry, value) VALUES (:entry, :value)")))
        return false;
    query.bindValue(QStringLiteral(":entry"), entry);
    query.bindValue(QStringLiteral(":value"), value);
    return query.exec();
}

bool SharedDataModel::updateVersion(const QString& entry, const QString& value) {
    SqlQuery query;
    if (!query.prepare(QStringLiteral("UPDATE metadata  SET value =  :value where entry = :entry")))
        return false;
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":entry"), entry);
    return query.exec();
}

// A missing entry and a failed select both give a null string, so callers cannot tell them apart.
QString SharedDataModel::getVersion(const QString& entry) {
    SqlQuery query;
    if (!selectValueFromTableWhere(QStringLiteral("value"), kMetadata, entryCondition(entry), query) ||
        !query.hasRow())
        return QString();
    return query.stringValue(QStringLiteral("value"));
}

bool SharedDataModel::deleteVersion(const QString& entry) {
    return deleteFromTableWhere(kMetadata, entryCondition(entry));
}

// True only when at least one row was deleted: a statement that matched nothing gives false, just
// as an error does. An empty condition deletes every row.
bool SharedDataModel::deleteFromTableWhere(const QString& table, const QString& where) {
    QString sql = QStringLiteral("delete from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    try {
        return m_pDB->execDML(sql.toUtf8().constData()) > 0;
    } catch (const CppSQLite3Exception&) {
        return false;
    }
}

bool SharedDataModel::createTableNameContent(const QString& table, const QString& content) {
    const QString sql =
        QStringLiteral("create table ") + table + QLatin1Char('(') + content + QLatin1Char(')');
    try {
        // Success is the absence of an exception; the returned row count says nothing here, as
        // creating a table changes no rows.
        m_pDB->execDML(sql.toUtf8().constData());
        return true;
    } catch (const CppSQLite3Exception&) {
        return false;
    }
}

std::vector<QString> SharedDataModel::getAllTables() {
    std::vector<QString> tables;
    SqlQuery query;
    if (!selectValueFromTableWhere(QStringLiteral("name"), QStringLiteral("sqlite_master"),
                                   QStringLiteral("type = 'table'"), query))
        return tables;
    const bool read = query.forEachRow([&] { tables.push_back(query.stringValue(QStringLiteral("name"))); });
    // If the reading breaks off, the names gathered so far are dropped, so a partial list is not
    // taken for the full one.
    return read ? tables : std::vector<QString>();
}

// Because of "if exists", a table that is not there is no error.
bool SharedDataModel::dropTable(const QString& table) {
    SqlQuery query;
    return query.prepare(QStringLiteral("drop table if exists ") + table) && query.exec();
}

bool SharedDataModel::renameTable(const QString& from, const QString& to) {
    SqlQuery query;
    return query.prepare(QStringLiteral("ALTER TABLE ") + from + QStringLiteral(" RENAME TO ") + to) &&
           query.exec();
}

bool SharedDataModel::countRows(const QString& table, const QString& where, int& count) {
    count = 0;
    SqlQuery query;
    // The alias gives the result column the name by which intValue() finds it below.
    if (!selectValueFromTableWhere(QStringLiteral("count(1) as count"), table, where, query) ||
        !query.hasRow())
        return false;
    count = query.intValue(QStringLiteral("count"));
    return true;
}

int SharedDataModel::getCount(const QString& table, const QString& where) {
    int count = 0;
    // The result is ignored on purpose: countRows() has set count to 0 before anything can fail.
    countRows(table, where, count);
    return count;
}

// Asks the result for its column and does not call hasRow(), so the answer does not hang on the
// table having rows.
bool SharedDataModel::columnExists(const QString& table, const QString& column) {
    SqlQuery query;
    return selectValueFromTableWhere(QStringLiteral("*"), table, QString(), query) &&
           query.isColumnExists(column);
}
