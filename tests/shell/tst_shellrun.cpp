/*
 * Runs shell_run_helper as a separate process, once per mode, and judges it from outside by its
 * exit status, its exact output lines and its error text. The child gets a copy of this process's
 * environment; in the row without the service, a table of its own sends its lookups to a closed
 * port, so they fail. A leftover temporary file is planted before each start and has to be gone at
 * the end.
 */
#include "foundation/FileAccess.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// The program on its own: started in a process of its own, it ends through its window.
class TestShellRun : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, and init() before every row of the table.
    void initTestCase() { StandInFixture::start(); }
    void init() { StandInFixture::newCase(); }

    // The lines are compared whole and in order. With and without the service, the search rows
    // differ in the middle line only: the offline page and the exit code stay the same.
    void program_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("standIn");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("close") << "close" << true << QStringList{"loop ended: 0"};
        QTest::newRow("search with the stand-in")
            << "search" << true
            << QStringList{"offline shown: side 1, page 0", "online answer: hello", "loop ended: 0"};
        QTest::newRow("search without the stand-in")
            << "search" << false
            << QStringList{"offline shown: side 1, page 0", "online failed: hello", "loop ended: 0"};
        QTest::newRow("privacy declined") << "decline" << true << QStringList{"loop ended: 0"};
    }

    void program() {
        QFETCH(QString, mode);
        QFETCH(bool, standIn);
        QFETCH(QStringList, lines);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Kept until the case ends, as the child uses its port number for as long as it runs.
        const ClosedPort closed;
        if (!standIn) {
            const QString folder = TestEnvironment::makeFolder(QStringLiteral("closed"));
            const QString table = folder + QStringLiteral("/url.json");
            const QByteArray url =
                "http://127.0.0.1:" + QByteArray::number(closed.port()) + "/dict/index.php";
            QVERIFY(FileAccess::writeAtomically(table, "{\"dict_pc_ovadi\":\"" + url + "\"}"));
            // Set in the copy, so this process keeps its own table.
            environment.insert(QString::fromLatin1(Resource::kUrlTableVariable), table);
        }
        process.setProcessEnvironment(environment);
        // What a write of an earlier run left when it was killed goes at the start.
        const QString leftover = Utilities::getSharedUtilities()->getConfigDir() +
                                 QStringLiteral("/config.json.lexorin-tmp-Kil1ed");
        QVERIFY(FileAccess::writeAtomically(leftover, "{"));
        QFile old(leftover);
        // The file is dated 60 seconds back to pass for an earlier run's. Qt sets a file's time
        // only while it is open.
        QVERIFY(old.open(QIODevice::ReadWrite) && old.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                                                  QFileDevice::FileModificationTime));
        old.close();
        process.start(Utilities::getSharedUtilities()->getApplicationPath() +
                          QStringLiteral("/shell_run_helper"),
                      {mode});
        QVERIFY(process.waitForFinished(120000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // The empty piece after the last newline is skipped: "a\nb\n" gives two lines.
        QCOMPARE(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
        QVERIFY(!QFileInfo::exists(leftover));
        // Every failed request fails once: Qt never has to complain of a second error.
        QVERIFY2(!errors.contains(QLatin1String("Internal problem")), qPrintable(errors));
    }
};

LEXORIN_TEST_MAIN(TestShellRun)
#include "tst_shellrun.moc"
