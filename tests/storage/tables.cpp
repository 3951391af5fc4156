/*
 * Checks the table layer against a real SQLite file: the column text it generates, table creation
 * and upgrade, then insert, load, save, update, query and delete, and last what it reports when
 * the database fails. The tests that touch the database share the one connection of
 * SharedDataModel, so each uses table names of its own. A write takes two stages: values are set
 * on the table object after BeginDataModify, then insertRecord or updateRecords sends them to the
 * file. tableFailures moves the shared connection to a damaged file and has to move it back to
 * m_dbPath for whatever runs next.
 */
#include "tests/storage/StorageTest.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/SharedDataModel.h"
#include "foundation/SqlQuery.h"
#include "foundation/TableBase.h"
#include "tests/storage/StorageFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace StorageFixtures;

namespace {
SharedDataModel* shared() {
    return SharedDataModel::getSharedModel();
}

// A table of every column type; the later version adds one column.
class WordTable : public TableBase {
public:
    // Name and version are parameters so that several objects can declare the same table, at the
    // same or a later version. The extra column carries the default x, by which a row older than
    // the column can be recognised after an upgrade.
    WordTable(const QString& name, const QString& version, bool withExtra = false) {
        addIndexColumn(QStringLiteral("id"));
        addVarcharColumn(QStringLiteral("word"), 20, false);
        addColumn(QStringLiteral("count"), ColTypeInt, QStringLiteral("0"), false, false, false);
        addColumn(QStringLiteral("big"), ColTypeBigInt, QString(), false, false, false);
        addColumn(QStringLiteral("day"), ColTypeDate, QString(), false, false, false);
        addColumn(QStringLiteral("note"), ColTypeText, QStringLiteral("two words"), false, false, false);
        if (withExtra)
            addColumn(QStringLiteral("extra"), ColTypeText, QStringLiteral("x"), false, false, false);
        m_tableName = name;
        m_version = version;
    }
};

// The table of the damaged fixture file.
class RowsTable : public TableBase {
public:
    // The test never calls initTable on this one, because the table already lies in the file. The
    // name and columns here must therefore match the fixture's.
    RowsTable() {
        addIndexColumn(QStringLiteral("id"));
        addColumn(QStringLiteral("text"), ColTypeText, QString(), false, false, false);
        m_tableName = QStringLiteral("rows");
        m_version = QStringLiteral("1");
    }
};

// Sets every column but the autoincrement id, and derives big and day from count: 3 gives
// 5000000003 and 3 March 2015. Count must thus be a valid day of March, 1 to 31.
void insertWord(WordTable& table, const QString& word, int count) {
    table.BeginDataModify();
    table.setColumeStringValue(QStringLiteral("word"), word);
    table.setColumeIntValue(QStringLiteral("count"), count);
    // The base is above the 32-bit range, so a value cut to int on its way in or out would not
    // compare equal.
    table.setColumeBigIntValue(QStringLiteral("big"), 5000000000LL + count);
    table.setColumeDateValue(QStringLiteral("day"), KDate(2015, 3, count));
    // Non-ASCII text and a single quote in one value test both the encoding and the escaping of
    // the statement.
    table.setColumeStringValue(QStringLiteral("note"), QStringLiteral("汉字 o'clock"));
    // A failed QVERIFY returns from this helper only; the calling test is marked failed but runs
    // on.
    QVERIFY(table.insertRecord());
}

void reconnectShared(const QString& path) {
    // The model holds a single connection, so the old file is closed before the next one is opened
    // on it.
    shared()->database()->close();
    QVERIFY(shared()->connectToDatabase(path));
}
} // namespace

void TestStorage::columnDefinitions_data() {
    QTest::addColumn<QString>("name");
    // The number is cast to ColType in the test, so these rows depend on the numeric values of
    // that enum.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<bool>("key"); // primary key, autoincrement and not null together
    QTest::addColumn<QString>("dml");
    QTest::newRow("varchar") << "a" << 0 << 0 << "" << false << "[a] varchar";
    QTest::newRow("varchar(20)") << "a" << 0 << 20 << "" << false << "[a] varchar(20)";
    // Together these rows fix the quoting of defaults: a text default with a space is quoted, one
    // without is left bare, and an int default is quoted.
    QTest::newRow("text default of two words")
        << "t" << 1 << 0 << "two words" << false << "[t] text default 'two words'";
    QTest::newRow("text default of one word") << "t" << 1 << 0 << "one" << false << "[t] text default one";
    QTest::newRow("int default") << "n" << 3 << 0 << "5" << false << "[n] int default '5'";
    QTest::newRow("date") << "d" << 2 << 0 << "" << false << "[d] date";
    QTest::newRow("bigint") << "b" << 4 << 0 << "" << false << "[b] bigint";
    QTest::newRow("key") << "index" << 5 << 0 << "" << true
                         << "[index] integer not null primary key autoincrement";
    // The inner quote is doubled, as SQL requires inside a quoted string.
    QTest::newRow("quote in default")
        << "q" << 1 << 0 << "it's here" << false << "[q] text default 'it''s here'";
    // A name of blanks only gives an empty definition, whatever the type.
    QTest::newRow("blank name") << "  " << 1 << 0 << "" << false << "";
}
void TestStorage::columnDefinitions() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QString, defaultValue);
    QFETCH(bool, key);
    QFETCH(QString, dml);
    const ColumnInfo column(name, ColType(type), key, key, key, defaultValue, size);
    // A bare TableBase is enough, since the text is expected to follow from the column passed in
    // and not from columns the table declares.
    QCOMPARE(TableBase().getColumnDML(column), dml);
}

// Runs three declarations of one table in turn: version 1 creates it, version 1 again leaves it
// alone, version 2 extends it. The single row inserted after the first step shows that no later
// step rebuilds the table empty.
void TestStorage::reinitAndUpgrade() {
    WordTable first(QStringLiteral("words_v"), QStringLiteral("1"));
    // There is no dropTable before this check, so words_v must not exist in the file when the test
    // starts.
    QVERIFY(!first.isTableExists());
    QVERIFY(first.initTable());
    QVERIFY(first.isTableExists());
    QCOMPARE(shared()->getVersion(QStringLiteral("words_v")), QStringLiteral("1"));
    insertWord(first, QStringLiteral("alpha"), 1);
    // The schema text is kept to be compared after the second initTable; any change to the table's
    // definition would show in it.
    const QString created = schemaSql(m_dbPath, QStringLiteral("words_v"));

    // The same version again changes nothing.
    WordTable again(QStringLiteral("words_v"), QStringLiteral("1"));
    QVERIFY(again.initTable());
    QCOMPARE(schemaSql(m_dbPath, QStringLiteral("words_v")), created);
    QCOMPARE(again.getRecordCount(QString()), 1);

    // A new version adds the newly declared column and stores the version.
    WordTable upgraded(QStringLiteral("words_v"), QStringLiteral("2"), true);
    QVERIFY(upgraded.initTable());
    QVERIFY(shared()->columnExists(QStringLiteral("words_v"), QStringLiteral("extra")));
    QCOMPARE(shared()->getVersion(QStringLiteral("words_v")), QStringLiteral("2"));
    QCOMPARE(upgraded.getRecordCount(QString()), 1);
    const DBQueryResults& rows = upgraded.queryRecords(QStringLiteral("word,extra"), QString());
    QCOMPARE(rows.size(), 1);
    // The row was inserted before extra existed, so x can only come from the default of the added
    // column.
    QCOMPARE(rows.first().value(QStringLiteral("extra")).toString(), QStringLiteral("x"));
    QCOMPARE(rows.first().value(QStringLiteral("word")).toString(), QStringLiteral("alpha"));
}

void TestStorage::recordInsertLoadSave() {
    // Dropping the table also resets its autoincrement counter in SQLite, so the first row
    // inserted below gets id 1.
    shared()->dropTable(QStringLiteral("words_r"));
    WordTable table(QStringLiteral("words_r"), QStringLiteral("1"));
    QVERIFY(table.initTable());
    // On an empty table load reports false, as there is no row to take values from, while save
    // reports true.
    QVERIFY(!table.load());
    QVERIFY(table.save()); // no rows: nothing written, true
    insertWord(table, QStringLiteral("alpha"), 3);
    insertWord(table, QStringLiteral("beta"), 4);

    // A second object is used so that the values compared come from the database and not from what
    // insertWord left in the first. With two rows stored, load takes the first, alpha.
    WordTable loaded(QStringLiteral("words_r"), QStringLiteral("1"));
    QVERIFY(loaded.load());
    QCOMPARE(loaded.getColumnIntValue(QStringLiteral("id")), 1);
    QCOMPARE(loaded.getColumnStringValue(QStringLiteral("word")), QStringLiteral("alpha"));
    QCOMPARE(loaded.getColumnIntValue(QStringLiteral("count")), 3);
    QCOMPARE(loaded.getColumnBigIntValue(QStringLiteral("big")), 5000000003LL);
    QCOMPARE(loaded.getColumnDateValue(QStringLiteral("day")), KDate(2015, 3, 3));
    QCOMPARE(loaded.getColumnStringValue(QStringLiteral("note")), QStringLiteral("汉字 o'clock"));
    // An undeclared column reads as the empty value of the type asked for: an empty string, 0 or a
    // null date.
    QCOMPARE(loaded.getColumnStringValue(QStringLiteral("nosuch")), QString());
    QCOMPARE(loaded.getColumnIntValue(QStringLiteral("nosuch")), 0);
    QVERIFY(loaded.getColumnDateValue(QStringLiteral("nosuch")).isNull());

    // A save writes every loaded column to every row.
    loaded.setColumeStringValue(QStringLiteral("note"), QStringLiteral("saved"));
    QVERIFY(loaded.save());
    // The count is 2 although beta was inserted as the second row: its word was overwritten with
    // the loaded alpha.
    QCOMPARE(loaded.getRecordCount(QStringLiteral("note = 'saved' and word = 'alpha'")), 2);
}

void TestStorage::recordUpdates() {
    shared()->dropTable(QStringLiteral("words_u"));
    WordTable table(QStringLiteral("words_u"), QStringLiteral("1"));
    QVERIFY(table.initTable());
    insertWord(table, QStringLiteral("alpha"), 1);
    insertWord(table, QStringLiteral("beta"), 2);

    table.BeginDataModify();
    QVERIFY(table.updateRecords(QStringLiteral("id = 1"))); // nothing set: no statement, true
    // The increase is applied by the database at each update and stays set between calls. Row 1
    // starts with count 1, so the two updates below take it to 2 and then 3.
    table.setIntColumnIncrease(QStringLiteral("count"));
    table.setColumeStringValue(QStringLiteral("note"), QStringLiteral("one"));
    // A column the table does not declare is left out of the statement; it does not make the
    // update fail.
    table.setColumeStringValue(QStringLiteral("nosuch"), QStringLiteral("ignored"));
    QVERIFY(table.updateRecords(QStringLiteral("id = 1")));
    QVERIFY(table.updateRecords(QStringLiteral("id = 1")));
    const DBQueryResults& rows = table.queryRecords(QStringLiteral("count, note"), QStringLiteral("id = 1"));
    QCOMPARE(rows.first().value(QStringLiteral("count")).toInt(), 3);
    QCOMPARE(rows.first().value(QStringLiteral("note")).toString(), QStringLiteral("one"));
    QVERIFY(table.updateRecords(QStringLiteral("id = 99"))); // no row matches: true, nothing written
    // Row 1 now has count 3 and row 2 still has 2, so the two calls also show that the condition
    // limits the maximum.
    QCOMPARE(table.getMax(QStringLiteral("count"), QString()), 3);
    QCOMPARE(table.getMax(QStringLiteral("count"), QStringLiteral("id = 2")), 2);

    // Every column autoincrement: no columns to insert, the statement does not prepare.
    class OnlyKey : public TableBase {
    public:
        OnlyKey() {
            addIndexColumn(QStringLiteral("id"));
            m_tableName = QStringLiteral("only_key");
            m_version = QStringLiteral("1");
        }
    } onlyKey;
    // A table with nothing but its key can be created; it is the insert that fails.
    QVERIFY(onlyKey.initTable());
    onlyKey.BeginDataModify();
    QVERIFY(!onlyKey.insertRecord());
}

void TestStorage::tableQueries() {
    shared()->dropTable(QStringLiteral("words_q"));
    WordTable table(QStringLiteral("words_q"), QStringLiteral("1"));
    QVERIFY(table.queryRecords(QStringLiteral("word"), QString()).isEmpty()); // no table yet
    QVERIFY(table.initTable());
    QVERIFY(table.isTableEmpty());
    // An empty table gives 0 and a failing query gives -1, so a caller can tell the two apart.
    QCOMPARE(table.getMax(QStringLiteral("count"), QString()), 0);
    QCOMPARE(table.getMax(QStringLiteral("nosuch"), QString()), -1);
    for (int i = 1; i <= 4; ++i)
        insertWord(table, QStringLiteral("w%1").arg(i), i);

    QueryParam param;
    // The list is split at commas and trimmed, and blank or undeclared names are dropped. What
    // remains is word and count, as the key check below confirms.
    param.columns = QStringLiteral(" word , ,count,rowid"); // rowid is no declared column
    param.condition = QStringLiteral("count > 1");
    param.orderBy = QStringLiteral("count");
    // Counts 2, 3 and 4 pass the condition, and descending order puts w4 first.
    param.descending = true;
    const DBQueryResults& rows = table.queryRecordsWithParam(param);
    QVERIFY(rows.hasRecord());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first().value(QStringLiteral("word")).toString(), QStringLiteral("w4"));
    QCOMPARE(rows.first().value(QStringLiteral("count")).type(), QVariant::Int);
    // The keys come out in alphabetical order, not in the order requested.
    QCOMPARE(rows.first().keys(), (QList<QString>{QStringLiteral("count"), QStringLiteral("word")}));
    QCOMPARE(
        table.queryRecords(QStringLiteral("big"), QStringLiteral("id = 1")).first().value("big").toLongLong(),
        5000000001LL);

    QVERIFY(table.checkExistence(QStringLiteral("word = ") + TableBase::quotedString(QStringLiteral("w2"))));
    QCOMPARE(table.getRecordCount(QStringLiteral("count >= 3")), 2);
    // The first call removes w3 and w4. The second finds nothing left and returns false, unlike
    // updateRecords, which returns true when no row matches.
    QVERIFY(table.deleteRecord(QStringLiteral("count >= 3")));
    QVERIFY(!table.deleteRecord(QStringLiteral("count >= 3")));
    QVERIFY(table.deleteAllRecord());
    QVERIFY(table.isTableEmpty());

    QCOMPARE(TableBase::quotedString(QStringLiteral("o'clock")), QStringLiteral("'o''clock'"));
    QCOMPARE(TableBase::quotedField(QStringLiteral("index")), QStringLiteral("[index]"));
    QCOMPARE(table.uidCondition(), QStringLiteral(" uid = '0'"));
    QVERIFY(TableBase::isIntType(ColTypeBigInt) && !TableBase::isIntType(ColTypeDate));
}

void TestStorage::tableFailures() {
    // A count that fails is no "no rows": the update reports it.
    WordTable missing(QStringLiteral("words_missing"), QStringLiteral("1"));
    missing.BeginDataModify();
    missing.setColumeIntValue(QStringLiteral("count"), 1);
    QVERIFY(!missing.updateRecords(QString()));
    // The same call returns true on a table that exists but is empty, so false here means failure
    // and not lack of rows.
    QVERIFY(!missing.save());
    QVERIFY(!missing.load());

    // A page that fails mid-scan fails the query and the count.
    const QString damaged = TestEnvironment::makeFolder(QStringLiteral("db")) + QStringLiteral("/damaged.db");
    writeDamagedLaterPage(damaged, 200);
    reconnectShared(damaged);
    {
        // The inner block ends the life of this table object before the shared connection is moved
        // off the damaged file.
        RowsTable rows;
        QVERIFY(rows.isTableExists());
        // Rows read before the bad page are not handed out as a partial result. The query for id
        // below 5 succeeds because it stops before reaching that page.
        QVERIFY(!rows.queryRecords(QStringLiteral("id,text"), QString()).hasRecord());
        QVERIFY(rows.queryRecords(QStringLiteral("id"), QStringLiteral("id < 5")).hasRecord());
        rows.BeginDataModify();
        rows.setColumeStringValue(QStringLiteral("text"), QStringLiteral("t"));
        // Without a condition the update has to go through the whole table, bad page included.
        QVERIFY(!rows.updateRecords(QString()));
        QCOMPARE(shared()->getAllTables(), std::vector<QString>{QStringLiteral("rows")});
    }
    // Returns the shared connection to the run's own file.
    reconnectShared(m_dbPath);
}
