#include "tests/oxford/OxfordTest.h"

#include "foundation/SqlQuery.h"
#include "offline/OxfordDataModel.h"
#include "tests/oxford/OxfordFixture.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"

void TestOxford::initTestCase() {
    m_server = StandInFixture::start();
    m_fixture = TestEnvironment::makeFolder(QStringLiteral("oxford")) + QStringLiteral("/oxford2.db");
    QString error;
    QVERIFY2(OxfordFixture::write(m_fixture, &error), qPrintable(error));
    // Reached only when the write succeeded, since QVERIFY2 returns on failure.
    TestSeams::setOxfordDatabasePath(m_fixture);
}

void TestOxford::init() {
    StandInFixture::newCase();
}

// After any fetch: the file is closed and statements run on the shared connection again,
// which is never opened.
void TestOxford::checkClosed(const QString& path) {
    // Created before the query, so that the failure's message is caught.
    MessageLog log({QStringLiteral("lexorin.storage")});
    SqlQuery query;
    QVERIFY(!query.execQuery(QStringLiteral("SELECT 1")));
    QVERIFY(log.contains(QStringLiteral("Database not open")));
    QCOMPARE(ProcessProbe::descriptorsOf(path), 0);
}

LEXORIN_TEST_MAIN(TestOxford)
