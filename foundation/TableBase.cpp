/*
 * Turns a list of declared columns into SQL text and moves one record between the column values
 * and the database. initTable() creates the table or, when the stored version differs, adds
 * columns to it. For a write, BeginDataModify() clears the record, the setters mark what they
 * touch, and insertRecord() or updateRecords() builds a statement whose ":name" placeholders
 * bindColumnValue() then fills. Record queries go through queryRecordsWithParam(), which fills the
 * one result list of the object, so each replaces the result of the one before; load() copies the
 * first row back into the column values.
 */
#include "foundation/TableBase.h"

#include "foundation/SharedDataModel.h"
#include "foundation/SqlQuery.h"
#include "foundation/Utilities.h"

#include <QDate>
#include <QStringList>

namespace {
SharedDataModel* shared() {
    return SharedDataModel::getSharedModel();
}
} // namespace

TableBase::TableBase() : QObject(nullptr), m_bModify(false) {}

TableBase::~TableBase() = default;

// --- declaration ---

void TableBase::addColumn(const QString& name, ColType type, const QString& defaultValue, bool primaryKey,
                          bool autoIncrement, bool notNull) {
    m_columns.append(ColumnInfo(name, type, primaryKey, autoIncrement, notNull, defaultValue, 0));
}

void TableBase::addIndexColumn(const QString& name) {
    addColumn(name, ColTypeInteger, QString(), true, true, true);
}

void TableBase::addVarcharColumn(const QString& name, int size, bool primaryKey) {
    m_columns.append(ColumnInfo(name, ColTypeVarchar, primaryKey, false, false, QString(), size));
}

QString TableBase::quotedField(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString TableBase::quotedString(const QString& text) {
    return SqlQuery::quoted(text);
}

bool TableBase::isIntType(ColType type) {
    // True for bigint too, so code that must keep 64 bits tests ColTypeBigInt before it calls
    // this.
    return type == ColTypeInt || type == ColTypeBigInt || type == ColTypeInteger;
}

QString TableBase::getColumnDML(const ColumnInfo& column) const {
    if (column.name.trimmed().isEmpty())
        return QString();
    // Indexed by the ColType value, so the words must stay in the order of that enum.
    static const char* const typeWords[] = {"varchar", "text", "date", "int", "bigint", "integer"};
    QString dml = quotedField(column.name) + QLatin1Char(' ') + QLatin1String(typeWords[column.type]);
    if (column.type == ColTypeVarchar && column.size != 0)
        dml += QStringLiteral("(%1)").arg(column.size);
    if (column.isNotNull)
        dml += QStringLiteral(" not null");
    // SQLite wants autoincrement after primary key, and only on the type word integer: an index
    // column named id becomes "[id] integer not null primary key autoincrement".
    if (column.isPrimaryKey)
        dml += QStringLiteral(" primary key");
    if (column.isAutoIncrement)
        dml += QStringLiteral(" autoincrement");
    if (!column.defaultValue.isEmpty()) {
        // An integer default of 0 is written '0', which SQLite turns back into a number for these
        // column types. A default of another type without a blank goes in as written, so it must
        // already be a valid SQL literal or keyword.
        const bool quote = column.defaultValue.contains(QLatin1Char(' ')) || isIntType(column.type);
        dml +=
            QStringLiteral(" default ") + (quote ? quotedString(column.defaultValue) : column.defaultValue);
    }
    return dml;
}

// --- lifecycle ---

bool TableBase::BeginTransaction() {
    return SqlQuery::transaction();
}
bool TableBase::CommitTransaction() {
    return SqlQuery::commit();
}
bool TableBase::Rollback() {
    return SqlQuery::rollback();
}

QString TableBase::createTableSql() const {
    QStringList definitions;
    for (const ColumnInfo& column : m_columns)
        definitions << getColumnDML(column);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quotedField(m_tableName) + QLatin1Char('(') +
           definitions.join(QLatin1Char(',')) + QStringLiteral(");");
}

bool TableBase::createTable() {
    const QString sql = createTableSql();
    BeginTransaction();
    bool created = false;
    {
        // The block ends the query, and with it the statement, before the commit or rollback.
        SqlQuery query;
        created = query.execQuery(sql);
    }
    if (!created || !shared()->setVersion(m_tableName, m_version)) {
        Rollback();
        return false;
    }
    return CommitTransaction();
}

bool TableBase::initTable() {
    // Default records go only into a table created just now, after its transaction has been
    // committed. Versions are compared for equality alone, so any difference leads to
    // upgradeTable().
    if (!isTableExists()) {
        if (!createTable())
            return false;
        insertDefaultRecord();
        return true;
    }
    if (shared()->getVersion(m_tableName) == m_version)
        return true;
    return upgradeTable();
}

bool TableBase::upgradeTable() {
    // Offers every named column to the existing table; nothing is dropped, renamed or retyped.
    // SQLite refuses to add a primary key column, or a not null one without a default, and a
    // refusal is passed over, so a column declared later must be neither.
    QStringList statements;
    for (const ColumnInfo& column : m_columns) {
        if (!column.name.trimmed().isEmpty())
            statements << QStringLiteral("ALTER TABLE ") + quotedField(m_tableName) +
                              QStringLiteral(" ADD ") + getColumnDML(column);
    }
    if (!statements.isEmpty()) {
        SqlQuery query;
        BeginTransaction();
        // A column that already exists is refused by the database and so skipped.
        for (const QString& statement : statements) {
            if (query.prepare(statement))
                query.exec();
        }
        query.reset();
        CommitTransaction();
    }
    return shared()->setVersion(m_tableName, m_version);
}

bool TableBase::insertDefaultRecord() {
    return true;
}

// --- current record ---

void TableBase::BeginDataModify() {
    // Values go as well as flags, so call this before the setters and not after load(), whose
    // values it would wipe. The flags outlive a write: without this, the next update would send
    // the earlier columns again.
    for (int i = 0; i < m_columns.size(); ++i) {
        m_columns[i].value = QVariant();
        m_columns[i].isModified = false;
        m_columns[i].isIncrease = false;
    }
    m_bModify = true;
}

void TableBase::setValue(const QString& name, const QVariant& value) {
    const int index = m_columns.indexOfColumn(name);
    if (index < 0)
        return;
    m_columns[index].value = value;
    m_columns[index].isModified = true;
}

void TableBase::setColumeIntValue(const QString& name, int value) {
    setValue(name, value);
}

void TableBase::setColumeBigIntValue(const QString& name, long long value) {
    setValue(name, value);
}

void TableBase::setColumeStringValue(const QString& name, const QString& value) {
    setValue(name, value);
}

void TableBase::setColumeDateValue(const QString& name, const KDate& value) {
    int y, m, d;
    value.getDate(&y, &m, &d);
    setValue(name, QDate(y, m, d));
}

void TableBase::setIntColumnIncrease(const QString& name) {
    const int index = m_columns.indexOfColumn(name);
    if (index < 0)
        return;
    // Only an update honours this flag: the database adds 1 itself, the value held here stays as
    // it was, and a value set for the same column is not written by updates until
    // BeginDataModify() clears the flag. An insert binds the held value.
    m_columns[index].isIncrease = true;
    m_columns[index].isModified = true;
}

int TableBase::getColumnIntValue(const QString& name) const {
    return m_columns.column(name).value.toInt();
}

long long TableBase::getColumnBigIntValue(const QString& name) const {
    return m_columns.column(name).value.toLongLong();
}

QString TableBase::getColumnStringValue(const QString& name) const {
    return m_columns.column(name).value.toString();
}

KDate TableBase::getColumnDateValue(const QString& name) const {
    const QVariant& value = m_columns.column(name).value;
    // A date set in this run is a QDate; one loaded from the table is its ISO text.
    if (value.type() == QVariant::Date) {
        const QDate date = value.toDate();
        return date.isValid() ? KDate(date.year(), date.month(), date.day()) : KDate();
    }
    return KDate::fromISOString(value.toString());
}

void TableBase::bindColumnValue(SqlQuery& query, bool forUpdate) {
    for (const ColumnInfo& column : m_columns) {
        // Skips just the columns for which the statement has no placeholder, so this test must
        // stay in step with insertRecord() and updateRecords(). A number or text column never set
        // is bound in an insert as 0 or as empty text.
        if (column.isAutoIncrement || (forUpdate && (!column.isModified || column.isIncrease)))
            continue;
        const QString placeholder = QLatin1Char(':') + column.name;
        switch (column.type) {
        case ColTypeInt:
        case ColTypeInteger:
            query.bindValue(placeholder, getColumnIntValue(column.name));
            break;
        case ColTypeBigInt:
            query.bindValue(placeholder, getColumnBigIntValue(column.name));
            break;
        case ColTypeDate:
            query.bindValue(placeholder, getColumnDateValue(column.name));
            break;
        case ColTypeVarchar:
        case ColTypeText:
            query.bindValue(placeholder, getColumnStringValue(column.name));
            break;
        }
    }
}

bool TableBase::runWithValues(const QString& sql, bool forUpdate) {
    SqlQuery query;
    bool done = false;
    if (query.prepare(sql)) {
        bindColumnValue(query, forUpdate);
        done = query.exec();
    }
    m_bModify = false;
    return done;
}

bool TableBase::insertRecord() {
    QStringList names;
    QStringList placeholders;
    for (const ColumnInfo& column : m_columns) {
        if (column.isAutoIncrement)
            continue;
        names << quotedField(column.name);
        placeholders << QLatin1Char(':') + column.name;
    }
    // With the columns id (autoincrement), word and hits in table t this gives "insert into
    // t([word],[hits])  values(:word, :hits);", and SQLite assigns the id. The table name stands
    // without brackets here, so it must be a plain identifier.
    const QString sql = QStringLiteral("insert into ") + m_tableName + QLatin1Char('(') +
                        names.join(QLatin1Char(',')) + QStringLiteral(") ") + QStringLiteral(" values(") +
                        placeholders.join(QStringLiteral(", ")) + QStringLiteral(");");
    return runWithValues(sql, false);
}

bool TableBase::updateRecords(const QString& condition) {
    int count = 0;
    // Counted first because the query reports an update that changes no row as false; with no
    // matching row this returns true and runs nothing.
    if (!shared()->countRows(m_tableName, condition, count))
        return false;
    QStringList assignments;
    for (const ColumnInfo& column : m_columns) {
        if (column.isAutoIncrement || !column.isModified)
            continue;
        const QString field = quotedField(column.name);
        // Setting word and increasing hits where uid = '7' gives "update t set [word] =
        // :word,[hits] = [hits] + 1 where uid = '7'".
        assignments << (column.isIncrease ? field + QStringLiteral(" = ") + field + QStringLiteral(" + 1")
                                          : field + QStringLiteral(" = :") + column.name);
    }
    if (count == 0 || assignments.isEmpty()) {
        m_bModify = false;
        return true;
    }
    QString sql = QStringLiteral("update ") + m_tableName + QStringLiteral(" set ") +
                  assignments.join(QLatin1Char(','));
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    return runWithValues(sql, true);
}

bool TableBase::save() {
    // The empty condition writes the modified columns to every row, and an empty table gets no row
    // although the result is true.
    return updateRecords(QString());
}

bool TableBase::load() {
    QStringList names;
    for (const ColumnInfo& column : m_columns)
        names << column.name;
    const DBQueryResults& rows = queryRecords(names.join(QLatin1Char(',')), QString());
    if (!rows.hasRecord())
        return false;
    const DBQueryRecord first = rows.first();
    // A copy is walked, since the setters write to m_columns during the loop. They also mark each
    // column as modified, so an update after load() writes all but autoincrement columns.
    for (const ColumnInfo& column : ColumnList(m_columns)) {
        const QVariant value = first.value(column.name);
        if (column.type == ColTypeBigInt)
            setColumeBigIntValue(column.name, value.toLongLong());
        else if (isIntType(column.type))
            setColumeIntValue(column.name, value.toInt());
        else
            setColumeStringValue(column.name, value.toString());
    }
    return true;
}

// --- queries ---

DBQueryResults& TableBase::queryRecords(const QString& columns, const QString& condition) {
    QueryParam param;
    param.columns = columns;
    param.condition = condition;
    return queryRecordsWithParam(param);
}

DBQueryResults& TableBase::queryRecordsWithParam(const QueryParam& param) {
    // A missing table, a failed select and no matching row all return the same empty list. The
    // reference is to the member, so copy what must outlive the next query.
    m_results.clear();
    if (!isTableExists())
        return m_results;
    QStringList kept;
    // Takes plain column names only: " id, word,," becomes id and word, then "[id],[word]". An
    // expression would be bracketed as a name, so getMax() builds its own select.
    for (const QString& name : param.columns.split(QLatin1Char(','))) {
        if (!name.trimmed().isEmpty())
            kept << name.trimmed();
    }
    QStringList selected;
    for (const QString& name : kept)
        selected << quotedField(name);
    SqlQuery query;
    if (!shared()->selectValueFromTableWhere(selected.join(QLatin1Char(',')), m_tableName, param.condition,
                                             query, param.orderBy, param.descending))
        return m_results;
    const bool read = query.forEachRow([&] {
        DBQueryRecord record;
        for (const QString& name : kept) {
            const int index = m_columns.indexOfColumn(name);
            if (index < 0)
                continue;
            const ColType type = m_columns.at(index).type;
            if (type == ColTypeBigInt)
                record.insert(name, query.longintValue(name));
            else if (isIntType(type))
                record.insert(name, query.intValue(name));
            else
                record.insert(name, query.stringValue(name));
        }
        m_results.append(record);
    });
    // A row that could not be read fails the whole query.
    if (!read)
        m_results.clear();
    return m_results;
}

int TableBase::getMax(const QString& column, const QString& condition) {
    SqlQuery query;
    if (!shared()->selectValueFromTableWhere(QStringLiteral("max(") + quotedField(column) +
                                                 QStringLiteral(") as max_value"),
                                             m_tableName, condition, query))
        return -1;
    // Without a matching row SQLite still returns one row holding NULL, which reads as 0; -1 means
    // that the select failed.
    return query.hasRow() ? query.intValue(QStringLiteral("max_value")) : 0;
}

bool TableBase::checkExistence(const QString& condition) {
    return shared()->getCount(m_tableName, condition) > 0;
}

bool TableBase::isTableEmpty() {
    return !checkExistence(QString());
}

int TableBase::getRecordCount(const QString& condition) {
    return shared()->getCount(m_tableName, condition);
}

bool TableBase::deleteRecord(const QString& condition) {
    return shared()->deleteFromTableWhere(m_tableName, condition);
}

bool TableBase::deleteAllRecord() {
    return deleteRecord(QString());
}

bool TableBase::isTableExists() {
    return shared()->tableExist(m_tableName);
}

QString TableBase::uidCondition() const {
    // For uid 7 this is " uid = '7'", so the table must have a column uid.
    return QStringLiteral(" uid = ") + quotedString(Utilities::getSharedUtilities()->getUid());
}
