/*
 * Checks what interrupted writes leave behind, on real files in folders of the tests' own. One
 * test runs crash_writer, which kills its own children in the middle of writes, then inspects the
 * snapshot taken after each kill and lets LeftoverFiles clear the folder. The other two plant
 * files with chosen names and ages and check which ones the clearing removes. The folders are
 * steered through HOME and the XDG variables, so these must be set before the writer starts or
 * LeftoverFiles is asked for its folders.
 */
#include "tests/storage/StorageTest.h"

#include "foundation/JsonText.h"
#include "foundation/LeftoverFiles.h"
#include "foundation/config.h"
#include "tests/storage/StorageFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThreadPool>

using namespace StorageFixtures;

namespace {
// Goes to the writer as KILLS and is also the number of snapshots and output lines expected back.
constexpr int kKills = 150;
// The history keeps its newest 100 entries, so with more words than that a plain move would drop
// some, and the check would report them as lost.
constexpr int kWords = 100;
// The seed of the kill points; LEXORIN_KILL_SEED picks another one.
constexpr quint32 kSeed = 20240611;

QString writerProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/crash_writer");
}

// What a history file must hold after any kill: every word, each once, on whole entry lines.
QString historyProblem(const QString& path) {
    const QByteArray raw = readFile(path);
    // A file cut off inside its last entry fails here: it has no closing line break, and only 99
    // of them.
    if (!raw.endsWith('\n') || raw.count('\n') != kWords)
        return QStringLiteral("not %1 whole lines: %2").arg(kWords).arg(QString::fromUtf8(raw.right(200)));
    QSet<QString> words;
    for (const QByteArray& line : raw.split('\n')) {
        // Below 1 covers both a line without a bar (-1) and one with an empty word (0). Empty
        // lines pass, since split() gives one after the last line break; an empty line elsewhere
        // takes the place of a word and shows up below as a lost one.
        if (!line.isEmpty() && line.indexOf('|') < 1)
            return QStringLiteral("not an entry: ") + QString::fromUtf8(line);
        words.insert(QString::fromUtf8(line.left(line.indexOf('|'))));
    }
    // There are exactly 100 lines, so finding 100 different words among them also proves that none
    // is there twice.
    for (int i = 0; i < kWords; ++i) {
        if (!words.contains(QStringLiteral("w%1").arg(i)))
            return QStringLiteral("w%1 lost").arg(i);
    }
    return QString();
}

// Returns an empty text when the file is whole, like historyProblem(). The uuid must keep its 38
// characters, 36 and the two braces. SelectText may be "0" or "1", because the writer switches it
// with every save and a kill can fall after either.
QString settingsProblem(const QString& path) {
    Json::Value root;
    if (!parseJsonText(readFile(path), root) || !root.isObject())
        return QStringLiteral("does not read: ") + QString::fromUtf8(readFile(path).right(200));
    const QString select = JsonText::stringFromJsonObj(root, "SelectText");
    if (JsonText::stringFromJsonObj(root, "uuid").size() != 38 || (select != "0" && select != "1"))
        return QStringLiteral("members lost: ") + QString::fromUtf8(readFile(path));
    return QString();
}

// Hidden files are listed too, so a temporary file whose name starts with a dot would not go
// unnoticed. Subfolders are not searched.
QStringList othersBeside(const QString& path) {
    QStringList names = QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QFileInfo(path).fileName());
    return names;
}
} // namespace

void TestStorage::killedWriterLosesNothing_data() {
    // The mode is handed to crash_writer as its first argument, which ends with exit code 2 on a
    // word it doesn't know.
    QTest::addColumn<QString>("mode");
    QTest::newRow("history move") << "move";
    QTest::newRow("settings save") << "save";
}

// Writers killed at random points of their writes, many times over: after each kill the file
// reads and holds all it held. The temporary files that kills leave go at the next start.
void TestStorage::killedWriterLosesNothing() {
    QFETCH(QString, mode);
    const bool history = mode == QLatin1String("move");
    const QString home = TestEnvironment::makeFolder(QStringLiteral("killed-") + mode);
    // The writer inherits this environment and finds its file through it, so the variable has to
    // be set before the process starts.
    qputenv(history ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME", QFile::encodeName(home));
    const QString folder = home + QStringLiteral("/com.marrowby.lexorin");
    const QString snapshots = TestEnvironment::makeFolder(QStringLiteral("kills-") + mode);
    QVERIFY(QDir().mkpath(folder));
    const QString path =
        folder + (history ? QStringLiteral("/queryhistory.txt") : QStringLiteral("/config.json"));
    // Entries w0 to w99, the same words that the writer moves in turn, so a move finds its word
    // held and the count stays at 100.
    QByteArray start;
    for (int i = 0; i < kWords; ++i)
        start += "w" + QByteArray::number(i) + "|meaning\n";
    writeFile(path,
              history ? start
                      : QByteArray(R"({"uuid":"{8a2b6e1c-0d6f-4c55-9e43-3b7b3c1f2a10}","SelectText":"1"})"));

    // A value that is not a number makes toUInt() return 0, and the run then uses seed 0.
    const quint32 seed = qEnvironmentVariableIsSet("LEXORIN_KILL_SEED")
                             ? qEnvironmentVariable("LEXORIN_KILL_SEED").toUInt()
                             : kSeed;
    QProcess writer;
    // The word count matters to the "move" mode only; "save" ignores the extra argument.
    writer.start(writerProgram(),
                 {mode, QString::number(kKills), QString::number(seed), snapshots, QString::number(kWords)});
    QVERIFY2(writer.waitForFinished(120000), qPrintable(writer.errorString()));
    // The writer ends with 1 when a fork, a wait or a copy of the file fails. Its snapshots would
    // then be incomplete, so they are not looked at.
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(writer.readAllStandardError())));
    // One line for each kill, its number and its point: "12 1480" is kill 12, sent after 1.48
    // times the length of one write.
    const QStringList points =
        QString::fromLatin1(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Must hold before the loop, which takes points.at(kill) for every kill.
    QCOMPARE(points.size(), kKills);
    for (int kill = 0; kill < kKills; ++kill) {
        const QString snapshot = QStringLiteral("%1/kill-%2").arg(snapshots).arg(kill);
        const QString problem = history ? historyProblem(snapshot) : settingsProblem(snapshot);
        // The seed is in the message so that a failing run can be repeated through
        // LEXORIN_KILL_SEED. The last two texts go in with one arg() call, so a "%1" inside the
        // file's content is not taken for a placeholder.
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(
                QStringLiteral("seed %1, kill and point %2: %3").arg(seed).arg(points.at(kill), problem)));
    }
    // Only reported, not checked: how many temporary files remain depends on where the kills fell.
    qInfo("%d kills, %d temporary files left", kKills, int(othersBeside(path).size()));

    // The limit lies one second ahead, so that files left a moment ago count as old enough to
    // remove.
    for (const LeftoverFiles::Folder& each : LeftoverFiles::folders())
        LeftoverFiles::removeIn(each, QDateTime::currentDateTimeUtc().addSecs(1));
    QCOMPARE(othersBeside(path), QStringList());
    QVERIFY((history ? historyProblem(path) : settingsProblem(path)).isEmpty());
}

// Only names that our writes make, and only files older than the limit, are removed.
void TestStorage::leftoverTemporaryFiles() {
    const QString root = TestEnvironment::makeFolder(QStringLiteral("leftovers"));
    // Without the XDG variables the settings, the history and the cache share one folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(root));
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variable);
    // Asked for while HOME points to the test's folder; the list is used further down, before HOME
    // is put back.
    const QList<LeftoverFiles::Folder> folders = LeftoverFiles::folders();
    const QString shared = root + QStringLiteral("/.config/com.marrowby.lexorin");
    // Names to be removed: a file that we write, then ".lexorin-tmp-" and six letters or digits,
    // in the folder where that file belongs.
    const QStringList ours = {
        "config.json.lexorin-tmp-AbC123",
        "queryhistory.txt.lexorin-tmp-zzzzzz",
        "voice/0123456789-good.mp3.lexorin-tmp-Qw3rTy",
        "voice/tts-0123456789abcdef0123456789abcdef.wav.lexorin-tmp-aaaaaa",
        "temp/lexorin_pronounciation_en_0123456789abcdef0123456789abcdef.wav.lexorin-tmp-B4dC0d",
        "temp/lexorin_pronounciation_am_0123456789abcdef0123456789abcdef.amr.lexorin-tmp-x1y2z3"};
    // Near misses that must stay: suffixes of five or seven characters or with a hyphen, a missing
    // "tmp-", a file name that is not ours, and names of ours in the wrong subfolder.
    const QStringList kept = {"config.json",
                              "queryhistory.txt",
                              "config.json.bak",
                              "config.json.backup",
                              "queryhistory.txt.backup",
                              "config.json.AbC123",
                              "config.json.lexorin-tmp-AbC12",
                              "config.json.lexorin-tmp-AbC1234",
                              "config.json.lexorin-tmp-AbC-12",
                              "config.json.lexorin-AbC123",
                              "notes.txt.lexorin-tmp-AbC123",
                              "voice/0123456789-good.mp3",
                              "voice/0123456789-good.mp3.backup",
                              "voice/config.json.lexorin-tmp-AbC123",
                              "temp/lexorin_pronounciation_en_0123456789abcdef0123456789abcdef.wav",
                              "temp/queryhistory.txt.lexorin-tmp-AbC123"};
    const QDateTime limit = QDateTime::currentDateTimeUtc();
    for (const QString& name : ours + kept) {
        QVERIFY(QDir().mkpath(QFileInfo(shared + '/' + name).path()));
        writeFile(shared + '/' + name, "x");
        QFile file(shared + '/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // An hour older than the limit, so age protects none of these files and the name alone
        // decides.
        QVERIFY(file.setFileTime(limit.addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // One of ours that is newer may be another running instance's.
    const QString fresh = shared + QStringLiteral("/config.json.lexorin-tmp-N3w3r1");
    writeFile(fresh, "x");
    QFile newer(fresh);
    QVERIFY(newer.open(QIODevice::ReadWrite));
    QVERIFY(newer.setFileTime(limit.addSecs(60), QFileDevice::FileModificationTime));

    int removed = 0;
    for (const LeftoverFiles::Folder& folder : folders)
        removed += LeftoverFiles::removeIn(folder, limit);
    // Put back before the checks, because a failing QCOMPARE or QVERIFY leaves the function at
    // once and later tests would run with the wrong HOME.
    qputenv("HOME", home);
    TestEnvironment::prepare();
    QCOMPARE(folders.size(), 3);
    // The three folders share one path here, so the sum also shows that no removal is counted
    // twice.
    QCOMPARE(removed, ours.size());
    for (const QString& name : ours)
        QVERIFY2(!QFileInfo::exists(shared + '/' + name), qPrintable(name));
    for (const QString& name : kept + QStringList{QStringLiteral("config.json.lexorin-tmp-N3w3r1")})
        QVERIFY2(QFileInfo::exists(shared + '/' + name), qPrintable(name));
}

// A user's copies beside the settings and the history are theirs: the start removes only
// the temporary file that a killed write of ours left.
void TestStorage::userBackupsSurviveAStart() {
    const QString config = TestEnvironment::makeFolder(QStringLiteral("backups-config"));
    const QString data = TestEnvironment::makeFolder(QStringLiteral("backups-data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString settings = config + QStringLiteral("/com.marrowby.lexorin/");
    const QString history = data + QStringLiteral("/com.marrowby.lexorin/");
    const QStringList users = {settings + QStringLiteral("config.json.backup"),
                               history + QStringLiteral("queryhistory.txt.backup")};
    const QString ours = history + QStringLiteral("queryhistory.txt.lexorin-tmp-abc123");
    for (const QString& path : users + QStringList{ours}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        writeFile(path, "kept by the user");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A day old, so the user's copies can't survive merely by being recent.
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    }
    LeftoverFiles::removeAtStart();
    // The removal runs on the global thread pool; without this wait the checks could look before
    // it is done.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    TestEnvironment::prepare();
    for (const QString& path : users)
        QCOMPARE(readFile(path), QByteArray("kept by the user"));
    QVERIFY(!QFileInfo::exists(ours));
}
