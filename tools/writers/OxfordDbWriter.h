#pragma once

#include <QByteArray>
#include <QString>
#include <json/json.h>

struct sqlite3;

// Writes the offline Oxford/Collins database from its format's description: SQLite tables
// oxford and collins (word TEXT, info TEXT), where info is Base64 text of AES-256-ECB, under
// the data key, of the entry's UTF-8 JSON followed by PKCS#7 padding. It shares no code with
// the program's reader. Besides whole entries it stores the rows tests need: raw info text,
// chosen plaintext bytes, a chosen last padding byte.
class OxfordDbWriter {
public:
    enum Table { Oxford, Collins };
    // Wrapped: a line break after every 76 characters of Base64, as mail encoders write it.
    enum Layout { OneLine, Wrapped };

    // Starts a new file at `path`, replacing any old one; without the collins table when
    // `withCollins` is false.
    explicit OxfordDbWriter(const QString& path, bool withCollins = true);
    ~OxfordDbWriter();
    OxfordDbWriter(const OxfordDbWriter&) = delete;
    OxfordDbWriter& operator=(const OxfordDbWriter&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString errorText() const { return m_error; }
    // Closes the file; false when it did not close cleanly.
    bool close();

    bool addEntry(Table table, const QString& word, const Json::Value& entry, Layout layout = OneLine);
    // These bytes as the plaintext, padded.
    bool addPlaintext(Table table, const QString& word, const QByteArray& plaintext, Layout layout = OneLine);
    // The plaintext padded, then the padding's last byte replaced.
    bool addWithLastPadByte(Table table, const QString& word, const QByteArray& plaintext, quint8 lastByte);
    // Whole blocks encrypted as they are, without padding.
    bool addBlocks(Table table, const QString& word, const QByteArray& blocks);
    // The info text stored as given.
    bool addRawInfo(Table table, const QString& word, const QByteArray& info);
    bool addNullInfo(Table table, const QString& word);
    // {"oxford":{word:entry},"collins":{word:entry}}; every second row of a table is wrapped.
    bool addFromJson(const QByteArray& json);

    // The entry as compact UTF-8 JSON.
    static QByteArray entryText(const Json::Value& entry);
    // PKCS#7: n bytes of value n, a whole block of 16 when the length is aligned.
    static QByteArray padded(const QByteArray& plaintext);
    // AES-256-ECB under the data key; empty when the length is no multiple of 16.
    static QByteArray encrypted(const QByteArray& blocks);
    static QByteArray base64(const QByteArray& bytes, Layout layout = OneLine);
    // The info text of a whole entry.
    static QByteArray infoText(const QByteArray& plaintext, Layout layout = OneLine);

    // Writes the database for `json` to `path` through a temporary file beside it.
    static bool writeFile(const QByteArray& json, const QString& path, QString* error);

private:
    bool exec(const char* sql);
    bool insert(Table table, const QString& word, const QByteArray* info);
    bool fail(const QString& error);

    sqlite3* m_db = nullptr;
    QString m_error;
};
