/*
 * Keeps one compiled statement together with its trimmed text, and lets that text decide between
 * compiling anew and running again. prepare() compiles, bindValue() fills the parameters, and
 * exec() sends the held text back through execQuery(), which finds it unchanged and only rewinds,
 * so the bound values survive. A select leaves a cursor on its first row for the value readers.
 * The connection pointer is static: the transaction calls and every object's next compile use
 * whichever one is set at that moment.
 */
#include "foundation/SqlQuery.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/LogCategories.h"
#include "foundation/SharedDataModel.h"

CppSQLite3DB* SqlQuery::m_pDB = nullptr;

namespace {
// Compares a prefix only, so the text must be trimmed first: a leading blank would hide the word.
bool startsWithWord(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The call's result, or the fallback when the wrapper throws.
template <typename Result, typename Call> Result orFallback(Result fallback, Call call) {
    try {
        return call();
    } catch (const CppSQLite3Exception&) {
        return fallback;
    }
}

template <typename Call> void ignoringFailure(Call call) {
    orFallback(false, [&] {
        call();
        return true;
    });
}
} // namespace

SqlQuery::SqlQuery() {
    connection();
}

SqlQuery::~SqlQuery() {
    reset();
}

CppSQLite3DB* SqlQuery::connection() {
    // Looked up while the pointer is null, so a connection set earlier stays, and
    // SetDataBase(nullptr) leads back to the shared model at the next use.
    if (!m_pDB)
        m_pDB = SharedDataModel::getSharedModel()->database();
    return m_pDB;
}

void SqlQuery::SetDataBase(CppSQLite3DB* db) {
    m_pDB = db;
}

void SqlQuery::SetBackToSharedDataBase() {
    m_pDB = SharedDataModel::getSharedModel()->database();
}

QString SqlQuery::quoted(const QString& text) {
    QString doubled = text;
    // For example it's becomes 'it''s', which SQL reads back as the same text.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

void SqlQuery::dropCursor() {
    // The cursor borrows the statement's handle: it goes whenever the statement goes.
    ignoringFailure([&] { m_query.finalize(); });
}

void SqlQuery::reset() {
    dropCursor();
    ignoringFailure([&] { m_statement.finalize(); });
    m_sql.clear();
}

void SqlQuery::compile(const QString& sql) {
    dropCursor();
    m_sql = sql.trimmed();
    try {
        m_statement = connection()->compileStatement(sql.toUtf8().constData());
    } catch (const CppSQLite3Exception&) {
        // The held text always names the compiled statement, so the same text is tried again.
        m_sql.clear();
        throw;
    }
}

bool SqlQuery::prepare(const QString& sql) {
    if (!sql.isEmpty() && sql != m_sql)
        reset();
    return orFallback(false, [&] {
        compile(sql);
        return true;
    });
}

bool SqlQuery::exec() {
    // A copy, because execQuery() takes a reference and changes m_sql while it runs.
    const QString held = m_sql;
    return execQuery(held);
}

bool SqlQuery::execQuery(const QString& sql) {
    if (sql.isEmpty())
        return false;
    try {
        if (!m_sql.isEmpty() && m_sql != sql)
            reset();
        if (m_sql.isEmpty()) {
            compile(sql.trimmed());
        } else {
            // Run again from the start, keeping the bound values.
            dropCursor();
            m_statement.reset();
        }
        if (!isDML()) {
            m_query = m_statement.execQuery();
            return true;
        }
        const int changes = m_statement.execDML();
        // An update that matches no row gives 0 changes and so false, while a delete that matches
        // none is still true.
        return changes > 0 || startsWithWord(m_sql, "create") || startsWithWord(m_sql, "delete") ||
               startsWithWord(m_sql, "alter") || startsWithWord(m_sql, "drop");
    } catch (const CppSQLite3Exception& e) {
        qCDebug(lcStorage).noquote() << QStringLiteral(
                                            "SqlQuery::execQuery failed errorCode:%1 errorMessage:%2")
                                            .arg(e.errorCode())
                                            .arg(QString::fromUtf8(e.errorMessage()));
        return false;
    }
}

bool SqlQuery::isDML() {
    m_sql = m_sql.trimmed();
    return !startsWithWord(m_sql, "select");
}

bool SqlQuery::next() {
    // execQuery() already stands on the first row, so that row must be read before the first call
    // here, or it is skipped.
    m_query.nextRow();
    return !m_query.eof();
}

bool SqlQuery::isEnd() {
    return m_query.eof();
}

bool SqlQuery::hasRow() {
    return orFallback(false, [&] { return !m_query.eof(); });
}

bool SqlQuery::forEachRow(const std::function<void()>& visit) {
    return orFallback(false, [&] {
        // A wrapper exception thrown inside visit() also ends the loop with false; rows visited
        // before it stay handled.
        for (; !m_query.eof(); m_query.nextRow())
            visit();
        return true;
    });
}

int SqlQuery::columnCount() {
    return orFallback(0, [&] { return m_query.numFields(); });
}

bool SqlQuery::isColumnExists(const QString& column) {
    return orFallback(false, [&] {
        m_query.fieldIndex(column.toUtf8().constData());
        return true;
    });
}

bool SqlQuery::isNotNull(const QString& column) {
    return orFallback(false, [&] { return !m_query.fieldIsNull(column.toUtf8().constData()); });
}

int SqlQuery::intValue(const QString& column) {
    // 0 stands for NULL, for an unreadable column and for a real 0 alike; isNotNull() tells the
    // last from the others.
    return orFallback(0, [&] { return m_query.getIntField(column.toUtf8().constData(), 0); });
}

long long SqlQuery::longintValue(const QString& column) {
    // The result type is spelled out, since a plain 0 would make it int and cut large values.
    return orFallback<long long>(0, [&] { return m_query.getInt64Field(column.toUtf8().constData(), 0); });
}

QString SqlQuery::stringValue(const QString& column) {
    return orFallback(QString(), [&] {
        return QString::fromUtf8(m_query.getStringField(column.toUtf8().constData(), ""));
    });
}

qint64 SqlQuery::byteLength(const QString& column) {
    return orFallback<qint64>(-1, [&] {
        int length = 0;
        m_query.getBlobField(column.toUtf8().constData(), length);
        return length;
    });
}

KDate SqlQuery::dateValue(const QString& column) {
    return KDate::fromISOString(stringValue(column));
}

template <typename Value> void SqlQuery::bind(const QString& name, Value value) {
    // The name carries its leading colon, as in ":word". A failed bind is not reported, and SQLite
    // takes a parameter never bound as NULL.
    ignoringFailure([&] { m_statement.bind(name.toUtf8().constData(), value); });
}

void SqlQuery::bindValue(const QString& name, const QString& value) {
    const QByteArray text = value.toUtf8();
    bind(name, text.constData());
}

void SqlQuery::bindValue(const QString& name, const KDate& value) {
    bindValue(name, value.toISOString());
}

void SqlQuery::bindValue(const QString& name, long long value) {
    bind(name, value);
}

void SqlQuery::bindValue(const QString& name, int value) {
    bind(name, value);
}

bool SqlQuery::runOnConnection(const char* sql) {
    // True means only that the command ran. SQLite does not nest transactions, so a second begin
    // before the commit gives false.
    return orFallback(false, [&] {
        connection()->execDML(sql);
        return true;
    });
}

bool SqlQuery::transaction() {
    return runOnConnection("begin transaction;");
}

bool SqlQuery::commit() {
    return runOnConnection("commit transaction;");
}

bool SqlQuery::rollback() {
    return runOnConnection("rollback transaction;");
}
