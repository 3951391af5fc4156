// Oxford and Collins entries in every form they reach the program. The first byte picks:
// 0 the rest is a whole database file, whose sample words are fetched; 1 a stored row's
// info text, decrypted and read; 2 the decrypted JSON of an entry; 3 the online answer's
// oxford member with its encrypted "dict". Each read twice gives the same model.
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/JsonText.h"
#include "foundation/OxfordCipher.h"
#include "fuzz/FuzzSupport.h"
#include "offline/OxfordDataModel.h"
#include "tests/support/TestSeams.h"

namespace {
// Rows of a fuzzed database are asked for under these words only, so an input reaches the row
// readers through them.
const char* const kWords[] = {"abandon", "apple", "good", "hello", "word"};

// Reduces a model to its counts, so two readings agree when the numbers do; a missing model reads
// "none", which differs from one with zero parts.
QString oxfordDump(const QSharedPointer<DictionaryModelOxford>& model) {
    if (!model)
        return QStringLiteral("none");
    return QStringLiteral("%1 parts %2 %3 %4 %5")
        .arg(model->parts().size())
        .arg(model->meaningCount())
        .arg(model->scenarioCount())
        .arg(model->sentenceCount())
        .arg(model->usageCount());
}

QString collinsDump(const QSharedPointer<DictionaryModelCollins>& model) {
    return model ? QStringLiteral("%1 entries").arg(model->Collins().size()) : QStringLiteral("none");
}

QString database(const QByteArray& file) {
    // The folder is made once per process, and each call overwrites the same file in it.
    static const QString path =
        FuzzSupport::freshFolder(QStringLiteral("oxford")) + QStringLiteral("/oxford.db");
    FuzzSupport::writeFile(path, file);
    // The path has to be set before the models below are built, as they are given none themselves.
    TestSeams::setOxfordDatabasePath(path);
    QString dump;
    for (const char* word : kWords) {
        // A new model for each word, so no member state passes from one lookup to the next.
        OxfordDataModel db;
        dump += oxfordDump(db.fecthOxfordByWord(QLatin1String(word))) + QLatin1Char(' ') +
                collinsDump(db.fecthCollinsByWord(QLatin1String(word))) + QLatin1Char('\n');
    }
    return dump;
}

// Shared by the stored row and the plain JSON form: one parsed root feeds both models. Text that
// does not parse is an outcome of its own, compared like the others.
QString entry(const QByteArray& plaintext) {
    Json::Value root;
    if (!OxfordCipher::parseEntry(plaintext, root))
        return QStringLiteral("no JSON");
    auto oxford = QSharedPointer<DictionaryModelOxford>::create();
    oxford->parseDBData(root);
    auto collins = QSharedPointer<DictionaryModelCollins>::create();
    collins->parse(root);
    return oxfordDump(oxford) + QLatin1Char(' ') + collinsDump(collins);
}

QString storedRow(const QByteArray& info) {
    QByteArray plaintext;
    const OxfordCipher::Result result = OxfordCipher::decrypt(info, plaintext);
    // The entry is read whatever the result code says; after a failure it is read from what
    // decrypt left in plaintext, which began empty.
    return QString::number(result) + QLatin1Char(' ') + entry(plaintext);
}

QString onlineForm(const QByteArray& json) {
    Json::Value root;
    if (!parseJsonText(json, root))
        return QStringLiteral("no JSON");
    auto model = QSharedPointer<DictionaryModelOxford>::create();
    const bool ok = model->parse(root);
    // The model is dumped even when parse returns false, so what a refused answer left in it must
    // also be the same each time.
    return QString::number(ok) + oxfordDump(model);
}

QString read(int form, const QByteArray& bytes) {
    switch (form) {
    case 0:
        return database(bytes);
    case 1:
        return storedRow(bytes);
    case 2:
        return entry(bytes);
    default:
        return onlineForm(bytes);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    if (size < 1)
        return 0;
    // A first byte of 6 gives form 2, the decrypted JSON; form 3 falls to the default case of
    // read.
    const int form = data[0] % 4;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const QString first = read(form, bytes);
    FUZZ_CHECK(read(form, bytes) == first, first);
    return 0;
}
