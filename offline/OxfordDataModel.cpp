/*
 * Fetches a word's entry from the Oxford or Collins table, decrypts it, parses it as JSON and
 * fills a dictionary model. Both fetches go through queryDBRawData, which takes the stored text
 * from readStoredText and hands it to OxfordCipher; empty data makes the fetch return null. The
 * constructor opens the file that databasePath names at that moment, so a path set later reaches
 * only objects made afterwards.
 */
#include "offline/OxfordDataModel.h"

#include "foundation/LogCategories.h"
#include "foundation/OxfordCipher.h"
#include "foundation/SqlQuery.h"
#include "offline/OfflineUtilities.h"

namespace {
// A local static is built on first use, so the path is ready even when the initialisation of
// another static object asks for it.
QString& chosenPath() {
    static QString path;
    return path;
}

// Null stands for success, so queryDBRawData can fetch and test the line in one condition and log
// failures only.
const char* failureLine(OxfordCipher::Result result) {
    switch (result) {
    case OxfordCipher::Decrypted:
        return nullptr;
    case OxfordCipher::NoCiphertext:
        return "OxfordDataModel data holds no Base64 text";
    case OxfordCipher::NoContext:
        return "OxfordDataModel failed NULL == ctx";
    case OxfordCipher::OptionRefused:
        return "OxfordDataModel failed oaes_set_option";
    case OxfordCipher::SizeRefused:
        return "OxfordDataModel failed oaes_decrypt";
    case OxfordCipher::NoMemory:
        return "OxfordDataModel failed calloc";
    case OxfordCipher::DecryptRefused:
        return "OxfordDataModel failed oaes_decrypt decbuf";
    case OxfordCipher::FreeRefused:
        return "OxfordDataModel failed oaes_free";
    }
    return nullptr;
}
} // namespace

OxfordDataModel::OxfordDataModel() {
    // A file that does not open leaves the connection closed: every select then fails.
    connectToDatabase(databasePath());
}

QString OxfordDataModel::databasePath() {
    if (!chosenPath().isEmpty())
        return chosenPath();
    return OfflineUtilities::getSharedUtilities()->getOxfordOfflineDictPath();
}

void OxfordDataModel::setDatabasePath(const QString& path) {
    chosenPath() = path;
}

QByteArray OxfordDataModel::queryDBRawData(const QString& word, bool isOxford) {
    QByteArray info;
    if (!readStoredText(word, isOxford, info))
        return {};
    QByteArray plaintext;
    if (const char* line = failureLine(OxfordCipher::decrypt(info, plaintext)))
        qCDebug(lcOffline, "%s", line);
    return plaintext;
}

bool OxfordDataModel::readStoredText(const QString& word, bool isOxford, QByteArray& info) {
    SqlQuery query;
    const SqlQuery::ConnectionScope scope(m_pDB);
    // Only two fixed table names can get into the statement. The word is filled in last, so a "%1"
    // inside it is not taken for a placeholder.
    const QString sql = QStringLiteral("SELECT info FROM %1 WHERE word = %2")
                            .arg(isOxford ? QStringLiteral("oxford") : QStringLiteral("collins"))
                            .arg(SqlQuery::quoted(word));
    if (!query.execQuery(sql)) {
        qCDebug(lcOffline, "OxfordDataModel select failed");
        return false;
    }
    // Measured before it is read, so a huge row is never copied or decoded.
    if (query.byteLength(QStringLiteral("info")) > kMaxInfoBytes) {
        qCDebug(lcOffline, "OxfordDataModel data is too large");
        return false;
    }
    // A word without a row reads as NULL, like a NULL info.
    const QString text = query.stringValue(QStringLiteral("info"));
    // Trimming serves this test only; the text is passed on with its white space.
    if (text.trimmed().isEmpty()) {
        qCDebug(lcOffline, "OxfordDataModel data is empty");
        return false;
    }
    info = text.toUtf8();
    return true;
}

// A text that is no JSON leaves the root null: the model then has no entries.
QSharedPointer<DictionaryModelOxford> OxfordDataModel::fecthOxfordByWord(const QString& word) {
    const QByteArray data = queryDBRawData(word, true);
    if (data.isEmpty()) {
        qCDebug(lcOffline, "query oxford get no result");
        return {};
    }
    Json::Value root;
    OxfordCipher::parseEntry(data, root);
    auto model = QSharedPointer<DictionaryModelOxford>::create();
    model->parseDBData(root);
    // Set whenever decrypted text came back, so also for a model whose text was no JSON and which
    // has no entries.
    model->setIsOxfordExistent(true);
    qCDebug(lcOffline, "query oxford get result");
    return model;
}

// Takes the same path as the Oxford fetch, on the other table.
QSharedPointer<DictionaryModelCollins> OxfordDataModel::fecthCollinsByWord(const QString& word) {
    const QByteArray data = queryDBRawData(word, false);
    if (data.isEmpty())
        return {};
    Json::Value root;
    OxfordCipher::parseEntry(data, root);
    auto model = QSharedPointer<DictionaryModelCollins>::create();
    model->parse(root);
    return model;
}
