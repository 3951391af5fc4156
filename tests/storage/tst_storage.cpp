#include "tests/storage/StorageTest.h"

#include "foundation/SharedDataModel.h"
#include "tests/support/TestEnvironment.h"

void TestStorage::initTestCase() {
    // The table layer works on the shared connection: here a file of this run's own.
    m_dbPath = TestEnvironment::makeFolder(QStringLiteral("db")) + QStringLiteral("/shared.db");
    QVERIFY(SharedDataModel::getSharedModel()->connectToDatabase(m_dbPath));
    QVERIFY(SharedDataModel::getSharedModel()->initDatabase());
}

LEXORIN_TEST_MAIN(TestStorage)
