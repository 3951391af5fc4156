/*
 * Builds an SQLite file of encrypted dictionary rows and can move a finished one into place. A
 * plaintext is padded to whole blocks, encrypted, turned into Base64 and stored by insert(), which
 * the other add methods reach from a later step of this chain or directly. The constructor opens
 * the file and makes the tables. Errors are remembered until close(), so a caller may add many
 * rows and look at the result once.
 */
#include "tools/writers/OxfordDbWriter.h"

#include "foundation/OxfordDataKey.h"

#include <QFile>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace {
constexpr int kBlockBytes = 16;
constexpr int kLineColumns = 76;

const char* tableName(OxfordDbWriter::Table table) {
    return table == OxfordDbWriter::Oxford ? "oxford" : "collins";
}

bool parseInput(const QByteArray& json, Json::Value& root, QString& error) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (reader->parse(json.constData(), json.constData() + json.size(), &root, &errors))
            return true;
    } catch (const std::exception& e) {
        errors = e.what();
    }
    error = QStringLiteral("input is no JSON: ") + QString::fromStdString(errors);
    return false;
}
} // namespace

OxfordDbWriter::OxfordDbWriter(const QString& path, bool withCollins) {
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fail(QStringLiteral("cannot create %1").arg(path));
        // SQLite hands out a handle even when opening fails, and it still has to be closed; the
        // null pointer then makes isOpen() false.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // A fixture is written once and read afterwards: no journal, no waiting for the disk.
    if (!exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") ||
        !exec("CREATE TABLE oxford (word TEXT, info TEXT)") ||
        (withCollins && !exec("CREATE TABLE collins (word TEXT, info TEXT)")))
        close();
}

OxfordDbWriter::~OxfordDbWriter() {
    close();
}

bool OxfordDbWriter::close() {
    if (!m_db)
        return m_error.isEmpty();
    // SQLite refuses to close while a statement is unfinished, which is why insert() finalizes its
    // own on success and failure alike. The result also counts failures from before the close.
    const bool closed = sqlite3_close(m_db) == SQLITE_OK;
    m_db = nullptr;
    return closed ? m_error.isEmpty() : fail(QStringLiteral("the file did not close"));
}

bool OxfordDbWriter::fail(const QString& error) {
    if (m_error.isEmpty())
        m_error = error;
    return false;
}

bool OxfordDbWriter::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    fail(QString::fromUtf8(message ? message : "statement failed"));
    sqlite3_free(message);
    return false;
}

bool OxfordDbWriter::insert(Table table, const QString& word, const QByteArray* info) {
    if (!m_db)
        return fail(QStringLiteral("the file is not open"));
    // A table name cannot be a bound parameter, so it is put in from the two fixed names; word and
    // info are bound, so quotes in them need no escaping.
    const QByteArray sql = QByteArray("INSERT INTO ") + tableName(table) + " (word, info) VALUES (?1, ?2)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    const QByteArray wordBytes = word.toUtf8();
    sqlite3_bind_text(statement, 1, wordBytes.constData(), wordBytes.size(), SQLITE_TRANSIENT);
    // A null pointer stores SQL NULL; an empty array has a valid pointer and stores empty text,
    // which is a different row.
    if (info)
        sqlite3_bind_text(statement, 2, info->constData(), info->size(), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, 2);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    sqlite3_finalize(statement);
    return done;
}

bool OxfordDbWriter::addEntry(Table table, const QString& word, const Json::Value& entry, Layout layout) {
    return addPlaintext(table, word, entryText(entry), layout);
}

bool OxfordDbWriter::addPlaintext(Table table, const QString& word, const QByteArray& plaintext,
                                  Layout layout) {
    const QByteArray info = infoText(plaintext, layout);
    return insert(table, word, &info);
}

bool OxfordDbWriter::addWithLastPadByte(Table table, const QString& word, const QByteArray& plaintext,
                                        quint8 lastByte) {
    QByteArray blocks = padded(plaintext);
    // The result of padded() holds at least 16 bytes, so there is a last one. Five bytes of text
    // get eleven bytes of value 11, of which ten stay when the last is replaced.
    blocks[blocks.size() - 1] = static_cast<char>(lastByte);
    return addBlocks(table, word, blocks);
}

bool OxfordDbWriter::addBlocks(Table table, const QString& word, const QByteArray& blocks) {
    const QByteArray ciphertext = encrypted(blocks);
    if (ciphertext.isEmpty())
        return fail(QStringLiteral("no whole blocks to encrypt"));
    const QByteArray info = base64(ciphertext);
    return insert(table, word, &info);
}

bool OxfordDbWriter::addRawInfo(Table table, const QString& word, const QByteArray& info) {
    return insert(table, word, &info);
}

bool OxfordDbWriter::addNullInfo(Table table, const QString& word) {
    return insert(table, word, nullptr);
}

bool OxfordDbWriter::addFromJson(const QByteArray& json) {
    Json::Value root;
    if (!parseInput(json, root, m_error))
        return false;
    if (!root.isObject())
        return fail(QStringLiteral("input is no object"));
    for (const Table table : {Oxford, Collins}) {
        // A missing table reads as null, so it is skipped just like one given as null.
        const Json::Value& entries = root[tableName(table)];
        if (entries.isNull())
            continue;
        if (!entries.isObject())
            return fail(QStringLiteral("\"%1\" is no object of words").arg(QLatin1String(tableName(table))));
        int row = 0;
        for (auto it = entries.begin(); it != entries.end(); ++it, ++row) {
            const QString word = QString::fromStdString(it.name());
            // Each table counts from row 0, so its first row is one line and its second wrapped. A
            // failure stops here and leaves the earlier rows in the file.
            if (!addEntry(table, word, *it, row % 2 ? Wrapped : OneLine))
                return false;
        }
    }
    return true;
}

QByteArray OxfordDbWriter::entryText(const Json::Value& entry) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return QByteArray::fromStdString(Json::writeString(builder, entry));
}

QByteArray OxfordDbWriter::padded(const QByteArray& plaintext) {
    // Between 1 and 16: 20 bytes leave a remainder of 4 and get 12 bytes of value 12, while an
    // empty text gets a whole block.
    const int count = kBlockBytes - plaintext.size() % kBlockBytes;
    return plaintext + QByteArray(count, static_cast<char>(count));
}

QByteArray OxfordDbWriter::encrypted(const QByteArray& blocks) {
    if (blocks.isEmpty() || blocks.size() % kBlockBytes != 0)
        return {};
    QByteArray out(blocks.size() + kBlockBytes, '\0');
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The steps run in this order and stop at the first failure. OpenSSL's own padding is switched
    // off because the input is whole blocks already; with it on, another block would be appended.
    const bool ok =
        context &&
        EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(OXFORD_DATA_KEY), nullptr) == 1 &&
        EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
        EVP_EncryptUpdate(context, target, &written,
                          reinterpret_cast<const unsigned char*>(blocks.constData()), blocks.size()) == 1 &&
        EVP_EncryptFinal_ex(context, target + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return {};
    out.resize(written + last);
    return out;
}

QByteArray OxfordDbWriter::base64(const QByteArray& bytes, Layout layout) {
    // Four characters for each started group of three bytes, plus the terminating zero
    // EVP_EncodeBlock adds: 16 bytes need 24 + 1. The returned length leaves out the zero, so
    // truncate() drops it.
    QByteArray text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    text.truncate(length);
    if (layout == OneLine)
        return text;
    QByteArray lines;
    // 64 bytes make 88 characters, hence lines of 76 and 12; the break stands between lines, so
    // none follows the last.
    for (int at = 0; at < text.size(); at += kLineColumns) {
        if (at > 0)
            lines += '\n';
        lines += text.mid(at, kLineColumns);
    }
    return lines;
}

QByteArray OxfordDbWriter::infoText(const QByteArray& plaintext, Layout layout) {
    return base64(encrypted(padded(plaintext)), layout);
}

bool OxfordDbWriter::writeFile(const QByteArray& json, const QString& path, QString* error) {
    const QString temporary = path + QStringLiteral(".part");
    bool written = false;
    {
        OxfordDbWriter writer(temporary);
        written = writer.isOpen() && writer.addFromJson(json);
        // close() stands first so that it runs even after a failed add. The error text is fetched
        // while the writer still exists.
        written = writer.close() && written;
        if (!written && error)
            *error = writer.errorText();
    }
    // The file is closed by now, and `path` is untouched until this rename, so a failure before it
    // leaves an older file as it was.
    if (written &&
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        written = false;
        if (error)
            *error = QStringLiteral("cannot move the file into place");
    }
    if (!written)
        QFile::remove(temporary);
    return written;
}
