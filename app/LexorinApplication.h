#pragma once

#include <QApplication>

// The application object. A mouse press anywhere closes the search box's drop-downs
// when it falls outside them, and an exception thrown by an event handler is contained
// here instead of ending the process.
class LexorinApplication : public QApplication {
    Q_OBJECT
public:
    LexorinApplication(int& argc, char** argv);
    ~LexorinApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The program: the application object, then runInterface.
    static int run(int& argc, char** argv);
    // Builds the main window and the result router, shows the window and runs the event
    // loop; both are gone, in reverse order, when it returns the loop's exit code.
    int runInterface();

signals:
    void exitLexorin();

private:
    static void hideDropDowns();
};
