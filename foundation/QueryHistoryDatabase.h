#pragma once

#include "foundation/QueryHistoryItem.h"
#include "foundation/TableBase.h"

#include <QList>
#include <QString>

class QFile;

extern const QString QUERY_HISTORY_TABLE_NAME;
extern const QString QUERY_HISTORY_TABLE_VERSION;

// The words the user looked up, with a one-line meaning each: queryhistory.txt in the data
// folder, one line "word|meaning" per entry, oldest first. Declared as a table, kept in the
// text file. The file is replaced whole on every change, so a failed write keeps the old one.
class QueryHistoryDatabase : public TableBase {
    Q_OBJECT
public:
    static constexpr int kMaxItems = 100;

    static QueryHistoryDatabase* getSharedDatabase();

    // Public for tests, which make one store per history file.
    QueryHistoryDatabase();
    ~QueryHistoryDatabase() override;

    // Appends an entry; line breaks in it become blanks, a word holding "|" is not recorded.
    bool insertInToDataBase(const QString& word, const QString& meaning);
    // The newest entries, at most kMaxItems, oldest first.
    QList<QueryHistoryItem> loadQueryHistory();
    // Removes every entry of `word`; the file keeps at most kMaxItems others.
    bool deleteQueryHistory(const QString& word, const QString& meaning);
    // The delete and the insert above in one replacement of the file: the word moves to the
    // newest place with this meaning, and is in the file before and after, whenever the
    // process may stop.
    bool moveToNewest(const QString& word, const QString& meaning);
    // moveToNewest, made when the event loop next runs, so that a lookup's page is painted
    // first; a newer move of the same word replaces one still waiting. Every other call on
    // the store makes a change still waiting first. A move that would leave the file as it
    // is (the word already newest with this meaning) writes nothing.
    void moveToNewestSoon(const QString& word, const QString& meaning);
    bool deleteALLHistory();
    bool openFile(QFile& file, bool append);

    QString filePath() const { return m_path; }

private:
    void makeWaitingChange();
    // What one pass over the file found: the newest entries without those of the skipped
    // word, how many entries it holds, how many were skipped, and its last entry.
    struct HistoryReading {
        QList<QueryHistoryItem> newest;
        int entries = 0;
        int skipped = 0;
        QueryHistoryItem last;
        bool lastSkipped = false;
    };
    bool readNewest(const QString* skipWord, HistoryReading& reading);
    // Rewrites the file without the entries of `removed` and with `added` after the others
    // (each when given); a file that reads the same without `removed` is left as it is.
    void change(const QString* removed, const QueryHistoryItem* added);
    bool write(const QList<QueryHistoryItem>& items);

    QString m_path;
    QueryHistoryItem m_waiting;
    bool m_changeWaiting = false;
};
