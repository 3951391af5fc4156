#pragma once

#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/Database.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

// The offline Oxford/Collins database: one object per fetch, which opens the file when made
// and closes it when destroyed. Entries are stored encrypted; a fetch gives the model of a
// word's entry, or null when none could be read and decrypted. An entry whose text is no
// JSON gives a model without entries.
class OxfordDataModel : public Database {
public:
    // A stored entry larger than this is refused before it is decoded. Entries are a few
    // KB, the longest some tens of KB; decoding and reading one costs about a second per
    // MB, and every lookup reads two rows.
    static constexpr qint64 kMaxInfoBytes = 512 * 1024;

    OxfordDataModel();
    ~OxfordDataModel() override = default;

    // The decrypted text of the word's entry in the table oxford or collins; empty when
    // nothing could be read.
    QByteArray queryDBRawData(const QString& word, bool isOxford);
    QSharedPointer<DictionaryModelOxford> fecthOxfordByWord(const QString& word);
    QSharedPointer<DictionaryModelCollins> fecthCollinsByWord(const QString& word);

    // The file read: the one in the offline resources folder, unless another was named
    // before the first object was made (an empty path goes back to the resources folder's).
    static QString databasePath();

private:
    friend class TestSeams;
    static void setDatabasePath(const QString& path);
    bool readStoredText(const QString& word, bool isOxford, QByteArray& info);
};
