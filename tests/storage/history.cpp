#include "tests/storage/StorageTest.h"

#include "foundation/QueryHistoryDatabase.h"
#include "foundation/SharedDataModel.h"
#include "tests/storage/StorageFixtures.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCodec>

using namespace StorageFixtures;

namespace {
QStringList lines(const QList<QueryHistoryItem>& items) {
    QStringList out;
    for (const QueryHistoryItem& item : items)
        out << item.word + QLatin1Char('|') + item.meaning;
    return out;
}

// Entries w<first> .. w<last>, one line each.
QByteArray entries(int first, int last) {
    QByteArray data;
    for (int i = first; i <= last; ++i)
        data += "w" + QByteArray::number(i) + "|meaning " + QByteArray::number(i) + "\n";
    return data;
}

QStringList entryLines(int first, int last, int without = 0) {
    QStringList out;
    for (int i = first; i <= last; ++i) {
        if (i != without)
            out << QStringLiteral("w%1|meaning %1").arg(i);
    }
    return out;
}

// A history file of its own for one case, holding `content` unless it is null.
QString historyFile(const QString& name, const QByteArray& content = QByteArray()) {
    const QString path = freshDataHome(name);
    QDir().mkpath(QFileInfo(path).path());
    if (!content.isNull())
        writeFile(path, content);
    return path;
}
} // namespace

void TestStorage::historyTableDeclaration() {
    QueryHistoryDatabase history;
    QCOMPARE(history.tableName(), QStringLiteral("queryhistorydata"));
    QCOMPARE(history.version(), QStringLiteral("2015.03.27"));
    QCOMPARE(history.columns().size(), 3);
    QCOMPARE(
        history.createTableSql(),
        QStringLiteral("CREATE TABLE IF NOT EXISTS [queryhistorydata]([index] integer not null primary key "
                       "autoincrement,[word] text,[meaning] text);"));
    QVERIFY(history.initTable());
    QCOMPARE(
        schemaSql(m_dbPath, QStringLiteral("queryhistorydata")),
        QStringLiteral("CREATE TABLE [queryhistorydata]([index] integer not null primary key autoincrement,"
                       "[word] text,[meaning] text)"));
    QCOMPARE(SharedDataModel::getSharedModel()->getVersion(QStringLiteral("queryhistorydata")),
             QStringLiteral("2015.03.27"));
    QVERIFY(history.isTableEmpty());
}

void TestStorage::historyLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    const QByteArray huge(10 * 1024 * 1024, 'x');
    QTest::newRow("two bars") << QByteArray("a|b|c\n") << QStringList{"a|b|c"};
    QTest::newRow("leading bar") << QByteArray("|m\n") << QStringList{"|m"};
    QTest::newRow("no bar") << QByteArray("abc\nw|m\n") << QStringList{"w|m"};
    QTest::newRow("empty lines") << QByteArray("a|1\n\n\nb|2\n") << QStringList{"a|1", "b|2"};
    QTest::newRow("no last line break") << QByteArray("a|1\nb|2") << QStringList{"a|1", "b|2"};
    QTest::newRow("CR LF") << QByteArray("a|1\r\nb|2\r\n") << QStringList{"a|1", "b|2"};
    // Written as a blank, so a delete of the word as loaded finds it.
    QTest::newRow("CR in the first line") << QByteArray("a\rb|1\nc|2\n") << QStringList{"a b|1", "c|2"};
    QTest::newRow("CR in a later line") << QByteArray("c|2\na\rb|1\n") << QStringList{"c|2", "a b|1"};
    QTest::newRow("CR in the last line") << QByteArray("c|2\na\rb|1") << QStringList{"c|2", "a b|1"};
    QTest::newRow("CR at the end of the file") << QByteArray("c|2\r\na|1\r") << QStringList{"c|2", "a|1"};
    QTest::newRow("Chinese") << QByteArray("汉字|hàn zì\n") << QStringList{"汉字|hàn zì"};
    QTest::newRow("invalid UTF-8") << QByteArray("a|\xff\xfe\nb|2\nc|\xe6\xb1\n") << QStringList{"b|2"};
    QTest::newRow("NUL") << QByteArray("a\0|1\nb|2\n", 9) << QStringList{"b|2"};
    QTest::newRow("10 MB line") << "a|1\n" + huge + "|y\nb|2\n" << QStringList{"a|1", "b|2"};
    QTest::newRow("10 MB last line") << "a|1\n" + huge << QStringList{"a|1"};
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
}
void TestStorage::historyLines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    historyFile(QStringLiteral("lines-%1").arg(QTest::currentDataTag()), file);
    QueryHistoryDatabase store;
    QCOMPARE(lines(store.loadQueryHistory()), items);
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
}

void TestStorage::historyInsert() {
    const QString path = historyFile(QStringLiteral("insert"));
    QueryHistoryDatabase store;
    QCOMPARE(store.filePath(), path);
    QVERIFY(store.loadQueryHistory().isEmpty());
    QVERIFY(store.insertInToDataBase(QStringLiteral("apple"), QStringLiteral("n. 苹果")));
    QCOMPARE(readFile(path), QByteArray("apple|n. 苹果\n"));
    // A line break in a field stays within its entry.
    QVERIFY(store.insertInToDataBase(QStringLiteral(" pear "), QStringLiteral("n.\n梨\r\nfruit\r")));
    QVERIFY(store.insertInToDataBase(QStringLiteral("multi\nline"), QString()));
    // "|" ends the word in the file: such a word is not recorded.
    QVERIFY(store.insertInToDataBase(QStringLiteral("a|b"), QStringLiteral("m")));
    QCOMPARE(readFile(path), QByteArray("apple|n. 苹果\n pear |n. 梨 fruit \nmulti line|\n"));
    QCOMPARE(lines(store.loadQueryHistory()),
             (QStringList{"apple|n. 苹果", " pear |n. 梨 fruit ", "multi line|"}));

    // Recording a word again moves it to the end.
    QVERIFY(store.deleteQueryHistory(QStringLiteral("apple"), QString()));
    QVERIFY(store.insertInToDataBase(QStringLiteral("apple"), QStringLiteral("n. 苹果")));
    QCOMPARE(lines(store.loadQueryHistory()).last(), QStringLiteral("apple|n. 苹果"));
    QCOMPARE(store.loadQueryHistory().size(), 3);
    // So does a word with a line break, found as it was written.
    QVERIFY(store.deleteQueryHistory(QStringLiteral("multi\nline"), QString()));
    QVERIFY(store.insertInToDataBase(QStringLiteral("multi\nline"), QStringLiteral("m")));
    QCOMPARE(lines(store.loadQueryHistory()),
             (QStringList{" pear |n. 梨 fruit ", "apple|n. 苹果", "multi line|m"}));
}

void TestStorage::historyNewestHundred() {
    historyFile(QStringLiteral("newest"), entries(1, 150));
    QueryHistoryDatabase store;
    QCOMPARE(lines(store.loadQueryHistory()), entryLines(51, 150));
    // A new word shows at once.
    QVERIFY(store.insertInToDataBase(QStringLiteral("new"), QStringLiteral("n")));
    QCOMPARE(lines(store.loadQueryHistory()), entryLines(52, 150) << QStringLiteral("new|n"));
    QCOMPARE(readFile(store.filePath()), entries(51, 150) + "new|n\n");
}

void TestStorage::historyDelete() {
    // Over 100 entries: a delete keeps the newest 100 others, whether or not it matched.
    const QString path = historyFile(QStringLiteral("delete-old"), entries(1, 150));
    QueryHistoryDatabase store;
    QVERIFY(store.deleteQueryHistory(QStringLiteral("w10"), QString()));
    QCOMPARE(readFile(path), entries(51, 150));
    historyFile(QStringLiteral("delete-new"), entries(1, 150));
    QueryHistoryDatabase second;
    QVERIFY(second.deleteQueryHistory(QStringLiteral("w120"), QStringLiteral("meaning is not compared")));
    QCOMPARE(lines(second.loadQueryHistory()), entryLines(50, 150, 120));

    // Every entry of the word goes; words differing in case are other words.
    const QByteArray few("a|1\nApple|2\napple|3\n\nb|4\napple|5\n|empty word\n");
    const QString fewPath = historyFile(QStringLiteral("delete-few"), few);
    QueryHistoryDatabase third;
    QVERIFY(third.deleteQueryHistory(QStringLiteral("apple"), QString()));
    QCOMPARE(readFile(fewPath), QByteArray("a|1\nApple|2\nb|4\n|empty word\n"));
    QVERIFY(third.deleteQueryHistory(QString(), QString()));
    QCOMPARE(readFile(fewPath), QByteArray("a|1\nApple|2\nb|4\n"));

    // No match among at most 100 entries: the file is left as it is, odd lines and all.
    const QByteArray odd("a|1\n\nnot an entry\nb|\xff\n");
    const QString oddPath = historyFile(QStringLiteral("delete-none"), odd);
    QueryHistoryDatabase fourth;
    QVERIFY(fourth.deleteQueryHistory(QStringLiteral("zzz"), QString()));
    QCOMPARE(readFile(oddPath), odd);
    QueryHistoryDatabase missing;
    QFile::remove(missing.filePath());
    QVERIFY(missing.deleteQueryHistory(QStringLiteral("a"), QString()));
    QVERIFY(!QFileInfo::exists(missing.filePath()));
}

void TestStorage::historyDeleteAll() {
    const QString path = historyFile(QStringLiteral("all"), entries(1, 5));
    QueryHistoryDatabase store;
    QVERIFY(store.deleteALLHistory());
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(store.loadQueryHistory().isEmpty());
}

void TestStorage::historyFailedWritesKeepFile() {
    const QByteArray before = entries(1, 60) + "apple|x\n";
    const QString path = historyFile(QStringLiteral("fsize"), before);
    QueryHistoryDatabase store;
    {
        // Writes past 100 bytes fail: every rewrite must leave the old file whole.
        FileSizeLimit limit(100);
        QVERIFY(store.deleteQueryHistory(QStringLiteral("apple"), QString()));
        QCOMPARE(readFile(path), before);
        QVERIFY(store.insertInToDataBase(QStringLiteral("pear"), QStringLiteral("y")));
        QCOMPARE(readFile(path), before);
    }
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
             QStringList{QStringLiteral("queryhistory.txt")});

    // A history path that cannot be read or written: nothing fails, nothing is written.
    const QString blocked = historyFile(QStringLiteral("blocked"));
    QVERIFY(QDir().mkpath(blocked));
    QueryHistoryDatabase nowhere;
    QVERIFY(nowhere.insertInToDataBase(QStringLiteral("a"), QStringLiteral("b")));
    QVERIFY(nowhere.deleteQueryHistory(QStringLiteral("a"), QString()));
    QVERIFY(nowhere.deleteALLHistory());
    QVERIFY(nowhere.loadQueryHistory().isEmpty());
    QVERIFY(QFileInfo(blocked).isDir());
}

// A move gives the file that a delete and then an insert of the word give, in one write.
void TestStorage::historyMove_data() {
    QTest::addColumn<QByteArray>("file"); // null: no history file
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("moved");
    QTest::newRow("held once") << QByteArray("a|1\nb|2\nc|3\n") << "a" << QByteArray("b|2\nc|3\na|new\n");
    QTest::newRow("held twice") << QByteArray("a|1\nb|2\na|3\n") << "a" << QByteArray("b|2\na|new\n");
    QTest::newRow("already newest") << QByteArray("b|2\na|1\n") << "a" << QByteArray("b|2\na|new\n");
    QTest::newRow("not held") << QByteArray("b|2\n") << "a" << QByteArray("b|2\na|new\n");
    QTest::newRow("no file") << QByteArray() << "a" << QByteArray("a|new\n");
    QTest::newRow("other case") << QByteArray("A|1\n") << "a" << QByteArray("A|1\na|new\n");
    QTest::newRow("line break in the word")
        << QByteArray("x y|1\nb|2\n") << "x\ny" << QByteArray("b|2\nx y|new\n");
    QTest::newRow("bar in the word") << QByteArray("a|1\n") << "a|b" << QByteArray("a|1\n");
    QTest::newRow("odd lines go") << QByteArray("a|1\nno bar\n\nb|\xff\nc|3\n") << "c"
                                  << QByteArray("a|1\nc|new\n");
    QTest::newRow("over a hundred") << entries(1, 150) << "w120"
                                    << entries(50, 119) + entries(121, 150) + "w120|new\n";
}

void TestStorage::historyMove() {
    QFETCH(QByteArray, file);
    QFETCH(QString, word);
    QFETCH(QByteArray, moved);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString twoSteps = historyFile(QStringLiteral("two-steps-") + tag, file);
    QueryHistoryDatabase reference;
    QVERIFY(reference.deleteQueryHistory(word, QString()));
    QVERIFY(reference.insertInToDataBase(word, QStringLiteral("new")));
    const QString oneStep = historyFile(QStringLiteral("one-step-") + tag, file);
    QueryHistoryDatabase store;
    QVERIFY(store.moveToNewest(word, QStringLiteral("new")));
    QCOMPARE(readFile(twoSteps), moved);
    QCOMPARE(readFile(oneStep), moved);
}

// A move asked to be made soon is written in the next turn of the event loop; any call on
// the store before that finds it made, and moves are made in the order they were asked for.
void TestStorage::historyMoveSoon() {
    const QString path = historyFile(QStringLiteral("soon"), entries(1, 3));
    {
        QueryHistoryDatabase store;
        store.moveToNewestSoon(QStringLiteral("w1"), QStringLiteral("later"));
        QCOMPARE(readFile(path), entries(1, 3));
        QCoreApplication::processEvents();
        QCOMPARE(readFile(path), entries(2, 3) + "w1|later\n");

        store.moveToNewestSoon(QStringLiteral("w2"), QStringLiteral("a"));
        store.moveToNewestSoon(QStringLiteral("new"), QStringLiteral("b"));
        QCOMPARE(lines(store.loadQueryHistory()), (QStringList{"w3|meaning 3", "w1|later", "w2|a", "new|b"}));
        store.moveToNewestSoon(QStringLiteral("w3"), QStringLiteral("c"));
    }
    // The store made its waiting move as it went.
    QCOMPARE(readFile(path), QByteArray("w1|later\nw2|a\nnew|b\nw3|c\n"));

    // A newer move of the word still waiting replaces it: the newest meaning, one write.
    QueryHistoryDatabase store;
    MessageLog log({QStringLiteral("lexorin.storage")});
    store.moveToNewestSoon(QStringLiteral("w1"), QStringLiteral("offline"));
    store.moveToNewestSoon(QStringLiteral("w1"), QStringLiteral("online"));
    QCoreApplication::processEvents();
    QCOMPARE(readFile(path), QByteArray("w2|a\nnew|b\nw3|c\nw1|online\n"));
    QCOMPARE(log.messages().filter(QStringLiteral("history file replaced")).size(), 1);
}

// A move that would write the file as it is leaves it alone; the line that is no entry
// shows whether the file was written again.
void TestStorage::historyMoveWritesOnlyAChange_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QByteArray>("moved");
    QTest::newRow("newest with that meaning")
        << QByteArray("b|2\na|1\nno bar\n") << "1" << QByteArray("b|2\na|1\nno bar\n");
    QTest::newRow("newest with another meaning")
        << QByteArray("b|2\na|1\nno bar\n") << "new" << QByteArray("b|2\na|new\n");
    QTest::newRow("newest and held before")
        << QByteArray("a|1\nb|2\na|1\nno bar\n") << "1" << QByteArray("b|2\na|1\n");
    QTest::newRow("newest of too many") << entries(1, 101) + "a|1\n"
                                        << "1" << entries(2, 101) + "a|1\n";
}

void TestStorage::historyMoveWritesOnlyAChange() {
    QFETCH(QByteArray, file);
    QFETCH(QString, meaning);
    QFETCH(QByteArray, moved);
    const QString path =
        historyFile(QStringLiteral("only-") + QString::fromLatin1(QTest::currentDataTag()), file);
    QueryHistoryDatabase store;
    QVERIFY(store.moveToNewest(QStringLiteral("a"), meaning));
    QCOMPARE(readFile(path), moved);
}
