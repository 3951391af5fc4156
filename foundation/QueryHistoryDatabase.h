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
    // first. Every other call on the store makes a change still waiting first.
    void moveToNewestSoon(const QString& word, const QString& meaning);
    bool deleteALLHistory();
    bool openFile(QFile& file, bool append);

    QString filePath() const { return m_path; }

private:
    void makeWaitingChange();
    bool readNewest(const QString* skipWord, QList<QueryHistoryItem>& newest, int& entries, bool& skipped);
    // Rewrites the file without the entries of `removed` and with `added` after the others
    // (each when given); a file that reads the same without `removed` is left as it is.
    void change(const QString* removed, const QueryHistoryItem* added);
    bool write(const QList<QueryHistoryItem>& items);

    QString m_path;
    QueryHistoryItem m_waiting;
    bool m_changeWaiting = false;
};
