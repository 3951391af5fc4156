/*
 * Checks how SqlQuery and SharedDataModel report success, failure and cursor position, using real
 * SQLite databases. Statements go through SqlQuery objects that are handed no connection, so they
 * meet the model's calls on the same data, and a scope object can put another connection in its
 * place for a while. Tables and metadata rows outlive the statement that made them, so tests use
 * table names of their own and the builders drop a table before creating it. Expected values
 * depend on the order of calls within a test, because one query object is often reused to see what
 * an earlier statement leaves behind.
 */
#include "tests/storage/StorageTest.h"

#include "foundation/ColumnInfo.h"
#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/SharedDataModel.h"
#include "foundation/SqlQuery.h"
#include "tests/storage/StorageFixtures.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>

using namespace StorageFixtures;

namespace {
SharedDataModel* shared() {
    return SharedDataModel::getSharedModel();
}

// Fit only for statements that execQuery answers with true: an insert or update that changes no
// row would count as a failure here. A failed QVERIFY2 marks the test as failed but returns from
// this helper alone, so the calling test carries on.
void run(const QString& sql) {
    SqlQuery query;
    QVERIFY2(query.execQuery(sql), qPrintable(sql));
}

// A fresh table on the shared connection: `name`(v) holding 1 .. count.
void numbers(const QString& name, int count) {
    // The result is ignored because the table may or may not exist yet. Without the drop, a second
    // call with the same name would fail at the create.
    shared()->dropTable(name);
    run(QStringLiteral("create table %1(v integer)").arg(name));
    // A count of 0 leaves the table present but empty.
    for (int i = 1; i <= count; ++i)
        run(QStringLiteral("insert into %1 values(%2)").arg(name).arg(i));
}
} // namespace

void TestStorage::sharedConnectionNotOpen() {
    CppSQLite3DB closed;
    // Declared after the connection it points to, so it is destroyed first and the scope never
    // outlives that connection.
    SqlQuery::ConnectionScope scope(&closed);
    MessageLog log({QStringLiteral("lexorin.storage")});
    SqlQuery query;
    QVERIFY(!query.execQuery(QStringLiteral("select 1")));
    QVERIFY(log.contains(QStringLiteral(
        "SqlQuery::execQuery failed errorCode:1000 errorMessage:CPPSQLITE_ERROR[1000]: Database not open")));
    // Emptied so that the next check sees only what prepare writes: execQuery logs its failure,
    // while prepare just returns false.
    log.clear();
    QVERIFY(!query.prepare(QStringLiteral("select 1")));
    QVERIFY(log.messages().isEmpty());
    QVERIFY(!query.execQuery(QString()));
    // Moving or asking for the end without a cursor throws, whereas hasRow and the value readers
    // answer with false or an empty value.
    QVERIFY_EXCEPTION_THROWN(query.next(), CppSQLite3Exception);
    QVERIFY_EXCEPTION_THROWN(query.isEnd(), CppSQLite3Exception);
    QVERIFY(!query.hasRow());
    QCOMPARE(query.stringValue(QStringLiteral("v")), QString());
    QVERIFY(!SqlQuery::transaction());
    // The model turns the failure into an ordinary value: an empty list, an empty string, false or
    // 0. A count of 0 therefore does not prove that the table could be read.
    QVERIFY(shared()->getAllTables().empty());
    QCOMPARE(shared()->getVersion(QStringLiteral("t")), QString());
    QVERIFY(!shared()->setVersion(QStringLiteral("t"), QStringLiteral("1")));
    QCOMPARE(shared()->getCount(QStringLiteral("metadata"), QString()), 0);
    QVERIFY(!shared()->dropTable(QStringLiteral("t")));
    QVERIFY(!shared()->columnExists(QStringLiteral("metadata"), QStringLiteral("entry")));
}

void TestStorage::connectOnce() {
    // The shared model is already connected, so a second connect is refused and must leave the
    // open connection in place.
    QVERIFY(!shared()->connectToDatabase(m_dbPath));
    QVERIFY(shared()->database()->isOpen());
    Database other;
    QVERIFY(other.serialNumber() > shared()->serialNumber());
    MessageLog log({QStringLiteral("lexorin.storage")});
    // SQLite can create a missing file but not a missing folder, so this open fails. The same
    // object connects successfully further down, which shows that a failed attempt does not use it
    // up.
    QVERIFY(!other.connectToDatabase(TestEnvironment::root() + QStringLiteral("/missing/folder/x.db")));
    QVERIFY(log.contains(QStringLiteral("open database failed")));
    QVERIFY(!other.database()->isOpen());
    QVERIFY(!other.initDatabase());
    QVERIFY(log.contains(QStringLiteral(
        "init database failed errorCode:1000 errorMessage:CPPSQLITE_ERROR[1000]: Database not open")));
    QVERIFY(!other.upgradeDb());
    QVERIFY(!other.tableExist(QStringLiteral("metadata")));
    QVERIFY(other.connectToDatabase(TestEnvironment::makeFolder(QStringLiteral("db")) +
                                    QStringLiteral("/other.db")));
    QVERIFY(log.contains(QStringLiteral("open database success")));
    QVERIFY(other.initDatabase());
    // Table lookup ignores case, unlike columnExists. The next name contains a quote, which must
    // lead to a plain false instead of broken SQL.
    QVERIFY(other.tableExist(QStringLiteral("METADATA")));
    QVERIFY(!other.tableExist(QStringLiteral("meta'data")));
}

// The rows fix what true means for each kind of statement. A select succeeds even without rows,
// and so does a delete that removes nothing, but an insert or update must change at least one row.
// Schema statements count as success although they change no rows.
void TestStorage::execQueryResults_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("result");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("select with blanks") << "  select v from q  " << true;
    QTest::newRow("select no row") << "select v from q where v > 100" << true;
    QTest::newRow("insert one") << "insert into q values(9)" << true;
    // The condition 0 selects nothing, so the statement is valid SQL and still gives false.
    QTest::newRow("insert none") << "insert into q select v from q where 0" << false;
    QTest::newRow("update none") << "update q set v = 0 where v > 100" << false;
    QTest::newRow("delete none") << "delete from q where v > 100" << true;
    QTest::newRow("ALTER") << "ALTER TABLE q ADD w text" << true;
    QTest::newRow("create") << "create table if not exists q(v integer)" << true;
    QTest::newRow("drop") << "drop table if exists q_none" << true;
    QTest::newRow("syntax error") << "selec v from q" << false;
    QTest::newRow("no table") << "select * from oxford" << false;
}
void TestStorage::execQueryResults() {
    QFETCH(QString, sql);
    QFETCH(bool, result);
    // Rebuilt for each data row, because some of the statements insert into q or add a column to
    // it and the next row must not see that.
    numbers(QStringLiteral("q"), 3);
    SqlQuery query;
    QCOMPARE(query.execQuery(sql), result);
}

void TestStorage::selectRunTwice() {
    numbers(QStringLiteral("twice"), 3);
    SqlQuery query;
    const QString sql = QStringLiteral("select v from twice order by v");
    for (int round = 0; round < 2; ++round) {
        // execQuery already stands on the first row, so no next is needed before reading. In the
        // second round the cursor was left on row 2, and the same text must bring it back to 1.
        QVERIFY(query.execQuery(sql));
        QCOMPARE(query.intValue(QStringLiteral("v")), 1);
        QVERIFY(query.next());
        QCOMPARE(query.intValue(QStringLiteral("v")), 2);
    }
    // The second round stopped at 2, so one step reaches 3 and the following one runs off the end.
    QVERIFY(query.next());
    QVERIFY(!query.next());
    QVERIFY(query.isEnd());
    // At the end nothing starts over.
    QVERIFY(!query.next());
    QVERIFY(query.isEnd());
    QCOMPARE(query.intValue(QStringLiteral("v")), 0);

    // A prepared and bound select runs again from its first row with its values.
    QVERIFY(query.prepare(QStringLiteral("select v from twice where v >= :from order by v")));
    query.bindValue(QStringLiteral(":from"), 2);
    // The bound value 2 leaves rows 2 and 3. The step below moves to 3, and the second exec has to
    // return to 2 without binding again.
    QVERIFY(query.exec());
    QVERIFY(query.next());
    QVERIFY(query.exec());
    QCOMPARE(query.intValue(QStringLiteral("v")), 2);
}

void TestStorage::readsAfterReset() {
    numbers(QStringLiteral("resets"), 2);
    run(QStringLiteral("alter table resets add d text"));
    // Both rows get the date, which also satisfies run, as an update that changes nothing would
    // return false.
    run(QStringLiteral("update resets set d = '2015-03-27'"));
    SqlQuery query;
    QVERIFY(query.execQuery(QStringLiteral("select v, d from resets order by v")));
    QCOMPARE(query.columnCount(), 2);
    QCOMPARE(query.dateValue(QStringLiteral("d")), KDate(2015, 3, 27));
    QVERIFY(query.isNotNull(QStringLiteral("d")));
    // After a reset the readers give defaults and the column count drops to 0, so no value of the
    // former row can leak through.
    query.reset();
    QCOMPARE(query.intValue(QStringLiteral("v")), 0);
    QCOMPARE(query.longintValue(QStringLiteral("v")), 0LL);
    QCOMPARE(query.stringValue(QStringLiteral("d")), QString());
    QVERIFY(query.dateValue(QStringLiteral("d")).isNull());
    QVERIFY(!query.isColumnExists(QStringLiteral("v")));
    QVERIFY(!query.isNotNull(QStringLiteral("v")));
    QCOMPARE(query.columnCount(), 0);

    // Preparing ends the old statement and the cursor over it, for the same text as well.
    for (const char* next : {"select v from resets", "select d from resets"}) {
        // Leaves a live cursor on column v for the prepare to end.
        QVERIFY(query.execQuery(QStringLiteral("select v from resets")));
        QVERIFY(query.prepare(QLatin1String(next)));
        // SQLite keeps freed statements in its own pool, out of the sanitizer's sight: a cursor
        // left over the old statement would still report its column.
        QCOMPARE(query.columnCount(), 0);
        QCOMPARE(query.intValue(QStringLiteral("v")), 0);
        QVERIFY(!query.isColumnExists(QStringLiteral("v")));
        QVERIFY(query.exec());
        // "select " takes seven characters, so the character at index 7 is the column name: v in
        // the first pass, d in the second.
        QVERIFY(query.isColumnExists(QLatin1String(next).mid(7, 1)));
    }
}

void TestStorage::utf8RoundTrip() {
    shared()->dropTable(QStringLiteral("words"));
    QVERIFY(
        shared()->createTableNameContent(QStringLiteral("words"), QStringLiteral("word text, note text")));
    SqlQuery insert;
    // One value is bound and the other is part of the SQL text. Both routes must encode alike, or
    // the select below, which searches by literal, would miss the bound word.
    QVERIFY(insert.prepare(QStringLiteral("insert into words values(:word, '汉字 literal')")));
    insert.bindValue(QStringLiteral(":word"), QStringLiteral("汉字"));
    QVERIFY(insert.exec());
    SqlQuery select;
    QVERIFY(select.execQuery(QStringLiteral("select word, note from words where word = '汉字'")));
    QCOMPARE(select.stringValue(QStringLiteral("word")), QStringLiteral("汉字"));
    QCOMPARE(select.stringValue(QStringLiteral("note")), QStringLiteral("汉字 literal"));
}

void TestStorage::versions() {
    // An empty version can be stored, and it reads back the same as an entry that does not exist.
    QVERIFY(shared()->setVersion(QStringLiteral("ver"), QString()));
    QCOMPARE(shared()->getVersion(QStringLiteral("ver")), QString());
    QVERIFY(shared()->setVersion(QStringLiteral("ver"), QStringLiteral("1")));
    QVERIFY(shared()->setVersion(QStringLiteral("ver"), QStringLiteral("2")));
    QCOMPARE(shared()->getVersion(QStringLiteral("ver")), QStringLiteral("2"));
    // Three calls to setVersion leave one row, so a later value replaces the earlier one.
    // writeVersion does not replace and fails on an existing entry.
    QCOMPARE(shared()->getCount(QStringLiteral("metadata"), QStringLiteral("entry = 'ver'")), 1);
    QVERIFY(shared()->setVersion(QStringLiteral("o'clock"), QStringLiteral("3")));
    QCOMPARE(shared()->getVersion(QStringLiteral("o'clock")), QStringLiteral("3"));
    QVERIFY(!shared()->writeVersion(QStringLiteral("ver"), QStringLiteral("4"))); // entry is the key
    QVERIFY(shared()->deleteVersion(QStringLiteral("ver")));
    // Deleting a missing entry gives false here, although execQuery reports a delete of no rows as
    // true.
    QVERIFY(!shared()->deleteVersion(QStringLiteral("ver")));
    QCOMPARE(shared()->getVersion(QStringLiteral("ver")), QString());
}

void TestStorage::tableChores() {
    numbers(QStringLiteral("chores"), 20);
    SqlQuery query;
    QVERIFY(shared()->selectValueFromTableWhere(QStringLiteral("v"), QStringLiteral("chores"),
                                                QStringLiteral("v > 2"), query, QStringLiteral("v"), true, 5,
                                                10));
    QCOMPARE(query.intValue(QStringLiteral("v")), 15); // 20 .. 3 descending, from the sixth
    // The offset of 5 is dropped together with the limit: ascending order with the offset applied
    // would start at 6, not 1.
    QVERIFY(shared()->selectValueFromTableWhere(QStringLiteral("v"), QStringLiteral("chores"), QString(),
                                                query, QStringLiteral("v"), false, 5, 0));
    QCOMPARE(query.intValue(QStringLiteral("v")), 1); // no limit with a zero
    // SQLite refuses to drop a table while a select on the same connection is still reading it, so
    // the cursor has to go before the drop below.
    query.reset();

    QCOMPARE(shared()->getCount(QStringLiteral("chores"), QStringLiteral("v <= 4")), 4);
    // Starts at -1 to show that countRows sets it to 0 even on failure. Its return value separates
    // a failed count from an empty table, which getCount cannot do.
    int count = -1;
    QVERIFY(!shared()->countRows(QStringLiteral("nosuch"), QString(), count));
    QCOMPARE(count, 0);
    QVERIFY(shared()->columnExists(QStringLiteral("chores"), QStringLiteral("v")));
    QVERIFY(!shared()->columnExists(QStringLiteral("chores"), QStringLiteral("V")));
    // Removes 11 to 20. The repeated call finds nothing left and returns false.
    QVERIFY(shared()->deleteFromTableWhere(QStringLiteral("chores"), QStringLiteral("v > 10")));
    QVERIFY(!shared()->deleteFromTableWhere(QStringLiteral("chores"), QStringLiteral("v > 10")));
    QVERIFY(!shared()->createTableNameContent(QStringLiteral("chores"), QStringLiteral("x")));

    QVERIFY(shared()->renameTable(QStringLiteral("chores"), QStringLiteral("chores2")));
    const std::vector<QString> tables = shared()->getAllTables();
    QVERIFY(std::find(tables.begin(), tables.end(), QStringLiteral("chores2")) != tables.end());
    QVERIFY(std::find(tables.begin(), tables.end(), QStringLiteral("metadata")) != tables.end());
    // Dropping reports what happened, although DROP changes no row count.
    QVERIFY(shared()->dropTable(QStringLiteral("chores2")));
    QVERIFY(!shared()->tableExist(QStringLiteral("chores2")));
    QVERIFY(shared()->dropTable(QStringLiteral("chores2")));
    // One statement is compiled: a second one in the text never runs.
    shared()->dropTable(QStringLiteral("chores2; drop table metadata"));
    QVERIFY(shared()->tableExist(QStringLiteral("metadata")));
    QCOMPARE(shared()->localStoragePath(),
             TestEnvironment::dataHome() + QStringLiteral("/com.marrowby.lexorin/Lexorin.db"));

    // The second argument sets isAutoIncrement alone; it does not imply a primary key or not-null.
    const ColumnInfo info(QStringLiteral("n"), true);
    QVERIFY(info.isAutoIncrement);
    QVERIFY(!info.isPrimaryKey && !info.isNotNull && !info.isModified && !info.isIncrease);
    QCOMPARE(int(info.type), 0);
    QCOMPARE(info.size, 0);
}

void TestStorage::transactions() {
    // Created before the transaction begins, so the rollback takes back the inserted row and not
    // the table.
    numbers(QStringLiteral("tx"), 1);
    QVERIFY(SqlQuery::transaction());
    run(QStringLiteral("insert into tx values(2)"));
    QVERIFY(SqlQuery::rollback());
    QCOMPARE(shared()->getCount(QStringLiteral("tx"), QString()), 1);
    QVERIFY(SqlQuery::transaction());
    // The refused call must leave the first transaction open: the insert and commit below still
    // depend on it.
    QVERIFY(!SqlQuery::transaction()); // no nesting
    run(QStringLiteral("insert into tx values(2)"));
    QVERIFY(SqlQuery::commit());
    QVERIFY(!SqlQuery::commit());
    QCOMPARE(shared()->getCount(QStringLiteral("tx"), QString()), 2);
}
