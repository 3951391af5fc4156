/*
 * Tests the CppSQLite3 wrapper on its own: connections, cursors, statements, result tables,
 * exceptions and the binary text encoding. Failures are provoked inside lambdas and compared by
 * their exact message, so the error code, its name and the text are checked together. Most
 * database tests open a connection of their own on a file named for that test, then follow one
 * handle through use, finalizing and closing. Ownership is the common thread, since SQLite will
 * not close a connection while statements on it are alive.
 */
#include "tests/storage/StorageTest.h"

#include "foundation/CppSQLite3Binary.h"
#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "tests/storage/StorageFixtures.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <climits>
#include <memory>

using namespace StorageFixtures;

namespace {
// The message of the wrapper exception that `action` throws, or "no exception".
template <typename Action> QByteArray thrown(Action action) {
    try {
        action();
    } catch (const CppSQLite3Exception& e) {
        // The bytes are copied here because the message belongs to the exception, which is gone
        // once the handler ends. Exceptions of other types are not caught.
        return QByteArray(e.errorMessage());
    }
    return QByteArray("no exception");
}

// The files share one folder, so two tests using the same name would share a database.
QString dbFile(const QString& name) {
    return TestEnvironment::makeFolder(QStringLiteral("wrapper")) + '/' + name;
}

// A connection on a fresh file holding table t(id, word, info) with three rows.
void openSample(CppSQLite3DB& db, const QString& name) {
    const QString path = dbFile(name);
    // A file left by an earlier run would make CREATE TABLE fail. A missing file makes remove
    // return false, which does not matter.
    QFile::remove(path);
    db.open(path.toUtf8().constData());
    // execDML runs both statements in the text. The nulls are placed on purpose: info is null in
    // row 1 and price in row 2, and the tests read them to see default values returned.
    db.execDML(
        "CREATE TABLE t(id INTEGER, word TEXT, info TEXT, price REAL);"
        "INSERT INTO t VALUES(1, 'alpha', NULL, 1.5), (2, 'beta', 'b', NULL), (3, 'gamma', 'g', 3.25);");
}

QByteArray encoded(const QByteArray& data) {
    // Room for the offset byte, the escapes and the closing zero. For 256 bytes this gives 3 +
    // 65792 / 254 = 262, while the text needs 260 and its zero.
    std::unique_ptr<unsigned char[]> out(new unsigned char[3 + (257 * data.size()) / 254]);
    const int length = sqlite3_encode_binary(reinterpret_cast<const unsigned char*>(data.constData()),
                                             data.size(), out.get());
    return QByteArray(reinterpret_cast<const char*>(out.get()), length);
}

// Decodes from a buffer exactly as long as the text and its zero, so that a read past the
// zero is seen by the sanitizer.
int decodedLength(const QByteArray& text, QByteArray* bytes = nullptr) {
    std::unique_ptr<unsigned char[]> in(new unsigned char[text.size() + 1]);
    memcpy(in.get(), text.constData(), static_cast<size_t>(text.size()) + 1);
    // Decoding never yields more bytes than the text has, since the offset byte is dropped and an
    // escape pair becomes one byte.
    std::unique_ptr<unsigned char[]> out(new unsigned char[text.size() + 1]);
    const int length = sqlite3_decode_binary(in.get(), out.get());
    // A negative length means the text was refused; the caller's bytes then stay as they were.
    if (bytes && length >= 0)
        *bytes = QByteArray(reinterpret_cast<const char*>(out.get()), length);
    return length;
}
} // namespace

// Messages have the form NAME[code]: text. The wrapper uses 1000 for its own errors, and a code it
// has no name for is shown as UNKNOWN_ERROR with the number kept.
void TestStorage::exceptionMessages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("own code") << 1000 << QByteArray("Database not open")
                              << QByteArray("CPPSQLITE_ERROR[1000]: Database not open");
    QTest::newRow("SQLite error") << 1 << QByteArray("no such table: oxford")
                                  << QByteArray("SQLITE_ERROR[1]: no such table: oxford");
    QTest::newRow("busy") << 5 << QByteArray("database is locked")
                          << QByteArray("SQLITE_BUSY[5]: database is locked");
    QTest::newRow("range") << 25 << QByteArray("r") << QByteArray("SQLITE_RANGE[25]: r");
    QTest::newRow("not a database") << 26 << QByteArray("file is not a database")
                                    << QByteArray("UNKNOWN_ERROR[26]: file is not a database");
    QTest::newRow("done") << 101 << QByteArray("d") << QByteArray("SQLITE_DONE[101]: d");
    QTest::newRow("no text") << 0 << QByteArray() << QByteArray("SQLITE_OK[0]: ");
}
void TestStorage::exceptionMessages() {
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, message);
    // A null QByteArray still returns a pointer to an empty string from constData, so nullptr has
    // to be passed explicitly to test a missing text.
    const CppSQLite3Exception e(code, text.isNull() ? nullptr : text.constData());
    QCOMPARE(QByteArray(e.errorMessage()), message);
    QCOMPARE(e.errorCode(), code);
    const CppSQLite3Exception copy(e); // NOLINT(performance-unnecessary-copy-initialization): tests the copy
    QCOMPARE(QByteArray(copy.errorMessage()), message);
}

void TestStorage::closedConnection() {
    CppSQLite3DB db;
    QVERIFY(!db.isOpen());
    const QByteArray notOpen("CPPSQLITE_ERROR[1000]: Database not open");
    // These calls must throw before they reach SQLite with no handle.
    QCOMPARE(thrown([&] { db.execDML("select 1"); }), notOpen);
    QCOMPARE(thrown([&] { db.execQuery("select 1"); }), notOpen);
    QCOMPARE(thrown([&] { db.execScalar("select 1"); }), notOpen);
    QCOMPARE(thrown([&] { db.getTable("select 1"); }), notOpen);
    QCOMPARE(thrown([&] { db.compileStatement("select 1"); }), notOpen);
    QCOMPARE(thrown([&] { db.tableExists("t"); }), notOpen);
    QCOMPARE(thrown([&] { db.lastRowId(); }), notOpen);
    QCOMPARE(thrown([&] { db.IsAutoCommitOn(); }), notOpen);
    // Closing is the exception: on a connection that is not open it does nothing.
    QCOMPARE(thrown([&] { db.close(); }), QByteArray("no exception"));
}

void TestStorage::failedOpenStaysClosed() {
    CppSQLite3DB db;
    const QString missing = TestEnvironment::root() + QStringLiteral("/no/such/folder/x.db");
    // SQLite can hand back a handle even when opening fails. The wrapper must not keep it, or
    // isOpen would be true and the next query would report something other than "Database not
    // open".
    QCOMPARE(thrown([&] { db.open(missing.toUtf8().constData()); }),
             QByteArray("SQLITE_CANTOPEN[14]: unable to open database file"));
    QVERIFY(!db.isOpen());
    QCOMPARE(thrown([&] { db.execQuery("select 1"); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Database not open"));
    // A good path opens on the same object afterwards.
    db.open(dbFile(QStringLiteral("retry.db")).toUtf8().constData());
    QVERIFY(db.isOpen());
    QCOMPARE(db.execScalar("select 7"), 7);
}

void TestStorage::notADatabase() {
    const QString path = dbFile(QStringLiteral("random.bin"));
    writeRandomFile(path, 4096);
    CppSQLite3DB db;
    db.open(path.toUtf8().constData()); // SQLite reads the file only on the first statement
    // The error is 26 and not a missing table, because SQLite has to read the file header and
    // schema before it can look up any name.
    QCOMPARE(thrown([&] { db.execQuery("select * from oxford"); }),
             QByteArray("UNKNOWN_ERROR[26]: file is not a database"));
    QCOMPARE(thrown([&] { db.compileStatement("select 1 from t"); }),
             QByteArray("UNKNOWN_ERROR[26]: file is not a database"));
    QCOMPARE(thrown([&] { db.execDML("create table t(x)"); }),
             QByteArray("UNKNOWN_ERROR[26]: file is not a database"));
}

// The first byte of the text is an offset that is subtracted from the data bytes. For "abc" the
// offset is 1, so 'a' (97) becomes 96, the backquote. Byte 1 gets offset 2, giving 1 - 2 = 255
// modulo 256; offset 1 would have produced a zero that needs an escape.
void TestStorage::binaryCodec_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("text"); // null: only round-trip and form checked
    QTest::newRow("nothing") << QByteArray() << QByteArray("x");
    QTest::newRow("byte 0") << QByteArray(1, '\0') << QByteArray("\x01\xff");
    QTest::newRow("byte 1") << QByteArray(1, '\x01') << QByteArray("\x02\xff");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray("\x01"
                                       "`ab");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    // The null text turns off the exact comparison for this row.
    QTest::newRow("every value once") << all << QByteArray();
    // The extra bytes make the cheap offsets costly. Offset 1 turns each '(' (40) into a quote
    // (39), which needs an escape, and offset 39 would itself be a quote.
    QTest::newRow("every value, quote heavy")
        << all + QByteArray(300, '\'') + QByteArray(300, '(') << QByteArray();
}
void TestStorage::binaryCodec() {
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, text);
    const QByteArray made = encoded(data);
    if (!text.isNull())
        QCOMPARE(made, text);
    // Subtracting an offset only reorders the 256 values, so whichever is chosen, exactly three
    // results need an escape: 0, 1 and the quote. With the offset byte that makes 1 + 256 + 3 =
    // 260.
    if (data.size() == 256)
        QCOMPARE(made.size(), 260);
    // Without a zero the text works as a C string, and without a quote it fits inside a quoted SQL
    // literal.
    QVERIFY(!made.contains('\0'));
    QVERIFY(!made.contains('\''));
    const auto offset = static_cast<unsigned char>(made.at(0));
    // The offset byte is part of the text and obeys the same limits: 0 would end the string and 39
    // is the quote.
    QVERIFY(data.isEmpty() || (offset >= 1 && offset != 39));
    QByteArray back;
    QCOMPARE(decodedLength(made, &back), data.size());
    QCOMPARE(back, data);
}

void TestStorage::binaryDecodeRefusals() {
    // An empty text lacks even the offset byte and is refused, while "x" holds an offset and no
    // data and decodes to length 0.
    QCOMPARE(decodedLength(QByteArray("")), -1);
    QCOMPARE(decodedLength(QByteArray("\x05\x01")), -1); // ends in the escape byte
    // The escape byte must be followed by a byte that stands for an escaped value, and 4 is not
    // one.
    QCOMPARE(decodedLength(QByteArray("\x05\x01\x04")), -1);
    QCOMPARE(decodedLength(QByteArray("x")), 0);
    CppSQLite3Binary binary;
    // Taking over the text does not check it; the error appears when the bytes are asked for.
    binary.setEncoded(reinterpret_cast<const unsigned char*>("\x05\x01\x04"));
    QCOMPARE(thrown([&] { binary.getBinary(); }), QByteArray("CPPSQLITE_ERROR[1000]: Cannot decode binary"));
    // The held text is unchanged: it fails the same way again.
    QCOMPARE(thrown([&] { binary.getBinaryLength(); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Cannot decode binary"));
}

void TestStorage::binaryBuffer() {
    CppSQLite3Binary binary;
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    const QByteArray data("\x00\x01'\xff payload", 12);
    binary.setBinary(reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    const QByteArray text(reinterpret_cast<const char*>(binary.getEncoded()));
    QCOMPARE(text, encoded(data));
    // The object was just turned into its encoded form, so this call has to decode it back to the
    // original 12 bytes.
    QCOMPARE(binary.getBinaryLength(), data.size());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(binary.getBinary()), data.size()), data);

    CppSQLite3Binary empty;
    // An object that was never filled encodes like data of length 0.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(empty.getEncoded())), QByteArray("x"));
    QCOMPARE(empty.getBinaryLength(), 0);

    // Sizes are worked out in 64 bits: a length whose encoding needs more than int holds is
    // refused before anything is copied.
    const unsigned char byte = 0;
    // Only one byte lies behind the pointer, so the refusal has to come before the copy.
    QCOMPARE(thrown([&] { binary.setBinary(&byte, INT_MAX); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Cannot allocate memory"));
    QCOMPARE(thrown([&] { binary.setBinary(&byte, -1); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Cannot allocate memory"));
    // A refused call does not keep the earlier content: the 12 bytes set above are gone.
    QCOMPARE(binary.getBinaryLength(), 0);
}

void TestStorage::cursor() {
    CppSQLite3DB db;
    openSample(db, QStringLiteral("cursor.db"));
    // The query already stands on its first row when it is returned, so fields can be read without
    // nextRow.
    CppSQLite3Query q = db.execQuery("select id, word, info, price from t order by id");
    QVERIFY(!q.eof());
    QCOMPARE(q.numFields(), 4);
    QCOMPARE(QByteArray(q.fieldName(1)), QByteArray("word"));
    QCOMPARE(QByteArray(q.fieldDeclType(1)), QByteArray("TEXT"));
    QCOMPARE(q.fieldIndex("info"), 2);
    // Field names are compared with their case. An unknown name throws instead of giving an index
    // such as -1.
    QCOMPARE(thrown([&] { q.fieldIndex("Info"); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field name requested"));
    QCOMPARE(thrown([&] { q.fieldIndex(nullptr); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field name requested"));
    // Four fields have the indexes 0 to 3, so 4 and -1 lie just outside at either end.
    QCOMPARE(thrown([&] { q.fieldValue(4); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
    QCOMPARE(thrown([&] { q.getIntField(-1); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
    QCOMPARE(q.getIntField("id"), 1);
    QCOMPARE(q.getInt64Field(0, -1), 1LL);
    QCOMPARE(QByteArray(q.getStringField("word")), QByteArray("alpha"));
    QVERIFY(q.fieldIsNull("info"));
    // The second argument is returned for a null field only; for a field with a value, as with id
    // above, it is ignored.
    QCOMPARE(QByteArray(q.getStringField("info", "none")), QByteArray("none"));
    QCOMPARE(q.getFloatField("price"), 1.5);
    QCOMPARE(q.getValueField("id", -1), 1);
    QCOMPARE(q.getValueField("info", -1), -1);
    int length = 0;
    // The length comes back through the reference. Blob data has no promised closing zero, so the
    // text is built from an explicit count.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(q.getBlobField("word", length)), 5),
             QByteArray("alpha"));
    QCOMPARE(length, 5);
    q.nextRow();
    // Row 2 has no price, so the default is returned.
    QCOMPARE(q.getFloatField("price", -2.0), -2.0);
    QCOMPARE(q.fieldDataType(0), 1); // SQLITE_INTEGER

    QCOMPARE(db.execScalar("select count(*) from t"), 3);
    // A null result gives the default, but a query without a row throws: the default does not
    // cover a missing row.
    QCOMPARE(db.execScalar("select info from t where id = 1", -5), -5);
    QCOMPARE(thrown([&] { db.execScalar("select id from t where id = 9"); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid scalar query"));
    QVERIFY(db.tableExists("t"));
    QVERIFY(!db.tableExists("T'x"));
    QCOMPARE(thrown([&] { db.execQuery("select * from oxford"); }),
             QByteArray("SQLITE_ERROR[1]: no such table: oxford"));
    // SQLite compiles blank text without an error but yields no statement, so the wrapper itself
    // has to refuse it.
    QCOMPARE(thrown([&] { db.execQuery("   "); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));

    // A query without a row: at its end, every column reads as its null value.
    CppSQLite3Query none = db.execQuery("select word from t where id = 9");
    QVERIFY(none.eof());
    QCOMPARE(QByteArray(none.getStringField(0, "")), QByteArray(""));
}

void TestStorage::cursorEndAndMoves() {
    CppSQLite3DB db;
    openSample(db, QStringLiteral("moves.db"));
    CppSQLite3Query q = db.execQuery("select id from t order by id");
    // The cursor begins on row 1, so two steps bring it to the third.
    q.nextRow();
    q.nextRow();
    QCOMPARE(q.getIntField(0), 3);
    q.nextRow();
    QVERIFY(q.eof());
    // At the end the cursor stays there: it does not start the statement over.
    q.nextRow();
    q.nextRow();
    QVERIFY(q.eof());
    QCOMPARE(q.getIntField(0, -1), -1);

    // Take-over: the handle moves, the source is left empty.
    CppSQLite3Query first = db.execQuery("select id from t order by id");
    // One object alone may own the handle afterwards, or it would be finalized twice.
    CppSQLite3Query taken(std::move(first));
    QCOMPARE(taken.getIntField(0), 1);
    QCOMPARE(
        thrown([&] { first.numFields(); }), // NOLINT(bugprone-use-after-move): the moved-from state is tested
        QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    CppSQLite3Query assigned = db.execQuery("select word from t");
    assigned = std::move(taken); // ends what it held first
    // Reads the id of the query moved in; the statement held before would have given a word.
    QCOMPARE(assigned.getIntField(0), 1);
    CppSQLite3Table table = db.getTable("select id from t");
    CppSQLite3Table movedTable(std::move(table));
    QCOMPARE(movedTable.numRows(), 3);
    // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is tested
    QCOMPARE(thrown([&] { table.numRows(); }), QByteArray("CPPSQLITE_ERROR[1000]: Null Results pointer"));
    assigned.finalize();
    QCOMPARE(thrown([&] { assigned.nextRow(); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
}

void TestStorage::statements() {
    CppSQLite3DB db;
    openSample(db, QStringLiteral("statements.db"));
    // Named and numbered parameters share one numbering: :id is 1 and :word is 2, so ?3 and ?4
    // continue after them.
    CppSQLite3Statement insert =
        db.compileStatement("insert into t(id, word, info, price) values(:id, :word, ?3, ?4)");
    insert.bind(":id", 10);
    insert.bind(":word", "汉字");
    // The blob starts with a zero byte, so its length must be passed. The length(info) query below
    // confirms that both bytes arrived.
    insert.bind(3, reinterpret_cast<const unsigned char*>("\x00\x01"), 2);
    insert.bind(4, 2.5);
    QCOMPARE(insert.execDML(), 1);
    // The column id is not a primary key, so it does not set the rowid. After three sample rows
    // the new one gets 4, although its id is 10.
    QCOMPARE(db.lastRowId(), 4LL);
    // The statement runs again with new values.
    insert.bind(":id", 11LL);
    insert.bindNull(":word");
    insert.bindNull(3);
    QCOMPARE(insert.execDML(), 1);
    // An unknown name is caught by the wrapper and has an empty text. A number out of range is
    // reported by SQLite, with the kind of parameter added.
    QCOMPARE(thrown([&] { insert.bind(":nosuch", 1); }), QByteArray("CPPSQLITE_ERROR[1000]: "));
    QCOMPARE(thrown([&] { insert.bind(9, 1); }), QByteArray("SQLITE_RANGE[25]: Error binding int param"));
    QCOMPARE(thrown([&] { insert.bind(9, "s"); }),
             QByteArray("SQLITE_RANGE[25]: Error binding string param"));

    CppSQLite3Statement select = db.compileStatement("select word, length(info) from t where id = :id");
    select.bind(":id", 10);
    CppSQLite3Query q = select.execQuery();
    QCOMPARE(QString::fromUtf8(q.getStringField(0)), QStringLiteral("汉字"));
    QCOMPARE(q.getIntField(1), 2);
    q.finalize(); // a borrowed handle is only dropped
    // SQLite does not accept new values on a statement that has been stepped and not reset.
    // Finalizing the borrowed query above did not finalize the statement, so it can still be used.
    select.reset();
    select.bind(":id", 11);
    QVERIFY(select.execQuery().fieldIsNull(0));

    // A failed run leaves the statement reset, ready for the next values.
    db.execDML("create unique index one_id on t(id)");
    CppSQLite3Statement unique = db.compileStatement("insert into t(id) values(:id)");
    unique.bind(":id", 10);
    QCOMPARE(thrown([&] { unique.execDML(); }),
             QByteArray("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id"));
    // This bind would fail if the failed run had left the statement in progress.
    unique.bind(":id", 12);
    QCOMPARE(unique.execDML(), 1);

    // Unlike execQuery, compileStatement accepts blank text; the missing statement shows at the
    // first use.
    CppSQLite3Statement blank = db.compileStatement("  ");
    QCOMPARE(thrown([&] { blank.execDML(); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    QCOMPARE(thrown([&] { blank.bind(1, 1); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));

    // Statements alive keep the connection open; once they are finalized it closes.
    QCOMPARE(thrown([&] { db.close(); }), QByteArray("CPPSQLITE_ERROR[1000]: Unable to close database"));
    QVERIFY(db.isOpen());
    // These three are what holds the connection open. The blank statement has no handle, and the
    // query borrowed from select owns none.
    insert.finalize();
    select.finalize();
    unique.finalize();
    db.close();
    QVERIFY(!db.isOpen());
    QCOMPARE(thrown([&] { insert.execDML(); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
}

void TestStorage::wholeTable() {
    CppSQLite3DB db;
    openSample(db, QStringLiteral("table.db"));
    // The whole result is read at once, and the table starts on row 0 without a call to setRow.
    CppSQLite3Table table = db.getTable("select id, word, info from t order by id");
    QCOMPARE(table.numFields(), 3);
    QCOMPARE(table.numRows(), 3);
    QCOMPARE(QByteArray(table.fieldName(2)), QByteArray("info"));
    QCOMPARE(table.getIntField("id"), 1);
    QVERIFY(table.fieldIsNull("info"));
    QCOMPARE(QByteArray(table.getStringField(2, "-")), QByteArray("-"));
    // Rows count from 0, so 2 is the last of three and 3 is refused below. An integer column may
    // also be read as a float, giving 3.0 for id 3.
    table.setRow(2);
    QCOMPARE(QByteArray(table.fieldValue("word")), QByteArray("gamma"));
    QCOMPARE(table.getFloatField(0), 3.0);
    QCOMPARE(thrown([&] { table.setRow(3); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid row index requested"));
    QCOMPARE(thrown([&] { table.fieldValue("Word"); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field name requested"));
    QCOMPARE(thrown([&] { db.getTable("select * from nosuch"); }),
             QByteArray("SQLITE_ERROR[1]: no such table: nosuch"));
    // No rows: there is nothing to read, and nothing is read past the results.
    CppSQLite3Table empty = db.getTable("select id from t where id = 9");
    QCOMPARE(empty.numRows(), 0);
    // With no rows even column 0 is refused, and the message names the field index, not the row.
    QCOMPARE(thrown([&] { empty.getIntField(0); }),
             QByteArray("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
    empty.finalize();
    QCOMPARE(thrown([&] { empty.numRows(); }), QByteArray("CPPSQLITE_ERROR[1000]: Null Results pointer"));
}

void TestStorage::damagedLaterPage() {
    const QString path = dbFile(QStringLiteral("damaged.db"));
    writeDamagedLaterPage(path, 200);
    CppSQLite3DB db;
    db.open(path.toUtf8().constData());
    // The first row comes from an intact part of the file, so the damage shows later, in nextRow.
    CppSQLite3Query q = db.execQuery("select id, text from rows");
    int read = 0;
    // The counter lives outside the lambda and is captured by reference, so it keeps its value
    // when the loop is left by the exception.
    const QByteArray failure = thrown([&] {
        for (; !q.eof(); q.nextRow())
            ++read;
    });
    QVERIFY2(failure.startsWith("SQLITE_CORRUPT[11]: "), failure.constData());
    // More than 100 rows prove that good data was delivered before the error; fewer than 200 prove
    // that the damage did not pass for a normal end.
    QVERIFY(read > 100 && read < 200);
    // The failing query gave up its statement, so the connection closes.
    QCOMPARE(thrown([&] { q.nextRow(); }), QByteArray("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    db.close();
    QVERIFY(!db.isOpen());
}

void TestStorage::exclusiveLock() {
    const QString path = dbFile(QStringLiteral("locked.db"));
    QFile::remove(path);
    // The table has to exist before the lock is taken, since nothing can be written afterwards.
    execRaw(path, "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    ExclusiveLock lock(path);
    // Without this check, a lock that was not obtained would show up below as confusing query
    // results.
    QVERIFY(lock.held());
    CppSQLite3DB db;
    // Opening succeeds in spite of the lock because the file is first read by a statement.
    db.open(path.toUtf8().constData());
    // Given in milliseconds. SQLite retries for about this long before it reports busy, so the
    // failing calls stay quick.
    db.setBusyTimeout(50);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(thrown([&] { db.execQuery("select x from t"); }),
             QByteArray("SQLITE_BUSY[5]: database is locked"));
    QVERIFY(timer.elapsed() < 30000); // the lowered timeout, not the default minute
    // An exclusive lock keeps out readers as well as writers, hence the same error for the select
    // and the insert.
    QCOMPARE(thrown([&] { db.execDML("insert into t values(2)"); }),
             QByteArray("SQLITE_BUSY[5]: database is locked"));
}
