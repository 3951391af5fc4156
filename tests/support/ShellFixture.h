#pragma once

#include <QString>

class Lexorin;
class LexorinAppDelegate;
class LineEdit;
class MainPage;
class QueryResultPage;
class QueryWordBar;
class QWidget;

// A main window and a result router as the program builds them, shown, for one test.
// Tearing down deletes both and also forgets the window in the registry, which the
// window itself never does.
class ShellFixture {
public:
    ShellFixture();
    ~ShellFixture();
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    Lexorin* window() const { return m_window; }
    LexorinAppDelegate* delegate() const { return m_delegate; }
    MainPage* mainPage() const;
    QueryWordBar* bar() const;
    LineEdit* edit() const;
    QueryResultPage* resultPage() const;
    // A widget of the window's forms by object name; fails the test when missing.
    QWidget* widget(const char* name) const;

    // Replaces the edit's text by typing and presses Return.
    void search(const QString& word) const;

private:
    Lexorin* m_window;
    LexorinAppDelegate* m_delegate;
};
