#include "app/LineEdit.h"
#include "app/QueryWordAssociationModel.h"
#include "dictionary/DictionaryModel.h"
#include "foundation/FileAccess.h"
#include "foundation/Resource.h"
#include "offline/OfflineDictionaryModel.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// Every service of the URL table on a port that refuses connections.
void pointServicesAt(quint16 port) {
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(port);
    const QByteArray table = "{\"dict_pc_ovadi\":\"" + base + "/dict/index.php\",\"association_word\":\"" +
                             base + "/interface/index.php\",\"fyapi_ovadi\":\"" + base +
                             "/api.php\",\"dailysentence\":\"" + base +
                             "/index.php\",\"dailysentence_site\":\"" + base + "\"}";
    const QString path = TestEnvironment::makeFolder(QStringLiteral("closed")) + QStringLiteral("/url.json");
    QVERIFY(FileAccess::writeAtomically(path, table));
    qputenv(Resource::kUrlTableVariable, QFile::encodeName(path));
    Resource::getSharedResource()->loadStrings();
}

// A reply object that is gone can raise no error any more.
bool repliesGone(const QObject* owner) {
    const auto* manager = owner->findChild<QNetworkAccessManager*>();
    return !manager || manager->findChildren<QNetworkReply*>().isEmpty();
}

bool allRepliesGone() {
    return repliesGone(QueryWordAssociationModel::getSharedModel()) &&
           repliesGone(DictionaryModel::getSharedModel());
}

const QString kQtSecondError = QStringLiteral("must only be called once");
} // namespace

class TestSearchBox : public QObject {
    Q_OBJECT
private:
    ClosedPort m_closed;

private slots:
    void initTestCase() {
        pointServicesAt(m_closed.port());
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
    }

    // Requests replaced while they fail: each one fails once, so Qt never complains of a
    // second error of one reply.
    void replacedRequestsFailOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("suggestions") << "suggestions";
        QTest::newRow("lookups") << "lookups";
        QTest::newRow("typed, then Return") << "typed";
    }
    void replacedRequestsFailOnce() {
        QFETCH(QString, kind);
        MessageLog log;
        ShellFixture shell;
        const QStringList words = {QStringLiteral("worldwide h"), QStringLiteral("worldwide he"),
                                   QStringLiteral("worldwide hel")};
        if (kind == QLatin1String("suggestions")) {
            for (const QString& word : words)
                QueryWordAssociationModel::getSharedModel()->fetchAssociationData(word, 0, -1);
        } else if (kind == QLatin1String("lookups")) {
            for (const QString& word : words)
                DictionaryModel::getSharedModel()->fetchMeaningByWord(word, false, 0, 0);
        } else {
            shell.edit()->setFocus();
            for (const QChar c : QStringLiteral("worldwide helping hands")) {
                QTest::keyClicks(shell.edit(), QString(c));
                QCoreApplication::processEvents();
            }
            QTest::keyClick(shell.edit(), Qt::Key_Return);
        }
        QTRY_VERIFY_WITH_TIMEOUT(allRepliesGone(), 30000);
        QVERIFY2(!log.contains(kQtSecondError), qPrintable(log.messages().join(QLatin1Char('\n'))));
    }
};

LEXORIN_TEST_MAIN(TestSearchBox)
#include "tst_searchbox.moc"
