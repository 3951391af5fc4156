#pragma once

#include <QObject>
#include <QString>

class LexorinAppDelegate;
class Lexorin;
class MainPage;
class HomePage;
class QueryResultPage;

// The name under which every result page shows its bridge object to page scripts.
extern const QString QT_BRIDGE_NAME;

// Where the long-lived interface objects find each other. Each object enters itself
// when built and leaves when destroyed; the registry owns nothing, and every reader
// tests a field for null before use.
class GlobalVariables : public QObjectUserData {
public:
    static GlobalVariables* getSharedGlobals();

    LexorinAppDelegate* m_pAppDelegate = nullptr;
    Lexorin* m_pMainWindow = nullptr;
    MainPage* m_pMainPage = nullptr;
    HomePage* m_pHomePage = nullptr;
    QueryResultPage* m_pQueryResultPage = nullptr;

private:
    GlobalVariables() = default;

    static GlobalVariables* m_pGlobals;
};
