#pragma once

#include <QObject>
#include <QString>

// The storage layer on real files: the SQLite wrapper, dates, queries on the shared
// connection, the table layer and the query history.
class TestStorage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // SQLite wrapper (sqlite_wrapper.cpp)
    void exceptionMessages_data();
    void exceptionMessages();
    void closedConnection();
    void failedOpenStaysClosed();
    void notADatabase();
    void binaryCodec_data();
    void binaryCodec();
    void binaryDecodeRefusals();
    void binaryBuffer();
    void cursor();
    void cursorEndAndMoves();
    void statements();
    void wholeTable();
    void damagedLaterPage();
    void exclusiveLock();

    // Connections and queries (queries.cpp)
    void sharedConnectionNotOpen();
    void connectOnce();
    void execQueryResults_data();
    void execQueryResults();
    void selectRunTwice();
    void readsAfterReset();
    void utf8RoundTrip();
    void versions();
    void tableChores();
    void transactions();

    // Dates (dates.cpp)
    void dateValidity_data();
    void dateValidity();
    void dateDayNumbers();
    void dateFromIso_data();
    void dateFromIso();
    void dateArithmetic_data();
    void dateArithmetic();
    void dateLimits();

    // Table layer (tables.cpp)
    void columnDefinitions_data();
    void columnDefinitions();
    void reinitAndUpgrade();
    void recordInsertLoadSave();
    void recordUpdates();
    void tableQueries();
    void tableFailures();

    // Query history (history.cpp)
    void historyTableDeclaration();
    void historyLines_data();
    void historyLines();
    void historyInsert();
    void historyNewestHundred();
    void historyDelete();
    void historyDeleteAll();
    void historyFailedWritesKeepFile();
    void historyMove_data();
    void historyMove();
    void historyMoveSoon();
    void historyMoveWritesOnlyAChange_data();
    void historyMoveWritesOnlyAChange();

    // Interrupted writes (crashes.cpp)
    void killedWriterLosesNothing_data();
    void killedWriterLosesNothing();
    void leftoverTemporaryFiles();
    void userBackupsSurviveAStart();

private:
    QString m_dbPath;
};
