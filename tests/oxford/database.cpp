/*
 * Checks the offline reader, OxfordDataModel, against the sample database, the fixture with its
 * broken rows, and files that are missing or no proper database. A test that points the database
 * path elsewhere sets it back to m_fixture once its fetches are done. fetched turns a fetch into
 * text, which is compared with a dump of the source JSON, while a MessageLog tells at which step a
 * fetch gave up. Readers are temporaries or live in an inner scope, so that they are gone when
 * checkClosed runs as the last step.
 */
#include "tests/oxford/OxfordDumps.h"
#include "tests/oxford/OxfordFixture.h"
#include "tests/oxford/OxfordTest.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/JsonText.h"
#include "offline/OxfordDataModel.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSeams.h"
#include "tools/writers/OxfordDbWriter.h"

#include <QtTest>

using OxfordDumps::json;

namespace {
const QString kNull = QStringLiteral("null");

// What one fetch of a fresh reader gives, as the engine asks: a dump, or "null".
QString fetched(const QString& word, bool isOxford) {
    if (isOxford) {
        // The reader is a temporary that dies with this statement, so the model has to stand on
        // its own afterwards.
        const auto model = OxfordDataModel().fecthOxfordByWord(word);
        // Parsing alone does not set this mark, as oxfordEntries in models.cpp checks, so the
        // reader has to. The text returned here equals no expected dump and so fails the caller's
        // comparison.
        if (model && !model->isOxfordExistent())
            return QStringLiteral("not marked existing");
        return model ? OxfordDumps::oxford(*model) : kNull;
    }
    const auto model = OxfordDataModel().fecthCollinsByWord(word);
    return model ? OxfordDumps::collins(*model) : kNull;
}

QString oxfordSource(const QString& word) {
    return OxfordDumps::oxfordOf(json(OxfordFixture::oxfordEntry(word)));
}

int rowsWithLineBreaks(const QString& path, int* rows) {
    CppSQLite3DB db;
    db.open(path.toUtf8().constData());
    *rows = db.execScalar("SELECT count(*) FROM oxford");
    // char(10) is the line break, so this counts the entries stored wrapped, in the oxford table
    // only.
    return db.execScalar("SELECT count(*) FROM oxford WHERE instr(info, char(10)) > 0");
}
} // namespace

void TestOxford::sampleEntriesEqualTheirSource() {
    TestSeams::setOxfordDatabasePath(QString()); // the sample database beside the program
    // Taken while the seam still selects the sample; after the path is set back, databasePath
    // could no longer name the file to check at the end.
    const QString path = OxfordDataModel::databasePath();
    const Json::Value source = OxfordDumps::sampleSource();
    for (const char* table : {"oxford", "collins"}) {
        const bool isOxford = table == QLatin1String("oxford");
        // Without a minimum, an empty or missing table would let the loop below pass with nothing
        // compared.
        QVERIFY(source[table].size() >= 4);
        for (const std::string& name : source[table].getMemberNames()) {
            const QString word = QString::fromStdString(name);
            const Json::Value& entry = source[table][name];
            Json::Value read;
            // The decrypted text is compared as JSON first, which also covers members that the
            // models ignore; the dump then covers what the models make of it.
            QVERIFY2(parseJsonText(OxfordDataModel().queryDBRawData(word, isOxford), read), qPrintable(word));
            QVERIFY2(read == entry, qPrintable(word));
            QCOMPARE(fetched(word, isOxford),
                     isOxford ? OxfordDumps::oxfordOf(entry) : OxfordDumps::collinsOf(entry));
        }
    }
    // Makes sure the loop has met a word whose apostrophe would end a quoted SQL text if it were
    // not escaped.
    QVERIFY(source["oxford"].isMember("o'clock"));
    int rows = 0;
    // Both forms have to occur, or the loop above would have tested just one of them.
    const int wrapped = rowsWithLineBreaks(path, &rows);
    QVERIFY2(wrapped > 0 && wrapped < rows,
             qPrintable(QStringLiteral("%1 of %2 wrapped").arg(wrapped).arg(rows)));
    TestSeams::setOxfordDatabasePath(m_fixture);
    checkClosed(path);
}

void TestOxford::storedRows_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isOxford");
    QTest::addColumn<QString>("expected"); // the model's dump, or "null"
    QTest::addColumn<QString>("line");     // a debug line the fetch writes (empty: none checked)
    const QString abandon = oxfordSource(QStringLiteral("abandon"));
    const QString collinsAbandon =
        OxfordDumps::collinsOf(json(OxfordFixture::collinsEntry(QStringLiteral("abandon"))));
    const QString decbuf = QStringLiteral("OxfordDataModel failed oaes_decrypt decbuf");
    const QString noEntries = QStringLiteral("牛津词典:[]");
    const QString empty = QStringLiteral("OxfordDataModel data is empty");
    auto add = [](const char* name, const QString& word, bool isOxford, const QString& expected,
                  const QString& line = QString()) {
        QTest::newRow(name) << word << isOxford << expected << line;
    };
    // Entries that read.
    add("entry", "abandon", true, abandon, "query oxford get result");
    add("entry, wrapped at 76 columns", "good", true, oxfordSource("good"));
    add("apostrophe in the word", "o'clock", true, oxfordSource("o'clock"));
    // This text fills its last block, so sixteen bytes of padding follow it and have to be
    // removed.
    add("padding of a whole block", "aligned", true, abandon);
    add("junk and misplaced = skipped", "junk", true, abandon);
    add("pad byte 00: up to the zero byte", "pad-00", true, abandon);
    add("a row of just the cap", "at-cap", true, abandon);
    add("collins entry", "abandon", false, collinsAbandon);
    add("collins entry, wrapped", "wrapped", false, collinsAbandon);

    // Wrong JSON types: a model with empty records.
    add("object root", "object-root", true, noEntries, "query oxford get result");
    add("text root", "text-root", true, noEntries);
    // None of the four elements is an object, yet each keeps its place as a part without summary
    // and rows.
    add("parts of wrong types", "wrong-parts", true, QStringLiteral("牛津词典:[<-> <-> <-> <->]"));
    add("collins object root", "object-root", false, QStringLiteral("柯林斯:[]"));

    // Rows that give nothing.
    add("no row", "absent", true, kNull, empty);
    add("a case variant of a stored word", "Abandon", true, kNull, empty);
    add("a quote in the word stays text", "x' OR '1'='1", true, kNull, empty);
    add("a NUL in the word ends the statement early", QStringLiteral("aban") + QChar(0) + "don", true, kNull,
        "OxfordDataModel select failed");
    // "good" is stored in the oxford table only, so a model here would mean that the wrong table
    // was asked.
    add("collins: no row", "good", false, kNull, empty);
    add("NULL info", "null-info", true, kNull, empty);
    add("blank info", "blank-info", true, kNull, empty);
    add("a row over the cap", "over-cap", true, kNull, "OxfordDataModel data is too large");
    // Far past any real entry, though under the old limit of 8 MiB.
    add("a row of 1 MiB", "one-mib", true, kNull, "OxfordDataModel data is too large");
    // From here on the log line tells apart cases that all give null: nothing decoded, a length
    // that is no multiple of the 16-byte block (17), and padding refused after decryption.
    add("decoded length 0", "no-base64", true, kNull, "query oxford get no result");
    add("decoded length 17", "length-17", true, kNull, "OxfordDataModel failed oaes_decrypt");
    add("padding ending 11h", "pad-11", true, kNull, decbuf);
    // The last byte claims three bytes of padding, but the first of those three is 02, so checking
    // the last byte alone would let this row through.
    add("padding ending 02 03 03", "pad-020303", true, kNull, decbuf);
    add("collins: padding ending 11h", "pad-11", false, kNull, decbuf);
    // An empty plaintext is reported as no result, whereas a blank stored text, as in blank-info,
    // is reported as empty data.
    add("nothing but padding", "only-padding", true, kNull, "query oxford get no result");

    // Text that is no JSON: a model without entries, the Oxford one still marked existing.
    add("no JSON", "not-json", true, noEntries, "query oxford get result");
    // Decryption succeeds here, so the fetch gives a model without records and not null. Null is
    // kept for rows whose text could not be obtained.
    add("collins: no JSON", "not-json", false, QStringLiteral("柯林斯:[]"));
    add("a zero byte inside the JSON", "inner-zero", true, noEntries);
    add("JSON nested 2,000 deep", "deep", true, noEntries);
}

void TestOxford::storedRows() {
    QFETCH(QString, word);
    QFETCH(bool, isOxford);
    QFETCH(QString, expected);
    QFETCH(QString, line);
    {
        // The log has to exist before the fetch, or it would miss the lines checked below.
        MessageLog log({QStringLiteral("lexorin.offline"), QStringLiteral("lexorin.storage")});
        QCOMPARE(fetched(word, isOxford), expected);
        const QString lines = log.messages().join(QLatin1Char('\n'));
        if (!line.isEmpty())
            QVERIFY2(log.contains(line), qPrintable(lines));
        // A fetch that gives a model tells of no failure.
        if (expected != kNull)
            QVERIFY2(!log.contains(QStringLiteral("OxfordDataModel")) &&
                         !log.contains(QStringLiteral("no result")),
                     qPrintable(lines));
    }
    checkClosed(m_fixture);
}

void TestOxford::paddingByteZeroKeepsThePlaintext() {
    // The zero is no padding length: nothing is removed, and the text ends at the zero.
    const QByteArray text =
        OxfordDbWriter::entryText(json(OxfordFixture::oxfordEntry(QStringLiteral("abandon"))));
    // For a text of 45 bytes the padding 03 03 03 becomes 03 03 00, and all 48 bytes have to come
    // back. storedRows reads the same row and still gets the whole abandon model, so the leftover
    // bytes do not disturb the parse.
    QByteArray expected = OxfordDbWriter::padded(text);
    expected[expected.size() - 1] = '\0';
    QCOMPARE(OxfordDataModel().queryDBRawData(QStringLiteral("pad-00"), true), expected);
    QCOMPARE(OxfordDataModel().queryDBRawData(QStringLiteral("abandon"), true), text);
    checkClosed(m_fixture);
}

void TestOxford::brokenFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("oxfordFound");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("createdEmpty"); // SQLite made an empty file at the path
    const QString folder = TestEnvironment::makeFolder(QStringLiteral("files"));
    const QString selectFailed = QStringLiteral("OxfordDataModel select failed");
    // SQLite creates a missing file, so the failure shows only when the select finds no table. In
    // the next row the folder is missing too, nothing can be created, and the opening itself
    // fails.
    QTest::newRow("missing file") << folder + "/missing.db" << false << selectFailed << true;
    QTest::newRow("missing folder") << folder + "/none/oxford2.db" << false << "open database failed"
                                    << false;
    const QString empty = folder + "/empty.db";
    TestFiles::writeFile(empty, QByteArray());
    QTest::newRow("empty file") << empty << false << selectFailed << false;
    const QString text = folder + "/text.db";
    // 24 characters times 200 make 4,800 bytes, more than SQLite's 100-byte file header, so the
    // content and not the length is at fault.
    TestFiles::writeFile(text, QByteArray("This is no SQLite file. ").repeated(200));
    QTest::newRow("not SQLite") << text << false << selectFailed << false;
    QTest::newRow("a folder at the path") << folder << false << selectFailed << false;
    const QString oxfordOnly = folder + "/oxford-only.db";
    {
        // Written and closed in a scope of its own, so that the writer no longer holds the file
        // when the row is run.
        OxfordDbWriter writer(oxfordOnly, false);
        QVERIFY(writer.addEntry(OxfordDbWriter::Oxford, "abandon",
                                json(OxfordFixture::oxfordEntry(QStringLiteral("abandon")))));
        QVERIFY(writer.close());
    }
    QTest::newRow("no collins table") << oxfordOnly << true << selectFailed << false;
}

void TestOxford::brokenFiles() {
    QFETCH(QString, path);
    QFETCH(bool, oxfordFound);
    QFETCH(QString, line);
    QFETCH(bool, createdEmpty);
    TestSeams::setOxfordDatabasePath(path);
    const QString word = QStringLiteral("abandon");
    {
        MessageLog log({QStringLiteral("lexorin.offline"), QStringLiteral("lexorin.storage")});
        QCOMPARE(fetched(word, true), oxfordFound ? oxfordSource(word) : kNull);
        QCOMPARE(fetched(word, false), kNull);
        // Either fetch may have written the line. In the file without a collins table the Oxford
        // fetch succeeds, and the failed select comes from the Collins one.
        QVERIFY2(log.contains(line), qPrintable(log.messages().join(QLatin1Char('\n'))));
    }
    TestSeams::setOxfordDatabasePath(m_fixture);
    if (createdEmpty)
        QCOMPARE(QFileInfo(path).size(), 0);
    checkClosed(path);
}

void TestOxford::twoFetchesAreEqual() {
    const QString word = QStringLiteral("abandon");
    {
        OxfordDataModel first;
        OxfordDataModel second;
        const auto a = first.fecthOxfordByWord(word);
        const auto b = second.fecthOxfordByWord(word);
        // a != b compares the pointers: each reader has to build a model of its own, and the dumps
        // below show that the contents agree.
        QVERIFY(a && b && a != b);
        // Counted while both readers are alive; a connection shared between them would give 1.
        QCOMPARE(ProcessProbe::descriptorsOf(m_fixture), 2); // each reader holds the file open
        QCOMPARE(OxfordDumps::oxford(*a), OxfordDumps::oxford(*b));
        QCOMPARE(fetched(word, false), fetched(word, false));
    }
    checkClosed(m_fixture);
}
