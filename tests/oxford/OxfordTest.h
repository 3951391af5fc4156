#pragma once

#include <QObject>
#include <QString>

class StandInServer;

// The Oxford and Collins models, the encrypted offline database read from files our own
// writer made, and the lookups that carry both.
class TestOxford : public QObject {
    Q_OBJECT

    static void row(const char* name, const char* input, const QString& expected);

private slots:
    void initTestCase();
    void init();

    // Models (models.cpp)
    void oxfordEntries_data();
    void oxfordEntries();
    void oxfordStyles_data();
    void oxfordStyles();
    void collinsEntries_data();
    void collinsEntries();
    void anyNodeOfAnyTypeIsSafe_data();
    void anyNodeOfAnyTypeIsSafe();
    void oxfordOnlineParse_data();
    void oxfordOnlineParse();

    // The offline database (database.cpp)
    void sampleEntriesEqualTheirSource();
    void storedRows_data();
    void storedRows();
    void paddingByteZeroKeepsThePlaintext();
    void brokenFiles_data();
    void brokenFiles();
    void twoFetchesAreEqual();

    // Lookups (lookup.cpp)
    void offlineAnswerEndsWithOxfordAndCollins_data();
    void offlineAnswerEndsWithOxfordAndCollins();
    void onlineAnswers_data();
    void onlineAnswers();
    void sampleLookupCarriesBothModels();

private:
    void checkClosed(const QString& path);

    StandInServer* m_server = nullptr;
    QString m_fixture; // a database written by the tests' writer
};
